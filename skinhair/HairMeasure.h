#pragma once
// The arithmetic of the hair width view: the length of the line drawn over a picture, the scale
// at which the picture is shown, and the factor of parameter.ini that turns picture pixels into
// millimetres.
//
// parameter.ini (data folder) holds one section per known camera, named by its serial text:
// "r" is the camera's millimetres per picture pixel, "name" the calibration overlay's file name in
// the data folder. Any other camera reads only "name", from "Default". The factor is per picture
// pixel, not per screen pixel, so a width does not depend on the size of the screen the picture is
// shown on. Only the camera that is open counts: with no known camera there is no factor, and a
// factor that is missing, not a number or not above 0 leaves the camera uncalibrated, never a false
// millimetre value: a width is then the line's length in picture pixels, said as pixels.
#include "skinhair/HairWidth.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>

class CIni;

namespace HairParameters {
inline constexpr char kDefaultSection[] = "Default";
inline constexpr char kFactorKey[] = "r";
inline constexpr char kOverlayKey[] = "name";
// What a calibration line stands for, in millimetres.
inline constexpr double kCalibrationLength = 0.5;
// Decimals of a stored factor.
inline constexpr int kFactorDecimals = 6;
} // namespace HairParameters

// The parameter.ini section of a camera: its serial text, "Default" without one.
QString ParameterSection(const QString& cameraSerial);

// The length of the line from start to end in pixels: the squared length as an integer, its root
// rounded to single precision.
float LineLength(const QPoint& start, const QPoint& end);

// Display pixels per picture pixel of a picture fitted into an area with its aspect kept; 0 when
// either size is empty.
double FitZoom(const QSize& area, const QSize& picture);

// The factor of the open camera.
class HairScale
{
public:
    // Reads the factor of the camera with this serial (empty: no known camera, no factor).
    void Load(const CIni& parameters, const QString& cameraSerial);

    const QString& Camera() const { return m_strCamera; }
    QString Section() const { return ParameterSection(m_strCamera); }
    bool IsCalibrated() const { return m_dMmPerPixel.has_value(); }
    std::optional<double> MmPerPixel() const { return m_dMmPerPixel; }

    // The width of a line of `length` display pixels over a picture shown at `zoom` display
    // pixels per picture pixel: the line's length in picture pixels (length / zoom), turned into
    // millimetres with the camera's factor and left in pixels without one; none without a zoom.
    std::optional<HairWidth> Width(double length, double zoom) const;

    // Makes a line of `length` display pixels over the overlay shown at `zoom` count as the
    // calibration length and stores the factor for the open camera at once. Stores nothing and
    // answers false without a known camera, for a line shorter than a pixel, without a zoom, or
    // when the factor would not survive being written; false also when the write fails (the
    // factor in use is then left as it was).
    bool Calibrate(CIni& parameters, double length, double zoom);

private:
    QString m_strCamera;
    std::optional<double> m_dMmPerPixel;
};
