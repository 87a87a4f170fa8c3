/*
 * Lays out the CSV dialog. Unit and operator fields and the start and end dates sit at the top
 * left, with Export, Import, Cancel and OK stacked at the top right. Below them come the output
 * folder with its Location button, the list of exports, a file line, and a progress bar with its
 * percent. Template returns one static layout built on its first call.
 */
#include "resources/dialogs/CvsExportDialog.h"

#include "platform/ui/CListCtrl.h"
#include "platform/ui/Prompts.h"

namespace CvsExportDialog {

const DialogTemplate& Template()
{
    using K = ControlKind;
    static const DialogTemplate dialog { IDD, 300, 200, QStringLiteral("Microsoft Sans Serif"), 10,
        WS_POPUP | WS_BORDER, QStringLiteral("CSV"),
        {
            { IDC_UNIT_LABEL, K::Static, QStringLiteral("Unit"), SS_RIGHT | SS_CENTERIMAGE,
                { 0, 0, 50, 15 } },
            { IDC_UNIT, K::Edit, QString(), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP,
                { 55, 0, 145, 15 } },
            { IDC_OPERATOR_LABEL, K::Static, QStringLiteral("Operator"), SS_RIGHT | SS_CENTERIMAGE,
                { 0, 15, 50, 15 } },
            { IDC_OPERATOR, K::Edit, QString(), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP,
                { 55, 15, 145, 15 } },
            { IDC_START_LABEL, K::Static, QStringLiteral("Start Date"), SS_CENTER | SS_CENTERIMAGE,
                { 0, 30, 100, 15 } },
            { IDC_START_DATE, K::DateTime, QString(), DTS_SHORTDATEFORMAT | WS_TABSTOP,
                { 0, 45, 100, 15 } },
            { IDC_END_LABEL, K::Static, QStringLiteral("End Date"), SS_CENTER | SS_CENTERIMAGE,
                { 100, 30, 100, 15 } },
            { IDC_END_DATE, K::DateTime, QString(), DTS_SHORTDATEFORMAT | WS_TABSTOP,
                { 100, 45, 100, 15 } },
            { IDC_LIST_LABEL, K::Static, QStringLiteral("Exports"), SS_CENTER | SS_CENTERIMAGE,
                { 0, 60, 300, 15 } },
            { IDC_OUTPUT_FOLDER, K::Edit, QString(), ES_AUTOHSCROLL | ES_READONLY | WS_BORDER,
                { 0, 75, 260, 15 } },
            { IDC_LOCATION, K::Button, QStringLiteral("Location"), BS_PUSHBUTTON | WS_TABSTOP,
                { 260, 75, 40, 15 } },
            { IDC_EXPORT_LIST, K::ListCtrl, QString(),
                LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, { 0, 90, 300, 80 } },
            // A unit in from the dialog's border: an Arabic line ends (its full stop, its
            // ellipsis) at the left.
            { IDC_FILE_TEXT, K::Static, QString(), SS_LEFT | SS_CENTERIMAGE | SS_ENDELLIPSIS,
                { 1, 170, 298, 15 } },
            { IDC_PROGRESS, K::Progress, QString(), 0, { 0, 185, 270, 15 } },
            { IDC_PERCENT, K::Static, QStringLiteral("%"), SS_CENTER | SS_CENTERIMAGE,
                { 270, 185, 30, 15 } },
            { IDC_EXPORT, K::Button, QStringLiteral("Export"), BS_PUSHBUTTON | WS_TABSTOP,
                { 200, 0, 100, 15 } },
            { IDC_IMPORT, K::Button, QStringLiteral("Import"), BS_PUSHBUTTON | WS_TABSTOP,
                { 200, 15, 100, 15 } },
            { IDC_CANCEL_RUN, K::Button, QStringLiteral("Cancel"), BS_PUSHBUTTON | WS_TABSTOP,
                { 200, 30, 100, 15 } },
            { IDOK, K::Button, QStringLiteral("OK"), BS_DEFPUSHBUTTON | WS_TABSTOP,
                { 200, 45, 100, 15 } },
        } };
    // The same static is handed back on every call, by const reference.
    return dialog;
}

} // namespace CvsExportDialog
