/*
 * Runs the report browser. OnInitDialog fills the list from the client's report folder. A click,
 * an arrow key caught in PreTranslateMessage and a selection change from other keys all end in
 * ChooseRow, which records the file name, loads the report with LoadReport and rewrites and shows
 * the shared temp.html page with WriteAndShowPage. m_strCurrentReport, m_nReportKind and
 * m_bPageShown are the state these steps share. OnDelete removes the report's files, refills the
 * list and resets that state.
 */
#include "reports/CReportViewDlg.h"

#include "core/DataText.h"
#include "core/PictureHelpers.h"
#include "core/SharedState.h"
#include "reports/CRptviewdlg_htmlview.h"
#include "reports/PdfExport.h"
#include "reports/ReportFile.h"
#include "reports/ReportListKeys.h"
#include "reports/ReportPage.h"
#include "resources/dialogs/ReportViewDialog.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>

using namespace ReportViewDialog;

// m_state is held by reference, so the shared state must outlive the dialog, and every later read
// sees its current values.
CReportViewDlg::CReportViewDlg(const SharedState& state, QWidget* parent)
    : CDialog(ReportViewDialog::Template(), parent)
    , m_state(state)
{
    Bind(IDC_REPORT_LIST, m_ctlList);
    m_ctlView = Bind<CRptviewdlg_htmlview>(IDC_VIEW);
    Map(IDC_REPORT_LIST, NM_CLICK, &CReportViewDlg::OnClickList);
    Map(IDC_REPORT_LIST, LVN_ITEMCHANGED, &CReportViewDlg::OnItemchangedList);
    Map(IDC_PRINT, BN_CLICKED, &CReportViewDlg::OnPrint);
    Map(IDC_PREVIEW, BN_CLICKED, &CReportViewDlg::OnPrintPreview);
    Map(IDC_SETUP, BN_CLICKED, &CReportViewDlg::OnPrintSetup);
    Map(IDC_SAVE_AS, BN_CLICKED, &CReportViewDlg::OnSaveAs);
    Map(IDC_PRINT_PDF, BN_CLICKED, &CReportViewDlg::OnPrintPdf);
    Map(IDC_DELETE, BN_CLICKED, &CReportViewDlg::OnDelete);
    // The photo control is drawn by DrawPhoto, which reads m_strPhoto at paint time.
    SetPaintHandler(
        IDC_PHOTO, [this](QPainter& painter, const QRect& client) { DrawPhoto(painter, client); });
}

QString CReportViewDlg::Say(const char* key) const
{
    return m_iniLanguage.GetString(QStringLiteral("ReportViewDlg"), QLatin1String(key));
}

bool CReportViewDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // With no current name, CurrentRow gives -1 until a row is chosen.
    m_strCurrentReport.clear();
    // The language file is set before ChoosePhoto and the captions, because both read from it.
    m_iniLanguage.SetFile(m_state.m_strLanguageFile);
    ChoosePhoto();
    m_strReportFolder = m_state.m_strClientFolder + QStringLiteral("/report");
    m_iniCompany.SetFile(m_state.m_strCompanyFile);

    // Each column gets a third of the inner width, with integer division. For a width of 600, 600
    // / 6 * 2 = 200; a width of 605 also gives 200.
    const int w = m_ctlList.contentsRect().width();
    m_ctlList.DefineColumns(QStringLiteral("%1,%2;%3,%4;%5,%6")
                                .arg(Say("report"))
                                .arg(w / 6 * 2)
                                .arg(Say("type"))
                                .arg(w / 6 * 2)
                                .arg(Say("date"))
                                .arg(w / 6 * 2));
    m_ctlList.SetExtendedStyle(m_ctlList.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_ctlList.RestoreColumnWidths();

    static const std::pair<int, const char*> captions[] = {
        { IDC_USER_LABEL, "user" },
        { IDC_CLIENT_LABEL, "Client" },
        { IDC_TYPE_LABEL, "type" },
        { IDC_DATE_LABEL, "date" },
        { IDOK, "ok" },
        { IDC_DELETE, "delete" },
        { IDC_PREVIEW, "preview" },
        { IDC_PRINT, "print" },
        { IDC_SETUP, "setup" },
        { IDC_SAVE_AS, "saveas" },
        { IDC_PRINT_PDF, "printpdf" },
        { IDC_READ, "read" },
    };
    for (const auto& [id, key] : captions)
        SetDlgItemText(id, Say(key));

    // Filling may show the no-report message, but it never loads a page.
    FillReportList();

    // Every report is written to this one file, so each choice overwrites the previous page; no
    // separator is added between folder and name here.
    m_strPagePath = m_state.m_strAppFolder + QStringLiteral("temp.html");
    m_ctlView->Navigate(QStringLiteral("about:blank"));
    // With no page shown, OnPrintPdf does nothing until a report is chosen.
    m_bPageShown = false;
    m_strHeader = QStringLiteral("&w&b&b&p");
    m_strFooter = QStringLiteral("&d &t");

    // Read is never offered; OK takes its place as well as its own.
    EnableDlgItem(IDC_READ, false);
    ShowDlgItem(IDC_READ, false);
    QRect ok = GetDlgItemRect(IDOK);
    ok.setLeft(GetDlgItemRect(IDC_READ).left());
    GetDlgItem(IDOK)->setGeometry(ok);
    return true;
}

void CReportViewDlg::ChoosePhoto()
{
    // The report dialog chooses its photo through the same ChooseClientPhoto call.
    m_strPhoto = ChooseClientPhoto(
        m_state.m_strClientPhoto, m_state.m_strClientSex, m_state.m_strDataFolder, m_iniLanguage);
}

void CReportViewDlg::FillReportList()
{
    // The list is emptied first, so a folder without reports leaves it empty after the message.
    m_ctlList.DeleteAllItems();
    bool found = false;
    // The names are read only when found is true.
    const QStringList names = ListReportFiles(m_strReportFolder, found);
    if (!found) {
        Prompts::MessageBox(this, Say("noreport"), QString(), MB_OK);
        return;
    }
    // One CIni is reused: each OpenReportForReading points it at the next report before that
    // report's type and date are read.
    CIni report;
    for (const QString& name : names) {
        OpenReportForReading(report, m_strReportFolder + QLatin1Char('/') + name);
        m_ctlList.AppendRow(name, ReportValue(report, ReportKeys::kTypeSection, "Type"),
            ReportValue(report, ReportKeys::kTypeSection, "date"));
    }
}

int CReportViewDlg::CurrentRow() const
{
    // The row is found by name rather than kept as an index, so a re-sorted list still yields the
    // loaded report's row. With two rows of the same name, the first is returned.
    if (m_strCurrentReport.isEmpty())
        return -1;
    for (int row = 0; row < m_ctlList.GetItemCount(); ++row)
        if (m_ctlList.GetItemText(row, 0) == m_strCurrentReport)
            return row;
    return -1;
}

void CReportViewDlg::OnClickList(const Notification& notification)
{
    // A click outside every row gives a negative row and is ignored, as is a click on the row
    // already shown.
    LVHITTESTINFO hit;
    hit.pt = notification.point;
    const int row = m_ctlList.SubItemHitTest(&hit);
    if (row >= 0 && row != CurrentRow())
        ChooseRow(row);
}

void CReportViewDlg::OnItemchangedList(const Notification& notification)
{
    // Up and Down are taken before the list sees them; Home, End and the page keys move the list
    // alone, and the page shown goes with its highlight.
    if (RowBecameSelected(notification) && notification.item != CurrentRow())
        ChooseRow(notification.item);
}

bool CReportViewDlg::PreTranslateMessage(QKeyEvent* event)
{
    // When ArrowKeyRow gives a row, the key is consumed even if that row is negative, so the list
    // never handles the key itself. Only a row of 0 or more is chosen.
    if (const std::optional<int> row = ArrowKeyRow(event->key(), m_ctlList, CurrentRow())) {
        if (*row >= 0)
            ChooseRow(*row);
        return true;
    }
    return CDialog::PreTranslateMessage(event);
}

void CReportViewDlg::ChooseRow(int row)
{
    // The name is recorded first because LoadReport and WriteAndShowPage both read
    // m_strCurrentReport.
    m_strCurrentReport = m_ctlList.GetItemText(row, 0);
    // If this selection reaches OnItemchangedList, the row is already current there, so the report
    // is not loaded twice.
    m_ctlList.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_ctlList.EnsureVisible(row, false);
    if (LoadReport()) {
        m_bPageShown = WriteAndShowPage();
    } else {
        // A report of no known kind keeps its labels filled, but the page is cleared. Setting
        // m_bPageShown to false stops OnPrintPdf from exporting an older temp.html.
        m_ctlView->Navigate(QStringLiteral("about:blank"));
        m_bPageShown = false;
    }
}

bool CReportViewDlg::LoadReport()
{
    if (m_strCurrentReport.isEmpty())
        return false;
    // The labels are filled even when the kind turns out to be unknown below.
    OpenReportForReading(m_iniReport, m_strReportFolder + QLatin1Char('/') + m_strCurrentReport);
    SetDlgItemText(IDC_STATUS, m_strCurrentReport);

    const QString date = ReportValue(m_iniReport, ReportKeys::kTypeSection, "date");
    const QString type = ReportValue(m_iniReport, ReportKeys::kTypeSection, "Type");
    const int typeInt = ReportTypeInt(m_iniReport);
    SetDlgItemText(IDC_USER, ReportValue(m_iniReport, ReportKeys::kTypeSection, "username"));
    SetDlgItemText(IDC_TYPE, type);
    SetDlgItemText(IDC_DATE, date);
    SetDlgItemText(IDC_CLIENT, m_state.m_strClientName);

    // Marks the report as seen; a report that went missing is not made again by this.
    if (!m_iniReport.GetFile().isEmpty()
        && !m_iniReport.KeyExists(
            QLatin1String(ReportKeys::kCommentSection), QStringLiteral("total")))
        m_iniReport.WriteString(QLatin1String(ReportKeys::kCommentSection), QStringLiteral("total"),
            QStringLiteral("1"));

    // The kind comes from the type text, compared with the language's words for iris, skin and
    // hair, together with the stored type number. kReportNone stops the page from being written.
    m_nReportKind = ReportKindByTypeWords(type, typeInt, Say("iris"), Say("skin"), Say("hair"));
    if (m_nReportKind == kReportNone)
        return false;
    // The photo control is repainted only for a report that will be shown.
    GetDlgItem(IDC_PHOTO)->update();
    return true;
}

bool CReportViewDlg::WriteAndShowPage()
{
    if (m_strCurrentReport.isEmpty()) {
        Prompts::MessageBox(this, Say("string_selectreport"), QString(), MB_OK);
        return false;
    }
    // The photo is chosen again, so the page uses the picture that the photo control paints.
    ChoosePhoto();
    ReportPageSources sources;
    sources.language = m_state.m_nLanguage;
    sources.dataFolder = m_state.m_strDataFolder;
    sources.logoPath = m_state.m_strLogoFile;
    sources.languageIni = &m_iniLanguage;
    sources.reportIni = &m_iniReport;
    sources.companyIni = &m_iniCompany;
    sources.clientAge = m_state.m_strClientAge;
    sources.clientSex = m_state.m_strClientSex;
    sources.clientPhoto = m_strPhoto;
    // m_nReportKind is set by the LoadReport that ChooseRow runs just before, so this call must
    // follow a successful load.
    WriteReportPage(m_strPagePath, m_nReportKind, sources);
    m_ctlView->Navigate(m_strPagePath);
    return true;
}

void CReportViewDlg::DrawPhoto(QPainter& painter, const QRect& client)
{
    // The picture is loaded once per photo, not on every paint.
    if (m_strLoadedPhoto != m_strPhoto) {
        m_strLoadedPhoto = m_strPhoto;
        bool loaded = false;
        m_photo = QFileInfo(m_strPhoto).isFile() ? LoadImageIfAny(m_strPhoto, loaded)
                                                 : FreeImageBitmap();
    }
    DrawImageFitted(client, painter, m_photo.get(), false, 0);
}

void CReportViewDlg::OnPrint()
{
    PrintShownPage(*m_ctlView, m_strHeader, m_strFooter, m_iniLanguage, GetDlgItem(IDC_STATUS));
}

void CReportViewDlg::OnPrintPreview()
{
    PreviewShownPage(*m_ctlView, m_iniLanguage, GetDlgItem(IDC_STATUS));
}

void CReportViewDlg::OnPrintSetup()
{
    m_ctlView->PageSetup();
}

void CReportViewDlg::OnSaveAs()
{
    m_ctlView->SaveAs();
}

void CReportViewDlg::OnPrintPdf()
{
    // Only a page that WriteAndShowPage has written is exported. After a delete or a failed load,
    // temp.html may still hold an older report, and this check keeps it from being exported.
    if (m_bPageShown)
        ExportPageToPdf(m_strPagePath, m_iniLanguage, GetDlgItem(IDC_STATUS));
}

void CReportViewDlg::OnDelete()
{
    if (m_strCurrentReport.isEmpty()) {
        Prompts::MessageBox(this, Say("string_selectreport"), QString(), MB_OK);
        return;
    }
    const QString question
        = m_iniLanguage.GetString(QStringLiteral("DeleteRptDlg"), QStringLiteral("delete"))
        + QStringLiteral(" \"") + IsolatedData(m_strCurrentReport) + QLatin1Char('"');
    // Any answer other than OK returns with nothing removed.
    if (Prompts::MessageBox(this, question, Say("string_delete"), MB_ICONWARNING | MB_OKCANCEL)
        != IDOK)
        return;
    // The report goes with the page and text twin that the report dialog wrote beside it.
    const QString report = m_strReportFolder + QLatin1Char('/') + m_strCurrentReport;
    // The page and twin paths are derived from the report path, so the files the report dialog
    // left beside the report are found.
    const QString page = ReportPagePath(report);
    // Each file is removed only if it exists, so a report that has no page or twin is still
    // handled.
    for (const QString& path : { report, page, ReportTwinPath(page) })
        if (QFileInfo(path).isFile())
            QFile::remove(path);
    // The view, the current name and m_bPageShown are all reset, so no handler goes on acting on
    // the deleted report.
    FillReportList();
    m_ctlView->Navigate(QStringLiteral("about:blank"));
    m_strCurrentReport.clear();
    m_bPageShown = false;
}
