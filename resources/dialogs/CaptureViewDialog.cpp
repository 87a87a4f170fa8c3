/*
 * Builds the capture view's template once: a row of buttons along the top, a black video area
 * beneath it, then a size note and two hidden OK buttons, one for each eye.
 */
#include "resources/dialogs/CaptureViewDialog.h"

#include "platform/ui/Prompts.h"

namespace CaptureViewDialog {

// Rectangles read as left, top, width, height. The top row is Overlay (0 to 14), four 93-wide
// buttons (14 to 386) and Full Size (386 to 400), so it fills exactly the 400 units the view
// keeps. The video area below it is 400 by 300, which is 4:3. It runs from 14 to 314, and the size
// note starts 2 units under it at 316.
const DialogTemplate& Template()
{
    using K = ControlKind;
    // Designed twice as wide as it opens: the view makes itself half as wide, with a 4:3 video
    // area under its row of buttons.
    static const DialogTemplate dialog { IDD, 800, 330, QStringLiteral("Microsoft Sans Serif"), 8,
        WS_POPUP | WS_CAPTION | WS_SYSMENU, QStringLiteral("Capture"),
        {
            { IDC_OVERLAY, K::Button, QString(), BS_PUSHBUTTON | WS_TABSTOP, { 0, 0, 14, 14 } },
            { IDC_SETTING, K::Button, QStringLiteral("Setting"), BS_PUSHBUTTON | WS_TABSTOP,
                { 14, 0, 93, 14 } },
            { IDC_FORMAT, K::Button, QStringLiteral("Format"), BS_PUSHBUTTON | WS_TABSTOP,
                { 107, 0, 93, 14 } },
            { IDC_CAPTURE, K::Button, QStringLiteral("Capture"), BS_PUSHBUTTON | WS_TABSTOP,
                { 200, 0, 93, 14 } },
            { IDC_CANCEL_CAPTURE, K::Button, QStringLiteral("Cancel"), BS_PUSHBUTTON | WS_TABSTOP,
                { 293, 0, 93, 14 } },
            { IDC_FULL_SIZE, K::Button, QStringLiteral("[]"), BS_OWNERDRAW | WS_TABSTOP,
                { 386, 0, 14, 14 } },
            { IDC_OK_RIGHT, K::Button, QStringLiteral("OK Right"),
                BS_DEFPUSHBUTTON | WS_HIDDEN | WS_TABSTOP, { 240, 310, 70, 14 } },
            { IDC_OK_LEFT, K::Button, QStringLiteral("OK Left"),
                BS_PUSHBUTTON | WS_HIDDEN | WS_TABSTOP, { 320, 310, 70, 14 } },
            { IDC_VIDEO_AREA, K::Static, QString(), SS_BLACKRECT, { 0, 14, 400, 300 } },
            { IDC_SIZE_NOTE, K::Static, QString(), SS_LEFT, { 0, 316, 200, 10 } },
        } };
    return dialog;
}

} // namespace CaptureViewDialog
