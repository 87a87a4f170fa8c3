#pragma once
// Dialog 227: the hair analysis sheet. Four hair pictures side by side with their names and
// measured widths below them, then the analysis, treatment and product texts and the buttons.
#include "platform/ui/DialogTemplate.h"

namespace HairAnalysisDialog {

constexpr int IDD = 227;

constexpr int IDC_ANALYSIS = 1256;
constexpr int IDC_ANALYSIS_LABEL = 1257;
constexpr int IDC_NAME1 = 1258;
constexpr int IDC_NAME2 = 1259;
constexpr int IDC_NAME3 = 1260;
constexpr int IDC_NAME4 = 1261;
constexpr int IDC_PICTURE1 = 1262;
constexpr int IDC_PICTURE2 = 1263;
constexpr int IDC_PICTURE3 = 1264;
constexpr int IDC_PICTURE4 = 1265;
constexpr int IDC_SAVE = 1266;
constexpr int IDC_TREATMENT = 1267;
constexpr int IDC_TREATMENT_LABEL = 1268;
constexpr int IDC_ENLARGE = 1642;
constexpr int IDC_WIDTH1 = 1653;
constexpr int IDC_WIDTH2 = 1654;
constexpr int IDC_WIDTH3 = 1655;
constexpr int IDC_WIDTH4 = 1656;
constexpr int IDC_PRODUCT = 1718;
constexpr int IDC_PRODUCT_LABEL = 1719;

const DialogTemplate& Template();

} // namespace HairAnalysisDialog
