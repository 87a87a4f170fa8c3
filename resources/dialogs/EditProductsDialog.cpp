/*
 * Lays out the zone texts editor. A zone name and zone list sit on the left beside a
 * three-by-three grid of multi-line text boxes, one row each for hole, lump and crack and one
 * column under each of three header labels that start empty. Four color buttons, Change and OK run
 * along the bottom. Template returns one static layout built on its first call.
 */
#include "resources/dialogs/EditProductsDialog.h"

#include "platform/ui/CListCtrl.h"
#include "platform/ui/Prompts.h"

namespace EditProductsDialog {

const DialogTemplate& Template()
{
    using K = ControlKind;
    // All nine text boxes share this style. Each is multi-line, scrolls down as text grows, and
    // takes Enter as a new line rather than passing it to the dialog.
    constexpr unsigned kText
        = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    // Grid columns start at 90, 230 and 370, each 140 wide, ending at 510, 5 short of the 515
    // width. Each grid row is a 15-high label over a 65-high box, 80 per row from 25, so the crack
    // row ends at 265 like the zone list's 25 plus 240. The 20-high buttons start at 270 and reach
    // 290. The five 80-wide buttons step from 5 to 405, where OK takes the last 105 to reach 510.
    static const DialogTemplate dialog { IDD, 515, 295, QStringLiteral("Microsoft Sans Serif"), 8,
        WS_POPUP | WS_BORDER, QStringLiteral("Zone Texts"),
        {
            { IDC_ZONE_NAME, K::Static, QString(), SS_CENTER, { 5, 5, 80, 15 } },
            { IDC_ZONE_LIST, K::ListCtrl, QString(),
                LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                { 5, 25, 80, 240 } },
            { IDC_SYMPTOM_LABEL, K::Static, QString(), SS_LEFT, { 90, 5, 140, 15 } },
            { IDC_SICKNESS_LABEL, K::Static, QString(), SS_LEFT, { 230, 5, 140, 15 } },
            { IDC_RECOMMEND_LABEL, K::Static, QString(), SS_LEFT, { 370, 5, 140, 15 } },
            { IDC_HOLE_LABEL, K::Static, QStringLiteral("Hole"), SS_CENTER, { 90, 25, 420, 15 } },
            { IDC_HOLE, K::Edit, QString(), kText, { 90, 40, 140, 65 } },
            { IDC_HOLE1, K::Edit, QString(), kText, { 230, 40, 140, 65 } },
            { IDC_HOLE2, K::Edit, QString(), kText, { 370, 40, 140, 65 } },
            { IDC_LUMP_LABEL, K::Static, QStringLiteral("Lump"), SS_CENTER, { 90, 105, 420, 15 } },
            { IDC_LUMP, K::Edit, QString(), kText, { 90, 120, 140, 65 } },
            { IDC_LUMP1, K::Edit, QString(), kText, { 230, 120, 140, 65 } },
            { IDC_LUMP2, K::Edit, QString(), kText, { 370, 120, 140, 65 } },
            { IDC_CRACK_LABEL, K::Static, QStringLiteral("Crack"), SS_CENTER,
                { 90, 185, 420, 15 } },
            { IDC_CRACK, K::Edit, QString(), kText, { 90, 200, 140, 65 } },
            { IDC_CRACK1, K::Edit, QString(), kText, { 230, 200, 140, 65 } },
            { IDC_CRACK2, K::Edit, QString(), kText, { 370, 200, 140, 65 } },
            { IDC_COLOR1, K::Button, QStringLiteral("Light"), BS_PUSHBUTTON | WS_TABSTOP,
                { 5, 270, 80, 20 } },
            { IDC_COLOR2, K::Button, QStringLiteral("Brown"), BS_PUSHBUTTON | WS_TABSTOP,
                { 85, 270, 80, 20 } },
            { IDC_COLOR3, K::Button, QStringLiteral("Gray"), BS_PUSHBUTTON | WS_TABSTOP,
                { 165, 270, 80, 20 } },
            { IDC_COLOR4, K::Button, QStringLiteral("Dark"), BS_PUSHBUTTON | WS_TABSTOP,
                { 245, 270, 80, 20 } },
            { IDC_CHANGE, K::Button, QStringLiteral("Change"), BS_PUSHBUTTON | WS_TABSTOP,
                { 325, 270, 80, 20 } },
            { IDOK, K::Button, QStringLiteral("OK"), BS_DEFPUSHBUTTON | WS_TABSTOP,
                { 405, 270, 105, 20 } },
        } };
    // The same static is handed back on every call, by const reference.
    return dialog;
}

} // namespace EditProductsDialog
