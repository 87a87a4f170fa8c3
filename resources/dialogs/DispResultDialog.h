/*
 * Declares the result dialog's ids and its Template function. The controls take 1136 to 1148, the
 * organ frame, which the layout creates hidden, sits apart at 1740, and the buttons use the
 * standard IDOK and IDCANCEL.
 */
#pragma once
// Dialog 211: the result of one finding, with the products to recommend.
#include "platform/ui/DialogTemplate.h"

namespace DispResultDialog {

constexpr int IDD = 211;

constexpr int IDC_LOCATION_LABEL = 1136;
constexpr int IDC_FINDING_HEADER = 1137;
constexpr int IDC_PRODUCT_LIST = 1138;
constexpr int IDC_RECOMMEND_LABEL = 1139;
constexpr int IDC_RECOMMEND1_LABEL = 1140;
constexpr int IDC_RECOMMEND1 = 1141;
constexpr int IDC_RECOMMEND = 1142;
constexpr int IDC_RESULT_LABEL = 1143;
constexpr int IDC_RESULT = 1144;
constexpr int IDC_SYMPTOM_LABEL = 1145;
constexpr int IDC_UNDO_PRODUCT = 1146;
constexpr int IDC_WARNING = 1147;
constexpr int IDC_SYMPTOM = 1148;
constexpr int IDC_ORGAN_FRAME = 1740;

const DialogTemplate& Template();

} // namespace DispResultDialog
