/*
 * Lays out the skin page as a 500 by 275 child window. On the left is the figure bitmap with
 * hidden frames over it, and under it a column of command buttons. On the right are six equal
 * columns, each holding a framed preview, a centred caption and an icon list. Template builds this
 * once as a static and hands back the same object on each call.
 */
#include "resources/dialogs/SkinPageDialog.h"

#include "platform/ui/CListCtrl.h"

namespace SkinPageDialog {

const DialogTemplate& Template()
{
    using K = ControlKind;
    // Command buttons sit in one 120-wide column under the figure, one every 15 units from y 175.
    // The last row splits that width into two 58-wide buttons with a 4-unit gap, at 25..83 and
    // 87..145.
    constexpr unsigned button = BS_PUSHBUTTON | WS_TABSTOP;
    // Spot frames are created hidden. All of them lie inside the figure's rectangle, x 25..145 by
    // y 25..165.
    constexpr unsigned spot = SS_BLACKFRAME | WS_HIDDEN;
    // Previews, captions and lists share six 55-wide columns starting at x 170 (170, 225, … 445),
    // so the last column ends at 500, the page's right edge. Each column stacks a preview at y
    // 5..45, a caption at 45..60 and a list at 60..270.
    constexpr unsigned preview = SS_GRAYFRAME;
    // Captions centre each area's name under its preview.
    constexpr unsigned caption = SS_CENTER;
    // Each icon list allows at most one selected item and keeps marking it when the list loses
    // focus.
    constexpr unsigned list = LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
    // WS_CHILD with no caption places the page inside its parent's client area rather than as a
    // window of its own.
    static const DialogTemplate dialog { IDD, 500, 275, QStringLiteral("Microsoft Sans Serif"), 10,
        WS_CHILD | WS_BORDER, QString(),
        {
            { IDC_FIGURE, K::Static, QStringLiteral(":/BITMAP/134"),
                SS_BITMAP | SS_CENTERIMAGE | WS_DISABLED, { 25, 25, 120, 140 } },
            { IDC_FOREHEAD_SPOT, K::Static, QString(), spot, { 50, 50, 65, 30 } },
            { IDC_CANTHUS_SPOT2, K::Static, QString(), spot, { 50, 80, 15, 15 } },
            { IDC_CANTHUS_SPOT, K::Static, QString(), spot, { 100, 80, 15, 20 } },
            { IDC_FACE_SPOT2, K::Static, QString(), spot, { 55, 95, 20, 25 } },
            { IDC_NOSE_SPOT, K::Static, QString(), spot, { 75, 95, 15, 25 } },
            { IDC_FACE_SPOT, K::Static, QString(), spot, { 90, 100, 20, 20 } },
            { IDC_CHIN_SPOT, K::Static, QString(), spot, { 65, 120, 35, 15 } },
            { IDC_BODY_SPOT, K::Static, QString(), spot, { 25, 135, 45, 30 } },
            { IDC_BODY_SPOT2, K::Static, QString(), SS_BLACKFRAME, { 95, 135, 50, 30 } },
            { IDC_FOREHEAD_PREVIEW, K::Static, QString(), preview, { 170, 5, 55, 40 } },
            { IDC_CANTHUS_PREVIEW, K::Static, QString(), preview, { 225, 5, 55, 40 } },
            { IDC_FACE_PREVIEW, K::Static, QString(), preview, { 280, 5, 55, 40 } },
            { IDC_NOSE_PREVIEW, K::Static, QString(), preview, { 335, 5, 55, 40 } },
            { IDC_CHIN_PREVIEW, K::Static, QString(), preview, { 390, 5, 55, 40 } },
            { IDC_BODY_PREVIEW, K::Static, QString(), preview, { 445, 5, 55, 40 } },
            { IDC_FOREHEAD_CAPTION, K::Static, QStringLiteral("Forehead"), caption,
                { 170, 45, 55, 15 } },
            { IDC_CANTHUS_CAPTION, K::Static, QStringLiteral("Canthus"), caption,
                { 225, 45, 55, 15 } },
            { IDC_FACE_CAPTION, K::Static, QStringLiteral("Face"), caption, { 280, 45, 55, 15 } },
            { IDC_NOSE_CAPTION, K::Static, QStringLiteral("Nose"), caption, { 335, 45, 55, 15 } },
            { IDC_CHIN_CAPTION, K::Static, QStringLiteral("Chin"), caption, { 390, 45, 55, 15 } },
            { IDC_BODY_CAPTION, K::Static, QStringLiteral("Body"), caption, { 445, 45, 55, 15 } },
            { IDC_FOREHEAD_LIST, K::ListCtrl, QString(), list, { 170, 60, 55, 210 } },
            { IDC_CANTHUS_LIST, K::ListCtrl, QString(), list, { 225, 60, 55, 210 } },
            { IDC_FACE_LIST, K::ListCtrl, QString(), list, { 280, 60, 55, 210 } },
            { IDC_NOSE_LIST, K::ListCtrl, QString(), list, { 335, 60, 55, 210 } },
            { IDC_CHIN_LIST, K::ListCtrl, QString(), list, { 390, 60, 55, 210 } },
            { IDC_BODY_LIST, K::ListCtrl, QString(), list, { 445, 60, 55, 210 } },
            { IDC_SPARE_TEXT1, K::Static, QString(), SS_CENTER | WS_HIDDEN, { 5, 5, 10, 10 } },
            { IDC_SPARE_TEXT2, K::Static, QString(), SS_CENTER | WS_HIDDEN, { 5, 5, 10, 10 } },
            { IDC_SPARE_TEXT3, K::Static, QString(), SS_CENTER | WS_HIDDEN, { 5, 5, 10, 10 } },
            { IDC_SPARE_TEXT4, K::Static, QString(), SS_CENTER | WS_HIDDEN, { 5, 5, 10, 10 } },
            { IDC_ANALYSIS, K::Button, QStringLiteral("Skin Analysis"), button,
                { 25, 175, 120, 12 } },
            { IDC_IMAGE_COMPARE, K::Button, QStringLiteral("Skin Compare"), button,
                { 25, 190, 120, 12 } },
            { IDC_REPORT_COMPARE, K::Button, QStringLiteral("Skin Report Compare"), button,
                { 25, 205, 120, 12 } },
            { IDC_DELETE, K::Button, QStringLiteral("Delete"), button, { 25, 220, 120, 12 } },
            { IDC_EDIT_PRODUCTS, K::Button, QStringLiteral("Edit Products"), button,
                { 25, 235, 120, 12 } },
            { IDC_CT, K::Button, QStringLiteral("Skin CT"), button, { 25, 250, 58, 12 } },
            { IDC_EXTRA_PRODUCTS, K::Button, QStringLiteral("Edit Extra Products"), button,
                { 87, 250, 58, 12 } },
        } };
    // Every call returns the same object. The four spare texts are hidden and stacked on one
    // 10-by-10 spot at 5,5, so they take no visible room.
    return dialog;
}

} // namespace SkinPageDialog
