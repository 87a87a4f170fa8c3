/*
 * The dialog id and control ids of the user-account dialog, which its template and its code share.
 * No two ids here are equal.
 */
#pragma once
// Dialog 201: the user accounts, with the company profile read-only beneath them.
#include "platform/ui/DialogTemplate.h"

namespace AddnewuserDialog {

constexpr int IDD = 201;

constexpr int IDC_ADD_USER = 1035;
constexpr int IDC_LOGIN_LABEL = 1036;
constexpr int IDC_PASSWORD_LABEL = 1037;
constexpr int IDC_USERNAME_LABEL = 1038;
constexpr int IDC_CLEAR = 1039;
constexpr int IDC_COMPANY_LIST = 1040;
constexpr int IDC_CONFIRM_LABEL = 1041;
constexpr int IDC_CONFIRM = 1042;
constexpr int IDC_DELETE_USER = 1043;
constexpr int IDC_EDIT_PROFILE = 1044;
constexpr int IDC_EDIT_USER = 1045;
constexpr int IDC_LOCK = 1046;
constexpr int IDC_PASSWORD = 1047;
constexpr int IDC_UNDO = 1048;
constexpr int IDC_USERNAME = 1049;
constexpr int IDC_USER_LIST = 1050;
constexpr int IDC_LOGIN = 1051;
// Sits apart from the 1035 to 1051 block, beside the ids of the logo dialog, which start at 1627.
constexpr int IDC_ADD_LOGO = 1626;

const DialogTemplate& Template();

} // namespace AddnewuserDialog
