#include "platform/image/DisplayCopy.h"
#include "platform/image/FreeImageBitmap.h"
#include "platform/image/ImageConversion.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

namespace {

void Fill(FIBITMAP* bitmap, QRgb colour)
{
    RGBQUAD quad { BYTE(qBlue(colour)), BYTE(qGreen(colour)), BYTE(qRed(colour)), 0 };
    FreeImage_FillBackground(bitmap, &quad);
}

// y counts from the top row.
void Set(FIBITMAP* bitmap, unsigned x, unsigned y, QRgb colour)
{
    RGBQUAD quad { BYTE(qBlue(colour)), BYTE(qGreen(colour)), BYTE(qRed(colour)), 0 };
    FreeImage_SetPixelColor(bitmap, x, FreeImage_GetHeight(bitmap) - 1 - y, &quad);
}

TEST(DisplayCopy, ScaledCopyTakesThePixelUnderEachCentre)
{
    // Four quadrants of 2 x 2 pixels.
    FreeImageBitmap picture(FreeImage_Allocate(4, 4, 24));
    const QRgb colours[2][2]
        = { { qRgb(255, 0, 0), qRgb(0, 255, 0) }, { qRgb(0, 0, 255), qRgb(255, 255, 0) } };
    for (unsigned y = 0; y < 4; ++y)
        for (unsigned x = 0; x < 4; ++x)
            Set(picture.get(), x, y, colours[y / 2][x / 2]);
    const QImage half = ToQImageScaled(picture.get(), QSize(2, 2));
    const QImage twice = ToQImageScaled(picture.get(), QSize(8, 8));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            EXPECT_EQ(half.pixel(x, y), colours[y][x]);
            EXPECT_EQ(twice.pixel(4 * x, 4 * y), colours[y][x]);
            EXPECT_EQ(twice.pixel(4 * x + 3, 4 * y + 3), colours[y][x]);
        }
    EXPECT_TRUE(ToQImageScaled(picture.get(), QSize(0, 3)).isNull());
    EXPECT_EQ(ToQImage(picture.get()).size(), QSize(4, 4));
}

TEST(DisplayCopy, CopyIsKeptUntilThePictureChangesOrGoes)
{
    FreeImageBitmap picture(FreeImage_Allocate(64, 48, 24));
    Fill(picture.get(), qRgb(200, 0, 0));
    const QImage first = DisplayCopy(picture.get(), QSize(32, 24), false);
    ASSERT_EQ(first.pixel(5, 5), qRgb(200, 0, 0));
    // Drawn again: the same copy, not a new conversion.
    EXPECT_EQ(DisplayCopy(picture.get(), QSize(32, 24), false).constBits(), first.constBits());
    EXPECT_EQ(DisplayCopy(picture.get(), QSize(32, 24), true).pixel(5, 5), qRgb(55, 255, 255));

    // A picture painted over is seen without being told.
    Fill(picture.get(), qRgb(0, 0, 200));
    EXPECT_EQ(DisplayCopy(picture.get(), QSize(32, 24), false).pixel(5, 5), qRgb(0, 0, 200));
    EXPECT_EQ(DisplayCopy(picture.get(), QSize(32, 24), true).pixel(5, 5), qRgb(255, 255, 55));
    // One changed pixel (the one that 5,5 of the half-size copy shows) is seen once the copies
    // are forgotten.
    Set(picture.get(), 11, 11, qRgb(0, 250, 0));
    ForgetDisplayCopies(picture.get());
    EXPECT_EQ(DisplayCopy(picture.get(), QSize(32, 24), false).pixel(5, 5), qRgb(0, 250, 0));

    // Unloading the picture lets its copies go.
    QImage held = DisplayCopy(picture.get(), QSize(32, 24), false);
    EXPECT_FALSE(held.isDetached());
    picture.reset();
    EXPECT_TRUE(held.isDetached());
    EXPECT_TRUE(DisplayCopy(nullptr, QSize(32, 24), false).isNull());
}

} // namespace
