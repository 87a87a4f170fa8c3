/*
 * Tests CGdipButton, a push button that paints a program picture stretched over its whole face.
 * The faces under test are normal, hot (lighter), disabled (grey) and pressed (shifted). The tests
 * also cover replacing the picture and the clicks that a double click produces. The parent is
 * filled with a plain green, so any pixel read as that green shows where the picture is
 * transparent. Each reading grabs the parent afresh, so it reflects the button's latest state.
 */
#include "controls/CGdipButton.h"

#include "support/WidgetEvents.h"

#include <gtest/gtest.h>

namespace {

// The button sits at (10, 10) on a green parent, at the picture's own size (32 x 32), so the
// faces show the picture's pixels unscaled.
struct GdipButtonTest : ::testing::Test
{
    GdipButtonTest()
    {
        parent.resize(60, 60);
        parent.setAutoFillBackground(true);
        QPalette palette = parent.palette();
        palette.setColor(QPalette::Window, kBackground);
        parent.setPalette(palette);
        button = new CGdipButton(&parent);
        button->setGeometry(10, 10, 32, 32);
        parent.show();
    }
    // x and y are relative to the button; the button's offset of 10 is added to read the parent's
    // grab.
    QColor At(int x, int y) { return parent.grab().toImage().pixelColor(10 + x, 10 + y); }

    static constexpr QColor kBackground = QColor(0, 200, 0);
    // Picture 141: blue (70, 120, 190) over most of it, white brackets, transparent corners.
    static constexpr QPoint kBlue = QPoint(4, 16);
    QWidget parent;
    CGdipButton* button;
};

// A tolerance of one per channel allows for rounding in the colour arithmetic and blending.
void ExpectNear(const QColor& got, const QColor& want)
{
    EXPECT_NEAR(got.red(), want.red(), 1);
    EXPECT_NEAR(got.green(), want.green(), 1);
    EXPECT_NEAR(got.blue(), want.blue(), 1);
}

} // namespace

TEST_F(GdipButtonTest, FacesFollowHoverAndEnableWithTheBackgroundShowingThroughCorners)
{
    ASSERT_TRUE(button->LoadImageResource(141, "PNG"));
    ExpectNear(At(kBlue.x(), kBlue.y()), QColor(70, 120, 190));
    EXPECT_EQ(At(0, 0), kBackground);

    // Worked for red: 70 x 1.05 + 0.05 x 255 = 86.25, shown as 86; green 138.75 gives 139 and blue
    // 212.25 gives 212.
    SendEnter(button, { 5, 5 }); // hot: 1.05 c + 0.05 per channel
    ExpectNear(At(kBlue.x(), kBlue.y()), QColor(86, 139, 212));
    EXPECT_EQ(At(0, 0), kBackground);

    SendLeave(button);
    ExpectNear(At(kBlue.x(), kBlue.y()), QColor(70, 120, 190));

    button->setEnabled(false); // grey: 0.3 r + 0.59 g + 0.11 b
    // 0.3 x 70 + 0.59 x 120 + 0.11 x 190 = 112.7, which rounds to 113 in every channel.
    ExpectNear(At(kBlue.x(), kBlue.y()), QColor(113, 113, 113));
    EXPECT_EQ(At(0, 0), kBackground);
}

TEST_F(GdipButtonTest, PressedFaceShowsThePictureOnePixelUpAndLeft)
{
    ASSERT_TRUE(button->LoadImageResource(141, "PNG"));
    const QImage normal = parent.grab().toImage();
    button->setDown(true);
    const QImage pressed = parent.grab().toImage();
    int differing = 0;
    // Only 30 x 30 is compared, so x + 1 and y + 1 stay inside the 32-pixel button; a positive
    // count of differing pixels proves the pressed face really changed.
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            EXPECT_EQ(pressed.pixel(10 + x, 10 + y), normal.pixel(11 + x, 11 + y));
            differing += pressed.pixel(10 + x, 10 + y) != normal.pixel(10 + x, 10 + y);
        }
    }
    EXPECT_GT(differing, 0);
}

TEST_F(GdipButtonTest, PictureIsStretchedToTheWholeButton)
{
    // A 48 x 16 button stretches the square picture; its corner stays transparent and its middle
    // row stays blue.
    button->setGeometry(10, 10, 48, 16);
    ASSERT_TRUE(button->LoadImageResource(141, "PNG"));
    EXPECT_EQ(At(0, 0), kBackground);
    ExpectNear(At(24, 2), QColor(70, 120, 190)); // top middle and right middle: blue
    ExpectNear(At(44, 8), QColor(70, 120, 190));
}

TEST_F(GdipButtonTest, SecondPictureReplacesTheFirstAndAMissingOneShowsOnlyTheBackground)
{
    ASSERT_TRUE(button->LoadImageResource(141, "PNG"));
    ASSERT_TRUE(button->LoadImageResource(131, "PNG")); // green disc
    const QColor centre = At(16, 4);
    EXPECT_GT(centre.green(), centre.blue());

    EXPECT_FALSE(button->LoadImageResource(12345, "PNG"));
    // After a failed load nothing of the old picture is drawn.
    EXPECT_EQ(At(kBlue.x(), kBlue.y()), kBackground);
}

TEST_F(GdipButtonTest, DoubleClickGivesTheOwnerTwoClicks)
{
    ASSERT_TRUE(button->LoadImageResource(141, "PNG"));
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    const QPoint at(16, 16);
    // A real double click arrives as press, release, double-click and release, and the owner must
    // see a click for each pair.
    SendMouse(button, QEvent::MouseButtonPress, at, Qt::LeftButton);
    SendMouse(button, QEvent::MouseButtonRelease, at, Qt::LeftButton);
    SendMouse(button, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    SendMouse(button, QEvent::MouseButtonRelease, at, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
}
