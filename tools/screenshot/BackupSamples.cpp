/*
 * Makes the backup, restore and CSV export dialogs for screenshots, each over one shared sample
 * program folder that Folder builds on first use in a temporary directory. Two templates derive
 * from a dialog and overwrite its status controls after its own OnInitDialog: MidRunSample shows a
 * file line, 37% and a progress bar at 37, and StoppedSample shows the stop text. Before each CSV
 * export sample is made, CsvExportFolder writes a user, a client and two earlier exports into the
 * folder.
 */
#include "BackupSamples.h"
#include "SampleLanguage.h"

#include "core/FileHelpers.h"
#include "core/SharedState.h"
#include "register/CBackupDlg.h"
#include "register/CCvsExport.h"
#include "register/CRestoreDlg.h"
#include "register/WorkerProgress.h"
#include "resources/dialogs/BackupDialog.h"
#include "resources/dialogs/CvsExportDialog.h"
#include "resources/dialogs/RestoreDialog.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>

namespace {

// A sample program folder, removed when the tool ends.
struct SampleFolder
{
    SampleFolder()
    {
        // SetProgramFolder derives the state's other folders and files from this path, among them
        // the data folder made next.
        const QString app = dir.path() + QLatin1Char('/');
        state.SetProgramFolder(app);
        QDir().mkpath(state.m_strDataFolder);
        UseSampleLanguage(state);
    }

    // Declared before state, so the temporary directory exists before the constructor body uses
    // its path and is removed only after state is gone.
    QTemporaryDir dir;
    SharedState state;
};

SampleFolder& Folder()
{
    // Built on the first call and destroyed when the tool ends, which removes the temporary
    // directory.
    static SampleFolder folder;
    return folder;
}

// A dialog in the middle of a run: the file line and the percentage as the worker shows them,
// for a client's picture named by the language's word.
template <class Dialog> class MidRunSample : public Dialog
{
public:
    MidRunSample(SharedState& state, const WorkerControls& controls)
        : Dialog(state)
        , m_controls(controls)
    {
    }

protected:
    bool OnInitDialog() override
    {
        // The base runs first, so its controls exist and hold their own texts before these replace
        // them.
        const bool result = Dialog::OnInitDialog();
        CIni language;
        // The format comes from the chosen sample language, so the file line reads in that
        // language.
        language.SetFile(Folder().state.m_strLanguageFile);
        const QString format
            = language.GetString(QStringLiteral("BackupDlg"), QStringLiteral("string_fileline"));
        this->SetDlgItemText(m_controls.fileText,
            FileLineText(format, 1207, QStringLiteral("001/004/iris/Right20250301093000.jpg")));
        this->SetDlgItemText(m_controls.percent, QStringLiteral("37%"));
        // Skipped when the control is missing or is not a progress bar.
        if (auto* bar = this->template GetDlgItem<QProgressBar>(m_controls.progress))
            bar->setValue(37);
        return result;
    }

private:
    WorkerControls m_controls;
};

// A dialog after a run was stopped: the status line holds the end text, the longest of them.
template <class Dialog> class StoppedSample : public Dialog
{
public:
    StoppedSample(SharedState& state, int fileText)
        : Dialog(state)
        , m_fileText(fileText)
    {
    }

protected:
    bool OnInitDialog() override
    {
        const bool result = Dialog::OnInitDialog();
        // The CSV export's stop text is taken from the BackupDlg section too.
        this->SetDlgItemText(m_fileText,
            SampleText(QStringLiteral("BackupDlg"), QStringLiteral("string_backupStop")));
        return result;
    }

private:
    int m_fileText;
};

} // namespace

std::unique_ptr<CDialog> MakeBackupSample()
{
    return std::make_unique<CBackupDlg>(Folder().state);
}

std::unique_ptr<CDialog> MakeRestoreSample()
{
    return std::make_unique<CRestoreDlg>(Folder().state);
}

namespace {

// The sample folder with a user, a client and two earlier exports in the output folder.
SharedState& CsvExportFolder()
{
    // Every call writes the same keys and the same export files again over the shared folder.
    SharedState& state = Folder().state;
    CIni users;
    users.SetFile(state.m_strUserFile);
    users.WriteString(QStringLiteral("Name"), QStringLiteral("anna"), QStringLiteral("Anna Berg"));
    users.WriteString(QStringLiteral("UserID"), QStringLiteral("anna"), QStringLiteral("001"));
    CIni clients;
    clients.SetFile(state.m_strAppFolder + QStringLiteral("001.ini"));
    clients.WriteString(QStringLiteral("Name"), QStringLiteral("Mira Holt"), QStringLiteral("001"));
    clients.WriteString(
        QStringLiteral("001"), QStringLiteral("Creation Date"), QStringLiteral("03/02/2025"));
    // Two earlier exports in the output folder.
    const std::pair<const char*, const char*> exports[]
        = { { "20250301093000", "Front desk" }, { "20250402161500", "Room 2" } };
    // The output folder must exist before the exports are written into it.
    QDir().mkpath(state.m_strCsvOutputFolder);
    for (const auto& [stamp, unit] : exports) {
        CsvExportRequest request;
        request.appFolder = state.m_strAppFolder;
        request.userFile = state.m_strUserFile;
        request.labels = { QStringLiteral("Date"), QStringLiteral("Unit"),
            QStringLiteral("Operator"), QStringLiteral("Start Date"), QStringLiteral("End Date") };
        request.unit = QLatin1String(unit);
        request.operatorName = QStringLiteral("Anna Berg");
        const QDateTime when
            = QDateTime::fromString(QLatin1String(stamp), QStringLiteral("yyyyMMddHHmmss"));
        request.exportDate = when.date();
        request.startDate = QDate(2025, 1, 1);
        request.endDate = when.date();
        // Each export is named by its stamp with the ".cvs" extension.
        QString path = state.m_strCsvOutputFolder + QLatin1String(stamp) + QStringLiteral(".cvs");
        WriteUnicodeFile(path, BuildCsvExport(request).text);
    }
    return state;
}

} // namespace

std::unique_ptr<CDialog> MakeCvsExportSample()
{
    return std::make_unique<CCvsExport>(CsvExportFolder());
}

std::unique_ptr<CDialog> MakeBackupRunningSample()
{
    using namespace BackupDialog;
    // Each using-directive brings in that dialog's own control ids.
    return std::make_unique<MidRunSample<CBackupDlg>>(
        Folder().state, WorkerControls { IDC_FILE_TEXT, IDC_PERCENT, IDC_PROGRESS });
}

std::unique_ptr<CDialog> MakeRestoreRunningSample()
{
    using namespace RestoreDialog;
    return std::make_unique<MidRunSample<CRestoreDlg>>(
        Folder().state, WorkerControls { IDC_FILE_TEXT, IDC_PERCENT, IDC_PROGRESS });
}

std::unique_ptr<CDialog> MakeCvsExportRunningSample()
{
    using namespace CvsExportDialog;
    return std::make_unique<MidRunSample<CCvsExport>>(
        CsvExportFolder(), WorkerControls { IDC_FILE_TEXT, IDC_PERCENT, IDC_PROGRESS });
}

std::unique_ptr<CDialog> MakeCvsExportStoppedSample()
{
    return std::make_unique<StoppedSample<CCvsExport>>(
        CsvExportFolder(), CvsExportDialog::IDC_FILE_TEXT);
}
