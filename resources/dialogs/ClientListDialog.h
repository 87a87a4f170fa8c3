#pragma once
// Dialog 206: every client of the register, a search by name or birthday, and the photo, age and
// sex of the client picked last.
#include "platform/ui/DialogTemplate.h"

namespace ClientListDialog {

constexpr int IDD = 206;

constexpr int IDC_AGE_LABEL = 1085;
constexpr int IDC_AGE = 1086;
constexpr int IDC_CLIENT_ID = 1087;
constexpr int IDC_CLIENT_NAME = 1088;
constexpr int IDC_SEARCH_LABEL = 1089;
constexpr int IDC_CLIENT_LIST = 1090;
constexpr int IDC_PHOTO = 1091;
constexpr int IDC_SEARCH_TYPE_LABEL = 1092;
constexpr int IDC_SEARCH_TYPE = 1093;
constexpr int IDC_START = 1094;
constexpr int IDC_SEARCH_TEXT = 1095;
constexpr int IDC_SEX_LABEL = 1096;
constexpr int IDC_SEX = 1097;
constexpr int IDC_RESULT_LIST = 1098;
constexpr int IDC_SORTED_ID = 1739;

const DialogTemplate& Template();

} // namespace ClientListDialog
