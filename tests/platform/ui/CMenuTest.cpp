/*
 * Checks CMenu's item bookkeeping and popup tracking. Items can be addressed by position or by
 * command ID, state changes return the state before the change, and a destroyed menu accepts no
 * new items. Popups are answered through ScriptedPrompts, which records each menu shown as its
 * item texts joined by "|" and plays back a queued command. A command chosen for a dialog's
 * control reaches the dialog only once events are processed. A last test checks that the
 * double-click filter swallows double clicks on menus but not on other widgets.
 */
#include "platform/ui/CMenu.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/ScriptedPrompts.h"
#include "support/WidgetEvents.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Builds four items at positions 0 to 3: a separator at 1, the checked item at 2 and the greyed
// one at 3, so each state starts in a known place.
CMenu SizeMenu()
{
    CMenu menu;
    EXPECT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 32800, QStringLiteral("0 : 640 x 480"));
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_CHECKED, 32801, QStringLiteral("1 : 1280 x 720"));
    menu.AppendMenu(MF_STRING | MF_GRAYED, 32802, QStringLiteral("2 : 1920 x 1080"));
    return menu;
}

TEST(CMenu, ItemsChecksAndEnableStates)
{
    CMenu menu = SizeMenu();
    EXPECT_EQ(menu.GetMenuItemCount(), 4);
    EXPECT_EQ(menu.GetMenuItemID(1), 0); // the separator
    EXPECT_EQ(menu.GetMenuItemID(2), 32801);
    // Position 4 is one past the last of the four items, so it has no ID and gives -1.
    EXPECT_EQ(menu.GetMenuItemID(4), -1);
    EXPECT_EQ(menu.GetMenuString(2, MF_BYPOSITION), QStringLiteral("1 : 1280 x 720"));

    // Checking and enabling return the state before the change, and an unknown command gives
    // 0xFFFFFFFF.
    EXPECT_EQ(menu.CheckMenuItem(32801, MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(menu.CheckMenuItem(0, MF_BYPOSITION | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(menu.GetMenuState(32800, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(menu.EnableMenuItem(32802, MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(menu.GetMenuState(32802, MF_BYCOMMAND), 0u);
    EXPECT_EQ(menu.CheckMenuItem(40000, MF_CHECKED), 0xFFFFFFFF);

    EXPECT_TRUE(menu.InsertMenu(0, MF_BYPOSITION, 32799, QStringLiteral("first")));
    // Inserting by command puts the new item before 32802, so the order becomes 32799, 32800,
    // separator, 32801, 32803, 32802.
    EXPECT_TRUE(menu.InsertMenu(32802, MF_BYCOMMAND, 32803, QStringLiteral("before last")));
    EXPECT_EQ(menu.GetMenuItemID(0), 32799);
    EXPECT_EQ(menu.GetMenuItemID(4), 32803);
    EXPECT_TRUE(menu.DeleteMenu(32799, MF_BYCOMMAND));
    EXPECT_EQ(menu.GetMenuItemID(0), 32800);

    EXPECT_TRUE(menu.DestroyMenu());
    EXPECT_FALSE(menu.AppendMenu(MF_STRING, 1, QStringLiteral("x")));
}

TEST(CMenu, ChosenCommandIsReturnedOrSentToTheOwnerDialog)
{
    ScriptedPrompts prompts;
    CMenu menu = SizeMenu();
    prompts.AnswerMenu(32801);
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 20, nullptr), 32801);
    // A greyed item cannot be chosen; unanswered, the menu is dismissed.
    prompts.AnswerMenu(32802);
    // Both the greyed choice and the call with no queued answer give 0, but each call still
    // records its prompt, so three are asked.
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 20, nullptr), 0);
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 20, nullptr), 0);
    ASSERT_EQ(prompts.asked().size(), 3u);
    EXPECT_EQ(prompts.asked()[0].kind, ScriptedPrompts::Asked::Menu);
    // The separator shows as an empty entry between two bars.
    EXPECT_EQ(
        prompts.asked()[0].text, QStringLiteral("0 : 640 x 480||1 : 1280 x 720|2 : 1920 x 1080"));

    const DialogTemplate t { 1, 100, 50, QString(), 8, WS_POPUP | WS_CAPTION, QString(),
        { { 1019, ControlKind::Button, QStringLiteral("L"), 0, { 5, 5, 10, 11 } } } };
    CDialog owner(t);
    std::vector<int> commands;
    owner.MapRange(
        32800, 32820, BN_CLICKED, [&](const Notification& n) { commands.push_back(n.id); });
    prompts.AnswerMenu(32800);
    // Shown for a control of the dialog, the command goes to the dialog once the menu is gone.
    EXPECT_NE(menu.TrackPopupMenu(TPM_RIGHTBUTTON, 10, 20, owner.GetDlgItem(1019)), 0);
    EXPECT_TRUE(commands.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(commands, std::vector<int> { 32800 });
}

TEST(CMenu, DoubleClickFilterSilencesPopupMenusOnly)
{
    InstallMenuDoubleClickFilter();
    InstallMenuDoubleClickFilter(); // once is enough; twice does no harm

    struct Counting : QMenu
    {
        int doubleClicks = 0;
        void mouseDoubleClickEvent(QMouseEvent*) override { ++doubleClicks; }
    } menu;
    struct CountingButton : QPushButton
    {
        int doubleClicks = 0;
        void mouseDoubleClickEvent(QMouseEvent*) override { ++doubleClicks; }
    } button;
    // Each widget gets one double click; the filter swallows the menu's and lets the button's
    // through.
    for (QWidget* target : { static_cast<QWidget*>(&menu), static_cast<QWidget*>(&button) })
        SendMouse(target, QEvent::MouseButtonDblClick, QPoint(2, 2), Qt::LeftButton);
    EXPECT_EQ(menu.doubleClicks, 0);
    EXPECT_EQ(button.doubleClicks, 1);
}

} // namespace
