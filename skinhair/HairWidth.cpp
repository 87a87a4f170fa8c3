#include "skinhair/HairWidth.h"

#include "core/CIni.h"
#include "core/DataText.h"

namespace {

const QString kSection = QStringLiteral("HairView");

// The number, with "mm" after millimetres. QString::number is the same in every locale.
QString Amount(const HairWidth& width)
{
    if (width.unit == HairWidthUnit::Pixels)
        return QString::number(width.value, 'f', 1);
    return QString::number(width.value, 'f', 3) + QStringLiteral("mm");
}

// The language's word after a width in pixels, with its blank; nothing after millimetres.
QString UnitWord(const HairWidth& width, const CIni& language)
{
    if (width.unit != HairWidthUnit::Pixels)
        return {};
    return QLatin1Char(' ') + language.GetString(kSection, QStringLiteral("pixels"));
}

} // namespace

QString HairWidthText(const HairWidth& width, const CIni& language)
{
    return Amount(width) + UnitWord(width, language);
}

QString HairWidthLine(const HairWidth& width, const CIni& language)
{
    // The amount keeps its own order among the label's words; the word for pixels is one of them.
    return language.GetString(kSection, QStringLiteral("width")) + QLatin1Char(' ')
        + IsolatedData(Amount(width)) + UnitWord(width, language);
}
