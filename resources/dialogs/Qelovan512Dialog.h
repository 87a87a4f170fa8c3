#pragma once
// Dialog 204: the main window, with the login, the client fields, the command buttons and the area
// the three pages are shown in.
#include "platform/ui/DialogTemplate.h"

namespace Qelovan512Dialog {

constexpr int IDD = 204;

constexpr int IDC_CHANGE_PASSWORD = 1001;
constexpr int IDC_CLIENT_ID = 1002;
constexpr int IDC_CLIENT_ID_LABEL = 1003;
constexpr int IDC_CLIENT_NAME = 1004;
constexpr int IDC_CLIENT_NAME_LABEL = 1005;
constexpr int IDC_CLIENT_PICTURE = 1006;
constexpr int IDC_CLIENT_REPORT = 1007;
constexpr int IDC_FOOTER = 1008;
constexpr int IDC_FOOTER2 = 1009;
constexpr int IDC_EDIT_CLIENT = 1010;
constexpr int IDC_PAGE_AREA = 1011;
constexpr int IDC_HAIR = 1012;
constexpr int IDC_IMPORT_IMAGE = 1013;
constexpr int IDC_IRIS = 1014;
constexpr int IDC_LOGIN_BUTTON = 1015;
constexpr int IDC_LOGOUT = 1016;
constexpr int IDC_PASSWORD = 1017;
constexpr int IDC_RESET_SOURCE = 1018;
constexpr int IDC_VIDEO_SIZE = 1019;
constexpr int IDC_SELECT_CLIENT = 1020;
constexpr int IDC_SOURCE = 1021;
constexpr int IDC_SOURCE_LABEL = 1022;
constexpr int IDC_SKIN = 1023;
constexpr int IDC_LOGIN_LABEL = 1025;
constexpr int IDC_LOGIN = 1026;
constexpr int IDC_PASSWORD_LABEL = 1027;
constexpr int IDC_USER_TOOLS = 1028;
constexpr int IDC_LOGO = 1550;
constexpr int IDC_BACKUP = 1559;
constexpr int IDC_EXPORT = 1560;
constexpr int IDC_CLIENT_SEX = 1576;
constexpr int IDC_STILL_SIZE = 1582;
constexpr int IDC_SPARE = 1612;
constexpr int IDC_CLIENT_SORTED_ID = 1737;

// Commands of the backup menu and the About command.
constexpr int ID_BACKUP = 33300;
constexpr int ID_RESTORE = 33301;
constexpr int IDM_ABOUTBOX = 16;

const DialogTemplate& Template();

} // namespace Qelovan512Dialog
