/*
 * Builds the logo dialog's template once: a preview frame, a note of the logo format, the
 * read-only path with an import ("...") and a remove ("X") button beside it, a pair of radio
 * buttons to turn the logo on or off, and OK and Cancel. The preview frame is 256 by 128 units,
 * the same 2:1 shape as the 300 by 150 the note names.
 */
#include "resources/dialogs/AddLogoDialog.h"

#include "platform/ui/Prompts.h"

namespace AddLogoDialog {

const DialogTemplate& Template()
{
    using K = ControlKind;
    // WS_GROUP on Enable Logo starts the radio group that Disable Logo joins, so the two automatic
    // radio buttons exclude each other; only the first has a tab stop.
    static const DialogTemplate dialog { IDD, 270, 190, QStringLiteral("Microsoft Sans Serif"), 10,
        WS_POPUP | WS_BORDER, QStringLiteral("Logo"),
        {
            { IDC_PREVIEW, K::Static, QString(), SS_ETCHEDFRAME, { 7, 7, 256, 128 } },
            { IDC_LOGO_FORMAT, K::Static, QStringLiteral("PNG 300 X 150"), SS_CENTER,
                { 7, 139, 256, 10 } },
            // Shows the chosen path; the path itself is kept by the dialog.
            { IDC_LOGO_PATH, K::Edit, QString(), ES_AUTOHSCROLL | ES_READONLY | WS_BORDER,
                { 7, 153, 208, 13 } },
            { IDC_IMPORT_LOGO, K::Button, QStringLiteral("..."), BS_PUSHBUTTON | WS_TABSTOP,
                { 219, 153, 20, 13 } },
            { IDC_REMOVE_LOGO, K::Button, QStringLiteral("X"), BS_PUSHBUTTON | WS_TABSTOP,
                { 243, 153, 20, 13 } },
            { IDC_ENABLE_LOGO, K::RadioButton, QStringLiteral("Enable Logo"),
                BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, { 7, 173, 70, 10 } },
            { IDC_DISABLE_LOGO, K::RadioButton, QStringLiteral("Disable Logo"), BS_AUTORADIOBUTTON,
                { 80, 173, 70, 10 } },
            { IDOK, K::Button, QStringLiteral("OK"), BS_DEFPUSHBUTTON | WS_TABSTOP,
                { 158, 171, 50, 14 } },
            { IDCANCEL, K::Button, QStringLiteral("Cancel"), BS_PUSHBUTTON | WS_TABSTOP,
                { 213, 171, 50, 14 } },
        } };
    return dialog;
}

} // namespace AddLogoDialog
