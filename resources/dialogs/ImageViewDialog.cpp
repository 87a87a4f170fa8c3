/*
 * Builds a resizable, maximisable picture window once, with a single static control covering its
 * whole 480 by 360 area.
 */
#include "resources/dialogs/ImageViewDialog.h"

namespace ImageViewDialog {

const DialogTemplate& Template()
{
    using K = ControlKind;
    static const DialogTemplate dialog { IDD, 480, 360, QStringLiteral("Microsoft Sans Serif"), 8,
        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX | WS_VSCROLL,
        QStringLiteral("Picture"),
        {
            { IDC_PICTURE, K::Static, QString(), SS_LEFT, { 0, 0, 480, 360 } },
        } };
    return dialog;
}

} // namespace ImageViewDialog
