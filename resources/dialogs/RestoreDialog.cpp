/*
 * Lays out the restore dialog: a read-only description line, a file name line with a percent
 * figure beside it, a progress bar across the full width, and the Go and OK buttons. Template()
 * builds it once and returns the same object after that.
 */
#include "resources/dialogs/RestoreDialog.h"

#include "platform/ui/Prompts.h"

namespace RestoreDialog {

const DialogTemplate& Template()
{
    using K = ControlKind;
    // The file line ends at 320, where the 20-wide percent box begins; SS_ENDELLIPSIS shortens a
    // long file name instead of letting it overrun.
    static const DialogTemplate dialog { IDD, 345, 65, QStringLiteral("Microsoft Sans Serif"), 10,
        WS_POPUP | WS_BORDER, QStringLiteral("Restore"),
        {
            { IDC_DESCRIPTION, K::Edit, QString(), ES_READONLY | ES_AUTOHSCROLL | WS_BORDER,
                { 5, 5, 335, 15 } },
            { IDC_FILE_TEXT, K::Static, QString(), SS_LEFT | SS_ENDELLIPSIS, { 5, 20, 315, 15 } },
            { IDC_PERCENT, K::Static, QString(), SS_CENTER, { 320, 20, 20, 15 } },
            { IDC_PROGRESS, K::Progress, QString(), 0, { 0, 35, 345, 10 } },
            { IDC_GO, K::Button, QStringLiteral("Go"), BS_PUSHBUTTON | WS_TABSTOP,
                { 0, 45, 245, 20 } },
            { IDOK, K::Button, QStringLiteral("OK"), BS_DEFPUSHBUTTON | WS_TABSTOP,
                { 245, 45, 100, 20 } },
        } };
    return dialog;
}

} // namespace RestoreDialog
