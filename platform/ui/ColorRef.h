#pragma once
// Windows colour values (COLORREF): 0x00BBGGRR, red in the lowest byte. Written as hexadecimal
// numbers they read backwards (0x0000FF is red), so every one goes through these helpers on its
// way to Qt and red and blue are never swapped.
#include <QColor>
#include <cstdint>

using COLORREF = std::uint32_t;

constexpr COLORREF RGB(int red, int green, int blue)
{
    return COLORREF(red & 0xFF) | COLORREF(green & 0xFF) << 8 | COLORREF(blue & 0xFF) << 16;
}

constexpr int GetRValue(COLORREF colour)
{
    return int(colour & 0xFF);
}

constexpr int GetGValue(COLORREF colour)
{
    return int(colour >> 8 & 0xFF);
}

constexpr int GetBValue(COLORREF colour)
{
    return int(colour >> 16 & 0xFF);
}

// The high byte (a Windows flag byte, never a colour) is ignored; the colour is opaque.
inline QColor ToQColor(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

inline COLORREF ToColorRef(const QColor& colour)
{
    return RGB(colour.red(), colour.green(), colour.blue());
}
