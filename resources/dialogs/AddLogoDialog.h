#pragma once
// Dialog 200: the report logo of the current product database.
#include "platform/ui/DialogTemplate.h"

namespace AddLogoDialog {

constexpr int IDD = 200;

constexpr int IDC_IMPORT_LOGO = 1627;
constexpr int IDC_LOGO_PATH = 1629;
constexpr int IDC_PREVIEW = 1630;
constexpr int IDC_ENABLE_LOGO = 1631;
constexpr int IDC_DISABLE_LOGO = 1632;
constexpr int IDC_REMOVE_LOGO = 1633;
constexpr int IDC_LOGO_FORMAT = 1634;

const DialogTemplate& Template();

} // namespace AddLogoDialog
