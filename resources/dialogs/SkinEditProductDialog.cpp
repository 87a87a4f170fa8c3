/*
 * Lays out the skin products editor: a report-style product list over a multiline text box, and
 * one row of nine buttons for moving through, adding, editing, inserting, deleting and shifting
 * products, ending with the default OK button. Template() builds it once into a static and returns
 * it by reference.
 */
#include "resources/dialogs/SkinEditProductDialog.h"

#include "platform/ui/CListCtrl.h"
#include "platform/ui/Prompts.h"

namespace SkinEditProductDialog {

const DialogTemplate& Template()
{
    using K = ControlKind;
    constexpr unsigned button = BS_PUSHBUTTON | WS_TABSTOP;
    // The first two buttons are 41 wide and 44 apart. The rest are 39 wide and 42 apart, and OK is
    // 37 wide. So OK at 347 ends at 384, the right edge of the list and text box (7 + 377).
    static const DialogTemplate dialog { IDD, 391, 241, QStringLiteral("Microsoft Sans Serif"), 10,
        WS_POPUP | WS_BORDER, QStringLiteral("Skin Products"),
        {
            { IDC_PRODUCTS, K::ListCtrl, QString(),
                LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                { 7, 7, 377, 140 } },
            { IDC_TEXT, K::Edit, QString(),
                ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
                { 7, 152, 377, 60 } },
            // Nine buttons share the row: the two that name an area ("Подбородок") are the
            // widest, OK the narrowest.
            { IDC_PREVIOUS, K::Button, QStringLiteral("Previous"), button, { 7, 220, 41, 14 } },
            { IDC_NEXT, K::Button, QStringLiteral("Next"), button, { 51, 220, 41, 14 } },
            { IDC_ADD, K::Button, QStringLiteral("Add Product"), button, { 95, 220, 39, 14 } },
            { IDC_EDIT, K::Button, QStringLiteral("Edit Product"), button, { 137, 220, 39, 14 } },
            { IDC_SHIFT_UP, K::Button, QStringLiteral("Shift Up"), button, { 179, 220, 39, 14 } },
            { IDC_INSERT, K::Button, QStringLiteral("Insert Product"), button,
                { 221, 220, 39, 14 } },
            { IDC_DELETE, K::Button, QStringLiteral("Delete Product"), button,
                { 263, 220, 39, 14 } },
            { IDC_SHIFT_DOWN, K::Button, QStringLiteral("Shift Down"), button,
                { 305, 220, 39, 14 } },
            { IDOK, K::Button, QStringLiteral("OK"), BS_DEFPUSHBUTTON | WS_TABSTOP,
                { 347, 220, 37, 14 } },
        } };
    return dialog;
}

} // namespace SkinEditProductDialog
