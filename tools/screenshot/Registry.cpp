/*
 * Holds the table of named samples the screenshot tool can make. Each entry pairs a name and a
 * description with a factory and says whether the dialog takes its texts from the language file.
 * The table stores only functions, so no dialog and no sample folder exists until an entry's make
 * is called. The two dialog-layer demos are built inline and flagged false. Every other entry
 * gives three values, leaving program at its default of true, and points at a Make function of one
 * of the sample files.
 */
#include "Registry.h"

#include "BackupSamples.h"
#include "CaptureSamples.h"
#include "ControlsSampleDlg.h"
#include "HairSamples.h"
#include "IrisPageSamples.h"
#include "IrisSamples.h"
#include "RegisterSamples.h"
#include "ReportSamples.h"
#include "SampleDlg.h"
#include "ShellSamples.h"
#include "SkinSamples.h"

// Every call returns the same table, in the order written below; no two entries share a name, so a
// lookup by name finds at most one entry.
const std::vector<ScreenshotEntry>& ScreenshotRegistry()
{
    // A function-local static const, initialized once even when two threads call at the same time,
    // and never changed after that. The demo lambdas wrap new in a unique_ptr because make must
    // return std::unique_ptr<CDialog>; the Make functions already have that signature, so they
    // convert to the std::function directly. Building the table calls none of the factories.
    static const std::vector<ScreenshotEntry> entries = {
        { QStringLiteral("sample"), QStringLiteral("one control of every kind, filled"),
            [] { return std::unique_ptr<CDialog>(new CSampleDlg()); }, false },
        { QStringLiteral("controls"), QStringLiteral("the common controls in place of plain ones"),
            [] { return std::unique_ptr<CDialog>(new CControlsSampleDlg()); }, false },
        { QStringLiteral("addnewuser"), QStringLiteral("user accounts and company profile (201)"),
            MakeAddnewuserSample },
        { QStringLiteral("password"), QStringLiteral("administrator password (225)"),
            MakePasswordSample },
        { QStringLiteral("password-first"),
            QStringLiteral("administrator password, none set yet (225)"), MakeFirstPasswordSample },
        { QStringLiteral("companyprofile"), QStringLiteral("company profile (213)"),
            MakeCompanyProfileSample },
        { QStringLiteral("addlogo"), QStringLiteral("report logo (200)"), MakeAddLogoSample },
        { QStringLiteral("clientlist"), QStringLiteral("client list and search (206)"),
            MakeClientListSample },
        { QStringLiteral("editclient"), QStringLiteral("client editor (212)"),
            MakeEditClientSample },
        { QStringLiteral("backup"), QStringLiteral("backup of the program folder (203)"),
            MakeBackupSample },
        { QStringLiteral("restore"), QStringLiteral("restore of a backup (226)"),
            MakeRestoreSample },
        { QStringLiteral("cvsexport"), QStringLiteral("CSV export and import (210)"),
            MakeCvsExportSample },
        { QStringLiteral("main"), QStringLiteral("main window, nobody logged in (204)"),
            MakeMainWindowSample },
        { QStringLiteral("main-loggedin"), QStringLiteral("main window, a user logged in (204)"),
            MakeMainWindowLoggedInSample },
        { QStringLiteral("about"), QStringLiteral("About box (100)"), MakeAboutSample },
        { QStringLiteral("hairview"), QStringLiteral("hair width view, a line being drawn (220)"),
            MakeHairViewSample },
        { QStringLiteral("hairview-uncalibrated"),
            QStringLiteral("hair width view, a camera without a factor (220)"),
            MakeUncalibratedHairViewSample },
        { QStringLiteral("hairanalysis"), QStringLiteral("hair analysis, a width measured (227)"),
            MakeHairAnalysisSample },
        { QStringLiteral("hairpage"), QStringLiteral("hair page, two views chosen (219)"),
            MakeHairPageSample },
        { QStringLiteral("htmlout"), QStringLiteral("report dialog on an iris report (221)"),
            MakeReportDialogSample },
        { QStringLiteral("reportview"), QStringLiteral("report browser with a report shown (207)"),
            MakeReportBrowserSample },
        { QStringLiteral("comparereports"), QStringLiteral("two iris reports compared (208)"),
            MakeCompareReportsSample },
        { QStringLiteral("dispresult"), QStringLiteral("result of a finding, with products (211)"),
            MakeDispResultSample },
        { QStringLiteral("editproducts"), QStringLiteral("zone text editor (214)"),
            MakeEditProductsSample },
        { QStringLiteral("compareeye"), QStringLiteral("four-pane picture comparison (209)"),
            MakeCompareEyeSample },
        { QStringLiteral("analysis"), QStringLiteral("iris analysis, automatic, chart shown (202)"),
            MakeAnalysisSample },
        { QStringLiteral("analysis-manual"),
            QStringLiteral("iris analysis, manual, chart map (202)"), MakeManualAnalysisSample },
        { QStringLiteral("imageview"), QStringLiteral("picture viewer (222)"),
            MakeImageViewSample },
        { QStringLiteral("captureview"),
            QStringLiteral("capture view, iris mode, scripted camera (205)"),
            MakeCaptureViewSample },
        { QStringLiteral("importimage"), QStringLiteral("picture import, iris page (223)"),
            MakeImportImageSample },
        { QStringLiteral("skinproducts"), QStringLiteral("skin product lists (233)"),
            MakeSkinEditProductSample },
        { QStringLiteral("skintreatment"), QStringLiteral("skin treatment sheet 3 (234)"),
            MakeSkinTreatmentSample },
        { QStringLiteral("skinct"), QStringLiteral("skin questionnaire (230)"), MakeSkinCTSample },
        { QStringLiteral("skinanalysis"), QStringLiteral("skin analysis (228)"),
            MakeSkinAnalysisSample },
        { QStringLiteral("skinpage"), QStringLiteral("skin page with a client's pictures (231)"),
            MakeSkinPageSample },
        { QStringLiteral("eyesample"), QStringLiteral("eye samples beside a client's eyes (217)"),
            MakeEyeSampleSample },
        { QStringLiteral("twincompare"),
            QStringLiteral("two eye pictures side by side, magnifier held (235)"),
            MakeTwinCompareSample },
        { QStringLiteral("irispage"), QStringLiteral("iris page with a client's pictures (224)"),
            MakeIrisPageSample },
        { QStringLiteral("extraproducts"),
            QStringLiteral("product database editor on the sample database (216)"),
            MakeExtraProductsSample },
    };
    // The reference stays valid for the rest of the program, because the static outlives every
    // caller.
    return entries;
}
