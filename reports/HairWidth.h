#pragma once
// A hair width measured on a picture, as the width view shows it, the hair analysis keeps it under
// the picture and the hair report stores it: millimetres when the camera in use has a factor,
// otherwise the line's length in picture pixels, which is never passed off as millimetres.
//
// In a hair report, [Result] Width1 .. Width4 hold the number of views 1 to 4 as it was shown (C
// locale), and WidthUnit1 .. WidthUnit4 the unit "px" beside a width in pixels. A width without
// that unit is in millimetres, as a report that keeps only the number has always meant.
#include <QString>
#include <optional>

class CIni;

enum class HairWidthUnit { Millimetres, Pixels };

struct HairWidth
{
    double value = 0; // 0: nothing measured
    HairWidthUnit unit = HairWidthUnit::Millimetres;
};

// The number as it is shown and stored: three decimals of a millimetre, one of a pixel, whatever
// the user's locale.
QString HairWidthNumber(const HairWidth& width);

// The width with its unit: "0.071mm", or "37.5 px" with the language's word for pixels.
QString HairWidthText(const HairWidth& width, const CIni& language);

// The width under its label, as the hair analysis and the report page show it:
// "Hair width : 0.071mm".
QString HairWidthLine(const HairWidth& width, const CIni& language);

// Stores the width of view 1 .. 4 in a hair report; a width of 0 stores nothing.
bool WriteHairWidth(CIni& report, int view, const HairWidth& width);

// The width of view 1 .. 4 that a hair report holds; none when its number is missing, not a
// number or not above 0.
std::optional<HairWidth> ReadHairWidth(const CIni& report, int view);
