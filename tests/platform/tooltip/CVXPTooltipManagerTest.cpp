/*
 * Tests CVXPTooltipManager attached to a shown window with two child widgets: windows are
 * registered with AddWindow, hovering through SendMouse must or must not make a tip appear, and
 * its HTML is read back. SetDelay(5) keeps a tip's appearance well inside the 300 ms that
 * HoverAndWait polls for, so a false result costs the whole 300 ms.
 */
#include "platform/tooltip/CVXPTooltipManager.h"

#include "support/WidgetEvents.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct ManagerTest : ::testing::Test
{
    ManagerTest()
    {
        window.resize(300, 200);
        button = new QWidget(&window);
        button->setGeometry(10, 10, 80, 30);
        page = new QWidget(&window);
        page->setGeometry(100, 10, 150, 150);
        window.show();
        manager.SetDelay(5);
        manager.Attach(&window);
    }
    bool HoverAndWait(QWidget* tool)
    {
        SendMouse(tool, QEvent::MouseMove, { 5, 5 });
        return QTest::qWaitFor([this] { return manager.IsTipShown(); }, 300);
    }

    QWidget window;
    QWidget* button;
    QWidget* page;
    CVXPTooltipManager manager;
};

} // namespace

TEST_F(ManagerTest, RegisteredWindowShowsItsHtmlAndCanBeSwitchedOff)
{
    manager.AddWindow(button, QStringLiteral("<b>Reset</b>"), true);
    ASSERT_TRUE(HoverAndWait(button));
    EXPECT_EQ(manager.ShownTipHtml(), "<b>Reset</b>");

    // The pointer leaves before the tip is switched off, so the later hover starts from outside
    // the button.
    SendLeave(button);
    EXPECT_TRUE(manager.EnableTip(button, false));
    EXPECT_FALSE(HoverAndWait(button));
}

TEST_F(ManagerTest, WindowRegisteredInactiveWithEmptyTextShowsOnlyOnceGivenTextAndSwitchedOn)
{
    manager.AddWindow(page, QString(), false);
    EXPECT_FALSE(HoverAndWait(page));

    EXPECT_TRUE(manager.SetText(page, QStringLiteral("Forehead")));
    EXPECT_TRUE(manager.EnableTip(page, true));
    ASSERT_TRUE(HoverAndWait(page));
    EXPECT_EQ(manager.ShownTipHtml(), "Forehead");
}

TEST_F(ManagerTest, TipSwitchedOnUnderARestingPointerAppearsAndFollowsItsText)
{
    manager.AddWindow(page, QString(), false);
    // The move comes before the tip has text or is enabled, and the tip must still appear once
    // both are set, with no further mouse event.
    SendMouse(page, QEvent::MouseMove, { 5, 5 }); // the page switches its tip on after this move
    manager.SetText(page, QStringLiteral("Nose"));
    manager.EnableTip(page, true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return manager.IsTipShown(); }, 300));
    EXPECT_EQ(manager.ShownTipHtml(), "Nose");

    manager.SetText(page, QStringLiteral("Chin"));
    EXPECT_EQ(manager.ShownTipHtml(), "Chin");
    manager.EnableTip(page, false);
    EXPECT_FALSE(manager.IsTipShown());
}

TEST_F(ManagerTest, CallsOnUnregisteredWindowsFail)
{
    EXPECT_FALSE(manager.SetText(button, "x"));
    EXPECT_FALSE(manager.EnableTip(button, true));
    EXPECT_FALSE(manager.AddWindow(nullptr));
    // An unknown template name expands to empty text.
    EXPECT_TRUE(manager.ExpandTemplate(QStringLiteral("NO_SUCH_TEMPLATE")).isEmpty());
}
