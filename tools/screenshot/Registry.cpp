#include "Registry.h"

#include "CaptureSamples.h"
#include "ControlsSampleDlg.h"
#include "RegisterSamples.h"
#include "SampleDlg.h"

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
        {QStringLiteral("imageview"), QStringLiteral("picture viewer (222)"), MakeImageViewSample},
        {QStringLiteral("captureview"), QStringLiteral("capture view, iris mode, scripted camera (205)"),
         MakeCaptureViewSample},
        {QStringLiteral("importimage"), QStringLiteral("picture import, iris page (223)"),
         MakeImportImageSample},
    };
    return entries;
}
