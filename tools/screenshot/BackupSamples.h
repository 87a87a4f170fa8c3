#pragma once
// The backup, restore and CSV export dialogs over a sample program folder in a temporary
// directory.
#include <memory>

class CDialog;

std::unique_ptr<CDialog> MakeBackupSample();
std::unique_ptr<CDialog> MakeRestoreSample();
std::unique_ptr<CDialog> MakeCvsExportSample();
// The same in the middle of a run, a file line and a percentage shown.
std::unique_ptr<CDialog> MakeBackupRunningSample();
std::unique_ptr<CDialog> MakeRestoreRunningSample();
std::unique_ptr<CDialog> MakeCvsExportRunningSample();
// The CSV export after a stopped export, the end text in its status line.
std::unique_ptr<CDialog> MakeCvsExportStoppedSample();
