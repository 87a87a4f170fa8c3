#pragma once
// Dialog 214: the zone text editor.
#include "platform/ui/DialogTemplate.h"

namespace EditProductsDialog {

constexpr int IDD = 214;

constexpr int IDC_CHANGE = 1189;
constexpr int IDC_COLOR1 = 1190;
constexpr int IDC_COLOR2 = 1191;
constexpr int IDC_COLOR3 = 1192;
constexpr int IDC_COLOR4 = 1193;
constexpr int IDC_CRACK_LABEL = 1194;
constexpr int IDC_HOLE_LABEL = 1195;
constexpr int IDC_ZONE_LIST = 1196;
constexpr int IDC_LUMP_LABEL = 1197;
constexpr int IDC_ZONE_NAME = 1198;
constexpr int IDC_HOLE2 = 1199;
constexpr int IDC_LUMP2 = 1200;
constexpr int IDC_CRACK2 = 1201;
constexpr int IDC_RECOMMEND_LABEL = 1202;
constexpr int IDC_HOLE = 1657;
constexpr int IDC_HOLE1 = 1658;
constexpr int IDC_LUMP = 1659;
constexpr int IDC_LUMP1 = 1660;
constexpr int IDC_CRACK = 1661;
constexpr int IDC_CRACK1 = 1662;
constexpr int IDC_SYMPTOM_LABEL = 1663;
constexpr int IDC_SICKNESS_LABEL = 1664;

// The nine edits in the order hole, hole1, hole2, lump, lump1, lump2, crack, crack1, crack2.
constexpr int kGridEdits[9] = { IDC_HOLE, IDC_HOLE1, IDC_HOLE2, IDC_LUMP, IDC_LUMP1, IDC_LUMP2,
    IDC_CRACK, IDC_CRACK1, IDC_CRACK2 };

const DialogTemplate& Template();

} // namespace EditProductsDialog
