/*
 * Builds the backup dialog's template once: a read-only description line, a four-line file text
 * with the percentage beside it, a progress bar across the full width, and Go, Stop and OK along
 * the bottom. The file text at 5 and 315 wide, followed by the percentage at 320 and 20 wide, ends
 * at 340, the right edge of the description (5 + 335). Go (0 to 145), Stop (145 to 245) and OK
 * (245 to 345) fill the 345-unit width with no gap.
 */
#include "resources/dialogs/BackupDialog.h"

#include "platform/ui/Prompts.h"

namespace BackupDialog {

const DialogTemplate& Template()
{
    using K = ControlKind;
    static const DialogTemplate dialog { IDD, 345, 85, QStringLiteral("Microsoft Sans Serif"), 10,
        WS_POPUP | WS_BORDER, QStringLiteral("Backup"),
        {
            { IDC_DESCRIPTION, K::Edit, QString(), ES_READONLY | ES_AUTOHSCROLL | WS_BORDER,
                { 5, 5, 335, 15 } },
            // Four lines: the end text of a failed run wraps, with the reason on a line of its own.
            { IDC_FILE_TEXT, K::Static, QString(), SS_LEFT, { 5, 20, 315, 35 } },
            { IDC_PERCENT, K::Static, QString(), SS_CENTER, { 320, 20, 20, 15 } },
            { IDC_PROGRESS, K::Progress, QString(), 0, { 0, 55, 345, 10 } },
            { IDC_GO, K::Button, QStringLiteral("Go"), BS_PUSHBUTTON | WS_TABSTOP,
                { 0, 65, 145, 20 } },
            { IDC_STOP, K::Button, QStringLiteral("Stop"), BS_PUSHBUTTON | WS_TABSTOP,
                { 145, 65, 100, 20 } },
            { IDOK, K::Button, QStringLiteral("OK"), BS_DEFPUSHBUTTON | WS_TABSTOP,
                { 245, 65, 100, 20 } },
        } };
    return dialog;
}

} // namespace BackupDialog
