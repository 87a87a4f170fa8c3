#pragma once
// Dialog 208: two iris reports of the current client side by side, one eye at a time.
#include "platform/ui/DialogTemplate.h"

namespace CompareReportDialog {

constexpr int IDD = 208;

constexpr int IDC_UPPER_NAME = 1112;
constexpr int IDC_LOWER_NAME = 1113;
constexpr int IDC_LEFT_EYE = 1114;
constexpr int IDC_UPPER_PICTURE = 1115;
constexpr int IDC_UPPER_PICTURE_NAME = 1116;
constexpr int IDC_LOWER_PICTURE = 1117;
constexpr int IDC_LOWER_PICTURE_NAME = 1118;
constexpr int IDC_UPPER_LIST = 1119;
constexpr int IDC_LOWER_LIST = 1120;
constexpr int IDC_RIGHT_EYE = 1121;
constexpr int IDC_UPPER_VIEW = 1122;
constexpr int IDC_LOWER_VIEW = 1123;

const DialogTemplate& Template();

} // namespace CompareReportDialog
