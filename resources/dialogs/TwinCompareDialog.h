#pragma once
// Dialog 235: the two-picture comparison: a picture area of two panes, a thumbnail strip under
// it and a row of category buttons, captions and Cancel. The dialog lays itself out over the
// screen's width when it opens; the template's sizes give the heights of the strip and the row.
#include "platform/ui/DialogTemplate.h"

namespace TwinCompareDialog {

constexpr int IDD = 235;

constexpr int IDC_PICTURE_AREA = 1613;
constexpr int IDC_STRIP = 1615;
constexpr int IDC_RIGHT_CAPTION = 1616;
constexpr int IDC_CATEGORY_2 = 1617;
constexpr int IDC_CATEGORY_1 = 1618;
constexpr int IDC_CATEGORY_3 = 1635;
constexpr int IDC_CATEGORY_4 = 1636;
constexpr int IDC_CATEGORY_5 = 1637;
constexpr int IDC_CATEGORY_6 = 1638;
constexpr int IDC_LEFT_CAPTION = 1639;

// The category buttons in category order.
inline constexpr int kCategoryButtons[6] = { IDC_CATEGORY_1, IDC_CATEGORY_2, IDC_CATEGORY_3,
    IDC_CATEGORY_4, IDC_CATEGORY_5, IDC_CATEGORY_6 };

const DialogTemplate& Template();

} // namespace TwinCompareDialog
