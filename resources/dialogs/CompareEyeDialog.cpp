/*
 * Lays out four picture panes, two in the top row and two below, each with a list beside it in the
 * middle column and a caption line. Previous, Cancel and Next sit between the rows. The numbered
 * ids pair up by index, so pane n goes with list n and caption n. Index 0 is on the right of the
 * top row and 1 on its left, with 2 and 3 placed the same way below.
 */
#include "resources/dialogs/CompareEyeDialog.h"

#include "platform/ui/CListCtrl.h"
#include "platform/ui/Prompts.h"

namespace CompareEyeDialog {

// Returns one static layout, built on the first call. Across, 205 plus 100 plus 100 plus 205 fills
// the 610 width. Down, the top panes' 154, two 10-high caption lines and the lower panes' 154 make
// 328 of the 330 height, and the 20-high buttons cover both caption lines.
const DialogTemplate& Template()
{
    using K = ControlKind;
    // All four lists share this icon view with a single selection that stays drawn when focus
    // moves elsewhere.
    constexpr unsigned kList
        = LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
    // Captions keep to one line and cut long text with an ellipsis.
    constexpr unsigned kCaption = SS_CENTER | SS_ENDELLIPSIS;
    // The places at run time come from the work area; these give the list width and caption
    // height that the layout starts from.
    static const DialogTemplate dialog { IDD, 610, 330, QStringLiteral("Microsoft Sans Serif"), 10,
        WS_POPUP | WS_BORDER, QStringLiteral("Compare"),
        {
            { IDC_PANE1, K::Static, QString(), SS_WHITERECT, { 0, 0, 205, 154 } },
            { IDC_LIST1, K::ListCtrl, QString(), kList, { 205, 0, 100, 154 } },
            { IDC_LIST0, K::ListCtrl, QString(), kList, { 305, 0, 100, 154 } },
            { IDC_PANE0, K::Static, QString(), SS_WHITERECT, { 405, 0, 205, 154 } },
            { IDC_CAPTION1, K::Static, QString(), kCaption, { 0, 154, 205, 10 } },
            { IDC_PREVIOUS, K::Button, QStringLiteral("Previous"), BS_PUSHBUTTON | WS_TABSTOP,
                { 205, 154, 66, 20 } },
            { IDCANCEL, K::Button, QStringLiteral("Cancel"), BS_PUSHBUTTON | WS_TABSTOP,
                { 271, 154, 68, 20 } },
            { IDC_NEXT, K::Button, QStringLiteral("Next"), BS_PUSHBUTTON | WS_TABSTOP,
                { 339, 154, 66, 20 } },
            { IDC_CAPTION0, K::Static, QString(), kCaption, { 405, 154, 205, 10 } },
            { IDC_CAPTION3, K::Static, QString(), kCaption, { 0, 164, 205, 10 } },
            { IDC_CAPTION2, K::Static, QString(), kCaption, { 405, 164, 205, 10 } },
            { IDC_PANE3, K::Static, QString(), SS_WHITERECT, { 0, 174, 205, 154 } },
            { IDC_LIST3, K::ListCtrl, QString(), kList, { 205, 174, 100, 154 } },
            { IDC_LIST2, K::ListCtrl, QString(), kList, { 305, 174, 100, 154 } },
            { IDC_PANE2, K::Static, QString(), SS_WHITERECT, { 405, 174, 205, 154 } },
        } };
    return dialog;
}

} // namespace CompareEyeDialog
