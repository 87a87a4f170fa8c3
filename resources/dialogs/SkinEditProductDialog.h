#pragma once
// Dialog 233: the skin product lists' editor, one skin area at a time.
#include "platform/ui/DialogTemplate.h"

namespace SkinEditProductDialog {

constexpr int IDD = 233;

constexpr int IDC_ADD = 1522;
constexpr int IDC_DELETE = 1523;
constexpr int IDC_SHIFT_DOWN = 1524;
constexpr int IDC_EDIT = 1525;
constexpr int IDC_TEXT = 1526;
constexpr int IDC_INSERT = 1527;
constexpr int IDC_PRODUCTS = 1528;
constexpr int IDC_NEXT = 1529;
constexpr int IDC_PREVIOUS = 1530;
constexpr int IDC_SHIFT_UP = 1531;

const DialogTemplate& Template();

} // namespace SkinEditProductDialog
