/*
 * Runs a restore from the dialog. OnGo disables Go and OK, resets the progress controls and starts
 * RestoreThreadProc on the dialog's worker with a copy of the program folder. The worker asks for
 * the archive through m_worker.Call and runs ExtractArchive with a WorkerProgress driving the
 * three progress controls. Then, through Call again, it brings the buttons back, shows the end
 * text and lists any failed entries. OK and Cancel do nothing while the worker runs.
 */
#include "register/CRestoreDlg.h"

#include "core/SharedState.h"
#include "register/ArchiveExtraction.h"
#include "register/ExtractionReport.h"
#include "register/WorkerProgress.h"
#include "resources/dialogs/RestoreDialog.h"

using namespace RestoreDialog;

namespace {

const QString kSection = QStringLiteral("BackupDlg");

} // namespace

CRestoreDlg::CRestoreDlg(SharedState& state, QWidget* parent)
    : CDialog(RestoreDialog::Template(), parent)
    , m_state(state)
{
    KeepFrameworkKeys();
    Map(IDC_GO, BN_CLICKED, &CRestoreDlg::OnGo);
}

bool CRestoreDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_iniLanguage.SetFile(m_state.m_strLanguageFile);
    SetDlgItemText(IDC_GO, m_iniLanguage.GetString(kSection, QStringLiteral("go")));
    SetDlgItemText(IDOK, m_iniLanguage.GetString(kSection, QStringLiteral("ok")));
    SetDlgItemText(IDC_DESCRIPTION,
        m_iniLanguage.GetString(kSection, QStringLiteral("string_restoreDescription")));
    return true;
}

void CRestoreDlg::OnOK()
{
    if (!m_worker.IsRunning())
        CDialog::OnOK();
}

void CRestoreDlg::OnCancel()
{
    if (!m_worker.IsRunning())
        CDialog::OnCancel();
}

void CRestoreDlg::OnGo()
{
    if (m_worker.IsRunning())
        return;
    // Two restores at once would write the same files: Go is off from the press on.
    EnableDlgItem(IDC_GO, false);
    EnableDlgItem(IDOK, false);
    ResetProgress(*this, { IDC_FILE_TEXT, IDC_PERCENT, IDC_PROGRESS });
    // The program folder is copied into the lambda, so the worker uses its own copy rather than
    // reading the shared state.
    m_worker.Start([this, app = m_state.m_strAppFolder] { RestoreThreadProc(app); });
}

void CRestoreDlg::RestoreThreadProc(const QString& appFolder)
{
    QString archive;
    bool chosen = false;
    m_worker.Call([&] {
        FileDialogRequest request;
        request.save = false;
        request.filter = QStringLiteral("Backup file (*.iri)|*.iri|All Files (*.*)|*.*||");
        request.defaultExtension = QStringLiteral("iri");
        request.flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
        // An empty path is treated like closing the file dialog: nothing is restored.
        chosen = Prompts::FileDialog(this, request, archive) && !archive.isEmpty();
        // The buttons come back here because the worker returns at once and never reaches the
        // final EndRun.
        if (!chosen)
            EndRun(*this, { IDC_GO, IDOK }, {});
    });
    if (!chosen)
        return;

    // The progress ends before the end text.
    const ExtractionOutcome outcome = [&] {
        WorkerProgress progress(
            m_worker, *this, { IDC_FILE_TEXT, IDC_PERCENT, IDC_PROGRESS }, m_iniLanguage);
        return ExtractArchive(appFolder, archive, {}, progress.Callbacks());
    }();

    m_worker.Call([&] {
        EndRun(
            *this, { IDC_GO, IDOK }, { IDC_FILE_TEXT, ExtractionEndText(m_iniLanguage, outcome) });
        const QString failed = FailedEntriesText(m_iniLanguage, outcome);
        // A message box appears only when FailedEntriesText returns some text.
        if (!failed.isEmpty())
            Prompts::MessageBox(this, failed);
    });
}
