#include "register/CBackupDlg.h"

#include "core/SharedState.h"
#include "register/BackupArchive.h"
#include "register/SystemErrorText.h"
#include "register/WorkerProgress.h"
#include "resources/dialogs/BackupDialog.h"

using namespace BackupDialog;

namespace {

const QString kSection = QStringLiteral("BackupDlg");

} // namespace

CBackupDlg::CBackupDlg(SharedState& state, QWidget* parent)
    : CDialog(BackupDialog::Template(), parent)
    , m_state(state)
{
    KeepFrameworkKeys();
    Map(IDC_GO, BN_CLICKED, &CBackupDlg::OnGo);
    Map(IDC_STOP, BN_CLICKED, &CBackupDlg::OnStop);
}

CBackupDlg::~CBackupDlg()
{
    // A worker still running is told to stop; the worker member then waits for it.
    m_bBackupStop = true;
}

bool CBackupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_iniLanguage.SetFile(m_state.m_strLanguageFile);
    static const std::pair<int, const char*> captions[] = {
        { IDC_DESCRIPTION, "string_backupDescription" },
        { IDC_GO, "go" },
        { IDC_STOP, "stop" },
        { IDOK, "ok" },
    };
    for (const auto& [id, key] : captions)
        SetDlgItemText(id, m_iniLanguage.GetString(kSection, QLatin1String(key)));
    EnableDlgItem(IDC_STOP, false);
    return true;
}

void CBackupDlg::OnOK()
{
    if (!m_worker.IsRunning())
        CDialog::OnOK();
}

void CBackupDlg::OnCancel()
{
    // Esc and the close box too wait for the end of a run.
    if (!m_worker.IsRunning())
        CDialog::OnCancel();
}

void CBackupDlg::OnGo()
{
    if (m_worker.IsRunning())
        return;
    // Go and OK are off from the press on, so a second run cannot start behind the save dialog.
    EnableDlgItem(IDC_GO, false);
    EnableDlgItem(IDOK, false);
    ResetProgress(*this, { IDC_FILE_TEXT, IDC_PERCENT, IDC_PROGRESS });
    m_bBackupStop = false;
    m_worker.Start([this, app = m_state.m_strAppFolder, csv = m_state.m_strCsvOutputFolder] {
        BackupThreadProc(app, csv);
    });
}

void CBackupDlg::OnStop()
{
    // The worker stops within a piece of the file it packs; the button says at once that the
    // stop is under way.
    m_bBackupStop = true;
    EnableDlgItem(IDC_STOP, false);
}

void CBackupDlg::BackupThreadProc(const QString& appFolder, const QString& csvOutputFolder)
{
    const WorkerControls controls { IDC_FILE_TEXT, IDC_PERCENT, IDC_PROGRESS };
    QString archive;
    bool chosen = false;
    m_worker.Call([&] {
        FileDialogRequest request;
        request.save = true;
        request.filter = QStringLiteral("Backup file (*.iri)|*.iri|All Files (*.*)|*.*||");
        request.defaultExtension = QStringLiteral("iri");
        request.flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
        chosen = Prompts::FileDialog(this, request, archive) && !archive.isEmpty();
        if (chosen)
            EnableDlgItem(IDC_STOP, true);
        else
            EndRun(*this, { IDC_GO, IDOK }, {});
    });
    if (!chosen)
        return;

    // The walk runs here too, so the window stays responsive and Stop works during it.
    CAddInfoList list;
    quint64 total = 0;
    CollectBackupFiles(appFolder, csvOutputFolder, &list, &total, &m_bBackupStop);
    ArchiveRunEnd end = ArchiveRunEnd::Stopped;
    Zip::SystemFailure error;
    if (!m_bBackupStop) {
        WorkerProgress progress(m_worker, *this, controls, m_iniLanguage);
        end = WriteFileList(
            appFolder, list, total, archive, m_bBackupStop, progress.Callbacks(), &error);
    }

    m_worker.Call([&] {
        EnableDlgItem(IDC_STOP, false);
        QString text;
        if (end == ArchiveRunEnd::Stopped)
            text = m_iniLanguage.GetString(kSection, QStringLiteral("string_backupStop"));
        else if (end == ArchiveRunEnd::Failed)
            text = m_iniLanguage.GetString(kSection, QStringLiteral("string_backupError"))
                + (error.errorNumber ? QLatin1Char('\n') + SystemFailureText(m_iniLanguage, error)
                                     : QString());
        else
            text = m_iniLanguage.GetString(kSection, QStringLiteral("string_backupFinish"));
        EndRun(*this, { IDC_GO, IDOK }, { IDC_FILE_TEXT, text });
    });
}
