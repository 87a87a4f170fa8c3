/*
 * Checks that a tooltip controller shows a tool's text only after its delay, hides it when the
 * pointer leaves, and respects its active switches, width limit and colour. Each test registers
 * the fixture's shown widget as a tool, either with fixed text or with a callback that answers per
 * pointer position. It then drives the widget with synthetic mouse events and polls `IsShown` and
 * `ShownText`. The fixture sets a 5 ms delay, so a 30 ms wait is well past it, and `WaitShown`
 * gives it up to a second.
 */
#include "platform/tooltip/TipControl.h"
#include "platform/tooltip/TipWindow.h"

#include "support/WidgetEvents.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct TipControlTest : ::testing::Test
{
    TipControlTest()
    {
        // The tool must be shown and large enough for the test points, up to x = 150, to fall
        // inside it.
        tool.resize(200, 100);
        tool.show();
        // The short delay keeps the tests fast; the 30 ms waits below rely on it being far shorter
        // than they are.
        tip.SetDelay(5);
    }
    bool WaitShown()
    {
        // Polls instead of sleeping a fixed time, so a slow machine only takes longer; it returns
        // false if the tip is not up within 1000 ms.
        return QTest::qWaitFor([this] { return tip.IsShown(); }, 1000);
    }

    QWidget tool;
    TipControl tip;
};

} // namespace

TEST_F(TipControlTest, ShowsTheToolsTextAfterTheDelayAndHidesWhenThePointerLeaves)
{
    tip.AddTool(&tool, QStringLiteral("Hello"));
    SendMouse(&tool, QEvent::MouseMove, { 10, 10 });
    EXPECT_FALSE(tip.IsShown()); // not before the delay
    ASSERT_TRUE(WaitShown());
    EXPECT_EQ(tip.ShownText(), "Hello");

    // Leaving the tool hides the tip at once, with no delay and no wait.
    SendLeave(&tool);
    EXPECT_FALSE(tip.IsShown());
}

TEST_F(TipControlTest, AnsweredTextFollowsThePointerAndAnEmptyAnswerShowsNothing)
{
    // The callback answers "left" only for x below 100, and an empty string elsewhere.
    tip.AddTool(&tool,
        [](const QPoint& pos) { return pos.x() < 100 ? QStringLiteral("left") : QString(); });
    SendMouse(&tool, QEvent::MouseMove, { 150, 10 });
    // Waits past the 5 ms delay: an empty answer must not bring up an empty tip.
    QTest::qWait(30);
    EXPECT_FALSE(tip.IsShown());

    SendMouse(&tool, QEvent::MouseMove, { 20, 10 });
    ASSERT_TRUE(WaitShown());
    EXPECT_EQ(tip.ShownText(), "left");

    SendMouse(&tool, QEvent::MouseMove, { 150, 10 }); // under a shown tip: answered at once
    EXPECT_FALSE(tip.IsShown());
}

TEST_F(TipControlTest, InactiveToolOrControlShowsNothing)
{
    tip.AddTool(&tool, QStringLiteral("Hello"));
    // Switching the one tool off is checked first; the control-wide `Activate` switch is checked
    // separately once the tool is back on.
    tip.SetToolActive(&tool, false);
    SendMouse(&tool, QEvent::MouseMove, { 10, 10 });
    QTest::qWait(30);
    EXPECT_FALSE(tip.IsShown());

    tip.SetToolActive(&tool, true);
    tip.Activate(false);
    // A slightly different point makes this a real move, so the control is asked again rather than
    // ignoring a repeat.
    SendMouse(&tool, QEvent::MouseMove, { 12, 10 });
    QTest::qWait(30);
    EXPECT_FALSE(tip.IsShown());

    QWidget stranger;
    // A widget never added as a tool cannot be switched, and the call reports it with false.
    EXPECT_FALSE(tip.SetToolActive(&stranger, true));
}

TEST_F(TipControlTest, LongTextWrapsAtTheMaximumWidthOnTheGivenColour)
{
    tip.SetMaxTipWidth(400);
    tip.SetTipBkColor(QColor(255, 255, 128));
    // 300 characters in one word, far wider than 400 pixels, so the text has to break inside the
    // word.
    tip.AddTool(&tool, QString(300, QLatin1Char('w')));
    SendMouse(&tool, QEvent::MouseMove, { 10, 10 });
    ASSERT_TRUE(WaitShown());
    // `grab` is not const, but `Window()` hands out a const pointer, hence the cast.
    const QImage shot = const_cast<TipWindow*>(tip.Window())->grab().toImage();
    EXPECT_LE(shot.width(), 400);
    // More than two font lines high proves the text wrapped, not just clipped at 400.
    EXPECT_GT(shot.height(), 2 * QFontMetrics(tool.font()).height()); // wrapped into lines
    // A pixel two in from the bottom-left corner is past any text, so it shows the background the
    // tip was given.
    EXPECT_EQ(shot.pixelColor(2, shot.height() - 2), QColor(255, 255, 128));
}
