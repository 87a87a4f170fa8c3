/*
 * Builds the eye-sample browser's fixed layout once and hands it out by reference. The upper band
 * holds the two drop-down lists and the sample text in a 120-unit column, the sample picture
 * beside it, and the Next, Previous and Cancel column on the right. The lower band is split into
 * two 240 by 180 frames for the client's pictures, the right-eye frame on the left half.
 */
#include "resources/dialogs/EyeSampleDialog.h"

#include "platform/ui/Prompts.h"

namespace EyeSampleDialog {

const DialogTemplate& Template()
{
    using K = ControlKind;
    // The lists are 120 units high to leave room for the dropped part, so the entry list at y 12
    // sits just under the closed sample list. The Sample and Client labels and the two eye buttons
    // start hidden and disabled, and each label lies over the top 10 units of the frame it names.
    static const DialogTemplate dialog { IDD, 480, 360, QStringLiteral("Microsoft Sans Serif"), 10,
        WS_POPUP | WS_BORDER, QStringLiteral("Eye Samples"),
        {
            { IDC_SAMPLE_LIST, K::ComboBox, QString(), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                { 0, 0, 120, 120 } },
            { IDC_ENTRY_LIST, K::ComboBox, QString(), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                { 0, 12, 120, 120 } },
            { IDC_SAMPLE_TEXT, K::Edit, QString(),
                ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER,
                { 0, 25, 120, 155 } },
            { IDC_SAMPLE_PICTURE, K::Static, QString(), SS_BLACKFRAME, { 120, 0, 240, 180 } },
            { IDC_CLIENT_RIGHT, K::Static, QString(), SS_BLACKFRAME, { 0, 180, 240, 180 } },
            { IDC_CLIENT_LEFT, K::Static, QString(), SS_BLACKFRAME, { 240, 180, 240, 180 } },
            { IDC_SAMPLE_LABEL, K::Static, QStringLiteral("Sample"),
                SS_CENTER | WS_HIDDEN | WS_DISABLED, { 120, 0, 240, 10 } },
            { IDC_CLIENT_LABEL, K::Static, QStringLiteral("Client"),
                SS_CENTER | WS_HIDDEN | WS_DISABLED, { 0, 180, 240, 10 } },
            { IDC_NEXT, K::Button, QStringLiteral("Next"), BS_PUSHBUTTON | WS_TABSTOP,
                { 360, 0, 120, 20 } },
            { IDC_PREVIOUS, K::Button, QStringLiteral("Previous"), BS_PUSHBUTTON | WS_TABSTOP,
                { 360, 20, 120, 20 } },
            { IDCANCEL, K::Button, QStringLiteral("Cancel"), BS_PUSHBUTTON | WS_TABSTOP,
                { 360, 40, 120, 20 } },
            { IDC_LEFT_EYE, K::Button, QStringLiteral("Left Eye"),
                BS_PUSHBUTTON | WS_HIDDEN | WS_DISABLED, { 360, 60, 120, 20 } },
            { IDC_RIGHT_EYE, K::Button, QStringLiteral("Right Eye"),
                BS_PUSHBUTTON | WS_HIDDEN | WS_DISABLED, { 360, 80, 120, 20 } },
        } };
    return dialog;
}

} // namespace EyeSampleDialog
