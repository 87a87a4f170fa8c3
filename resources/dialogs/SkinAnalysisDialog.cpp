/*
 * Builds the skin analysis dialog: two 240 by 180 picture frames side by side with captions under
 * them, a row of navigation and closing buttons, combos and text boxes for condition, treatment
 * and comment, and a 4 by 4 grid of sheet buttons F1 to F16 made in a loop. Controls() assembles
 * the list, and Template() wraps it in a static template, so the list is built once, on the first
 * call to Template().
 */
#include "resources/dialogs/SkinAnalysisDialog.h"

#include "platform/ui/Prompts.h"

namespace SkinAnalysisDialog {

namespace {

std::vector<ControlTemplate> Controls()
{
    using K = ControlKind;
    constexpr unsigned button = BS_PUSHBUTTON | WS_TABSTOP;
    // Caption text is centred both ways and cut with an ellipsis when too long.
    constexpr unsigned caption = SS_CENTER | SS_CENTERIMAGE | SS_ENDELLIPSIS;
    // Labels are right-aligned, and every label rectangle ends at x 70 (for example 20 + 50 and 5
    // + 65), so the text sits against its field at 75.
    constexpr unsigned label = SS_RIGHT;
    constexpr unsigned text
        = ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    // As in Win32 templates, the height of these drop-down lists spans the opened list. That is
    // why 185 and 170 run far past the rows below.
    constexpr unsigned list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    std::vector<ControlTemplate> c = {
        { IDC_CLIENT_PICTURE, K::Static, QString(), SS_GRAYFRAME, { 5, 5, 240, 180 } },
        { IDC_REFERENCE_PICTURE, K::Static, QString(), SS_GRAYFRAME, { 245, 5, 240, 180 } },
        { IDC_CLIENT_NAME, K::Static, QString(), caption, { 5, 185, 240, 10 } },
        { IDC_REFERENCE_TEXT, K::Static, QString(), caption, { 245, 185, 240, 10 } },
        // The area buttons read a word and an area's name ("Далее Подбородок"): they take a
        // little of their outer neighbours' room, which hold one short word each.
        { IDC_NEGATIVE, K::Button, QStringLiteral("3D"), button, { 5, 200, 57, 15 } },
        { IDC_PREVIOUS_AREA, K::Button, QStringLiteral("Pervious"), button, { 62, 200, 63, 15 } },
        { IDC_AREA, K::Static, QString(), caption, { 125, 200, 60, 15 } },
        { IDC_NEXT_AREA, K::Button, QStringLiteral("Next"), button, { 185, 200, 63, 15 } },
        { IDC_PREVIOUS_ENTRY, K::Button, QStringLiteral("UP"), button | BS_MULTILINE,
            { 248, 200, 52, 15 } },
        { IDC_NEXT_ENTRY, K::Button, QStringLiteral("DOWN"), button | BS_MULTILINE,
            { 300, 200, 55, 15 } },
        { IDOK, K::Button, QStringLiteral("Save Result"), BS_DEFPUSHBUTTON | WS_TABSTOP,
            { 355, 200, 55, 15 } },
        { IDCANCEL, K::Button, QStringLiteral("Cancel"), button, { 410, 200, 60, 15 } },
        { IDC_ENLARGE, K::Button, QStringLiteral("[]"), button, { 470, 200, 15, 15 } },
        { IDC_CONDITION_LABEL, K::Static, QStringLiteral("Skin Condition"), label,
            { 20, 222, 50, 10 } },
        { IDC_CONDITIONS, K::ComboBox, QString(), list, { 75, 220, 315, 185 } },
        { IDC_TREATMENT_LABEL, K::Static, QStringLiteral("Treatment"), label, { 25, 236, 45, 10 } },
        { IDC_ADD_PRODUCT, K::Button, QStringLiteral("+"), button, { 75, 235, 20, 11 } },
        { IDC_PRODUCTS, K::ComboBox, QString(), list, { 95, 235, 295, 170 } },
        { IDC_SELECTED_LABEL, K::Static, QStringLiteral("Selected Treatment"), label,
            { 5, 250, 65, 10 } },
        { IDC_TREATMENT, K::Edit, QString(), text, { 75, 250, 315, 30 } },
        { IDC_COMMENT_LABEL, K::Static, QStringLiteral("Comment"), label, { 15, 285, 55, 10 } },
        { IDC_COMMENT, K::Edit, QString(), text, { 75, 285, 400, 35 } },
        { IDC_SHEET_PLACE, K::Static, QString(), SS_LEFT | WS_HIDDEN, { 390, 220, 85, 60 } },
    };
    // Sheet n goes to column (n-1)%4 and row (n-1)/4 of 20 by 15 cells starting at 395, 220. F6
    // lands at 415, 235 and F16 at 455, 265, so the grid ends at 475, 280, inside the hidden
    // IDC_SHEET_PLACE area of 390 to 475 by 220 to 280. Ids run from IDC_SHEET1 to IDC_SHEET1 +
    // 15.
    for (int n = 1; n <= 16; ++n)
        c.push_back({ IDC_SHEET1 + n - 1, K::Button, QStringLiteral("F%1").arg(n), button,
            { 395 + ((n - 1) % 4) * 20, 220 + ((n - 1) / 4) * 15, 20, 15 } });
    return c;
}

} // namespace

const DialogTemplate& Template()
{
    static const DialogTemplate dialog { IDD, 490, 325, QStringLiteral("Microsoft Sans Serif"), 10,
        WS_POPUP | WS_BORDER, QStringLiteral("Skin Analysis"), Controls() };
    return dialog;
}

} // namespace SkinAnalysisDialog
