#include "iris/IrisPageLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(IrisPageLayout, FramesTakeHalfTheWidthWhenThePageIsHighEnough)
{
    // 1030 wide: B = 1000, frames 500 x 375; room from 25 to 495.
    const QRect page(0, 0, 1030, 600);
    const EyeFrameLayout right = LayoutEyeFrame(page, 20, 500, true);
    EXPECT_EQ(right.frame, QRect(10, 25 + (470 - 375) / 2, 500, 375));
    EXPECT_EQ(right.placeholder, QRect(10 + (500 - 355) / 2, right.frame.top() + 10, 355, 355));
    const EyeFrameLayout left = LayoutEyeFrame(page, 20, 500, false);
    EXPECT_EQ(left.frame, QRect(520, right.frame.top(), 500, 375));
}

TEST(IrisPageLayout, LowPageGetsFramesAsHighAsTheRoomCentredInTheirHalves)
{
    const QRect page(0, 0, 1030, 400);
    const EyeFrameLayout right = LayoutEyeFrame(page, 20, 330, true);
    // Room from 25 to 325: 300 high, 400 wide, centred in the 500-pixel half.
    EXPECT_EQ(right.frame, QRect(10 + 50, 25, 400, 300));
    EXPECT_EQ(right.placeholder, QRect(60 + 60, 35, 280, 280));
    EXPECT_EQ(LayoutEyeFrame(page, 20, 330, false).frame, QRect(520 + 50, 25, 400, 300));
    // No room at all: an empty frame, never a negative one.
    EXPECT_TRUE(LayoutEyeFrame(page, 20, 22, true).frame.isEmpty());
}

} // namespace
