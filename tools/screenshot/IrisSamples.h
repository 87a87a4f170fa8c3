#pragma once
// Samples of the iris analysis dialogs over a temporary program folder with the installed texts
// and data, a client with eye pictures and a product database.
#include <memory>

class CDialog;

std::unique_ptr<CDialog> MakeDispResultSample();
std::unique_ptr<CDialog> MakeEditProductsSample();
std::unique_ptr<CDialog> MakeCompareEyeSample();
std::unique_ptr<CDialog> MakeAnalysisSample();
std::unique_ptr<CDialog> MakeManualAnalysisSample();
