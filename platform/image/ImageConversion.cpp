#include "platform/image/ImageConversion.h"

#include "platform/image/FreeImageBitmap.h"

#include <FreeImage.h>
#include <algorithm>
#include <array>

namespace {

// 256 colours for the pixel values of a palette picture; values the palette does not cover are
// black, so a damaged file cannot read past the palette.
std::array<QRgb, 256> ColourTable(FIBITMAP* bitmap, unsigned bits)
{
    std::array<QRgb, 256> table;
    table.fill(qRgb(0, 0, 0));
    const RGBQUAD* palette = FreeImage_GetPalette(bitmap);
    const unsigned count = palette ? std::min(FreeImage_GetColorsUsed(bitmap), 1u << bits) : 0;
    for (unsigned i = 0; i < count; ++i)
        table[i] = qRgb(palette[i].rgbRed, palette[i].rgbGreen, palette[i].rgbBlue);
    return table;
}

QImage ConvertStandard(FIBITMAP* bitmap)
{
    const unsigned bits = FreeImage_GetBPP(bitmap);
    const int width = static_cast<int>(FreeImage_GetWidth(bitmap));
    const int height = static_cast<int>(FreeImage_GetHeight(bitmap));
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    const std::array<QRgb, 256> colours =
        bits <= 8 ? ColourTable(bitmap, bits) : std::array<QRgb, 256>{};

    for (int y = 0; y < height; ++y) {
        // FreeImage keeps rows bottom-up.
        const BYTE* in = FreeImage_GetScanLine(bitmap, height - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        switch (bits) {
        case 1:
            for (int x = 0; x < width; ++x)
                out[x] = colours[(in[x >> 3] >> (7 - (x & 7))) & 1];
            break;
        case 4:
            for (int x = 0; x < width; ++x)
                out[x] = colours[(x & 1) ? in[x >> 1] & 0x0F : in[x >> 1] >> 4];
            break;
        case 8:
            for (int x = 0; x < width; ++x)
                out[x] = colours[in[x]];
            break;
        default: // 24 and 32 bits
            for (int x = 0; x < width; ++x, in += bits / 8)
                out[x] = qRgb(in[FI_RGBA_RED], in[FI_RGBA_GREEN], in[FI_RGBA_BLUE]);
            break;
        }
    }
    return image;
}

bool IsStandard(FIBITMAP* bitmap)
{
    const unsigned bits = FreeImage_GetBPP(bitmap);
    return FreeImage_GetImageType(bitmap) == FIT_BITMAP
        && (bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32);
}

} // namespace

QImage ToQImage(FIBITMAP* bitmap)
{
    if (!bitmap || !FreeImage_HasPixels(bitmap) || FreeImage_GetWidth(bitmap) == 0
        || FreeImage_GetHeight(bitmap) == 0)
        return {};
    if (IsStandard(bitmap))
        return ConvertStandard(bitmap);

    // 16-bit colour, 16-bit-per-channel and the numeric types: let FreeImage bring them to a
    // standard form first.
    FreeImageBitmap converted(FreeImage_ConvertTo32Bits(bitmap));
    if (!converted)
        converted.reset(FreeImage_ConvertToStandardType(bitmap, TRUE));
    if (!converted || !IsStandard(converted.get()))
        return {};
    return ConvertStandard(converted.get());
}
