#include "Registry.h"

#include "SampleDlg.h"

const std::vector<ScreenshotEntry>& ScreenshotRegistry()
{
    static const std::vector<ScreenshotEntry> entries = {
        {QStringLiteral("sample"), QStringLiteral("one control of every kind, filled"),
         [] { return std::unique_ptr<CDialog>(new CSampleDlg()); }},
    };
    return entries;
}
