#pragma once
// The backup, restore and CSV export dialogs over a sample program folder in a temporary
// directory.
#include <memory>

class CDialog;

std::unique_ptr<CDialog> MakeBackupSample();
std::unique_ptr<CDialog> MakeRestoreSample();
std::unique_ptr<CDialog> MakeCvsExportSample();
