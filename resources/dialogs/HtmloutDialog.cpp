/*
 * Builds the report dialog's layout once: a file-name label and six buttons along the top, and a
 * custom view control that fills the rest.
 */
#include "resources/dialogs/HtmloutDialog.h"

#include "platform/ui/Prompts.h"

namespace HtmloutDialog {

const DialogTemplate& Template()
{
    using K = ControlKind;
    // SS_NOPREFIX shows an ampersand in a file name as itself rather than as an underline marker.
    // The buttons are 50 wide and run from 170 to 470. The view at 5, 20, 465 by 315 leaves a
    // 5-unit margin on the right and bottom of the 475 by 340 dialog.
    static const DialogTemplate dialog { IDD, 475, 340, QStringLiteral("Microsoft Sans Serif"), 10,
        WS_POPUP | WS_BORDER, QStringLiteral("Report"),
        {
            { IDC_STATUS, K::Static, QStringLiteral("Filename"), SS_LEFT | SS_NOPREFIX,
                { 5, 5, 165, 15 } },
            { IDC_PRINT_PDF, K::Button, QStringLiteral("Print PDF"), BS_PUSHBUTTON | WS_TABSTOP,
                { 170, 5, 50, 15 } },
            { IDC_PRINT, K::Button, QStringLiteral("Print"), BS_PUSHBUTTON | WS_TABSTOP,
                { 220, 5, 50, 15 } },
            { IDC_PREVIEW, K::Button, QStringLiteral("Print Preivew"), BS_PUSHBUTTON | WS_TABSTOP,
                { 270, 5, 50, 15 } },
            { IDC_SETUP, K::Button, QStringLiteral("Print Setup"), BS_PUSHBUTTON | WS_TABSTOP,
                { 320, 5, 50, 15 } },
            { IDC_READ, K::Button, QStringLiteral("Read"), BS_PUSHBUTTON | WS_TABSTOP,
                { 370, 5, 50, 15 } },
            { IDOK, K::Button, QStringLiteral("OK"), BS_DEFPUSHBUTTON | WS_TABSTOP,
                { 420, 5, 50, 15 } },
            { IDC_VIEW, K::Custom, QString(), WS_TABSTOP, { 5, 20, 465, 315 } },
        } };
    return dialog;
}

} // namespace HtmloutDialog
