/*
 * Builds the iris page's layout once as a static child-window template with no caption. A strip of
 * buttons runs along the top. Below it the page splits into two 250-wide halves, each with a gray
 * frame, a centred placeholder bitmap, a caption and an icon list.
 */
#include "resources/dialogs/IrisPageDialog.h"

#include "platform/ui/CListCtrl.h"

namespace IrisPageDialog {

const DialogTemplate& Template()
{
    using K = ControlKind;
    // The capture and eye-analysis buttons add WS_DISABLED and WS_HIDDEN to this and sit at 0, 0
    // under the visible "-" button.
    constexpr unsigned button = BS_PUSHBUTTON | WS_TABSTOP;
    constexpr unsigned frame = SS_NOTIFY | SS_GRAYFRAME;
    constexpr unsigned list = LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
    // Visible buttons are 70 wide at steps of 72 (0, 72 … 432); the last is 68 wide so that it
    // ends at 500, the page's width. Each placeholder is 180 wide and inset 35 in its half (35 +
    // 180 + 35 = 250). The captions sit at 195, under the frames' bottom (10 + 185), and the lists
    // run from 205 to 275, the page's bottom. The two halves use different bitmap resources.
    static const DialogTemplate dialog { IDD, 500, 275, QStringLiteral("Microsoft Sans Serif"), 10,
        WS_CHILD | WS_BORDER, QString(),
        {
            { IDC_CAPTURE_RIGHT, K::Button, QStringLiteral("Capture Right Eye"),
                button | WS_DISABLED | WS_HIDDEN, { 0, 0, 70, 10 } },
            { IDC_CAPTURE_LEFT, K::Button, QStringLiteral("Capture Left Eye"),
                button | WS_DISABLED | WS_HIDDEN, { 0, 0, 70, 10 } },
            { IDC_EYE_ANALYSIS, K::Button, QStringLiteral("Eye Analysis"),
                button | WS_DISABLED | WS_HIDDEN, { 0, 0, 70, 10 } },
            { IDC_ANALYSIS_MENU, K::Button, QStringLiteral("-"), button, { 0, 0, 70, 10 } },
            { IDC_SAMPLES, K::Button, QStringLiteral("Samples"), button, { 72, 0, 70, 10 } },
            { IDC_COMPARE_EYE, K::Button, QStringLiteral("Compare Eye"), button,
                { 144, 0, 70, 10 } },
            { IDC_COMPARE_REPORT, K::Button, QStringLiteral("Compare Report"), button,
                { 216, 0, 70, 10 } },
            { IDC_DELETE, K::Button, QStringLiteral("Delete"), button, { 288, 0, 70, 10 } },
            { IDC_EDIT_PRODUCTS, K::Button, QStringLiteral("Edit Products"), button,
                { 360, 0, 70, 10 } },
            { IDC_EXTRA_PRODUCTS, K::Button, QStringLiteral("Add Extra Products"), button,
                { 432, 0, 68, 10 } },
            { IDC_RIGHT_FRAME, K::Static, QString(), frame, { 0, 10, 250, 185 } },
            { IDC_LEFT_FRAME, K::Static, QString(), frame, { 250, 10, 250, 185 } },
            { IDC_RIGHT_PLACEHOLDER, K::Static, QStringLiteral(":/BITMAP/144"),
                SS_BITMAP | SS_CENTERIMAGE, { 35, 20, 180, 170 } },
            { IDC_LEFT_PLACEHOLDER, K::Static, QStringLiteral(":/BITMAP/138"),
                SS_BITMAP | SS_CENTERIMAGE, { 285, 20, 180, 170 } },
            { IDC_RIGHT_CAPTION, K::Static, QString(), SS_CENTER, { 0, 195, 250, 10 } },
            { IDC_LEFT_CAPTION, K::Static, QString(), SS_CENTER, { 250, 195, 250, 10 } },
            // The strips show a row of thumbnails with their captions above the scroll bar
            // that a row longer than the strip brings.
            { IDC_RIGHT_LIST, K::ListCtrl, QString(), list, { 0, 205, 250, 70 } },
            { IDC_LEFT_LIST, K::ListCtrl, QString(), list, { 250, 205, 250, 70 } },
        } };
    return dialog;
}

} // namespace IrisPageDialog
