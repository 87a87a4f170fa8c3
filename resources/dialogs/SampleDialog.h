#pragma once
// A dialog that holds one control of every kind the templates know, for looking at the layer's
// rendering (tools/screenshot sample) and for the layer's tests.
#include "platform/ui/DialogTemplate.h"

namespace SampleDialog {

constexpr int IDD = 900;

constexpr int IDC_CLIENT_GROUP = 1000;
constexpr int IDC_NAME_LABEL = 1001;
constexpr int IDC_NAME = 1002;
constexpr int IDC_PASSWORD_LABEL = 1003;
constexpr int IDC_PASSWORD = 1004;
constexpr int IDC_AGE_LABEL = 1005;
constexpr int IDC_AGE = 1006;
constexpr int IDC_CLIENT_ID = 1007;
constexpr int IDC_ACTIVE = 1008;
constexpr int IDC_MALE = 1009;
constexpr int IDC_FEMALE = 1010;
constexpr int IDC_NOTES = 1011;
constexpr int IDC_CITY = 1012;
constexpr int IDC_COUNTRY = 1013;
constexpr int IDC_LANGUAGES = 1014;
constexpr int IDC_DATE = 1015;
constexpr int IDC_REPORT_LIST = 1016;
constexpr int IDC_ICON_LIST = 1017;
constexpr int IDC_PICTURE = 1018;
constexpr int IDC_BITMAP = 1019;
constexpr int IDC_SWATCH = 1020;
constexpr int IDC_PROGRESS = 1021;
constexpr int IDC_ZOOM = 1022;
constexpr int IDC_ZOOM_SPIN = 1023;
constexpr int IDC_ZOOM_TEXT = 1024;
constexpr int IDC_ANGLE = 1025;
constexpr int IDC_APPLY = 1026;
constexpr int IDC_HINT = 1027;

const DialogTemplate& Template();

} // namespace SampleDialog
