#pragma once
// Dialog 224: the iris page, a child of the main window: the right eye in the left half, the left
// eye in the right half, each with its picture frame, file-name caption and thumbnail list.
#include "platform/ui/DialogTemplate.h"

namespace IrisPageDialog {

constexpr int IDD = 224;

constexpr int IDC_EYE_ANALYSIS = 1289;
constexpr int IDC_CAPTURE_LEFT = 1290;
constexpr int IDC_CAPTURE_RIGHT = 1291;
constexpr int IDC_COMPARE_REPORT = 1292;
constexpr int IDC_DELETE = 1293;
constexpr int IDC_EXTRA_PRODUCTS = 1294;
constexpr int IDC_COMPARE_EYE = 1295;
constexpr int IDC_LEFT_FRAME = 1296;
constexpr int IDC_LEFT_CAPTION = 1297;
constexpr int IDC_LEFT_LIST = 1298;
constexpr int IDC_EDIT_PRODUCTS = 1299;
constexpr int IDC_RIGHT_FRAME = 1300;
constexpr int IDC_RIGHT_CAPTION = 1301;
constexpr int IDC_RIGHT_LIST = 1302;
constexpr int IDC_SAMPLES = 1303;
constexpr int IDC_ANALYSIS_MENU = 1619;
constexpr int IDC_RIGHT_PLACEHOLDER = 1620;
constexpr int IDC_LEFT_PLACEHOLDER = 1621;

const DialogTemplate& Template();

} // namespace IrisPageDialog
