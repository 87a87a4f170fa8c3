#pragma once
// Screenshot samples of the main window (logged out and logged in) and the About box, each over
// a sample program folder of its own.
#include <memory>

class CDialog;

std::unique_ptr<CDialog> MakeMainWindowSample();
std::unique_ptr<CDialog> MakeMainWindowLoggedInSample();
std::unique_ptr<CDialog> MakeAboutSample();
