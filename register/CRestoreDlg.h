#pragma once
// The restore dialog: Go asks for an archive and writes its entries back into the program folder
// on a worker thread, with the current entry and the share of the bytes done. Entries that could
// not be written are listed at the end. The dialog cannot be closed while a run is under way.
#include "core/CIni.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/DialogWorker.h"

struct SharedState;

class CRestoreDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CRestoreDlg(SharedState& state, QWidget* parent = nullptr);

    // GUI thread: waits for a running restore to end (tests).
    void WaitForWorker() { m_worker.Wait(); }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnGo();
    // The worker: open dialog, extraction, end text.
    void RestoreThreadProc(const QString& appFolder);

    SharedState& m_state;
    CIni m_iniLanguage;
    DialogWorker m_worker;
};
