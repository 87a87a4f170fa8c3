#include "iris/IrisLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureFrame, FittingAndTheFourThreeFrame)
{
    EXPECT_EQ(FitPicture(400, 300, 640, 480), QRect(0, 0, 400, 300));
    EXPECT_EQ(FitPicture(400, 300, 480, 640), QRect(87, 0, 225, 300));
    EXPECT_EQ(FitPicture(400, 300, 800, 200), QRect(0, 100, 400, 100));
    EXPECT_TRUE(FitPicture(400, 300, 0, 0).isEmpty()); // no picture: nothing to divide by
    EXPECT_TRUE(FitPicture(0, 300, 640, 480).isEmpty());

    EXPECT_EQ(FrameSizeFor(500, 300), QSize(400, 300));
    EXPECT_EQ(FrameSizeFor(300, 400), QSize(300, 225));
}

TEST(IrisLayout, ScalingRoundsHalfUp)
{
    EXPECT_EQ(ScaleLength(26, 2.0), 52);
    EXPECT_EQ(ScaleLength(52, 0.5), 26);
    EXPECT_EQ(ScaleLength(5, 0.5), 3);
    EXPECT_EQ(ScaleLength(3, 0.5), 2);
}

TEST(IrisLayout, ComparisonPanesFitTheWorkArea)
{
    // Wide enough but too high: the height decides.
    EXPECT_EQ(ComparePaneSize(QSize(1920, 1040), 150, 16), QSize(672, 504));
    // Room for both rows: the width decides.
    EXPECT_EQ(ComparePaneSize(QSize(1280, 1024), 150, 16), QSize(490, 366));
}

} // namespace
