#pragma once
// What a user does, as real events on a shown, active window: the widget under the key is the one
// with the focus, a click lands on the control's own pixels, and Qt's widgets react as they do
// for a user (focus changes, current rows, completion). Tests of how a dialog answers keys and
// clicks use these rather than calling handlers or emitting signals.
#include "platform/ui/CDialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace RealInput {

// Shows the window and waits until it is active, as it is when a user works it.
inline bool ShowActive(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// The widget that gets the keys now.
inline QWidget* Focus()
{
    return QApplication::focusWidget();
}

// A key pressed and released where the focus is.
inline void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = Focus();
    if (!target)
        target = QApplication::activeWindow();
    if (target)
        QTest::keyClick(target, key, modifiers);
}

// Text typed where the focus is, one key at a time; a letter beyond ASCII (Arabic, Korean) comes
// as the key of a keyboard that has it gives it.
inline void Type(const QString& text)
{
    QWidget* target = Focus();
    if (!target)
        return;
    for (const QChar letter : text) {
        if (letter.unicode() < 0x80)
            QTest::keyClick(target, char(letter.unicode()));
        else
            QTest::sendKeyEvent(
                QTest::Click, target, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    }
}

// A left click in the middle of a control (or at `pos` in its coordinates).
inline void Click(QWidget* widget, QPoint pos = QPoint())
{
    if (!widget)
        return;
    QTest::mouseClick(
        widget, Qt::LeftButton, Qt::NoModifier, pos.isNull() ? widget->rect().center() : pos);
}

// A click on a dialog's control as a user gives it, on the control's own pixels, so the focus
// moves as it does for a user; nothing else runs before it. The control must be on screen and
// enabled: a click no user could give fails the test (a test that means to click a disabled
// control clicks the widget itself).
inline void Click(CDialog& dialog, int id)
{
    QWidget* control = dialog.GetDlgItem(id);
    ASSERT_NE(control, nullptr) << "no control " << id;
    ASSERT_TRUE(control->isVisible()) << "control " << id << " is not on screen";
    ASSERT_TRUE(control->isEnabled()) << "control " << id << " is disabled";
    Click(control, control->rect().center());
}

// A click on a row of a list or table view, where a user sees it.
inline void ClickRow(QAbstractItemView* view, int row, int column = 0)
{
    const QModelIndex index = view->model()->index(row, column, view->rootIndex());
    view->scrollTo(index);
    QTest::mouseClick(
        view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
}

// Tab until `target` has the focus (at most `limit` presses); false when it never does.
inline bool TabTo(QWidget* target, int limit = 64)
{
    for (int i = 0; i < limit; ++i) {
        if (Focus() == target)
            return true;
        Key(Qt::Key_Tab);
    }
    return Focus() == target;
}

// Waits, running the event loop, until `condition` holds (at most `ms`).
inline bool WaitFor(const std::function<bool()>& condition, int ms = 5000)
{
    return QTest::qWaitFor(condition, ms);
}

} // namespace RealInput
