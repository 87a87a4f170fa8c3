/*
 * Builds the hair page's layout once and returns that one static object. The page is a child
 * window with no caption. Four equal columns each stack a caption, a gray picture frame with a
 * bitmap placeholder inside it, and an icon list, and two buttons sit centred along the bottom.
 */
#include "resources/dialogs/HairPageDialog.h"

#include "platform/ui/CListCtrl.h"

namespace HairPageDialog {

const DialogTemplate& Template()
{
    using K = ControlKind;
    constexpr unsigned button = BS_PUSHBUTTON | WS_TABSTOP;
    constexpr unsigned picture = SS_NOTIFY | SS_GRAYFRAME;
    // Placeholders show a bitmap centred in their box; the text of each placeholder entry holds
    // the Qt resource path of that bitmap.
    constexpr unsigned placeholder = SS_BITMAP | SS_CENTERIMAGE;
    constexpr unsigned list = LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
    // Columns are 118 wide at steps of 124 (x 5, 129, 253, 377), so the last ends at 495 and
    // leaves a 5-unit margin in the 500-wide page. Each placeholder is inset one unit on every
    // side of its frame (6, 18, 116, 87 inside 5, 17, 118, 89), so the frame's border stays
    // visible. Analysis (150 to 245) and Delete (255 to 350) are centred on 250.
    static const DialogTemplate dialog { IDD, 500, 275, QStringLiteral("Microsoft Sans Serif"), 10,
        WS_CHILD | WS_BORDER, QString(),
        {
            { IDC_CAPTION1, K::Static, QString(), SS_CENTER, { 5, 5, 118, 10 } },
            { IDC_CAPTION2, K::Static, QString(), SS_CENTER, { 129, 5, 118, 10 } },
            { IDC_CAPTION3, K::Static, QString(), SS_CENTER, { 253, 5, 118, 10 } },
            { IDC_CAPTION4, K::Static, QString(), SS_CENTER, { 377, 5, 118, 10 } },
            { IDC_PICTURE1, K::Static, QString(), picture, { 5, 17, 118, 89 } },
            { IDC_PICTURE2, K::Static, QString(), picture, { 129, 17, 118, 89 } },
            { IDC_PICTURE3, K::Static, QString(), picture, { 253, 17, 118, 89 } },
            { IDC_PICTURE4, K::Static, QString(), picture, { 377, 17, 118, 89 } },
            { IDC_PLACEHOLDER1, K::Static, QStringLiteral(":/BITMAP/137"), placeholder,
                { 6, 18, 116, 87 } },
            { IDC_PLACEHOLDER2, K::Static, QStringLiteral(":/BITMAP/137"), placeholder,
                { 130, 18, 116, 87 } },
            { IDC_PLACEHOLDER3, K::Static, QStringLiteral(":/BITMAP/137"), placeholder,
                { 254, 18, 116, 87 } },
            { IDC_PLACEHOLDER4, K::Static, QStringLiteral(":/BITMAP/137"), placeholder,
                { 378, 18, 116, 87 } },
            { IDC_LIST1, K::ListCtrl, QString(), list, { 5, 110, 118, 143 } },
            { IDC_LIST2, K::ListCtrl, QString(), list, { 129, 110, 118, 143 } },
            { IDC_LIST3, K::ListCtrl, QString(), list, { 253, 110, 118, 143 } },
            { IDC_LIST4, K::ListCtrl, QString(), list, { 377, 110, 118, 143 } },
            { IDC_ANALYSIS, K::Button, QStringLiteral("Analysis"), button, { 150, 259, 95, 12 } },
            { IDC_DELETE, K::Button, QStringLiteral("Delete"), button, { 255, 259, 95, 12 } },
        } };
    return dialog;
}

} // namespace HairPageDialog
