/*
 * Declares the six ids of the password dialog's own controls and Template(), which returns the
 * layout that PasswordDialog.cpp builds from them.
 */
#pragma once
// Dialog 225: the administrator password.
#include "platform/ui/DialogTemplate.h"

namespace PasswordDialog {

constexpr int IDD = 225;

constexpr int IDC_NEW_PASSWORD = 1304;
constexpr int IDC_CONFIRM = 1305;
constexpr int IDC_NEW_LABEL = 1306;
constexpr int IDC_CONFIRM_LABEL = 1307;
constexpr int IDC_OLD_LABEL = 1556;
constexpr int IDC_OLD_PASSWORD = 1557;

const DialogTemplate& Template();

} // namespace PasswordDialog
