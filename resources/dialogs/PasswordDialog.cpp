/*
 * Builds the password dialog's layout once: three labelled, masked fields for the old, new and
 * confirmed password, above OK and Cancel.
 */
#include "resources/dialogs/PasswordDialog.h"

#include "platform/ui/Prompts.h"

namespace PasswordDialog {

const DialogTemplate& Template()
{
    using K = ControlKind;
    // Rows are 15 units apart, and each label sits 2 units below its field's top to line up with
    // the text. The fields run from 97 to 169, and Cancel also ends at 169, leaving 7 units to the
    // 176-wide border, as on the left.
    static const DialogTemplate dialog { IDD, 176, 71, QStringLiteral("Microsoft Sans Serif"), 10,
        WS_POPUP | WS_BORDER, QStringLiteral("Password"),
        {
            { IDC_OLD_LABEL, K::Static, QStringLiteral("Old Password"), SS_LEFT, { 7, 9, 88, 10 } },
            { IDC_OLD_PASSWORD, K::Edit, QString(),
                ES_PASSWORD | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, { 97, 7, 72, 12 } },
            { IDC_NEW_LABEL, K::Static, QStringLiteral("New Password"), SS_LEFT,
                { 7, 24, 88, 10 } },
            { IDC_NEW_PASSWORD, K::Edit, QString(),
                ES_PASSWORD | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, { 97, 22, 72, 12 } },
            { IDC_CONFIRM_LABEL, K::Static, QStringLiteral("Confirm New Password"), SS_LEFT,
                { 7, 39, 88, 10 } },
            { IDC_CONFIRM, K::Edit, QString(),
                ES_PASSWORD | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, { 97, 37, 72, 12 } },
            { IDOK, K::Button, QStringLiteral("OK"), BS_DEFPUSHBUTTON | WS_TABSTOP,
                { 65, 53, 50, 13 } },
            { IDCANCEL, K::Button, QStringLiteral("Cancel"), BS_PUSHBUTTON | WS_TABSTOP,
                { 119, 53, 50, 13 } },
        } };
    return dialog;
}

} // namespace PasswordDialog
