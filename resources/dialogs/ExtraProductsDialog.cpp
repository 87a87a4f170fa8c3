/*
 * Builds the layout of the product database editor as one DialogTemplate. The database row runs
 * along the top, with the new-name field, the current-database combo box and the logo buttons. The
 * logo frame and the product list with its count sit below it, then the name, usage and
 * description fields down the left. The product picture and its column of buttons stand on the
 * right. The template is made on the first call to Template(), and each later call hands back that
 * same object; the control ids come from the header.
 */
#include "resources/dialogs/ExtraProductsDialog.h"

#include "platform/ui/CListCtrl.h"
#include "platform/ui/Prompts.h"

namespace ExtraProductsDialog {

// Returns a reference to a function-local static that the language initialises once, on the first
// call, even if threads reach it together; the reference stays valid for the rest of the program.
const DialogTemplate& Template()
{
    using K = ControlKind;
    // Every push button is a Tab stop; the one button that starts hidden adds WS_HIDDEN to this.
    constexpr unsigned button = BS_PUSHBUTTON | WS_TABSTOP;
    constexpr unsigned label = SS_LEFT;
    // Single-line fields scroll sideways, so text longer than the box can still be typed.
    constexpr unsigned edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    // Usage and description are multi-line; ES_WANTRETURN makes Enter start a new line instead of
    // pressing the dialog's default button.
    constexpr unsigned text
        = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    // Each rectangle reads as left, top, width, height: Cancel at 195, 280, 80 by 15 ends at 275,
    // 295, inside the 280 by 300 dialog. The hidden Select Logo button shares 5, 35 with Add Data
    // Base, so one can stand in for the other without moving. The database combo box can be typed
    // into, and its 80-unit height leaves room for the dropped list. The right-hand buttons step
    // down by 15 units from 175 to 280.
    static const DialogTemplate dialog { IDD, 280, 300, QStringLiteral("Microsoft Sans Serif"), 10,
        WS_POPUP | WS_BORDER, QStringLiteral("Products"),
        {
            { IDC_NEW_DATABASE_LABEL, K::Static, QStringLiteral("New Data Base Name"), label,
                { 5, 5, 135, 15 } },
            { IDC_NEW_DATABASE_NAME, K::Edit, QString(), edit, { 5, 20, 135, 12 } },
            { IDC_ADD_DATABASE, K::Button, QStringLiteral("Add Data Base"), button,
                { 5, 35, 90, 15 } },
            { IDC_NEW_LOGO, K::Button, QStringLiteral("Select Logo"), button | WS_HIDDEN,
                { 5, 35, 65, 15 } },
            { IDC_UPDATE_LOGO, K::Button, QStringLiteral("Update Logo"), button,
                { 95, 35, 90, 15 } },
            { IDC_DELETE_DATABASE, K::Button, QStringLiteral("Delete Data Base"), button,
                { 185, 35, 90, 15 } },
            { IDC_CURRENT_DATABASE_LABEL, K::Static, QStringLiteral("Current Data Base"), label,
                { 140, 5, 135, 15 } },
            { IDC_DATABASE_LIST, K::ComboBox, QString(), CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP,
                { 140, 20, 135, 80 } },
            { IDC_LOGO_FRAME, K::Static, QString(), SS_BLACKFRAME, { 5, 50, 135, 50 } },
            { IDC_LOGO_NAME, K::Edit, QString(), edit | ES_READONLY, { 140, 50, 135, 15 } },
            { IDC_USE_LOGO, K::CheckBox, QStringLiteral("Use Logo"), BS_AUTOCHECKBOX | WS_TABSTOP,
                { 145, 65, 50, 15 } },
            { IDC_LOGO_HINT, K::Static, QStringLiteral("270 x 100 PNG"), label,
                { 5, 100, 135, 10 } },
            { IDC_PRODUCT_LIST, K::ListCtrl, QString(),
                LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                { 5, 110, 185, 55 } },
            { IDC_PRODUCT_COUNT, K::Static, QString(), label, { 5, 165, 185, 10 } },
            { IDC_NAME_LABEL, K::Static, QStringLiteral("Product name"), label,
                { 5, 175, 45, 15 } },
            { IDC_PRODUCT_NAME, K::Edit, QString(), edit, { 55, 175, 135, 15 } },
            { IDC_USAGE_LABEL, K::Static, QStringLiteral("Usage"), label, { 5, 195, 45, 40 } },
            { IDC_USAGE, K::Edit, QString(), text, { 55, 195, 135, 40 } },
            { IDC_DESCRIPTION_LABEL, K::Static, QStringLiteral("Description"), label,
                { 5, 235, 185, 15 } },
            { IDC_DESCRIPTION, K::Edit, QString(), text, { 5, 250, 185, 45 } },
            { IDC_PRODUCT_PICTURE, K::Static, QString(), SS_BLACKFRAME, { 195, 65, 80, 100 } },
            { IDC_STATIC, K::Static, QStringLiteral("160 x 200 JPG"), SS_CENTER,
                { 195, 165, 80, 10 } },
            { IDC_SELECT_IMAGE, K::Button, QStringLiteral("Select Product Image"), button,
                { 195, 175, 80, 15 } },
            { IDC_ADD, K::Button, QStringLiteral("Add"), button, { 195, 190, 80, 15 } },
            { IDC_RESET, K::Button, QStringLiteral("Reset"), button, { 195, 205, 80, 15 } },
            { IDC_UP, K::Button, QStringLiteral("Up"), button, { 195, 220, 80, 15 } },
            { IDC_DOWN, K::Button, QStringLiteral("Down"), button, { 195, 235, 80, 15 } },
            { IDC_CHANGE, K::Button, QStringLiteral("Change"), button, { 195, 250, 80, 15 } },
            { IDC_DELETE, K::Button, QStringLiteral("Delete"), button, { 195, 265, 80, 15 } },
            { IDCANCEL, K::Button, QStringLiteral("Cancel"), button, { 195, 280, 80, 15 } },
        } };
    return dialog;
}

} // namespace ExtraProductsDialog
