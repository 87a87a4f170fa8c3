/*
 * Tests how FreeImage bitmaps become QImages. ToQImage is checked on palette, greyscale, 24-bit,
 * 32-bit and other pixel kinds: colours must come out in the right place and order, with
 * FreeImage's bottom-up rows flipped to Qt's top-down rows. TakeAsQImage is checked on which kinds
 * keep the decode's own pixel buffer and which are copied, with TakeAsQImageCopyBytes reporting
 * the cost of that copy. The helpers write pixels by FreeImage's own row numbering, so each
 * expectation below also tests the flip.
 */
#include "platform/image/ImageConversion.h"
#include "platform/image/FreeImageBitmap.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Sets the palette index of one pixel; y counts from the bottom row, as FreeImage stores them.
void SetIndex(FIBITMAP* bitmap, unsigned x, unsigned y, BYTE index)
{
    // A failed ASSERT leaves only this helper, so the calling test runs on and reports the wrong
    // pixels as well.
    ASSERT_TRUE(FreeImage_SetPixelIndex(bitmap, x, y, &index));
}

void SetColour(FIBITMAP* bitmap, unsigned x, unsigned y, QRgb colour)
{
    RGBQUAD quad {};
    quad.rgbRed = static_cast<BYTE>(qRed(colour));
    quad.rgbGreen = static_cast<BYTE>(qGreen(colour));
    quad.rgbBlue = static_cast<BYTE>(qBlue(colour));
    // The alpha goes into the reserved byte, which a 32-bit picture stores as its fourth byte.
    quad.rgbReserved = static_cast<BYTE>(qAlpha(colour));
    ASSERT_TRUE(FreeImage_SetPixelColor(bitmap, x, y, &quad));
}

TEST(ImageConversion, PalettePicturesTakeTheirColoursTopRowFirst)
{
    const QRgb colours[] = { qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200), qRgb(9, 99, 199) };
    for (unsigned bits : { 1u, 4u, 8u }) {
        SCOPED_TRACE(bits);
        // Three pixels across, so rows need padding and the 4-bit row ends in half a byte.
        FreeImageBitmap bitmap(FreeImage_Allocate(3, 2, static_cast<int>(bits)));
        ASSERT_TRUE(bitmap);
        RGBQUAD* palette = FreeImage_GetPalette(bitmap.get());
        // A 1-bit palette has only two entries, so the top row's last index, used - 1, is 1 there
        // and 3 for 4 and 8 bits.
        const unsigned used = bits == 1 ? 2 : 4;
        for (unsigned i = 0; i < used; ++i)
            palette[i] = RGBQUAD { static_cast<BYTE>(qBlue(colours[i])),
                static_cast<BYTE>(qGreen(colours[i])), static_cast<BYTE>(qRed(colours[i])), 0 };
        const BYTE top[3] = { 1, 0, static_cast<BYTE>(used - 1) };
        const BYTE bottom[3] = { 0, 1, 0 };
        for (unsigned x = 0; x < 3; ++x) {
            // Row 1 is the top row in FreeImage's storage, so it must come out as QImage row 0.
            SetIndex(bitmap.get(), x, 1, top[x]);
            SetIndex(bitmap.get(), x, 0, bottom[x]);
        }

        const QImage image = ToQImage(bitmap.get());
        ASSERT_EQ(image.size(), QSize(3, 2));
        for (int x = 0; x < 3; ++x) {
            // For example, 1-bit at x = 2: top[2] is index 1, so the pixel must be colours[1].
            EXPECT_EQ(image.pixel(x, 0), colours[top[x]]) << "top x=" << x;
            EXPECT_EQ(image.pixel(x, 1), colours[bottom[x]]) << "bottom x=" << x;
        }
    }
}

TEST(ImageConversion, EightBitGreyscaleKeepsItsLevels)
{
    // FreeImage gives a new 8-bit picture a grey ramp for its palette.
    FreeImageBitmap bitmap(FreeImage_Allocate(1, 1, 8));
    // Index 128 of the grey ramp is grey level 128.
    SetIndex(bitmap.get(), 0, 0, 128);
    EXPECT_EQ(ToQImage(bitmap.get()).pixel(0, 0), qRgb(128, 128, 128));
}

TEST(ImageConversion, TrueColourPicturesAreFlippedWithChannelsInPlace)
{
    const QRgb top = qRgb(10, 20, 30), bottom = qRgb(200, 150, 100);
    for (int bits : { 24, 32 }) {
        SCOPED_TRACE(bits);
        FreeImageBitmap bitmap(FreeImage_Allocate(3, 2, bits));
        for (unsigned x = 0; x < 3; ++x) {
            SetColour(bitmap.get(), x, 1, top);
            SetColour(bitmap.get(), x, 0, bottom);
        }
        const QImage image = ToQImage(bitmap.get());
        ASSERT_EQ(image.size(), QSize(3, 2));
        // The last column is checked, so a shifted row or swapped red and blue both fail.
        EXPECT_EQ(image.pixel(2, 0), top);
        EXPECT_EQ(image.pixel(2, 1), bottom);
    }
}

TEST(ImageConversion, FourthByteOfThirtyTwoBitPicturesIsIgnored)
{
    // Whatever the fourth byte holds, the result is the opaque colour.
    for (int alpha : { 0, 40, 255 }) {
        SCOPED_TRACE(alpha);
        FreeImageBitmap bitmap(FreeImage_Allocate(1, 1, 32));
        SetColour(bitmap.get(), 0, 0, qRgba(10, 20, 30, alpha));
        EXPECT_EQ(ToQImage(bitmap.get()).pixel(0, 0), qRgb(10, 20, 30));
    }
}

TEST(ImageConversion, OtherPixelFormatsAreConvertedFirst)
{
    // 16-bit 5-5-5 pure red.
    FreeImageBitmap bitmap(FreeImage_Allocate(2, 1, 16));
    auto* line = reinterpret_cast<WORD*>(FreeImage_GetScanLine(bitmap.get(), 0));
    // All five red bits set, which must widen to full red, 255.
    line[0] = line[1] = FI16_555_RED_MASK;
    EXPECT_EQ(ToQImage(bitmap.get()).pixel(1, 0), qRgb(255, 0, 0));

    FreeImageBitmap grey16(FreeImage_AllocateT(FIT_UINT16, 1, 1));
    // Only a non-null result is required for this kind.
    reinterpret_cast<WORD*>(FreeImage_GetScanLine(grey16.get(), 0))[0] = 1000;
    EXPECT_FALSE(ToQImage(grey16.get()).isNull());

    EXPECT_TRUE(ToQImage(nullptr).isNull());
}

// A picture kept for painting keeps the decode's own pixels where Qt has a format for them, so
// that a place holds no more than the decode took; the kinds Qt has none for are copied into
// the smallest that shows them.
TEST(ImageConversion, TakenPicturesKeepTheirPixelsOrTheSmallestCopy)
{
    struct Case
    {
        const char* what;
        FREE_IMAGE_TYPE type;
        int bits;
        QImage::Format format;
        bool inPlace;
    };
    // inPlace marks the kinds whose decoded buffer Qt can paint directly; 4-bit is widened to
    // 8-bit indices, and 16- and 48-bit colour go down to 24-bit BGR.
    const Case cases[] = {
        { "1-bit palette", FIT_BITMAP, 1, QImage::Format_Mono, true },
        { "4-bit palette", FIT_BITMAP, 4, QImage::Format_Indexed8, false },
        { "8-bit palette", FIT_BITMAP, 8, QImage::Format_Indexed8, true },
        { "16-bit colour", FIT_BITMAP, 16, QImage::Format_BGR888, false },
        { "24-bit colour", FIT_BITMAP, 24, QImage::Format_BGR888, true },
        { "16-bit grey", FIT_UINT16, 16, QImage::Format_Grayscale16, true },
        { "48-bit colour", FIT_RGB16, 48, QImage::Format_BGR888, false },
        { "64-bit colour and alpha", FIT_RGBA16, 64, QImage::Format_RGBA64, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreeImageBitmap bitmap(FreeImage_AllocateT(c.type, 5, 3, c.bits, 0, 0, 0));
        ASSERT_TRUE(bitmap);
        // The top row's first pixel set apart: the brightest the kind holds.
        BYTE* top = FreeImage_GetScanLine(bitmap.get(), 2);
        if (c.bits <= 8) {
            RGBQUAD* palette = FreeImage_GetPalette(bitmap.get());
            palette[1] = RGBQUAD { 30, 20, 10, 0 };
            // Index 1 for the first pixel: the high bit for 1-bit, the high nibble for 4-bit, the
            // whole byte for 8-bit.
            top[0] = BYTE(c.bits == 1 ? 0x80 : c.bits == 4 ? 0x10 : 1);
        } else {
            // Every byte of the pixel at 0xFF: the highest value in every channel.
            std::fill_n(top, c.bits / 8, BYTE(0xFF));
        }
        // Read before the bitmap is moved away, so the image's buffer can be compared with it.
        const BYTE* pixels = FreeImage_GetBits(bitmap.get());
        const QImage image = TakeAsQImage(std::move(bitmap));
        ASSERT_EQ(image.size(), QSize(5, 3));
        EXPECT_EQ(image.format(), c.format);
        EXPECT_EQ(image.constBits() == pixels, c.inPlace);
        // 15 matches the 5 x 3 pixels.
        const qint64 pixelsBytes = 15;
        // An in-place picture must report no copy bytes, and a copied one must report some.
        EXPECT_EQ(TakeAsQImageCopyBytes(c.type, unsigned(c.bits), pixelsBytes) == 0, c.inPlace);
        // Row 1 was never set, so it must read black; RGB_MASK drops the alpha byte.
        EXPECT_EQ(image.pixel(0, 1) & RGB_MASK, 0u);
        const QRgb first = image.pixel(0, 0);
        if (c.bits <= 8) {
            EXPECT_EQ(first, qRgb(10, 20, 30));
        } else {
            // Above 720 means each channel is near its maximum.
            EXPECT_GT(qRed(first) + qGreen(first) + qBlue(first), 3 * 240);
        }
    }
}

// A transparent palette's entries keep their alpha, in place.
TEST(ImageConversion, ATransparentPaletteKeepsItsAlpha)
{
    FreeImageBitmap bitmap(FreeImage_Allocate(2, 1, 8));
    RGBQUAD* palette = FreeImage_GetPalette(bitmap.get());
    palette[0] = RGBQUAD { 0, 0, 200, 0 };
    palette[1] = RGBQUAD { 0, 200, 0, 0 };
    BYTE alpha[2] = { 0, 255 };
    // Entry 0 fully transparent, entry 1 opaque.
    FreeImage_SetTransparencyTable(bitmap.get(), alpha, 2);
    // Only pixel 1 is set; pixel 0 stays at index 0.
    FreeImage_GetScanLine(bitmap.get(), 0)[1] = 1;
    const QImage image = TakeAsQImage(std::move(bitmap));
    EXPECT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_TRUE(image.hasAlphaChannel());
    // RGBQUAD lists blue first, so entry 0 is red 200, with its alpha of 0.
    EXPECT_EQ(image.pixel(0, 0), qRgba(200, 0, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgba(0, 200, 0, 255));
}

} // namespace
