/*
 * Declares the resource ids of the skin analysis dialog and its Template() accessor. The .cpp
 * places each control under these ids and numbers the sheet buttons upward from IDC_SHEET1.
 */
#pragma once
// Dialog 228: the skin analysis of six areas against reference pictures.
#include "platform/ui/DialogTemplate.h"

namespace SkinAnalysisDialog {

constexpr int IDD = 228;

constexpr int IDC_NEGATIVE = 1363;
constexpr int IDC_TREATMENT = 1364;
constexpr int IDC_COMMENT_LABEL = 1365;
constexpr int IDC_COMMENT = 1366;
constexpr int IDC_CONDITION_LABEL = 1367;
constexpr int IDC_CONDITIONS = 1368;
constexpr int IDC_NEXT_ENTRY = 1369;
// Treatment sheet n (1..16) has the id IDC_SHEET1 + n - 1.
constexpr int IDC_SHEET1 = 1370;
// IDC_SHEET16 must stay IDC_SHEET1 + 15, because the template computes all sixteen sheet ids from
// IDC_SHEET1. The values 1371 to 1384 between them belong to no other constant here.
constexpr int IDC_SHEET16 = 1385;
constexpr int IDC_CLIENT_PICTURE = 1386;
constexpr int IDC_REFERENCE_PICTURE = 1387;
constexpr int IDC_PREVIOUS_AREA = 1388;
constexpr int IDC_CLIENT_NAME = 1389;
constexpr int IDC_TREATMENT_LABEL = 1390;
constexpr int IDC_PRODUCTS = 1391;
constexpr int IDC_NEXT_AREA = 1392;
constexpr int IDC_REFERENCE_TEXT = 1393;
constexpr int IDC_SELECTED_LABEL = 1394;
constexpr int IDC_SHEET_PLACE = 1395;
constexpr int IDC_ADD_PRODUCT = 1396;
constexpr int IDC_PREVIOUS_ENTRY = 1397;
constexpr int IDC_AREA = 1398;
constexpr int IDC_ENLARGE = 1641;

const DialogTemplate& Template();

} // namespace SkinAnalysisDialog
