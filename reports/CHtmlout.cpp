/*
 * Builds the report dialog. The constructor binds the web view and wires the four print buttons.
 * SetInputs copies the caller's paths and client values into the public inputs. OnInitDialog reads
 * those inputs once to caption the buttons, open the report and company files, write the report's
 * page beside the report and navigate to it. The print, preview, setup and PDF handlers then act
 * on the view or on m_strPagePath, so the inputs must be set before the dialog opens.
 */
#include "reports/CHtmlout.h"

#include "core/FileHelpers.h"
#include "core/SharedState.h"
#include "reports/CComparedlg_web1.h"
#include "reports/PdfExport.h"
#include "reports/ReportFile.h"
#include "reports/ReportPage.h"
#include "resources/dialogs/HtmloutDialog.h"

using namespace HtmloutDialog;

CHtmlout::CHtmlout(QWidget* parent)
    : CDialogEx(HtmloutDialog::Template(), parent)
{
    // Every handler below dereferences m_ctlView, so each relies on this binding having produced a
    // view.
    m_ctlView = Bind<CComparedlg_web1>(IDC_VIEW);
    Map(IDC_PRINT, BN_CLICKED, &CHtmlout::OnPrint);
    Map(IDC_PREVIEW, BN_CLICKED, &CHtmlout::OnPrintPreview);
    Map(IDC_SETUP, BN_CLICKED, &CHtmlout::OnPrintSetup);
    Map(IDC_PRINT_PDF, BN_CLICKED, &CHtmlout::OnPrintPdf);
}

// Only values are copied and the state itself is not kept, so later changes to it do not reach an
// open dialog.
void CHtmlout::SetInputs(const SharedState& state, const QString& reportFile)
{
    m_strReportFile = reportFile;
    m_strLanguageFile = state.m_strLanguageFile;
    m_strCompanyFile = state.m_strCompanyFile;
    m_nLanguage = state.m_nLanguage;
    m_strDataFolder = state.m_strDataFolder;
    m_strLogoFile = state.m_strLogoFile;
    m_strClientAge = state.m_strClientAge;
    m_strClientSex = state.m_strClientSex;
    m_strClientPhoto = state.m_strClientPhoto;
}

bool CHtmlout::OnInitDialog()
{
    CDialogEx::OnInitDialog();

    // The language file is set before the captions read from it; each button's text comes from the
    // ReportViewDlg section, which the report browser also uses.
    m_iniLanguage.SetFile(m_strLanguageFile);
    static const std::pair<int, const char*> captions[] = {
        { IDC_PRINT, "print" },
        { IDC_PREVIEW, "preview" },
        { IDC_SETUP, "setup" },
        { IDC_PRINT_PDF, "printpdf" },
        { IDC_READ, "read" },
        { IDOK, "ok" },
    };
    for (const auto& [id, key] : captions)
        SetDlgItemText(
            id, m_iniLanguage.GetString(QStringLiteral("ReportViewDlg"), QLatin1String(key)));

    // Read is never offered; OK takes its place as well as its own.
    EnableDlgItem(IDC_READ, false);
    ShowDlgItem(IDC_READ, false);
    // OK is widened leftwards to the hidden Read button's left edge, while its right edge stays
    // where it was.
    QRect ok = GetDlgItemRect(IDOK);
    ok.setLeft(GetDlgItemRect(IDC_READ).left());
    GetDlgItem(IDOK)->setGeometry(ok);

    // The view starts blank, so the early return below leaves an empty page rather than nothing
    // loaded.
    m_ctlView->Navigate(QStringLiteral("about:blank"));
    m_strHeader = QStringLiteral("&w&b&b&p");
    m_strFooter = QStringLiteral("&d &t");
    SetDlgItemText(IDC_STATUS, GetFileNameFromPath(m_strReportFile, true));

    // The report and company files are opened, and the photo is chosen, before the empty-path
    // check, so these steps run even without a report file.
    OpenReportForReading(m_iniReport, m_strReportFile);
    m_iniCompany.SetFile(m_strCompanyFile);
    const int kind = ReportTypeInt(m_iniReport);
    const QString photo
        = ChooseClientPhoto(m_strClientPhoto, m_strClientSex, m_strDataFolder, m_iniLanguage);

    // Without a report there is nothing to write beside it.
    if (m_strReportFile.isEmpty())
        return true;
    // The path is kept in m_strPagePath so that OnPrintPdf later exports the same file that was
    // shown.
    m_strPagePath = ReportPagePath(m_strReportFile);
    ReportPageSources sources;
    sources.language = m_nLanguage;
    sources.dataFolder = m_strDataFolder;
    sources.logoPath = m_strLogoFile;
    // The ini sources are passed by address and are members, so they outlive the WriteReportPage
    // call.
    sources.languageIni = &m_iniLanguage;
    sources.reportIni = &m_iniReport;
    sources.companyIni = &m_iniCompany;
    sources.clientAge = m_strClientAge;
    sources.clientSex = m_strClientSex;
    sources.clientPhoto = photo;
    // The page is written in full before the view navigates to it.
    WriteReportPage(m_strPagePath, kind, sources);
    m_ctlView->Navigate(m_strPagePath);
    return true;
}

void CHtmlout::OnPrint()
{
    PrintShownPage(*m_ctlView, m_strHeader, m_strFooter, m_iniLanguage, GetDlgItem(IDC_STATUS));
}

void CHtmlout::OnPrintPreview()
{
    PreviewShownPage(*m_ctlView, m_iniLanguage, GetDlgItem(IDC_STATUS));
}

void CHtmlout::OnPrintSetup()
{
    m_ctlView->PageSetup();
}

void CHtmlout::OnPrintPdf()
{
    // With no report file m_strPagePath is still empty, and that empty path is what
    // ExportPageToPdf receives.
    ExportPageToPdf(m_strPagePath, m_iniLanguage, GetDlgItem(IDC_STATUS));
}
