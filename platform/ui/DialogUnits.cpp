#include "platform/ui/DialogUnits.h"

#include <QFontMetrics>
#include <cstdlib>

int DialogUnits::MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const long long product = static_cast<long long>(a) * b;
    const long long half = std::llabs(c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const long long magnitude = (std::llabs(product) + half) / std::llabs(c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

DialogUnits DialogUnits::FromFont(const QFont& font)
{
    const QFontMetrics metrics(font);
    static const QString letters
        = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int width = metrics.horizontalAdvance(letters);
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
    for (const Substitute& s : substitutes)
        if (name.compare(QLatin1String(s.windows), Qt::CaseInsensitive) == 0)
            name = QLatin1String(s.replacement);
    QFont font(name);
    font.setStyleHint(QFont::SansSerif);
    // Points to pixels at 96 dots per inch, as Windows sizes a dialog font.
    font.setPixelSize(MulDiv(points > 0 ? points : 8, 96, 72));
    return font;
}
