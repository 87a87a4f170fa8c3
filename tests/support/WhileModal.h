#pragma once
// Tests drive nested modal dialogs through these instead of blocking in their loops: each acts
// on the innermost modal dialog from inside its loop and ends it if the action left it open.
#include "platform/ui/CDialog.h"

#include <QApplication>
#include <QTimer>
#include <functional>

namespace ModalDetail {
inline void ActOnNextModal(const std::function<void(CDialog&)>& act, bool* opened)
{
    QTimer::singleShot(0, [act, opened] {
        auto* dialog = qobject_cast<CDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (opened)
            *opened = true;
        act(*dialog);
        // Whatever the test did, the loop must end, shown or hidden.
        if (dialog->IsModalLoopRunning())
            dialog->EndDialog(-1);
    });
}
} // namespace ModalDetail

// Runs `open`, which runs a modal dialog, and returns what it gave.
inline int WhileModal(const std::function<int()>& open, const std::function<void(CDialog&)>& act)
{
    ModalDetail::ActOnNextModal(act, nullptr);
    return open();
}

// Runs a command that may open a modal dialog; true when one was opened.
inline bool OpensModal(const std::function<void()>& command,
                       const std::function<void(CDialog&)>& act)
{
    bool opened = false;
    ModalDetail::ActOnNextModal(act, &opened);
    command();
    QCoreApplication::processEvents();
    return opened;
}
