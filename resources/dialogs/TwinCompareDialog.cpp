/*
 * Lays out the 480 by 318 comparison dialog. A black frame of 480 by 240 holds the pictures, and
 * the strip runs from y 240 to 304. One 14-high row at 304 holds the category buttons, captions
 * and Cancel, which fill the width exactly (6×40, 2×95, 50).
 */
#include "resources/dialogs/TwinCompareDialog.h"

#include "platform/ui/CListCtrl.h"
#include "platform/ui/Prompts.h"

namespace TwinCompareDialog {

const DialogTemplate& Template()
{
    using K = ControlKind;
    const unsigned button = BS_PUSHBUTTON | WS_TABSTOP;
    // SS_NOPREFIX shows an ampersand in a file name as itself instead of underlining the next
    // letter. SS_CENTERIMAGE centres the single line vertically.
    const unsigned caption = SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX | SS_ENDELLIPSIS;
    // The template is built once, on the first call, and returned by reference on every call
    // after.
    static const DialogTemplate dialog { IDD, 480, 318, QStringLiteral("Microsoft Sans Serif"), 10,
        WS_POPUP | WS_BORDER, QStringLiteral("Compare"),
        {
            { IDC_PICTURE_AREA, K::Static, QString(), SS_BLACKFRAME, { 0, 0, 480, 240 } },
            { IDC_STRIP, K::ListCtrl, QString(),
                LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                { 0, 240, 480, 64 } },
            { IDC_CATEGORY_1, K::Button, QStringLiteral("Btn1"), button, { 0, 304, 40, 14 } },
            { IDC_CATEGORY_2, K::Button, QStringLiteral("Btn2"), button, { 40, 304, 40, 14 } },
            { IDC_CATEGORY_3, K::Button, QStringLiteral("Btn3"), button, { 80, 304, 40, 14 } },
            { IDC_CATEGORY_4, K::Button, QStringLiteral("Btn4"), button, { 120, 304, 40, 14 } },
            { IDC_CATEGORY_5, K::Button, QStringLiteral("Btn5"), button, { 160, 304, 40, 14 } },
            { IDC_CATEGORY_6, K::Button, QStringLiteral("Btn6"), button, { 200, 304, 40, 14 } },
            // A picture's file name, shortened with "…" when the caption is too narrow for it.
            { IDC_LEFT_CAPTION, K::Static, QString(), caption, { 240, 304, 95, 14 } },
            { IDC_RIGHT_CAPTION, K::Static, QString(), caption, { 335, 304, 95, 14 } },
            { IDCANCEL, K::Button, QStringLiteral("Cancel"), button, { 430, 304, 50, 14 } },
        } };
    return dialog;
}

} // namespace TwinCompareDialog
