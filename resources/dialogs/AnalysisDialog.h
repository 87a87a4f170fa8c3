/*
 * The dialog id and control ids of the iris analysis dialog, which its template and its code
 * share. The template places the controls in these radio groups: the four colours Light, Brown,
 * Gray and Dark, then the three marks Hole, Lump and Crack, then the sides Right and Left.
 */
#pragma once
// Dialog 202: the iris analysis.
#include "platform/ui/DialogTemplate.h"

namespace AnalysisDialog {

constexpr int IDD = 202;

constexpr int IDC_3D = 1052;
constexpr int IDC_ADJUST_ANGLE = 1053;
constexpr int IDC_ADJUST_BOWEL = 1054;
constexpr int IDC_ADJUST_CENTRE = 1055;
// The template captions this button "Adjust R1".
constexpr int IDC_ADJUST_PUPIL = 1056;
// The template captions this button "Adjust R2".
constexpr int IDC_ADJUST_IRIS = 1057;
constexpr int IDC_LIGHT = 1058;
constexpr int IDC_BROWN = 1059;
constexpr int IDC_GRAY = 1060;
constexpr int IDC_DARK = 1061;
constexpr int IDC_COMMENT = 1062;
constexpr int IDC_CRACK = 1064;
constexpr int IDC_ANGLE_TEXT = 1065;
constexpr int IDC_ANGLE_SLIDER = 1066;
constexpr int IDC_ANGLE_SPIN = 1067;
constexpr int IDC_EXIT = 1068;
constexpr int IDC_FILE_NAME = 1069;
constexpr int IDC_HOLE = 1070;
constexpr int IDC_LEFT = 1071;
constexpr int IDC_LUMP = 1073;
constexpr int IDC_FINDINGS = 1075;
constexpr int IDC_RIGHT = 1076;
constexpr int IDC_SAVE = 1077;
constexpr int IDC_SET = 1078;
constexpr int IDC_SHOW_GRAPHIC = 1079;
constexpr int IDC_SHOW_MAP = 1080;
constexpr int IDC_ANALYSIS = 1081;
constexpr int IDC_FILE_LABEL = 1082;
constexpr int IDC_COMMENT_LABEL = 1083;
constexpr int IDC_PICTURE = 1084;
// The captionless button at the top right of the template, beside the file name.
constexpr int IDC_MAXIMISE = 1640;
constexpr int IDC_COMMENT2 = 1665;
constexpr int IDC_COMMENT3 = 1666;
constexpr int IDC_COMMENT2_LABEL = 1667;
constexpr int IDC_COMMENT3_LABEL = 1668;

const DialogTemplate& Template();

} // namespace AnalysisDialog
