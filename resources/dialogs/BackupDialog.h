#pragma once
// Dialog 203: the backup of the program folder into an archive.
#include "platform/ui/DialogTemplate.h"

namespace BackupDialog {

constexpr int IDD = 203;

constexpr int IDC_FILE_TEXT = 1558;
constexpr int IDC_GO = 1561;
constexpr int IDC_PROGRESS = 1562;
constexpr int IDC_DESCRIPTION = 1563;
constexpr int IDC_PERCENT = 1568;
constexpr int IDC_STOP = 1570;

const DialogTemplate& Template();

} // namespace BackupDialog
