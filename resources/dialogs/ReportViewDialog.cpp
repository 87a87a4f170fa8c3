/*
 * Builds the fixed layout of the report browser: a frame for the photo, four read-only labelled
 * fields, the report list, a two-column grid of eight buttons, a status line and a large custom
 * view filling the lower part. Template() creates the layout once and gives every caller the same
 * object, with the ids from ReportViewDialog.h.
 */
#include "resources/dialogs/ReportViewDialog.h"

#include "platform/ui/CListCtrl.h"
#include "platform/ui/Prompts.h"

namespace ReportViewDialog {

// Returns a function-local static. It is built on the first call, C++11 makes that first build
// happen once even with concurrent callers, and the reference stays valid for the rest of the
// program.
const DialogTemplate& Template()
{
    using K = ControlKind;
    // The fields only show data. ES_READONLY keeps the user from typing, and ES_AUTOHSCROLL lets a
    // long value scroll inside its 70-wide box.
    constexpr unsigned kField = ES_AUTOHSCROLL | ES_READONLY | WS_BORDER | WS_TABSTOP;
    constexpr unsigned kButton = BS_PUSHBUTTON | WS_TABSTOP;
    // The dialog is 475 by 340, and each control rectangle is left, top, width, height. For
    // example, the list runs from x 220 to 345, which leaves the button columns at 350 and 410,
    // each 60 wide, ending at 470.
    static const DialogTemplate dialog { IDD, 475, 340, QStringLiteral("Microsoft Sans Serif"), 10,
        WS_POPUP | WS_BORDER, QStringLiteral("Client Report"),
        {
            { IDC_PHOTO, K::Static, QString(), SS_BLACKFRAME, { 5, 5, 80, 60 } },
            { IDC_USER_LABEL, K::Static, QStringLiteral("User"), SS_RIGHT, { 90, 5, 50, 10 } },
            { IDC_USER, K::Edit, QString(), kField, { 145, 5, 70, 12 } },
            { IDC_TYPE_LABEL, K::Static, QStringLiteral("Type"), SS_RIGHT, { 90, 20, 50, 9 } },
            { IDC_TYPE, K::Edit, QString(), kField, { 145, 20, 70, 12 } },
            { IDC_CLIENT_LABEL, K::Static, QStringLiteral("Client"), SS_RIGHT, { 90, 35, 50, 10 } },
            { IDC_CLIENT, K::Edit, QString(), kField, { 145, 35, 70, 12 } },
            { IDC_DATE_LABEL, K::Static, QStringLiteral("Date"), SS_RIGHT, { 90, 50, 50, 10 } },
            { IDC_DATE, K::Edit, QString(), kField, { 145, 50, 70, 12 } },
            { IDC_REPORT_LIST, K::ListCtrl, QStringLiteral("List1"),
                LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                { 220, 5, 125, 60 } },
            { IDC_PRINT, K::Button, QStringLiteral("Print"), kButton, { 350, 5, 60, 15 } },
            { IDC_SETUP, K::Button, QStringLiteral("Print Setup"), kButton, { 410, 5, 60, 15 } },
            { IDC_PREVIEW, K::Button, QStringLiteral("Print Preview"), kButton,
                { 350, 20, 60, 15 } },
            { IDC_PRINT_PDF, K::Button, QStringLiteral("Print PDF"), kButton, { 410, 20, 60, 15 } },
            { IDC_SAVE_AS, K::Button, QStringLiteral("Save As"), kButton, { 350, 35, 60, 15 } },
            { IDC_DELETE, K::Button, QStringLiteral("Delete"), kButton, { 410, 35, 60, 15 } },
            { IDC_READ, K::Button, QStringLiteral("Read"), kButton, { 350, 50, 60, 15 } },
            { IDOK, K::Button, QStringLiteral("OK"), BS_DEFPUSHBUTTON | WS_TABSTOP,
                { 410, 50, 60, 15 } },
            { IDC_STATUS, K::Static, QString(), SS_LEFT | SS_NOPREFIX, { 10, 65, 460, 15 } },
            { IDC_VIEW, K::Custom, QString(), WS_TABSTOP, { 5, 80, 465, 255 } },
        } };
    return dialog;
}

} // namespace ReportViewDialog
