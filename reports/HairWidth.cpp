/*
 * Formats, stores and reads hair widths in a hair report's result section. HairWidthText and
 * HairWidthLine build on HairWidthNumber, and WriteHairWidth stores that same number.
 * ReadHairWidth parses the number back and takes the unit from the view's WidthUnit key.
 */
#include "reports/HairWidth.h"

#include "core/CIni.h"
#include "reports/ReportFile.h"

#include <cmath>

namespace {

const QString kSection = QStringLiteral("HairView");
const QString kPixelUnit = QStringLiteral("px");

QString WidthKey(int view)
{
    return QStringLiteral("Width%1").arg(view);
}

QString UnitKey(int view)
{
    return QStringLiteral("WidthUnit%1").arg(view);
}

} // namespace

QString HairWidthNumber(const HairWidth& width)
{
    // QString::number is the same in every locale.
    return QString::number(width.value, 'f', width.unit == HairWidthUnit::Pixels ? 1 : 3);
}

QString HairWidthText(const HairWidth& width, const CIni& language)
{
    if (width.unit == HairWidthUnit::Pixels)
        return HairWidthNumber(width) + QLatin1Char(' ')
            + language.GetString(kSection, QStringLiteral("pixels"));
    return HairWidthNumber(width) + QStringLiteral("mm");
}

QString HairWidthLine(const HairWidth& width, const CIni& language)
{
    return language.GetString(kSection, QStringLiteral("width")) + QLatin1Char(' ')
        + HairWidthText(width, language);
}

bool WriteHairWidth(CIni& report, int view, const HairWidth& width)
{
    // A zero width reports success without touching the report, so any width already stored for
    // that view stays.
    if (width.value == 0)
        return true;
    const QString section = QLatin1String(ReportKeys::kResultSection);
    if (!report.WriteString(section, WidthKey(view), HairWidthNumber(width)))
        return false;
    // A width in millimetres is written as the number alone; only a pixel width adds the "px" unit
    // key.
    return width.unit != HairWidthUnit::Pixels
        || report.WriteString(section, UnitKey(view), kPixelUnit);
}

std::optional<HairWidth> ReadHairWidth(const CIni& report, int view)
{
    const QString section = QLatin1String(ReportKeys::kResultSection);
    bool ok = false;
    const double value = report.GetString(section, WidthKey(view)).trimmed().toDouble(&ok);
    // Only a finite number above 0 gives a width; "0", "-1" and "abc" all give none.
    if (!ok || !std::isfinite(value) || !(value > 0))
        return std::nullopt;
    // The unit is matched ignoring case and surrounding blanks, so "PX" or " px " read as pixels
    // and anything else reads as millimetres.
    const bool pixels = report.GetString(section, UnitKey(view))
                            .trimmed()
                            .compare(kPixelUnit, Qt::CaseInsensitive)
        == 0;
    return HairWidth { value, pixels ? HairWidthUnit::Pixels : HairWidthUnit::Millimetres };
}
