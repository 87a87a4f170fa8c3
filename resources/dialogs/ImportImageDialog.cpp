/*
 * Builds the import dialog's layout once and returns the same static object on each call. The left
 * side holds the iris, skin and hair groups of radio buttons, stacked on one rectangle, and the
 * right side an etched preview frame. The Select, Import and OK buttons run along the bottom.
 */
#include "resources/dialogs/ImportImageDialog.h"

#include "platform/ui/Prompts.h"

namespace ImportImageDialog {

// Each group opens with a radio button flagged WS_GROUP and WS_TABSTOP. The auto radio buttons
// that follow it, up to the next such button, select as one set, and the whole set takes one Tab
// stop. The sets share their rectangles: each box is at 7, 7, and each first button at 15, 21 with
// the rest every 14 units down. The preview frame at 110, 7 starts 7 units right of the boxes'
// edge at 103.
const DialogTemplate& Template()
{
    using K = ControlKind;
    // The three groups share one place: only the group of the page shown is there at a time.
    // Their buttons are 11 units high, the height of a line in the font that draws Chinese or
    // Korean words.
    static const DialogTemplate dialog { IDD, 330, 196, QStringLiteral("Microsoft Sans Serif"), 8,
        WS_POPUP | WS_CAPTION | WS_SYSMENU, QStringLiteral("Import Image"),
        {
            { IDC_IRIS_GROUP, K::GroupBox, QStringLiteral("Iris Image"), 0, { 7, 7, 96, 150 } },
            { IDC_RIGHT, K::RadioButton, QStringLiteral("Right Eye"),
                BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, { 15, 21, 80, 11 } },
            { IDC_LEFT, K::RadioButton, QStringLiteral("Left Eye"), BS_AUTORADIOBUTTON,
                { 15, 35, 80, 11 } },
            { IDC_SKIN_GROUP, K::GroupBox, QStringLiteral("Skin Image"), 0, { 7, 7, 96, 150 } },
            { IDC_FOREHEAD, K::RadioButton, QStringLiteral("Forehead"),
                BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, { 15, 21, 80, 11 } },
            { IDC_CANTHUS, K::RadioButton, QStringLiteral("Canthus"), BS_AUTORADIOBUTTON,
                { 15, 35, 80, 11 } },
            { IDC_FACE, K::RadioButton, QStringLiteral("Face"), BS_AUTORADIOBUTTON,
                { 15, 49, 80, 11 } },
            { IDC_NOSE, K::RadioButton, QStringLiteral("Nose"), BS_AUTORADIOBUTTON,
                { 15, 63, 80, 11 } },
            { IDC_CHIN, K::RadioButton, QStringLiteral("Chin"), BS_AUTORADIOBUTTON,
                { 15, 77, 80, 11 } },
            { IDC_BODY, K::RadioButton, QStringLiteral("Body"), BS_AUTORADIOBUTTON,
                { 15, 91, 80, 11 } },
            { IDC_HAIR_GROUP, K::GroupBox, QStringLiteral("Hair Image"), 0, { 7, 7, 96, 150 } },
            { IDC_HAIR1, K::RadioButton, QStringLiteral("Hair image 1"),
                BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, { 15, 21, 80, 11 } },
            { IDC_HAIR2, K::RadioButton, QStringLiteral("Hair image 2"), BS_AUTORADIOBUTTON,
                { 15, 35, 80, 11 } },
            { IDC_HAIR3, K::RadioButton, QStringLiteral("Hair image 3"), BS_AUTORADIOBUTTON,
                { 15, 49, 80, 11 } },
            { IDC_HAIR4, K::RadioButton, QStringLiteral("Hair image 4"), BS_AUTORADIOBUTTON,
                { 15, 63, 80, 11 } },
            { IDC_PREVIEW, K::Static, QString(), SS_ETCHEDFRAME, { 110, 7, 213, 160 } },
            { IDC_SELECT, K::Button, QStringLiteral("Select"), BS_PUSHBUTTON | WS_TABSTOP,
                { 7, 175, 50, 14 } },
            { IDC_IMPORT, K::Button, QStringLiteral("Import"), BS_PUSHBUTTON | WS_TABSTOP,
                { 61, 175, 50, 14 } },
            { IDOK, K::Button, QStringLiteral("OK"), BS_DEFPUSHBUTTON | WS_TABSTOP,
                { 273, 175, 50, 14 } },
        } };
    // OK sits at the right edge, where 273 + 50 = 323 leaves 7 units to the 330-wide border, the
    // same margin as Select keeps on the left.
    return dialog;
}

} // namespace ImportImageDialog
