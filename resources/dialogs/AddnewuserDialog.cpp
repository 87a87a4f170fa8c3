/*
 * Builds the user-account dialog's template once. The user list fills the top left, with the
 * login, password and confirmation fields and the Add, Edit and Delete buttons in a column on its
 * right. The company list lies beneath, with Edit Profile, Add Logo and OK beside it. Both
 * password fields are masked. Each hidden control has no tab stop, so tabbing never lands on one.
 */
#include "resources/dialogs/AddnewuserDialog.h"

#include "platform/ui/CListCtrl.h"
#include "platform/ui/Prompts.h"

namespace AddnewuserDialog {

const DialogTemplate& Template()
{
    using K = ControlKind;
    // The right column starts at 246 and is 113 wide, so it ends at 359. Add User (246 to 300) and
    // Edit User (305 to 359) share a row with a 5-unit gap, and Delete User spans the whole
    // column. Add Logo and OK repeat that split at the bottom, so OK widened over Add Logo's place
    // runs from 246 to 359. The company list lacks LVS_SHOWSELALWAYS, which the user list has, so
    // its selection is not shown while it lacks focus.
    static const DialogTemplate dialog { IDD, 366, 220, QStringLiteral("Microsoft Sans Serif"), 10,
        WS_POPUP | WS_BORDER, QStringLiteral("User"),
        {
            { IDC_USER_LIST, K::ListCtrl, QStringLiteral("List1"),
                LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                { 7, 7, 232, 125 } },
            { IDC_LOGIN_LABEL, K::Static, QStringLiteral("Login Name"), SS_LEFT,
                { 246, 7, 113, 10 } },
            { IDC_LOGIN, K::Edit, QString(), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP,
                { 246, 18, 113, 13 } },
            { IDC_PASSWORD_LABEL, K::Static, QStringLiteral("Password"), SS_LEFT,
                { 246, 36, 113, 10 } },
            { IDC_PASSWORD, K::Edit, QString(),
                ES_PASSWORD | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, { 246, 47, 113, 13 } },
            { IDC_CONFIRM_LABEL, K::Static, QStringLiteral("Confirm Password"), SS_LEFT,
                { 246, 65, 113, 10 } },
            { IDC_CONFIRM, K::Edit, QString(),
                ES_PASSWORD | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, { 246, 76, 113, 13 } },
            { IDC_ADD_USER, K::Button, QStringLiteral("Add User"), BS_PUSHBUTTON | WS_TABSTOP,
                { 246, 97, 54, 14 } },
            { IDC_EDIT_USER, K::Button, QStringLiteral("Edit User"), BS_PUSHBUTTON | WS_TABSTOP,
                { 305, 97, 54, 14 } },
            { IDC_DELETE_USER, K::Button, QStringLiteral("Delete User"), BS_PUSHBUTTON | WS_TABSTOP,
                { 246, 116, 113, 14 } },
            { IDC_COMPANY_LIST, K::ListCtrl, QStringLiteral("List1"),
                LVS_REPORT | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP, { 7, 139, 232, 74 } },
            { IDC_EDIT_PROFILE, K::Button, QStringLiteral("Edit Profile"),
                BS_PUSHBUTTON | WS_TABSTOP, { 246, 139, 113, 14 } },
            // Never shown: the full name, the undo and lock commands and the clear button.
            { IDC_USERNAME_LABEL, K::Static, QStringLiteral("User Name"), SS_LEFT | WS_HIDDEN,
                { 246, 158, 113, 10 } },
            { IDC_USERNAME, K::Edit, QString(), ES_AUTOHSCROLL | WS_BORDER | WS_HIDDEN,
                { 246, 168, 113, 13 } },
            { IDC_UNDO, K::Button, QStringLiteral("UnDo"), BS_PUSHBUTTON | WS_HIDDEN,
                { 246, 184, 35, 12 } },
            { IDC_LOCK, K::CheckBox, QStringLiteral("Lock"), BS_AUTOCHECKBOX | WS_HIDDEN,
                { 285, 185, 35, 10 } },
            { IDC_CLEAR, K::Button, QStringLiteral("Clear"), BS_PUSHBUTTON | WS_HIDDEN,
                { 324, 184, 35, 12 } },
            // Add Logo is hidden when the dialog opens and OK widens over its place.
            { IDC_ADD_LOGO, K::Button, QStringLiteral("Add Logo"), BS_PUSHBUTTON | WS_TABSTOP,
                { 246, 199, 54, 14 } },
            { IDOK, K::Button, QStringLiteral("OK"), BS_DEFPUSHBUTTON | WS_TABSTOP,
                { 305, 199, 54, 14 } },
        } };
    // Every call returns the same object.
    return dialog;
}

} // namespace AddnewuserDialog
