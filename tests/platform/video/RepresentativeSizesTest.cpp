#include "platform/video/V4l2Backend.h"

#include <gtest/gtest.h>

namespace {

TEST(RepresentativeSizes, RangesOfferCommonSizesThatFit)
{
    using Sizes = std::vector<std::pair<int, int>>;
    // A continuous range: its ends and every common size within.
    EXPECT_EQ(RepresentativeSizes(320, 1280, 1, 240, 960, 1),
        (Sizes { { 320, 240 }, { 352, 288 }, { 640, 480 }, { 800, 600 }, { 1024, 768 },
            { 1280, 720 }, { 1280, 960 } }));
    // Steps of 64 by 48 from 64 x 48 keep only sizes on the grid.
    EXPECT_EQ(RepresentativeSizes(64, 704, 64, 48, 528, 48),
        (Sizes { { 64, 48 }, { 320, 240 }, { 640, 480 }, { 704, 528 } }));
    // One size only.
    EXPECT_EQ(RepresentativeSizes(640, 640, 0, 480, 480, 0), (Sizes { { 640, 480 } }));
}

} // namespace
