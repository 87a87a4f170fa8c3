/*
 * Declares the compare dialog's ids and its Template function. Captions, panes and lists each take
 * a block of four ids, indexed to match one another, while Previous and Next sit apart at 1731 and
 * 1732.
 */
#pragma once
// Dialog 209: four pictures of one kind side by side.
#include "platform/ui/DialogTemplate.h"

namespace CompareEyeDialog {

constexpr int IDD = 209;

constexpr int IDC_CAPTION0 = 1124;
constexpr int IDC_CAPTION1 = 1125;
constexpr int IDC_CAPTION2 = 1126;
constexpr int IDC_CAPTION3 = 1127;
constexpr int IDC_PANE0 = 1128;
constexpr int IDC_PANE1 = 1129;
constexpr int IDC_PANE2 = 1130;
constexpr int IDC_PANE3 = 1131;
constexpr int IDC_LIST0 = 1132;
constexpr int IDC_LIST1 = 1133;
constexpr int IDC_LIST2 = 1134;
constexpr int IDC_LIST3 = 1135;
constexpr int IDC_PREVIOUS = 1731;
constexpr int IDC_NEXT = 1732;

const DialogTemplate& Template();

} // namespace CompareEyeDialog
