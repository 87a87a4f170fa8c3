#pragma once
// Dialog 216: the product database editor: the current database's products with their name,
// usage, description and picture, and the database and logo controls that the editor hides.
#include "platform/ui/DialogTemplate.h"

namespace ExtraProductsDialog {

constexpr int IDD = 216;

constexpr int IDC_STATIC = -1;
constexpr int IDC_ADD = 1224;
constexpr int IDC_CHANGE = 1225;
constexpr int IDC_DELETE = 1226;
constexpr int IDC_RESET = 1227;
constexpr int IDC_PRODUCT_LIST = 1228;
constexpr int IDC_PRODUCT_NAME = 1229;
constexpr int IDC_PRODUCT_COUNT = 1230;
constexpr int IDC_ADD_DATABASE = 1541;
constexpr int IDC_DATABASE_LIST = 1542;
constexpr int IDC_DELETE_DATABASE = 1543;
constexpr int IDC_NEW_DATABASE_NAME = 1544;
constexpr int IDC_NEW_DATABASE_LABEL = 1548;
constexpr int IDC_CURRENT_DATABASE_LABEL = 1549;
constexpr int IDC_LOGO_NAME = 1551;
constexpr int IDC_NEW_LOGO = 1552;
constexpr int IDC_UPDATE_LOGO = 1553;
constexpr int IDC_LOGO_FRAME = 1554;
constexpr int IDC_USE_LOGO = 1555;
constexpr int IDC_PRODUCT_PICTURE = 1571;
constexpr int IDC_SELECT_IMAGE = 1572;
constexpr int IDC_DESCRIPTION = 1573;
constexpr int IDC_DESCRIPTION_LABEL = 1574;
constexpr int IDC_NAME_LABEL = 1575;
constexpr int IDC_LOGO_HINT = 1577;
constexpr int IDC_USAGE = 1578;
constexpr int IDC_USAGE_LABEL = 1579;
constexpr int IDC_UP = 1580;
constexpr int IDC_DOWN = 1581;

const DialogTemplate& Template();

} // namespace ExtraProductsDialog
