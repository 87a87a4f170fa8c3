#pragma once
// Dialog 100: the About box.
#include "platform/ui/DialogTemplate.h"

namespace AboutDialog {

constexpr int IDD = 100;

constexpr int IDC_ABOUT_LINE2 = 1033;
constexpr int IDC_ABOUT_LINE = 1034;
constexpr int IDC_ABOUT_ICON = 1547;

const DialogTemplate& Template();

} // namespace AboutDialog
