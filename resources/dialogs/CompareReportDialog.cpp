/*
 * Lays out two report rows, upper and lower, each with a framed picture, a custom view control, a
 * name line and a report list. Between the rows sit the two picture names and the Right Eye, Left
 * Eye and Exit buttons. Template returns one static layout built on its first call.
 */
#include "resources/dialogs/CompareReportDialog.h"

#include "platform/ui/CListCtrl.h"
#include "platform/ui/Prompts.h"

namespace CompareReportDialog {

const DialogTemplate& Template()
{
    using K = ControlKind;
    // Report-view lists with a single selection, shared by the upper and lower lists.
    constexpr unsigned kList
        = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
    constexpr unsigned kButton = BS_PUSHBUTTON | WS_TABSTOP;
    // The upper row fills 0 to 150 and the lower row 170 to 320, the dialog's full height. The 20
    // units between them hold the two 10-high picture names on the left and the 20-high buttons
    // across 200 to 510.
    static const DialogTemplate dialog { IDD, 510, 320, QStringLiteral("Microsoft Sans Serif"), 10,
        WS_POPUP | WS_BORDER, QStringLiteral("Compare Reports"),
        {
            { IDC_UPPER_PICTURE, K::Static, QString(), SS_BLACKFRAME, { 0, 0, 200, 150 } },
            { IDC_UPPER_VIEW, K::Custom, QString(), WS_TABSTOP, { 200, 0, 200, 150 } },
            { IDC_UPPER_NAME, K::Static, QString(), SS_CENTER, { 400, 0, 110, 10 } },
            { IDC_UPPER_LIST, K::ListCtrl, QStringLiteral("List1"), kList, { 400, 10, 110, 140 } },
            { IDC_UPPER_PICTURE_NAME, K::Static, QString(), SS_CENTER, { 0, 150, 200, 10 } },
            { IDC_LOWER_PICTURE_NAME, K::Static, QString(), SS_CENTER, { 0, 160, 200, 10 } },
            { IDC_RIGHT_EYE, K::Button, QStringLiteral("Right Eye"), kButton,
                { 200, 150, 100, 20 } },
            { IDC_LEFT_EYE, K::Button, QStringLiteral("Left Eye"), kButton, { 300, 150, 100, 20 } },
            { IDCANCEL, K::Button, QStringLiteral("Exit"), kButton, { 400, 150, 110, 20 } },
            { IDC_LOWER_PICTURE, K::Static, QString(), SS_BLACKFRAME, { 0, 170, 200, 150 } },
            { IDC_LOWER_VIEW, K::Custom, QString(), WS_TABSTOP, { 200, 170, 200, 150 } },
            { IDC_LOWER_NAME, K::Static, QString(), SS_CENTER, { 400, 170, 110, 10 } },
            { IDC_LOWER_LIST, K::ListCtrl, QStringLiteral("List1"), kList, { 400, 180, 110, 140 } },
        } };
    return dialog;
}

} // namespace CompareReportDialog
