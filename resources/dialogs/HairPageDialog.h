#pragma once
// Dialog 219: the hair page, a child of the main window: four hair views, each with its caption,
// picture area and thumbnail list.
#include "platform/ui/DialogTemplate.h"

namespace HairPageDialog {

constexpr int IDD = 219;

constexpr int IDC_ANALYSIS = 1242;
constexpr int IDC_DELETE = 1243;
constexpr int IDC_CAPTION1 = 1244;
constexpr int IDC_CAPTION2 = 1245;
constexpr int IDC_CAPTION3 = 1246;
constexpr int IDC_CAPTION4 = 1247;
constexpr int IDC_PICTURE1 = 1248;
constexpr int IDC_PICTURE2 = 1249;
constexpr int IDC_PICTURE3 = 1250;
constexpr int IDC_PICTURE4 = 1251;
constexpr int IDC_LIST1 = 1252;
constexpr int IDC_LIST2 = 1253;
constexpr int IDC_LIST3 = 1254;
constexpr int IDC_LIST4 = 1255;
constexpr int IDC_PLACEHOLDER1 = 1622;
constexpr int IDC_PLACEHOLDER2 = 1623;
constexpr int IDC_PLACEHOLDER3 = 1624;
constexpr int IDC_PLACEHOLDER4 = 1625;

const DialogTemplate& Template();

} // namespace HairPageDialog
