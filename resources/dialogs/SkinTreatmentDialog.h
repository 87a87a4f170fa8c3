/*
 * Names the sheet's resource number and its nine control ids, 1532 to 1540 without gaps. Template
 * uses them to place three headings, three list titles and three lists.
 */
#pragma once
// Dialog 234: one skin treatment sheet, read only.
#include "platform/ui/DialogTemplate.h"

namespace SkinTreatmentDialog {

constexpr int IDD = 234;

constexpr int IDC_HOME_TITLE = 1532;
constexpr int IDC_PARLOUR_TITLE = 1533;
constexpr int IDC_CONVALESCE_TITLE = 1534;
constexpr int IDC_HEADING2 = 1535;
constexpr int IDC_HEADING3 = 1536;
constexpr int IDC_HEADING1 = 1537;
constexpr int IDC_HOME_LIST = 1538;
constexpr int IDC_PARLOUR_LIST = 1539;
constexpr int IDC_CONVALESCE_LIST = 1540;

const DialogTemplate& Template();

} // namespace SkinTreatmentDialog
