#include "Registry.h"

#include "ControlsSampleDlg.h"
#include "SampleDlg.h"

const std::vector<ScreenshotEntry>& ScreenshotRegistry()
{
    static const std::vector<ScreenshotEntry> entries = {
        {QStringLiteral("sample"), QStringLiteral("one control of every kind, filled"),
         [] { return std::unique_ptr<CDialog>(new CSampleDlg()); }},
        {QStringLiteral("controls"), QStringLiteral("the common controls in place of plain ones"),
         [] { return std::unique_ptr<CDialog>(new CControlsSampleDlg()); }},
    };
    return entries;
}
