/*
 * Builds the hair analysis sheet once as a static DialogTemplate with a caption and system menu,
 * and returns the same object on every call. Its 8-point font is smaller than the 10-point font
 * that most of the other templates here use.
 */
#include "resources/dialogs/HairAnalysisDialog.h"

#include "platform/ui/Prompts.h"

namespace HairAnalysisDialog {

// The four pictures are 125 wide at steps of 130 (x 4, 134, 264, 394), so the last ends at 519 in
// the 520-wide sheet. The names sit at y 99, just under the pictures' bottom at 98, and the widths
// sit 9 units lower. Save (160 to 240) and Exit (280 to 360) straddle the middle at 260. The
// untitled enlarge button ends at 510, level with the end of the product field (10 + 500).
const DialogTemplate& Template()
{
    using K = ControlKind;
    // SS_NOTIFY lets the gray picture frames report clicks.
    constexpr unsigned picture = SS_NOTIFY | SS_GRAYFRAME;
    // The name and width strips cut long text with an ellipsis at the end rather than wrapping it.
    constexpr unsigned strip = SS_CENTER | SS_ENDELLIPSIS;
    // Enter in the analysis and treatment texts starts a new line rather than pressing a button.
    constexpr unsigned text
        = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    // The pictures and their texts are laid out again from the sheet's size as it opens, the
    // strips of text two thirds as high as the label under them; the texts and buttons below
    // keep together, centred along the bottom.
    static const DialogTemplate dialog { IDD, 520, 282, QStringLiteral("Microsoft Sans Serif"), 8,
        WS_POPUP | WS_CAPTION | WS_SYSMENU, QStringLiteral("Hair Analysis"),
        {
            { IDC_PICTURE1, K::Static, QString(), picture, { 4, 4, 125, 94 } },
            { IDC_PICTURE2, K::Static, QString(), picture, { 134, 4, 125, 94 } },
            { IDC_PICTURE3, K::Static, QString(), picture, { 264, 4, 125, 94 } },
            { IDC_PICTURE4, K::Static, QString(), picture, { 394, 4, 125, 94 } },
            { IDC_NAME1, K::Static, QString(), strip, { 4, 99, 125, 8 } },
            { IDC_NAME2, K::Static, QString(), strip, { 134, 99, 125, 8 } },
            { IDC_NAME3, K::Static, QString(), strip, { 264, 99, 125, 8 } },
            { IDC_NAME4, K::Static, QString(), strip, { 394, 99, 125, 8 } },
            { IDC_WIDTH1, K::Static, QString(), strip, { 4, 108, 125, 8 } },
            { IDC_WIDTH2, K::Static, QString(), strip, { 134, 108, 125, 8 } },
            { IDC_WIDTH3, K::Static, QString(), strip, { 264, 108, 125, 8 } },
            { IDC_WIDTH4, K::Static, QString(), strip, { 394, 108, 125, 8 } },
            { IDC_ANALYSIS_LABEL, K::Static, QStringLiteral("Analysis"), SS_LEFT,
                { 10, 132, 240, 14 } },
            { IDC_ANALYSIS, K::Edit, QString(), text, { 10, 147, 245, 70 } },
            { IDC_TREATMENT_LABEL, K::Static, QStringLiteral("Treatment"), SS_LEFT,
                { 265, 132, 240, 14 } },
            { IDC_TREATMENT, K::Edit, QString(), text, { 265, 147, 245, 70 } },
            { IDC_PRODUCT_LABEL, K::Static, QStringLiteral("Products"), SS_LEFT,
                { 10, 223, 240, 10 } },
            { IDC_PRODUCT, K::Edit, QString(), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP,
                { 10, 234, 500, 14 } },
            { IDC_SAVE, K::Button, QStringLiteral("Save"), BS_PUSHBUTTON | WS_TABSTOP,
                { 160, 258, 80, 16 } },
            { IDCANCEL, K::Button, QStringLiteral("Exit"), BS_PUSHBUTTON | WS_TABSTOP,
                { 280, 258, 80, 16 } },
            { IDC_ENLARGE, K::Button, QString(), BS_PUSHBUTTON, { 494, 259, 16, 14 } },
        } };
    // IDCANCEL carries the Exit caption, so closing the sheet with Exit goes through the cancel
    // id.
    return dialog;
}

} // namespace HairAnalysisDialog
