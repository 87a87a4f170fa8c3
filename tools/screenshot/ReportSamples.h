#pragma once
// The report dialogs over a sample client in a temporary program folder: an iris, a skin and a
// hair report with drawn pictures, shown as a user sees them.
#include <memory>

class CDialog;

std::unique_ptr<CDialog> MakeReportDialogSample();
std::unique_ptr<CDialog> MakeReportBrowserSample();
std::unique_ptr<CDialog> MakeCompareReportsSample();
