#include "platform/ui/ColorRef.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorRef, WindowsValuesKeepRedInTheLowestByte)
{
    struct Case
    {
        COLORREF value;
        QColor want;
    };
    const Case cases[] = {
        { 0x0000FF, QColor(255, 0, 0) }, // red
        { 0xFF0000, QColor(0, 0, 255) }, // blue
        { 0x80FFFF, QColor(255, 255, 128) }, // the tooltips' light yellow
        { 0xBFF4FD, QColor(253, 244, 191) },
        { 0x02C0C0C0, QColor(192, 192, 192) }, // a flag in the high byte is no colour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ToQColor(c.value), c.want);
        EXPECT_EQ(ToColorRef(c.want), c.value & 0xFFFFFF);
    }
    static_assert(RGB(253, 244, 191) == 0xBFF4FD);
    static_assert(
        GetRValue(0xBFF4FD) == 253 && GetGValue(0xBFF4FD) == 244 && GetBValue(0xBFF4FD) == 191);
}

} // namespace
