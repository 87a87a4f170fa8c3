#include "iris/TwinCompareLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(TwinCompareLayout, PicturesFillTheirHalfKeepingTheirAspect)
{
    struct Case
    {
        const char* what;
        QSize picture;
        QSize area;
        bool right;
        QRect drawn;
        float scale;
    };
    const Case cases[] = {
        { "4:3 in a 4:3 half", { 1280, 960 }, { 1920, 720 }, false, { 0, 0, 960, 720 },
            1.3333334f },
        { "the right half counts from the area's left", { 1280, 960 }, { 1920, 720 }, true,
            { 960, 0, 960, 720 }, 1.3333334f },
        { "taller than the half", { 960, 1280 }, { 1920, 720 }, false, { 210, 0, 540, 720 },
            1.7777778f },
        { "wider than the half", { 1600, 600 }, { 1920, 720 }, true, { 960, 180, 960, 360 },
            1.6666666f },
        // 1.1 lies between the whole-number ratio 1 and the true one, 1.2.
        { "ratio compared in floating point", { 1000, 1100 }, { 1000, 600 }, false,
            { 0, 25, 500, 550 }, 2.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PanePlacement pane = PlacePicture(c.picture, c.area, c.right);
        EXPECT_EQ(pane.drawn, c.drawn);
        EXPECT_FLOAT_EQ(pane.scale, c.scale);
        EXPECT_EQ(pane.picture, c.picture);
    }
    EXPECT_TRUE(PlacePicture({}, { 1920, 720 }, false).IsEmpty());
    EXPECT_FALSE(PlacePicture({ 100000, 1 }, { 1920, 720 }, false).IsEmpty());
}

TEST(TwinCompareLayout, LensStaysOnThePictureAndShowsASquareInsideIt)
{
    const PanePlacement pane = PlacePicture({ 1280, 960 }, { 1920, 720 }, false);
    // A 1280 x 960 picture in a 960-pixel half: the lens shows 133 picture pixels.
    auto lens = MagnifierAt({ 480, 360 }, pane);
    ASSERT_TRUE(lens);
    EXPECT_EQ(lens->lens, QRect(330, 210, 300, 300));
    EXPECT_EQ(lens->source, QRect(640 - 66, 480 - 66, 133, 133));

    // 20 pixels from the picture's left edge: the lens's left edge is the picture's.
    lens = MagnifierAt({ 20, 700 }, pane);
    EXPECT_EQ(lens->lens, QRect(0, 420, 300, 300));
    EXPECT_EQ(lens->source.topLeft(), QPoint(0, 960 - 133));

    // A long, low picture: three times its scale would be 416 pixels, more than its height; the
    // square is as high as the picture and never passes it.
    const PanePlacement strip = PlacePicture({ 4000, 100 }, { 1920, 720 }, true);
    for (const QPoint pointer : { QPoint(1500, 360), QPoint(1919, 719), QPoint(961, 0) }) {
        lens = MagnifierAt(pointer, strip);
        ASSERT_TRUE(lens);
        EXPECT_EQ(lens->source.size(), QSize(100, 100));
        EXPECT_TRUE(QRect(0, 0, 4000, 100).contains(lens->source));
    }

    EXPECT_FALSE(MagnifierAt({ 480, 360 }, PanePlacement {}));
}

TEST(TwinCompareLayout, ReadoutKeepsInsideTheArea)
{
    const QRect area(0, 0, 1920, 720);
    const QSize text(90, 16);
    EXPECT_EQ(ReadoutRect({ 500, 300 }, text, area), QRect(510, 274, 90, 16));
    // Near the right edge it moves to the left of the pointer.
    EXPECT_EQ(ReadoutRect({ 1900, 300 }, text, area), QRect(1820, 274, 100, 16));
    // Near the top it moves down to the area's top.
    EXPECT_EQ(ReadoutRect({ 500, 12 }, text, area), QRect(510, 0, 90, 16));
}

} // namespace
