#include "resources/dialogs/HairViewDialog.h"

#include "platform/ui/Prompts.h"

namespace HairViewDialog {

const DialogTemplate& Template()
{
    using K = ControlKind;
    // The view takes the screen's work area when it opens; the bar keeps the label's height.
    static const DialogTemplate dialog { IDD, 400, 312, QStringLiteral("Microsoft Sans Serif"), 10,
        WS_POPUP | WS_BORDER, QStringLiteral("Hair Width"),
        {
            { IDC_NAME, K::Static, QString(), SS_LEFT | SS_ENDELLIPSIS, { 4, 1, 120, 10 } },
            { IDC_WIDTH_LABEL, K::Static, QStringLiteral("Hair width :"), SS_RIGHT,
                { 130, 0, 66, 12 } },
            { IDC_RESULT, K::Static, QStringLiteral("0 mm"), SS_LEFT, { 200, 1, 110, 10 } },
            { IDC_PLUS, K::Button, QStringLiteral("+"), BS_PUSHBUTTON, { 330, 0, 20, 12 } },
            { IDC_CALIBRATE, K::Button, QStringLiteral("."), BS_PUSHBUTTON, { 352, 0, 20, 12 } },
            // Room for "Aceptar" as well as "OK".
            { IDOK, K::Button, QStringLiteral("OK"), BS_DEFPUSHBUTTON | WS_TABSTOP,
                { 372, 0, 28, 12 } },
            { IDC_PICTURE, K::Static, QString(), SS_BLACKFRAME, { 0, 12, 400, 300 } },
        } };
    return dialog;
}

} // namespace HairViewDialog
