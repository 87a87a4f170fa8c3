/*
 * Computes line lengths, the fit zoom and the camera's millimetres-per-pixel factor, which is read
 * from and calibrated into the parameter ini.
 */
#include "skinhair/HairMeasure.h"

#include "core/CIni.h"

#include <algorithm>
#include <cmath>

namespace {

QString Key(const char* key)
{
    return QString::fromLatin1(key);
}

bool IsUsableFactor(double r)
{
    return std::isfinite(r) && r > 0;
}

} // namespace

QString ParameterSection(const QString& cameraSerial)
{
    return cameraSerial.isEmpty() ? Key(HairParameters::kDefaultSection) : cameraSerial;
}

float LineLength(const QPoint& start, const QPoint& end)
{
    // In double precision, which holds the integer square of any line across a screen exactly
    // and cannot overflow for any point the mouse may give.
    const double dx = double(end.x()) - start.x();
    const double dy = double(end.y()) - start.y();
    const double squared = dx * dx + dy * dy;
    // The square is rounded to float before the root, and the root is rounded again; from (0,0) to
    // (3,4) the square is 25 and the result 5.
    return static_cast<float>(std::sqrt(static_cast<double>(static_cast<float>(squared))));
}

double FitZoom(const QSize& area, const QSize& picture)
{
    // Example: an 800x600 area and a 1600x1200 picture give min(0.5, 0.5) = 0.5.
    if (area.isEmpty() || picture.isEmpty())
        return 0;
    return std::min(
        double(area.width()) / picture.width(), double(area.height()) / picture.height());
}

void HairScale::Load(const CIni& parameters, const QString& cameraSerial)
{
    m_strCamera = cameraSerial;
    m_dMmPerPixel.reset();
    if (cameraSerial.isEmpty())
        return;
    const QString section = Section();
    const QString key = Key(HairParameters::kFactorKey);
    // An absent or blank key leaves the camera uncalibrated without parsing.
    if (parameters.GetString(section, key).trimmed().isEmpty())
        return;
    const double r = parameters.GetDouble(section, key, 0);
    if (IsUsableFactor(r))
        m_dMmPerPixel = r;
}

std::optional<HairWidth> HairScale::Width(double length, double zoom) const
{
    // !(zoom > 0) also rejects NaN.
    if (!(zoom > 0) || !std::isfinite(length))
        return std::nullopt;
    if (!m_dMmPerPixel)
        return HairWidth { length / zoom, HairWidthUnit::Pixels };
    return HairWidth { *m_dMmPerPixel * length / zoom, HairWidthUnit::Millimetres };
}

bool HairScale::Calibrate(CIni& parameters, double length, double zoom)
{
    if (m_strCamera.isEmpty() || !(length >= 1) || !(zoom > 0) || !std::isfinite(zoom))
        return false;
    // Example: 100 display pixels at zoom 0.5 are 50 picture pixels for 0.5 mm, so r = 0.5 * 0.5 /
    // 100 = 0.0025.
    const double r = HairParameters::kCalibrationLength * zoom / length;
    // What is stored is what a later Load reads: a factor that rounds to 0 would read as none.
    const QString text = QString::number(r, 'f', HairParameters::kFactorDecimals);
    // 0.0025 is stored as "0.002500"; a factor below 0.0000005 is written as "0.000000", parses as
    // 0 and is refused.
    const double stored = text.toDouble();
    if (!IsUsableFactor(stored))
        return false;
    if (!parameters.WriteString(Section(), Key(HairParameters::kFactorKey), text))
        return false;
    // Set only after the write succeeds.
    m_dMmPerPixel = stored;
    return true;
}
