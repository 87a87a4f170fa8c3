/*
 * Lays out the read-only treatment sheet: three heading texts and Cancel along the top, then three
 * titled report lists stacked across the full 320-unit width. The last list ends at 340, the
 * form's height.
 */
#include "resources/dialogs/SkinTreatmentDialog.h"

#include "platform/ui/CListCtrl.h"
#include "platform/ui/Prompts.h"

namespace SkinTreatmentDialog {

const DialogTemplate& Template()
{
    using K = ControlKind;
    // Every heading and title is a plain left-aligned static text, holding placeholder text in the
    // template.
    constexpr unsigned text = SS_LEFT;
    constexpr unsigned list = LVS_REPORT | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP;
    // Heading 1 is 285 wide so that Cancel fits at 290..320 on the same row. Each list spans x
    // 0..320 with its title just above it.
    static const DialogTemplate dialog { IDD, 320, 340, QStringLiteral("Microsoft Sans Serif"), 10,
        WS_POPUP | WS_BORDER, QStringLiteral("Treatment Sheet"),
        {
            { IDC_HEADING1, K::Static, QStringLiteral("Static"), text, { 5, 0, 285, 10 } },
            { IDCANCEL, K::Button, QStringLiteral("Cancel"), BS_PUSHBUTTON | WS_TABSTOP,
                { 290, 0, 30, 15 } },
            { IDC_HEADING2, K::Static, QStringLiteral("Static"), text, { 5, 15, 310, 30 } },
            { IDC_HEADING3, K::Static, QStringLiteral("Static"), text, { 5, 45, 310, 25 } },
            { IDC_HOME_TITLE, K::Static, QStringLiteral("Static"), text, { 5, 80, 310, 20 } },
            { IDC_HOME_LIST, K::ListCtrl, QString(), list, { 0, 100, 320, 110 } },
            { IDC_PARLOUR_TITLE, K::Static, QStringLiteral("Static"), text, { 5, 215, 310, 10 } },
            { IDC_PARLOUR_LIST, K::ListCtrl, QString(), list, { 0, 225, 320, 50 } },
            { IDC_CONVALESCE_TITLE, K::Static, QStringLiteral("Static"), text,
                { 5, 280, 310, 10 } },
            { IDC_CONVALESCE_LIST, K::ListCtrl, QString(), list, { 0, 290, 320, 50 } },
        } };
    return dialog;
}

} // namespace SkinTreatmentDialog
