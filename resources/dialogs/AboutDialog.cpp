/*
 * Builds the About box's template on first call and returns the same object after: an icon, two
 * text lines with no text and a default OK button.
 */
#include "resources/dialogs/AboutDialog.h"

#include "platform/ui/Prompts.h"

namespace AboutDialog {

const DialogTemplate& Template()
{
    using K = ControlKind;
    // The static is built the first time Template() runs and lives until the program ends, so the
    // returned reference stays valid.
    static const DialogTemplate dialog { IDD, 235, 55, QStringLiteral("Microsoft Sans Serif"), 10,
        WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, QStringLiteral("About"),
        {
            { IDC_ABOUT_ICON, K::Static, QString(), SS_ICON, { 11, 11, 21, 20 } },
            { IDC_ABOUT_LINE, K::Static, QString(), SS_LEFT | SS_NOPREFIX, { 42, 11, 185, 10 } },
            { IDC_ABOUT_LINE2, K::Static, QString(), SS_LEFT | SS_NOPREFIX, { 42, 23, 130, 28 } },
            { IDOK, K::Button, QStringLiteral("OK"), BS_DEFPUSHBUTTON | WS_TABSTOP,
                { 177, 36, 50, 13 } },
        } };
    return dialog;
}

} // namespace AboutDialog
