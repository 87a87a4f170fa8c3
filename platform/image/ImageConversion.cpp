/*
 * Turns FreeImage bitmaps into QImages in two ways. ToQImage, ToQImageScaled and ToQImageWithAlpha
 * copy: they read the pixels through FreeImage's scanlines into a new RGB32 or ARGB32 image,
 * turning bottom-up rows top-down and taking the nearest source pixel, after FreeImage converts
 * any layout other than 1, 4, 8, 24 or 32-bit FIT_BITMAP. TakeAsQImage instead reverses the rows
 * inside the bitmap's own buffer and gives that buffer to a QImage whose cleanup frees the bitmap,
 * copying only kinds with no matching Qt format. TakeAsQImageCopyBytes follows TakeAsQImage's
 * branches to give the size of that copy.
 */
#include "platform/image/ImageConversion.h"

#include "platform/image/FreeImageBitmap.h"

#include <FreeImage.h>
#include <algorithm>
#include <array>
#include <limits>
#include <utility>
#include <vector>

namespace {

// 256 colours for the pixel values of a palette picture; values the palette does not cover are
// black, so a damaged file cannot read past the palette.
std::array<QRgb, 256> ColourTable(FIBITMAP* bitmap, unsigned bits)
{
    std::array<QRgb, 256> table;
    table.fill(qRgb(0, 0, 0));
    const RGBQUAD* palette = FreeImage_GetPalette(bitmap);
    // The count is capped at the pixel depth's range, so a 4-bit picture whose header claims 256
    // colours reads only 16 entries; with no palette it is 0 and every entry stays black.
    const unsigned count = palette ? std::min(FreeImage_GetColorsUsed(bitmap), 1u << bits) : 0;
    for (unsigned i = 0; i < count; ++i)
        table[i] = qRgb(palette[i].rgbRed, palette[i].rgbGreen, palette[i].rgbBlue);
    return table;
}

// Each pixel of the result takes the source pixel under its centre.
std::vector<unsigned> SourceIndexes(unsigned source, int target)
{
    std::vector<unsigned> indexes(static_cast<size_t>(target));
    for (int i = 0; i < target; ++i)
        indexes[size_t(i)] = unsigned((2 * quint64(i) + 1) * source / (2 * quint64(target)));
    return indexes;
}

// Expects a picture that passes IsStandard and a size that is not empty; ToQImageScaled checks
// both. The result is null when Qt cannot allocate an image of that size.
QImage ConvertStandard(FIBITMAP* bitmap, QSize size)
{
    const unsigned bits = FreeImage_GetBPP(bitmap);
    const unsigned height = FreeImage_GetHeight(bitmap);
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    const std::array<QRgb, 256> colours
        = bits <= 8 ? ColourTable(bitmap, bits) : std::array<QRgb, 256> {};
    const std::vector<unsigned> columns = SourceIndexes(FreeImage_GetWidth(bitmap), size.width());
    const std::vector<unsigned> rows = SourceIndexes(height, size.height());

    for (int y = 0; y < size.height(); ++y) {
        // FreeImage keeps rows bottom-up.
        const BYTE* in = FreeImage_GetScanLine(bitmap, int(height - 1 - rows[size_t(y)]));
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        switch (bits) {
        case 1:
            for (int x = 0; x < size.width(); ++x) {
                const unsigned sx = columns[size_t(x)];
                // Eight pixels a byte, the highest bit first: pixel 10 is in byte 1, shifted right
                // by 7 - 2 = 5.
                out[x] = colours[(in[sx >> 3] >> (7 - (sx & 7))) & 1];
            }
            break;
        case 4:
            for (int x = 0; x < size.width(); ++x) {
                const unsigned sx = columns[size_t(x)];
                // Two pixels a byte, the even one in the high nibble.
                out[x] = colours[(sx & 1) ? in[sx >> 1] & 0x0F : in[sx >> 1] >> 4];
            }
            break;
        case 8:
            for (int x = 0; x < size.width(); ++x)
                out[x] = colours[in[columns[size_t(x)]]];
            break;
        default: // 24 and 32 bits
            for (int x = 0; x < size.width(); ++x) {
                // 3 or 4 bytes a pixel; only the colour bytes are read, so the result is opaque.
                const BYTE* pixel = in + size_t(columns[size_t(x)]) * (bits / 8);
                out[x] = qRgb(pixel[FI_RGBA_RED], pixel[FI_RGBA_GREEN], pixel[FI_RGBA_BLUE]);
            }
            break;
        }
    }
    return image;
}

// These are the only layouts that the switch in ConvertStandard unpacks; a 16-bit picture, for
// example, would otherwise reach the 24/32-bit case and be read wrongly.
bool IsStandard(FIBITMAP* bitmap)
{
    const unsigned bits = FreeImage_GetBPP(bitmap);
    return FreeImage_GetImageType(bitmap) == FIT_BITMAP
        && (bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32);
}

} // namespace

QImage ToQImage(FIBITMAP* bitmap)
{
    if (!bitmap)
        return {};
    const unsigned width = FreeImage_GetWidth(bitmap), height = FreeImage_GetHeight(bitmap);
    // QSize holds int, so larger dimensions give a null image instead of wrapping to negative
    // sizes.
    if (width > unsigned(std::numeric_limits<int>::max())
        || height > unsigned(std::numeric_limits<int>::max()))
        return {};
    return ToQImageScaled(bitmap, QSize(int(width), int(height)));
}

QImage ToQImageWithAlpha(FIBITMAP* bitmap)
{
    // Opaque pictures, and pictures with no pixels, take the opaque path, which handles the null
    // and empty cases.
    if (!bitmap || !FreeImage_HasPixels(bitmap) || !FreeImage_IsTransparent(bitmap))
        return ToQImage(bitmap);
    const FreeImageBitmap converted(FreeImage_ConvertTo32Bits(bitmap));
    const unsigned width = converted ? FreeImage_GetWidth(converted.get()) : 0;
    const unsigned height = converted ? FreeImage_GetHeight(converted.get()) : 0;
    // A failed conversion leaves the width at 0 and so also returns null here.
    if (width == 0 || height == 0 || width > unsigned(std::numeric_limits<int>::max())
        || height > unsigned(std::numeric_limits<int>::max()))
        return {};
    QImage image(int(width), int(height), QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    for (unsigned y = 0; y < height; ++y) {
        // FreeImage keeps rows bottom-up.
        const BYTE* in = FreeImage_GetScanLine(converted.get(), int(height - 1 - y));
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
        // After ConvertTo32Bits every pixel has 4 bytes, so the alpha byte is read along with the
        // colour bytes.
        for (unsigned x = 0; x < width; ++x, in += 4)
            out[x] = qRgba(in[FI_RGBA_RED], in[FI_RGBA_GREEN], in[FI_RGBA_BLUE], in[FI_RGBA_ALPHA]);
    }
    return image;
}

QImage ToQImageScaled(FIBITMAP* bitmap, QSize size)
{
    if (!bitmap || !FreeImage_HasPixels(bitmap) || FreeImage_GetWidth(bitmap) == 0
        || FreeImage_GetHeight(bitmap) == 0 || size.isEmpty())
        return {};
    if (IsStandard(bitmap))
        return ConvertStandard(bitmap, size);

    // 16-bit colour, 16-bit-per-channel and the numeric types: let FreeImage bring them to a
    // standard form first.
    FreeImageBitmap converted(FreeImage_ConvertTo32Bits(bitmap));
    if (!converted)
        converted.reset(FreeImage_ConvertToStandardType(bitmap, TRUE));
    if (!converted || !IsStandard(converted.get()))
        return {};
    return ConvertStandard(converted.get(), size);
}

std::array<QRgb, 256> PaletteWithAlpha(FIBITMAP* picture, unsigned bits)
{
    // Starts from the opaque colours. A transparency table shorter than the palette leaves the
    // later entries at full alpha, because qRgb makes them opaque.
    std::array<QRgb, 256> table = ColourTable(picture, bits);
    if (FreeImage_IsTransparent(picture)) {
        const BYTE* alpha = FreeImage_GetTransparencyTable(picture);
        const unsigned count
            = alpha ? std::min(FreeImage_GetTransparencyCount(picture), 1u << bits) : 0;
        for (unsigned i = 0; i < count; ++i)
            table[i] = qRgba(qRed(table[i]), qGreen(table[i]), qBlue(table[i]), alpha[i]);
    }
    return table;
}

namespace {

// The first entries of a palette, as a QImage's colour table.
QList<QRgb> ColourTableOf(const std::array<QRgb, 256>& palette, unsigned entries)
{
    // entries must be at most 256; the callers pass 16, 2 or 256.
    return QList<QRgb>(palette.begin(), palette.begin() + entries);
}

// A 4-bit palette picture as Indexed8, a byte a pixel.
QImage FourBitAsIndexed(FIBITMAP* picture)
{
    const unsigned width = FreeImage_GetWidth(picture), height = FreeImage_GetHeight(picture);
    // The caller has already checked that width and height fit int. Pixels are unpacked as in
    // ConvertStandard's 4-bit case, with one byte for each pixel.
    QImage image(int(width), int(height), QImage::Format_Indexed8);
    if (image.isNull())
        return {};
    for (unsigned y = 0; y < height; ++y) {
        const BYTE* in = FreeImage_GetScanLine(picture, int(height - 1 - y));
        uchar* out = image.scanLine(int(y));
        for (unsigned x = 0; x < width; ++x)
            out[x] = (x & 1) ? in[x >> 1] & 0x0F : in[x >> 1] >> 4;
    }
    // Only 16 entries are kept, since a 4-bit pixel is 0 to 15.
    image.setColorTable(ColourTableOf(PaletteWithAlpha(picture, 8), 16));
    return image;
}

} // namespace

// Returns 0 for kinds kept in place. 48-bit and 16-bit colour are copied as 24-bit (3 bytes), a
// 4-bit picture as one byte a pixel, and anything else through the 32-bit path; a 1000 × 1000
// 4-bit picture costs 1,000,000 bytes.
qint64 TakeAsQImageCopyBytes(int imageType, unsigned bitsPerPixel, qint64 pixels)
{
    if (imageType == FIT_UINT16 || imageType == FIT_RGBA16)
        return 0;
    if (imageType == FIT_RGB16)
        return 3 * pixels;
    if (imageType != FIT_BITMAP)
        return 4 * pixels;
    switch (bitsPerPixel) {
    case 1:
    case 8:
    case 24:
    case 32:
        return 0;
    case 4:
        return pixels;
    case 16:
        return 3 * pixels;
    default:
        return 4 * pixels;
    }
}

QImage TakeAsQImage(FreeImageBitmap bitmap)
{
    FIBITMAP* picture = bitmap.get();
    if (!picture || !FreeImage_HasPixels(picture))
        return {};
    const FREE_IMAGE_TYPE type = FreeImage_GetImageType(picture);
    const unsigned width = FreeImage_GetWidth(picture), height = FreeImage_GetHeight(picture);
    const unsigned bits = FreeImage_GetBPP(picture);
    if (width == 0 || height == 0 || width > unsigned(std::numeric_limits<int>::max())
        || height > unsigned(std::numeric_limits<int>::max()))
        return {};
    // Copied: FreeImage's 4-bit rows have no Qt format, its 16-bit (5-6-5 or 5-5-5) and 48-bit
    // colour none that keeps them.
    if (type == FIT_BITMAP && bits == 4)
        return FourBitAsIndexed(picture);
    // The source bitmap is released before the recursive call, so only the 24-bit copy is held
    // while that copy is taken in place as BGR888.
    if ((type == FIT_BITMAP && bits == 16) || type == FIT_RGB16) {
        FreeImageBitmap colour(FreeImage_ConvertTo24Bits(picture));
        bitmap.reset();
        return colour ? TakeAsQImage(std::move(colour)) : QImage();
    }
    // Read before the format is chosen; for 32 bits it decides between ARGB32 and RGB32.
    const bool transparent = FreeImage_IsTransparent(picture);
    QImage::Format format = QImage::Format_Invalid;
    if (type == FIT_UINT16)
        format = QImage::Format_Grayscale16;
    else if (type == FIT_RGBA16)
        format = QImage::Format_RGBA64;
    else if (type == FIT_BITMAP && bits == 1)
        format = QImage::Format_Mono;
    else if (type == FIT_BITMAP && bits == 8)
        format = QImage::Format_Indexed8;
    else if (type == FIT_BITMAP && bits == 24)
        format = QImage::Format_BGR888;
    else if (type == FIT_BITMAP && bits == 32)
        format = transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    // Float, complex and other kinds with no Qt format are copied; the bitmap stays owned by the
    // argument.
    if (format == QImage::Format_Invalid)
        return ToQImageWithAlpha(picture);

    // FreeImage keeps rows bottom-up, each padded to four bytes, and BGR(A) in memory on this
    // byte order, as QImage's BGR888 and (A)RGB32 have them; 16-bit samples in the machine's
    // order, RGBA64's own; palette pixels the highest bit first, as Mono.
    BYTE* first = FreeImage_GetScanLine(picture, 0);
    // The pitch is measured from two scanlines instead of assumed; with a single row it is the
    // line rounded up to four bytes, e.g. 3 pixels of 24 bits give a line of 9 bytes and a pitch
    // of 12.
    const qsizetype pitch = height > 1 ? FreeImage_GetScanLine(picture, 1) - first
                                       : qsizetype((FreeImage_GetLine(picture) + 3) & ~3u);
    // Only the line's bytes are swapped, not the padding after them.
    const unsigned line = FreeImage_GetLine(picture);
    // Pairs close in from both ends; an odd height leaves the middle row in place, and a height of
    // 1 swaps nothing. Height is at least 1 here, so height - 1 cannot wrap.
    for (unsigned top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(first + qsizetype(top) * pitch, first + qsizetype(top) * pitch + line,
            first + qsizetype(bottom) * pitch);
    // RGB32 needs the fourth byte to be 0xFF, and many files leave it 0.
    if (format == QImage::Format_RGB32) {
        for (unsigned y = 0; y < height; ++y) {
            BYTE* pixel = first + qsizetype(y) * pitch;
            for (unsigned x = 0; x < width; ++x, pixel += 4)
                pixel[FI_RGBA_ALPHA] = 0xFF;
        }
    }
    // The buffer stays the bitmap's own; when Qt no longer needs it, the cleanup function wraps
    // the pointer back in a FreeImageBitmap and resets it.
    QImage image(
        first, int(width), int(height), pitch, format,
        [](void* held) { FreeImageBitmap(static_cast<FIBITMAP*>(held)).reset(); }, picture);
    if (image.isNull())
        return {};
    // Ownership is given up only once the image exists; if construction fails, bitmap still holds
    // the picture.
    bitmap.release(); // the image frees it
    if (format == QImage::Format_Indexed8 || format == QImage::Format_Mono)
        image.setColorTable(ColourTableOf(PaletteWithAlpha(picture, bits), 1u << bits));
    return image;
}
