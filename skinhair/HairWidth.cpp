#include "skinhair/HairWidth.h"

#include "core/CIni.h"

namespace {

const QString kSection = QStringLiteral("HairView");

} // namespace

QString HairWidthText(const HairWidth& width, const CIni& language)
{
    // QString::number is the same in every locale.
    if (width.unit == HairWidthUnit::Pixels)
        return QString::number(width.value, 'f', 1) + QLatin1Char(' ')
            + language.GetString(kSection, QStringLiteral("pixels"));
    return QString::number(width.value, 'f', 3) + QStringLiteral("mm");
}

QString HairWidthLine(const HairWidth& width, const CIni& language)
{
    return language.GetString(kSection, QStringLiteral("width")) + QLatin1Char(' ')
        + HairWidthText(width, language);
}
