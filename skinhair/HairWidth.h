#pragma once
// A hair width measured on a picture, as the width view shows it and the hair analysis shows it
// under the picture: millimetres when the camera in use has a factor, otherwise the line's length
// in picture pixels, which is never passed off as millimetres.
#include <QString>

class CIni;

enum class HairWidthUnit { Millimetres, Pixels };

struct HairWidth
{
    double value = 0; // 0: nothing measured
    HairWidthUnit unit = HairWidthUnit::Millimetres;
};

// The width with its unit, whatever the user's locale: three decimals and "mm" ("0.071mm"), or
// one decimal and the language's word for pixels ("37.5 px").
QString HairWidthText(const HairWidth& width, const CIni& language);

// The width under its label, as the hair analysis shows it: "Hair width : 0.071mm", the amount
// set apart (IsolatedData) so that it keeps its own order under a right-to-left label.
QString HairWidthLine(const HairWidth& width, const CIni& language);
