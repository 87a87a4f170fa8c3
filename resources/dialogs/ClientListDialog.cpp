/*
 * Builds the layout of the client list dialog. A report list of clients sits at the top left. A
 * detail column on the right shows the picked client's photo, numbers, name, age and sex. A search
 * row runs under the list, and a full-width result list sits above the Select and Cancel buttons.
 * Every entry is keyed by an id from ClientListDialog.h, and callers read the one shared layout
 * that Template returns.
 */
#include "resources/dialogs/ClientListDialog.h"

#include "platform/ui/CListCtrl.h"
#include "platform/ui/Prompts.h"

namespace ClientListDialog {

// Returns the same layout on every call. The function-local static is built on the first call, and
// the language runs that construction once even if threads race, so the reference stays valid for
// the rest of the program.
const DialogTemplate& Template()
{
    using K = ControlKind;
    // Rectangles read left, top, width, height. The client list spans 7 to 257 and the detail
    // column 265 to 373, which leaves a 7 margin on both sides of the 380-wide dialog. The result
    // list's 7 plus 366 reaches the same right edge, as does Cancel at 321 plus 52. The hidden
    // client id and the hidden search-type pair lie exactly on the controls shown in their place.
    static const DialogTemplate dialog { IDD, 380, 246, QStringLiteral("Microsoft Sans Serif"), 10,
        WS_POPUP | WS_BORDER, QStringLiteral("Client List"),
        {
            { IDC_CLIENT_LIST, K::ListCtrl, QString(),
                LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                { 7, 7, 250, 112 } },
            { IDC_PHOTO, K::Static, QString(), SS_ETCHEDFRAME, { 265, 7, 108, 81 } },
            // Users know a client by its list number; the id stays behind it, unseen.
            { IDC_SORTED_ID, K::Edit, QString(), ES_CENTER | ES_READONLY | WS_BORDER,
                { 265, 92, 108, 13 } },
            { IDC_CLIENT_ID, K::Edit, QString(), ES_CENTER | ES_READONLY | WS_BORDER | WS_HIDDEN,
                { 265, 92, 108, 13 } },
            // One line: a name too long for it ends in an ellipsis.
            { IDC_CLIENT_NAME, K::Static, QString(), SS_CENTER | SS_ENDELLIPSIS,
                { 265, 108, 108, 10 } },
            { IDC_AGE_LABEL, K::Static, QStringLiteral("Age:"), SS_LEFT, { 265, 121, 30, 10 } },
            { IDC_AGE, K::Static, QString(), SS_LEFT, { 297, 121, 76, 10 } },
            { IDC_SEX_LABEL, K::Static, QStringLiteral("Sex:"), SS_LEFT, { 265, 133, 30, 10 } },
            { IDC_SEX, K::Static, QString(), SS_LEFT, { 297, 133, 76, 10 } },
            // The search method is never offered: the search always looks at names and
            // birthdays.
            { IDC_SEARCH_TYPE_LABEL, K::Static, QStringLiteral("Search Method"),
                SS_LEFT | WS_HIDDEN | WS_DISABLED, { 7, 127, 62, 10 } },
            { IDC_SEARCH_TYPE, K::ComboBox, QString(), CBS_DROPDOWNLIST | WS_HIDDEN | WS_DISABLED,
                { 72, 125, 130, 60 } },
            { IDC_SEARCH_LABEL, K::Static, QStringLiteral("Text For Search"), SS_LEFT,
                { 7, 127, 62, 10 } },
            { IDC_SEARCH_TEXT, K::Edit, QString(), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP,
                { 72, 125, 130, 13 } },
            { IDC_START, K::Button, QStringLiteral("Start"), BS_PUSHBUTTON | WS_TABSTOP,
                { 206, 124, 51, 14 } },
            { IDC_RESULT_LIST, K::ListCtrl, QString(),
                LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                { 7, 146, 366, 75 } },
            { IDOK, K::Button, QStringLiteral("Select"), BS_DEFPUSHBUTTON | WS_TABSTOP,
                { 267, 226, 52, 14 } },
            { IDCANCEL, K::Button, QStringLiteral("Cancel"), BS_PUSHBUTTON | WS_TABSTOP,
                { 321, 226, 52, 14 } },
        } };
    // The caller gets a const reference to the one static, so every dialog built from it shares
    // this layout.
    return dialog;
}

} // namespace ClientListDialog
