#include "app/CQelovan512App.h"

#include "app/AfterFirstPaint.h"
#include "app/CQelovan512Dlg.h"
#include "core/ProgramFolder.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/Prompts.h"
#include "register/ProgramFiles.h"

#include <QApplication>
#include <QTimer>
#include <utility>

namespace {

// A window that is never painted (one the window manager keeps unmapped) still has the folder
// swept, this long after it is shown.
constexpr int kSweepUnpaintedAfterMs = 3000;

} // namespace

CQelovan512App::CQelovan512App(const QString& programFolder)
    : m_strProgramFolder(programFolder.isEmpty() ? GetProgramFolder() : programFolder)
{
}

QString CQelovan512App::RunningText()
{
    return QStringLiteral("Qelovan-512 is running!!!");
}

bool CQelovan512App::InitInstance()
{
    InstallMenuDoubleClickFilter();

    const CInstanceLock::Result lock
        = m_instanceLock.Acquire(m_strProgramFolder, QLatin1String(kInstanceMutexName));
    // A lock that cannot be made at all (a read-only folder) does not keep the program from
    // running; only a live instance does.
    if (lock == CInstanceLock::Result::Running) {
        m_bFirstInstance = false;
        const QString window = InstanceKey(QLatin1String(kInstanceWindowName), m_strProgramFolder);
        if (!AskRunningInstanceToRaise(window))
            Prompts::MessageBox(
                nullptr, RunningText(), QApplication::applicationName(), MB_ICONINFORMATION);
        return false;
    }
    m_bFirstInstance = true;

    CQelovan512Dlg dialog(m_strProgramFolder);
    // Only while holding the folder: a running instance may be writing one of these right now.
    // The walk reads every folder of the register, so it waits until the main window is up and
    // painted, which it would otherwise delay; it runs on this thread, between two events, so no
    // file of this instance is half written then.
    bool swept = lock != CInstanceLock::Result::First;
    const auto sweep = [&] {
        if (!std::exchange(swept, true))
            RemoveStaleTemporaryFiles(m_strProgramFolder);
    };
    AfterFirstPaint::Call(&dialog, sweep);
    QTimer::singleShot(kSweepUnpaintedAfterMs, &dialog, sweep);
    dialog.DoModal();
    // A window closed before its first event still leaves the folder swept.
    sweep();
    return false;
}

int CQelovan512App::ExitInstance()
{
    return 0;
}
