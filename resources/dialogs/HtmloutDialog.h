#pragma once
// Dialog 221: the report dialog that an analysis opens on the report it has just saved.
#include "platform/ui/DialogTemplate.h"

namespace HtmloutDialog {

constexpr int IDD = 221;

constexpr int IDC_PRINT_PDF = 1603;
constexpr int IDC_PREVIEW = 1604;
constexpr int IDC_PRINT = 1605;
constexpr int IDC_STATUS = 1606;
constexpr int IDC_VIEW = 1607;
constexpr int IDC_READ = 1608;
constexpr int IDC_SETUP = 1609;

const DialogTemplate& Template();

} // namespace HtmloutDialog
