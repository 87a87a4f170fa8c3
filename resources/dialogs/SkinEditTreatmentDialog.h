/*
 * Gives the treatment editor its resource number and the ids by which Template places its 22
 * controls, numbered without gaps from 1203 to 1224. Cancel uses the shared IDCANCEL instead.
 */
#pragma once
// Dialog 215: the treatment editor form of the skin page, a bare template.
#include "platform/ui/DialogTemplate.h"

namespace SkinEditTreatmentDialog {

constexpr int IDD = 215;

constexpr int IDC_ADD = 1203;
constexpr int IDC_CLEAR = 1204;
constexpr int IDC_CONVALESCE = 1205;
constexpr int IDC_DELETE = 1206;
constexpr int IDC_DOWN = 1207;
constexpr int IDC_EDIT = 1208;
constexpr int IDC_TEXT2 = 1209;
constexpr int IDC_TEXT3 = 1210;
constexpr int IDC_RECOMMEND = 1211;
constexpr int IDC_NOTICE = 1212;
constexpr int IDC_LEVEL = 1213;
constexpr int IDC_TEXT1 = 1214;
constexpr int IDC_LABEL = 1215;
constexpr int IDC_HOME = 1216;
constexpr int IDC_TITLE = 1217;
constexpr int IDC_ROWS = 1218;
constexpr int IDC_NEXT = 1219;
constexpr int IDC_BEAUTY_PARLOR = 1220;
constexpr int IDC_PREVIOUS = 1221;
constexpr int IDC_UPDATE = 1222;
constexpr int IDC_UP = 1223;
constexpr int IDC_TABLE_GROUP = 1224;

// Returns the same object on every call.
const DialogTemplate& Template();

} // namespace SkinEditTreatmentDialog
