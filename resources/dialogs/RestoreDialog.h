#pragma once
// Dialog 226: the restore of an archive into the program folder.
#include "platform/ui/DialogTemplate.h"

namespace RestoreDialog {

constexpr int IDD = 226;

constexpr int IDC_GO = 1564;
constexpr int IDC_PROGRESS = 1565;
constexpr int IDC_FILE_TEXT = 1566;
constexpr int IDC_DESCRIPTION = 1567;
constexpr int IDC_PERCENT = 1569;

const DialogTemplate& Template();

} // namespace RestoreDialog
