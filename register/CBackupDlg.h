#pragma once
// The backup dialog: Go asks for the archive's name and writes the program folder into it on a
// worker thread, with the current file and the share of the bytes done; Stop ends a run without
// an archive, leaving an earlier file of the chosen name as it was. The dialog cannot be closed
// while a run is under way.
#include "core/CIni.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/DialogWorker.h"

#include <atomic>

struct SharedState;

class CBackupDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CBackupDlg(SharedState& state, QWidget* parent = nullptr);
    ~CBackupDlg() override;

    // GUI thread: waits for a running backup to end (tests).
    void WaitForWorker() { m_worker.Wait(); }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnGo();
    void OnStop();
    // The worker: save dialog, collection, archive, end text.
    void BackupThreadProc(const QString& appFolder, const QString& csvOutputFolder);

    SharedState& m_state;
    CIni m_iniLanguage;
    std::atomic<bool> m_bBackupStop { false };
    DialogWorker m_worker;
};
