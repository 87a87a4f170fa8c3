#pragma once
// The CSV export and import dialog: Export writes the users and the clients created inside the
// date window into a ".cvs" file and bundles the users file, the register files and the exported
// clients' folders into a zip file beside it, on a worker thread; the list shows the exports of
// the output folder, a double click opens one with the user's default program, and Import
// extracts the selected export's bundle over the program folder.
#include "core/CIni.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/DialogWorker.h"
#include "register/CsvExport.h"

#include <QStringList>
#include <atomic>

class CSortListCtrl;
class QDateTimeEdit;
struct SharedState;

class CCvsExport : public CDialogEx
{
    Q_OBJECT
public:
    explicit CCvsExport(SharedState& state, QWidget* parent = nullptr);
    ~CCvsExport() override;

    void RefreshList();
    bool ListExports();
    QString GetSelectedName() const;

    // GUI thread: waits for a running export or import to end (tests).
    void WaitForWorker() { m_worker.Wait(); }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnExport();
    void OnImport();
    void OnCancelRun();
    void OnLocation();
    void OnListDoubleClick(const Notification& notification);
    // The controls that a run turns off, Cancel apart.
    void EnableCommands(bool enable);
    // A failed export: the end text in the status line, with the reason in a message box.
    void ShowFailure(const QString& reason);
    void ExportThreadProc(const CvsThreadInfo& info);
    void ImportThreadProc(const CvsThreadInfo& info);

    SharedState& m_state;
    CIni m_iniLanguage;
    QString m_strOutputFolder; // ends in "/"
    QStringList m_arrFileNames;
    QDateTimeEdit* m_ctrlStartDate = nullptr;
    QDateTimeEdit* m_ctrlEndDate = nullptr;
    CSortListCtrl* m_ctrlList = nullptr;
    std::atomic<bool> m_bExportStop { false };
    DialogWorker m_worker;
};
