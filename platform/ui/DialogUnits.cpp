/*
 * Turns dialog units into pixels and sets up the font they are measured from. MulDiv does the
 * rounded scaling that DialogUnits::X and Y use, FromFont measures a font's base units, and
 * TemplateFont builds the template's font with Windows families swapped and a pixel size.
 * AnyScriptLineHeight measures a line holding several scripts and keeps the result per font key.
 */
#include "platform/ui/DialogUnits.h"

#include <QFontMetrics>
#include <QHash>
#include <QTextLayout>
#include <cmath>
#include <cstdlib>

int DialogUnits::MulDiv(int a, int b, int c)
{
    // A divisor of zero gives -1, not a crash.
    if (c == 0)
        return -1;
    // Done in 64 bits, so a product too large for int does not overflow.
    const long long product = static_cast<long long>(a) * b;
    const long long half = std::llabs(c) / 2;
    const bool negative = (product < 0) != (c < 0);
    // Adding half the divisor before dividing rounds the magnitude; MulDiv(5, 6, 4) is (30 + 2) /
    // 4 = 8, and MulDiv(-5, 6, 4) is -8.
    const long long magnitude = (std::llabs(product) + half) / std::llabs(c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

DialogUnits DialogUnits::FromFont(const QFont& font)
{
    const QFontMetrics metrics(font);
    static const QString letters
        = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int width = metrics.horizontalAdvance(letters);
    // width / 26 is twice the average letter width, so adding 1 and halving rounds it; a width of
    // 312 gives (12 + 1) / 2 = 6.
    return DialogUnits((width / 26 + 1) / 2, metrics.height());
}

QFont DialogUnits::TemplateFont(const QString& family, int points)
{
    struct Substitute
    {
        const char* windows;
        const char* replacement;
    };
    static const Substitute substitutes[] = {
        { "Microsoft Sans Serif", "Liberation Sans" },
        { "MS Sans Serif", "Liberation Sans" },
        { "MS Shell Dlg", "Liberation Sans" },
        { "MS Shell Dlg 2", "Liberation Sans" },
        { "Arial", "Liberation Sans" },
        { "Tahoma", "Liberation Sans" },
        { "Times New Roman", "Liberation Serif" },
        { "Courier New", "Liberation Mono" },
    };
    QString name = family.isEmpty() ? QStringLiteral("Liberation Sans") : family;
    // Only a whole name, in any letter case, is replaced; other families pass unchanged.
    for (const Substitute& s : substitutes)
        if (name.compare(QLatin1String(s.windows), Qt::CaseInsensitive) == 0)
            name = QLatin1String(s.replacement);
    QFont font(name);
    font.setStyleHint(QFont::SansSerif);
    // Points to pixels at 96 dots per inch, as Windows sizes a dialog font.
    font.setPixelSize(MulDiv(points > 0 ? points : 8, 96, 72));
    return font;
}

int AnyScriptLineHeight(const QFont& font)
{
    // Asked for every row a list sizes: measured once a font.
    static QHash<QString, int> heights;
    const QString key = font.key();
    if (const auto known = heights.constFind(key); known != heights.constEnd())
        return *known;
    // A word of each script: the line takes the highest ascent and the lowest descent of the
    // fonts that draw them.
    QTextLayout layout(QStringLiteral("Ég Жд Ωλ عربي 國語 한국"), font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // Rounded up so a fractional ascent or descent is not cut off.
    const int height = int(std::ceil(line.ascent() + line.descent()));
    heights.insert(key, height);
    return height;
}
