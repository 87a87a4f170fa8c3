/*
 * Builds the treatment editor's layout: a label over one single-line field and two multi-line
 * fields, a row of Update, IDC_PREVIOUS and Next, a group box with three radio buttons, a title
 * field over a report list, three single-line fields under that list, a row of six list buttons,
 * and Cancel at the foot.
 */
#include "resources/dialogs/SkinEditTreatmentDialog.h"

#include "platform/ui/CListCtrl.h"
#include "platform/ui/Prompts.h"

namespace SkinEditTreatmentDialog {

const DialogTemplate& Template()
{
    using K = ControlKind;
    constexpr unsigned button = BS_PUSHBUTTON | WS_TABSTOP;
    // Single-line fields scroll sideways as text grows past their width.
    constexpr unsigned edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    // Multi-line fields keep their height and scroll vertically with a scroll bar instead.
    constexpr unsigned text = ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    // The fields are the id, a width of 334 and a height of 346, the font and its point size, the
    // style, an empty caption and the controls. Each control's rectangle is left, top, width and
    // height, so 7 plus 320 leaves the same 7-unit margin on both sides of the form. WS_GROUP on
    // the first radio button starts a group in which the auto radio buttons exclude one another.
    static const DialogTemplate dialog { IDD, 334, 346, QStringLiteral("Microsoft Sans Serif"), 10,
        WS_POPUP | WS_BORDER, QString(),
        {
            { IDC_LABEL, K::Static, QStringLiteral("Static"), SS_LEFT, { 7, 7, 200, 10 } },
            { IDC_TEXT1, K::Edit, QString(), edit, { 7, 20, 320, 13 } },
            { IDC_TEXT2, K::Edit, QString(), text, { 7, 37, 320, 30 } },
            { IDC_TEXT3, K::Edit, QString(), text, { 7, 71, 320, 30 } },
            { IDC_UPDATE, K::Button, QStringLiteral("Update"), button, { 7, 105, 50, 14 } },
            { IDC_PREVIOUS, K::Button, QStringLiteral("Pervious"), button, { 221, 105, 50, 14 } },
            { IDC_NEXT, K::Button, QStringLiteral("Next"), button, { 277, 105, 50, 14 } },
            { IDC_TABLE_GROUP, K::GroupBox, QString(), 0, { 7, 122, 320, 24 } },
            { IDC_HOME, K::RadioButton, QStringLiteral("Home"),
                BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, { 15, 131, 80, 10 } },
            { IDC_BEAUTY_PARLOR, K::RadioButton, QStringLiteral("BeautyParlor"), BS_AUTORADIOBUTTON,
                { 120, 131, 80, 10 } },
            { IDC_CONVALESCE, K::RadioButton, QStringLiteral("Convalesce"), BS_AUTORADIOBUTTON,
                { 225, 131, 80, 10 } },
            { IDC_TITLE, K::Edit, QString(), edit, { 7, 151, 320, 13 } },
            { IDC_ROWS, K::ListCtrl, QString(), LVS_REPORT | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP,
                { 7, 168, 320, 100 } },
            { IDC_RECOMMEND, K::Edit, QString(), edit, { 7, 272, 160, 13 } },
            { IDC_NOTICE, K::Edit, QString(), edit, { 171, 272, 100, 13 } },
            { IDC_LEVEL, K::Edit, QString(), edit, { 275, 272, 52, 13 } },
            { IDC_ADD, K::Button, QStringLiteral("Add"), button, { 7, 292, 50, 14 } },
            { IDC_EDIT, K::Button, QStringLiteral("Edit"), button, { 61, 292, 50, 14 } },
            { IDC_DELETE, K::Button, QStringLiteral("Delete"), button, { 115, 292, 50, 14 } },
            { IDC_UP, K::Button, QStringLiteral("Up"), button, { 169, 292, 50, 14 } },
            { IDC_DOWN, K::Button, QStringLiteral("Down"), button, { 223, 292, 50, 14 } },
            { IDC_CLEAR, K::Button, QStringLiteral("Clear"), button, { 277, 292, 50, 14 } },
            { IDCANCEL, K::Button, QStringLiteral("Cancel"), button, { 277, 325, 50, 14 } },
        } };
    // The template is built once, on the first call, as a function-local static, and the same
    // object is returned by reference on every call.
    return dialog;
}

} // namespace SkinEditTreatmentDialog
