/*
 * Declares the client editor's dialog id, its control ids and its Template function, which
 * EditClientDialog.cpp defines. Ids 1149 to 1188 are consecutive, and the two export buttons and
 * the sorted id sit apart at 1651, 1652 and 1738.
 */
#pragma once
// Dialog 212: the client editor, with the client's form, its photo and the register's clients.
#include "platform/ui/DialogTemplate.h"

namespace EditClientDialog {

constexpr int IDD = 212;

constexpr int IDC_ADD = 1149;
constexpr int IDC_AGE_LABEL = 1150;
constexpr int IDC_BIRTHDAY_LABEL = 1151;
constexpr int IDC_CLEAR = 1152;
constexpr int IDC_ADDRESS1 = 1153;
constexpr int IDC_ADDRESS2 = 1154;
constexpr int IDC_AGE = 1155;
constexpr int IDC_EMAIL = 1156;
constexpr int IDC_CLIENT_ID = 1157;
constexpr int IDC_CLIENT_ID_LABEL = 1158;
constexpr int IDC_CLIENT_LIST = 1159;
constexpr int IDC_MOBILE = 1160;
constexpr int IDC_MOBILE_LABEL = 1161;
constexpr int IDC_NAME = 1162;
constexpr int IDC_NAME_LABEL = 1163;
constexpr int IDC_PHONE = 1164;
constexpr int IDC_PICTURE_LABEL = 1165;
constexpr int IDC_PICTURE = 1166;
constexpr int IDC_REFERENCE_LABEL = 1167;
constexpr int IDC_REFERENCE = 1168;
constexpr int IDC_SEX = 1169;
constexpr int IDC_MONTH = 1170;
constexpr int IDC_YEAR = 1171;
constexpr int IDC_ADDRESS_LABEL = 1172;
constexpr int IDC_DATE = 1173;
constexpr int IDC_DATE_LABEL = 1174;
constexpr int IDC_DELETE = 1175;
constexpr int IDC_EDIT = 1176;
constexpr int IDC_EMAIL_LABEL = 1177;
constexpr int IDC_LOCK = 1178;
constexpr int IDC_PHONE_LABEL = 1179;
constexpr int IDC_PHOTO = 1180;
constexpr int IDC_SELECT_PHOTO = 1181;
constexpr int IDC_SEX_LABEL = 1182;
constexpr int IDC_SNAPSHOT = 1183;
constexpr int IDC_UNDO = 1184;
constexpr int IDC_USER_LABEL = 1185;
constexpr int IDC_USER_ID = 1186;
constexpr int IDC_USER_ID_LABEL = 1187;
constexpr int IDC_USER = 1188;
// The layout creates both export buttons hidden, in the same place as Undo.
constexpr int IDC_EXPORT_CSV = 1651;
constexpr int IDC_EXPORT_PDF = 1652;
// This sits beside the client list dialog's own sorted id, 1739, and each dialog keeps its own
// constant for it.
constexpr int IDC_SORTED_ID = 1738;

const DialogTemplate& Template();

} // namespace EditClientDialog
