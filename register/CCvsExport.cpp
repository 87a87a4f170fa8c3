/*
 * Runs the CSV export and import dialog. Export validates the form, builds the CSV text, writes
 * the .cvs under a stamp in the output folder and then hands a CvsThreadInfo to m_worker. The
 * worker thread collects the source files and writes a .zip with the same stamp, and removes the
 * .cvs unless the bundle finished. Import finds the selected export's .zip by that shared stamp
 * and extracts it on the worker. m_bExportStop is shared by the Cancel button, the destructor and
 * the worker thread. While a run is active, OK, Cancel, Export, Import and Location do nothing.
 */
#include "register/CCvsExport.h"

#include "controls/CSortListCtrl.h"
#include "controls/CTButton.h"
#include "controls/CTPEdit.h"
#include "controls/CTransparentStatic.h"
#include "core/DataText.h"
#include "core/FileHelpers.h"
#include "core/SharedState.h"
#include "platform/files/FileSearch.h"
#include "register/ArchiveExtraction.h"
#include "register/BackupArchive.h"
#include "register/ExtractionReport.h"
#include "register/SystemErrorText.h"
#include "register/WorkerProgress.h"
#include "resources/dialogs/CvsExportDialog.h"

#include <QDateTimeEdit>
#include <QDir>
#include <QFile>

using namespace CvsExportDialog;

namespace {

// kSection holds this dialog's texts. kEndSection takes the stop, finish and error status texts
// from the backup dialog's section, so both dialogs end a run with the same words.
const QString kSection = QStringLiteral("CVSDlg");
const QString kEndSection = QStringLiteral("BackupDlg");
// These are the status text, percent text and progress bar that ResetProgress and WorkerProgress
// drive.
const WorkerControls kControls { IDC_FILE_TEXT, IDC_PERCENT, IDC_PROGRESS };

} // namespace

CCvsExport::CCvsExport(SharedState& state, QWidget* parent)
    : CDialogEx(CvsExportDialog::Template(), parent)
    , m_state(state)
{
    for (const int id : { IDC_UNIT_LABEL, IDC_OPERATOR_LABEL, IDC_START_LABEL, IDC_END_LABEL,
             IDC_LIST_LABEL, IDC_FILE_TEXT, IDC_PERCENT })
        Bind<CTransparentStatic>(id);
    for (const int id : { IDC_LOCATION, IDC_EXPORT, IDC_IMPORT, IDC_CANCEL_RUN, int(IDOK) })
        Bind<CTButton>(id);
    Bind<CTPEdit>(IDC_OUTPUT_FOLDER);
    m_ctrlList = Bind<CSortListCtrl>(IDC_EXPORT_LIST);
    m_ctrlStartDate = GetDlgItem<QDateTimeEdit>(IDC_START_DATE);
    m_ctrlEndDate = GetDlgItem<QDateTimeEdit>(IDC_END_DATE);

    Map(IDC_EXPORT, BN_CLICKED, &CCvsExport::OnExport);
    Map(IDC_IMPORT, BN_CLICKED, &CCvsExport::OnImport);
    Map(IDC_CANCEL_RUN, BN_CLICKED, &CCvsExport::OnCancelRun);
    Map(IDC_LOCATION, BN_CLICKED, &CCvsExport::OnLocation);
    Map(IDC_EXPORT_LIST, NM_DBLCLK, &CCvsExport::OnListDoubleClick);
}

CCvsExport::~CCvsExport()
{
    // A worker still running is told to stop; the worker member then waits for it.
    m_bExportStop = true;
}

bool CCvsExport::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    m_iniLanguage.SetFile(m_state.m_strLanguageFile);
    m_strOutputFolder = m_state.m_strCsvOutputFolder;

    const QDateTime now = QDateTime::currentDateTime();
    m_ctrlStartDate->setDateTime(now);
    m_ctrlEndDate->setDateTime(now);

    // The list width is split into sevenths: the file name gets two and each of the five header
    // columns gets one. For example, a 700-pixel list gives 200 to the name and 100 to each other
    // column. Each column is added to the string as "title,width;".
    const int w = m_ctrlList->contentsRect().width() / 7;
    QString columns;
    for (const auto& [key, width] :
        { std::pair { "filelistname", 2 * w }, std::pair { "date", w }, std::pair { "unit", w },
            std::pair { "operator", w }, std::pair { "startdate", w }, std::pair { "enddate", w } })
        columns += m_iniLanguage.GetString(kSection, QLatin1String(key)) + QLatin1Char(',')
            + QString::number(width) + QLatin1Char(';');
    m_ctrlList->DefineColumns(columns);
    m_ctrlList->SetExtendedStyle(m_ctrlList->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_ctrlList->RestoreColumnWidths();

    static const std::pair<int, const char*> captions[] = {
        { IDC_UNIT_LABEL, "unit" },
        { IDC_OPERATOR_LABEL, "operator" },
        { IDC_START_LABEL, "startdate" },
        { IDC_END_LABEL, "enddate" },
        { IDC_LIST_LABEL, "filelist" },
        { IDC_LOCATION, "outputPath" },
        { IDC_EXPORT, "export" },
        { IDC_IMPORT, "import" },
        { IDC_CANCEL_RUN, "cancel" },
        { IDOK, "ok" },
    };
    for (const auto& [id, key] : captions)
        SetDlgItemText(id, m_iniLanguage.GetString(kSection, QLatin1String(key)));

    // The list starts filled from the output folder and the progress starts empty. Cancel stays
    // off until an export starts.
    RefreshList();
    ResetProgress(*this, kControls);
    SetDlgItemText(IDC_PERCENT, QStringLiteral("%"));
    EnableDlgItem(IDC_CANCEL_RUN, false);
    return true;
}

void CCvsExport::OnOK()
{
    // A close is ignored while the worker runs, so the dialog stays open until the run ends.
    if (!m_worker.IsRunning())
        CDialogEx::OnOK();
}

void CCvsExport::OnCancel()
{
    // The Escape and close path is ignored during a run for the same reason as OK.
    if (!m_worker.IsRunning())
        CDialogEx::OnCancel();
}

void CCvsExport::RefreshList()
{
    // The list and m_arrFileNames are rebuilt from scratch, and ListExports only appends, so the
    // clear before it matters.
    SetDlgItemText(IDC_OUTPUT_FOLDER, m_strOutputFolder);
    m_ctrlList->DeleteAllItems();
    m_arrFileNames.clear();
    ListExports();
    for (const QString& name : m_arrFileNames) {
        // The header alone: an export's body may be hundreds of megabytes.
        QStringList lines;
        ReadUnicodeHeaderLines(m_strOutputFolder + name, 5, lines);
        // A file needs five header lines, and each of them must yield a value. A file that fails
        // either test gets no row, but its name still stays in m_arrFileNames.
        if (lines.size() < 5)
            continue;
        QStringList row = { name };
        for (int i = 0; i < 5; ++i) {
            const std::optional<QString> value = HeaderValue(lines[i]);
            if (!value)
                break;
            row << *value;
        }
        // The row has six cells only when all five header values were read. A break after a bad
        // line leaves it shorter, and that row is dropped.
        if (row.size() == 6)
            m_ctrlList->AppendRow(row);
    }
}

bool CCvsExport::ListExports()
{
    // Only plain, non-hidden files ending in ".cvs" directly in the output folder are collected.
    // The result says whether any name is now held.
    for (const FileEntry& entry : FindFiles(m_strOutputFolder + QStringLiteral("*.cvs")))
        if (!entry.folder && !entry.hidden)
            m_arrFileNames << entry.name;
    return !m_arrFileNames.isEmpty();
}

QString CCvsExport::GetSelectedName() const
{
    // The loop walks every selected row and keeps the last one in list order. With nothing
    // selected, the result is an empty name, which callers treat as "do nothing".
    int last = -1;
    for (int row = m_ctrlList->GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_ctrlList->GetNextItem(row, LVNI_SELECTED))
        last = row;
    return last >= 0 ? m_ctrlList->GetItemText(last, 0) : QString();
}

void CCvsExport::EnableCommands(bool enable)
{
    for (const int id : { IDC_EXPORT, IDC_IMPORT, int(IDOK), IDC_LOCATION })
        EnableDlgItem(id, enable);
}

void CCvsExport::OnExport()
{
    if (m_worker.IsRunning())
        return;
    CsvExportRequest request;
    request.startDate = m_ctrlStartDate->date();
    request.endDate = m_ctrlEndDate->date();
    request.unit = GetDlgItemText(IDC_UNIT);
    // An empty unit or operator stops the export with a message before anything is written.
    if (request.unit.isEmpty()) {
        Prompts::MessageBox(this, m_iniLanguage.GetString(kSection, QStringLiteral("nounit")));
        return;
    }
    request.operatorName = GetDlgItemText(IDC_OPERATOR);
    if (request.operatorName.isEmpty()) {
        Prompts::MessageBox(this, m_iniLanguage.GetString(kSection, QStringLiteral("nooperator")));
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    request.appFolder = m_state.m_strAppFolder;
    request.userFile = m_state.m_strUserFile;
    request.exportDate = now.date();
    for (const auto& [label, key] :
        { std::pair { &request.labels.date, "date" }, std::pair { &request.labels.unit, "unit" },
            std::pair { &request.labels.operatorName, "operator" },
            std::pair { &request.labels.startDate, "startdate" },
            std::pair { &request.labels.endDate, "enddate" } })
        *label = m_iniLanguage.GetString(kSection, QLatin1String(key));

    ResetProgress(*this, kControls);
    // The folder is created with its parents if it is missing. The .cvs and the .zip share one
    // stamp, which is how Import later finds the bundle beside a .cvs.
    QDir().mkpath(m_strOutputFolder);
    const QString stamp = FreeExportStamp(m_strOutputFolder, now);
    CvsThreadInfo info;
    info.appFolder = m_state.m_strAppFolder;
    info.cvsName = stamp + QStringLiteral(".cvs");
    info.cvsPath = m_strOutputFolder + info.cvsName;
    info.bundlePath = m_strOutputFolder + stamp + QStringLiteral(".zip");
    const CsvExport csv = BuildCsvExport(request);
    QString path = info.cvsPath;
    // The .cvs is written on the GUI thread before any worker starts. If that write fails, the
    // path is named in the failure message and no thread is started.
    if (!WriteUnicodeFile(path, csv.text)) {
        ShowFailure(IsolatedData(info.cvsPath));
        return;
    }
    // These display texts let a finished export be added to the list without rereading its header.
    info.exportDate = ExportDateText(request.exportDate);
    info.unit = request.unit;
    info.operatorName = request.operatorName;
    info.startDate = WindowDateText(request.startDate);
    info.endDate = WindowDateText(request.endDate);
    info.sources = csv.sources;

    EnableCommands(false);
    EnableDlgItem(IDC_CANCEL_RUN, true);
    // The stop flag is reset before Start, so a Cancel left over from an earlier run cannot stop
    // this one.
    m_bExportStop = false;
    // info is moved into the lambda, so the thread works on its own copy of the paths and texts.
    m_worker.Start([this, info = std::move(info)] { ExportThreadProc(info); });
}

void CCvsExport::ExportThreadProc(const CvsThreadInfo& info)
{
    // The walk runs here, so the window stays responsive and Cancel works during it.
    CAddInfoList list;
    quint64 total = 0;
    // The walk checks m_bExportStop as it goes. If a stop arrives during the walk, the zip write
    // is skipped and end stays Stopped.
    CollectExportFiles(info.sources, &list, &total, &m_bExportStop);
    ArchiveRunEnd end = ArchiveRunEnd::Stopped;
    Zip::SystemFailure error;
    if (!m_bExportStop) {
        // The progress object lives only inside this block, so its reporting is over before the
        // end texts are shown.
        WorkerProgress progress(m_worker, *this, kControls, m_iniLanguage);
        end = WriteFileList(info.appFolder, list, total, info.bundlePath, m_bExportStop,
            progress.Callbacks(), &error);
    }
    // An export leaves both files or neither.
    if (end != ArchiveRunEnd::Finished)
        QFile::remove(info.cvsPath);

    // The lambda captures end and error by reference, so it is valid only while this function is
    // still running.
    m_worker.Call([&] {
        EnableDlgItem(IDC_CANCEL_RUN, false);
        EnableCommands(true);
        // A failure leaves the list unchanged. ShowFailure sets the status line and shows the
        // message box.
        if (end == ArchiveRunEnd::Failed) {
            ShowFailure(SystemFailureText(m_iniLanguage, error));
            return;
        }
        SetDlgItemText(IDC_FILE_TEXT,
            m_iniLanguage.GetString(kEndSection,
                end == ArchiveRunEnd::Stopped ? QStringLiteral("string_backupStop")
                                              : QStringLiteral("string_backupFinish")));
        // Only a finished export is added. It goes into both m_ctrlList and m_arrFileNames, so the
        // two stay in step without a refresh.
        if (end == ArchiveRunEnd::Finished) {
            m_ctrlList->AppendRow(info.cvsName, info.exportDate, info.unit, info.operatorName,
                info.startDate, info.endDate);
            m_arrFileNames << info.cvsName;
        }
    });
}

void CCvsExport::ShowFailure(const QString& reason)
{
    // The status line holds one line: the reason names a file and can run long, so it follows
    // the end text whole in a message box.
    const QString endText
        = m_iniLanguage.GetString(kEndSection, QStringLiteral("string_backupError"));
    SetDlgItemText(IDC_FILE_TEXT, endText);
    // With an empty reason, only the status line changes and no message box appears.
    if (!reason.isEmpty())
        Prompts::MessageBox(this, endText + QLatin1Char('\n') + reason);
}

void CCvsExport::OnCancelRun()
{
    // This only sets the flag, and the worker notices it at its next check. Cancel is enabled only
    // for exports, so an import runs to its end.
    m_bExportStop = true;
}

void CCvsExport::OnImport()
{
    if (m_worker.IsRunning())
        return;
    // Import needs a selected export, and both the .cvs and a .zip with the same base name must
    // exist as files. For example, "exportA.cvs" needs "exportA.zip" beside it. If either check
    // fails, Import returns without a message.
    const QString name = GetSelectedName();
    if (name.isEmpty())
        return;
    CvsThreadInfo info;
    info.appFolder = m_state.m_strAppFolder;
    info.cvsPath = m_strOutputFolder + name;
    info.bundlePath = m_strOutputFolder + GetFileNameFromPath(name, false) + QStringLiteral(".zip");
    if (GetPathKind(info.cvsPath) != kPathFile || GetPathKind(info.bundlePath) != kPathFile)
        return;
    EnableCommands(false);
    // Cancel stays off because an import has no stop flag to set.
    EnableDlgItem(IDC_CANCEL_RUN, false);
    ResetProgress(*this, kControls);
    m_worker.Start([this, info = std::move(info)] { ImportThreadProc(info); });
}

void CCvsExport::ImportThreadProc(const CvsThreadInfo& info)
{
    // Only what an export writes is taken from a bundle. The progress ends before the end text.
    const ExtractionOutcome outcome = [&] {
        WorkerProgress progress(m_worker, *this, kControls, m_iniLanguage);
        return ExtractArchive(info.appFolder, info.bundlePath, IsExportEntry, progress.Callbacks());
    }();
    m_worker.Call([&] {
        EnableCommands(true);
        SetDlgItemText(IDC_FILE_TEXT, ExtractionEndText(m_iniLanguage, outcome));
        const QString failed = FailedEntriesText(m_iniLanguage, outcome);
        // A message box appears only when some entries could not be extracted.
        if (!failed.isEmpty())
            Prompts::MessageBox(this, failed);
    });
}

void CCvsExport::OnLocation()
{
    if (m_worker.IsRunning())
        return;
    QString folder = m_strOutputFolder;
    // A cancelled dialog or an empty folder keeps the current folder. Otherwise a trailing "/" is
    // added, because paths are built by joining the folder and the name.
    if (!Prompts::BrowseFolder(this, QString(), folder) || folder.isEmpty())
        return;
    m_strOutputFolder = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    RefreshList();
}

void CCvsExport::OnListDoubleClick(const Notification&)
{
    const QString name = GetSelectedName();
    // The double-clicked row's file is passed on together with the "cvsnoviewer" text, which is
    // used when the file cannot be opened.
    if (!name.isEmpty())
        OpenOrSayWhere(this, m_strOutputFolder + name,
            m_iniLanguage.GetString(kSection, QStringLiteral("cvsnoviewer")));
}
