#include "Registry.h"

#include "BackupSamples.h"
#include "CaptureSamples.h"
#include "ControlsSampleDlg.h"
#include "IrisSamples.h"
#include "RegisterSamples.h"
#include "ReportSamples.h"
#include "SampleDlg.h"
#include "ShellSamples.h"

const std::vector<ScreenshotEntry>& ScreenshotRegistry()
{
    static const std::vector<ScreenshotEntry> entries = {
        {QStringLiteral("sample"), QStringLiteral("one control of every kind, filled"),
         [] { return std::unique_ptr<CDialog>(new CSampleDlg()); }},
        {QStringLiteral("controls"), QStringLiteral("the common controls in place of plain ones"),
         [] { return std::unique_ptr<CDialog>(new CControlsSampleDlg()); }},
        {QStringLiteral("addnewuser"), QStringLiteral("user accounts and company profile (201)"),
         MakeAddnewuserSample},
        {QStringLiteral("password"), QStringLiteral("administrator password (225)"),
         MakePasswordSample},
        {QStringLiteral("password-first"),
         QStringLiteral("administrator password, none set yet (225)"), MakeFirstPasswordSample},
        {QStringLiteral("companyprofile"), QStringLiteral("company profile (213)"),
         MakeCompanyProfileSample},
        {QStringLiteral("addlogo"), QStringLiteral("report logo (200)"), MakeAddLogoSample},
        {QStringLiteral("backup"), QStringLiteral("backup of the program folder (203)"),
         MakeBackupSample},
        {QStringLiteral("restore"), QStringLiteral("restore of a backup (226)"),
         MakeRestoreSample},
        {QStringLiteral("cvsexport"), QStringLiteral("CSV export and import (210)"),
         MakeCvsExportSample},
        {QStringLiteral("main"), QStringLiteral("main window, nobody logged in (204)"),
         MakeMainWindowSample},
        {QStringLiteral("main-loggedin"), QStringLiteral("main window, a user logged in (204)"),
         MakeMainWindowLoggedInSample},
        {QStringLiteral("about"), QStringLiteral("About box (100)"), MakeAboutSample},
        {QStringLiteral("htmlout"), QStringLiteral("report dialog on an iris report (221)"),
         MakeReportDialogSample},
        {QStringLiteral("reportview"), QStringLiteral("report browser with a report shown (207)"),
         MakeReportBrowserSample},
        {QStringLiteral("comparereports"), QStringLiteral("two iris reports compared (208)"),
         MakeCompareReportsSample},
        {QStringLiteral("dispresult"), QStringLiteral("result of a finding, with products (211)"),
         MakeDispResultSample},
        {QStringLiteral("editproducts"), QStringLiteral("zone text editor (214)"),
         MakeEditProductsSample},
        {QStringLiteral("compareeye"), QStringLiteral("four-pane picture comparison (209)"),
         MakeCompareEyeSample},
        {QStringLiteral("analysis"), QStringLiteral("iris analysis, automatic, chart shown (202)"),
         MakeAnalysisSample},
        {QStringLiteral("analysis-manual"),
         QStringLiteral("iris analysis, manual, chart map (202)"), MakeManualAnalysisSample},
        {QStringLiteral("imageview"), QStringLiteral("picture viewer (222)"), MakeImageViewSample},
        {QStringLiteral("captureview"), QStringLiteral("capture view, iris mode, scripted camera (205)"),
         MakeCaptureViewSample},
        {QStringLiteral("importimage"), QStringLiteral("picture import, iris page (223)"),
         MakeImportImageSample},
    };
    return entries;
}
