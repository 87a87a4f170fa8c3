#pragma once
// Tests drive nested modal dialogs through these instead of blocking in their loops: each acts
// on the innermost modal dialog from inside its loop and ends it if the action left it open.
#include "platform/ui/CDialog.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace ModalDetail {
// Acts on the modal dialog at the next turn of the event loop, unless `scope` goes first: a
// command that opened no dialog leaves no action behind for a later one.
inline void ActOnNextModal(
    const QObject& scope, const std::function<void(CDialog&)>& act, bool* opened)
{
    QTimer::singleShot(0, &scope, [act, opened] {
        auto* dialog = qobject_cast<CDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        *opened = true;
        act(*dialog);
        // Whatever the test did, the loop must end, shown or hidden.
        if (dialog->IsModalLoopRunning())
            dialog->EndDialog(-1);
    });
}
} // namespace ModalDetail

// Runs `open`, which runs a modal dialog, and returns what it gave; fails the test when no
// modal dialog ran.
inline int WhileModal(const std::function<int()>& open, const std::function<void(CDialog&)>& act)
{
    const QObject scope;
    bool opened = false;
    ModalDetail::ActOnNextModal(scope, act, &opened);
    const int result = open();
    EXPECT_TRUE(opened) << "no modal dialog ran";
    return result;
}

// Runs a command that may open a modal dialog; true when one was opened.
inline bool OpensModal(
    const std::function<void()>& command, const std::function<void(CDialog&)>& act)
{
    const QObject scope;
    bool opened = false;
    ModalDetail::ActOnNextModal(scope, act, &opened);
    command();
    QCoreApplication::processEvents();
    return opened;
}
