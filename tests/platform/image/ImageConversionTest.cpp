#include "platform/image/ImageConversion.h"
#include "platform/image/FreeImageBitmap.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

namespace {

// Sets the palette index of one pixel; y counts from the bottom row, as FreeImage stores them.
void SetIndex(FIBITMAP* bitmap, unsigned x, unsigned y, BYTE index)
{
    ASSERT_TRUE(FreeImage_SetPixelIndex(bitmap, x, y, &index));
}

void SetColour(FIBITMAP* bitmap, unsigned x, unsigned y, QRgb colour)
{
    RGBQUAD quad {};
    quad.rgbRed = static_cast<BYTE>(qRed(colour));
    quad.rgbGreen = static_cast<BYTE>(qGreen(colour));
    quad.rgbBlue = static_cast<BYTE>(qBlue(colour));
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
        const unsigned used = bits == 1 ? 2 : 4;
        for (unsigned i = 0; i < used; ++i)
            palette[i] = RGBQUAD { static_cast<BYTE>(qBlue(colours[i])),
                static_cast<BYTE>(qGreen(colours[i])), static_cast<BYTE>(qRed(colours[i])), 0 };
        const BYTE top[3] = { 1, 0, static_cast<BYTE>(used - 1) };
        const BYTE bottom[3] = { 0, 1, 0 };
        for (unsigned x = 0; x < 3; ++x) {
            SetIndex(bitmap.get(), x, 1, top[x]);
            SetIndex(bitmap.get(), x, 0, bottom[x]);
        }

        const QImage image = ToQImage(bitmap.get());
        ASSERT_EQ(image.size(), QSize(3, 2));
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(image.pixel(x, 0), colours[top[x]]) << "top x=" << x;
            EXPECT_EQ(image.pixel(x, 1), colours[bottom[x]]) << "bottom x=" << x;
        }
    }
}

TEST(ImageConversion, EightBitGreyscaleKeepsItsLevels)
{
    // FreeImage gives a new 8-bit picture a grey ramp for its palette.
    FreeImageBitmap bitmap(FreeImage_Allocate(1, 1, 8));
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
        EXPECT_EQ(image.pixel(2, 0), top);
        EXPECT_EQ(image.pixel(2, 1), bottom);
    }
}

TEST(ImageConversion, FourthByteOfThirtyTwoBitPicturesIsIgnored)
{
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
    line[0] = line[1] = FI16_555_RED_MASK;
    EXPECT_EQ(ToQImage(bitmap.get()).pixel(1, 0), qRgb(255, 0, 0));

    FreeImageBitmap grey16(FreeImage_AllocateT(FIT_UINT16, 1, 1));
    reinterpret_cast<WORD*>(FreeImage_GetScanLine(grey16.get(), 0))[0] = 1000;
    EXPECT_FALSE(ToQImage(grey16.get()).isNull());

    EXPECT_TRUE(ToQImage(nullptr).isNull());
}

} // namespace
