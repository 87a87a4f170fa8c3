#include "resources/dialogs/AnalysisDialog.h"

#include "platform/ui/CListCtrl.h"
#include "platform/ui/Prompts.h"

namespace AnalysisDialog {

const DialogTemplate& Template()
{
    using K = ControlKind;
    constexpr unsigned kButton = BS_PUSHBUTTON | WS_TABSTOP;
    constexpr unsigned kRadio = BS_AUTORADIOBUTTON;
    constexpr unsigned kComment
        = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    // The picture frame fills the top left; the controls stand in a column on its right and
    // the findings with the comments below it. The left column of buttons is hidden in manual
    // analysis, where the right one widens over it.
    static const DialogTemplate dialog { IDD, 510, 350, QStringLiteral("Microsoft Sans Serif"), 8,
        WS_POPUP | WS_BORDER, QStringLiteral("AnalysisDlg"),
        {
            { IDC_PICTURE, K::Static, QString(), SS_BLACKFRAME, { 0, 0, 320, 240 } },
            // The file name and the radio buttons are 11 units high, the height of a line of
            // Chinese or Korean words.
            { IDC_FILE_LABEL, K::Static, QStringLiteral("File"), SS_LEFT, { 325, 4, 25, 11 } },
            { IDC_FILE_NAME, K::Static, QString(), SS_LEFT | SS_ENDELLIPSIS, { 350, 4, 135, 11 } },
            { IDC_MAXIMISE, K::Button, QString(), BS_PUSHBUTTON, { 490, 2, 16, 14 } },
            // Each colour and mark column is as wide as its longest word in any language needs
            // ("Castanha", "Condensación"); the short ones give up the room.
            { IDC_LIGHT, K::RadioButton, QStringLiteral("Light"), kRadio | WS_GROUP | WS_TABSTOP,
                { 325, 18, 46, 11 } },
            { IDC_BROWN, K::RadioButton, QStringLiteral("Brown"), kRadio, { 371, 18, 49, 11 } },
            { IDC_GRAY, K::RadioButton, QStringLiteral("Gray"), kRadio, { 420, 18, 40, 11 } },
            { IDC_DARK, K::RadioButton, QStringLiteral("Dark"), kRadio, { 460, 18, 44, 11 } },
            { IDC_HOLE, K::RadioButton, QStringLiteral("Hole"), kRadio | WS_GROUP | WS_TABSTOP,
                { 325, 31, 50, 11 } },
            { IDC_LUMP, K::RadioButton, QStringLiteral("Lump"), kRadio, { 376, 31, 68, 11 } },
            { IDC_CRACK, K::RadioButton, QStringLiteral("Crack"), kRadio, { 445, 31, 59, 11 } },
            { IDC_RIGHT, K::RadioButton, QStringLiteral("Right"), kRadio | WS_GROUP | WS_TABSTOP,
                { 325, 44, 59, 11 } },
            { IDC_LEFT, K::RadioButton, QStringLiteral("Left"), kRadio, { 385, 44, 59, 11 } },
            { IDC_SET, K::Button, QStringLiteral("Set"), kButton, { 325, 60, 88, 14 } },
            { IDC_ANALYSIS, K::Button, QStringLiteral("Analysis"), kButton, { 416, 60, 88, 14 } },
            { IDC_SHOW_MAP, K::Button, QStringLiteral("Show Map"), kButton, { 325, 77, 88, 14 } },
            { IDC_SHOW_GRAPHIC, K::Button, QStringLiteral("Show Graphic"), kButton,
                { 416, 77, 88, 14 } },
            { IDC_ADJUST_CENTRE, K::Button, QStringLiteral("Adjust Centre"), kButton,
                { 325, 94, 88, 14 } },
            { IDC_SAVE, K::Button, QStringLiteral("Save"), kButton, { 416, 94, 88, 14 } },
            { IDC_ADJUST_PUPIL, K::Button, QStringLiteral("Adjust R1"), kButton,
                { 325, 111, 88, 14 } },
            { IDC_EXIT, K::Button, QStringLiteral("Exit"), kButton, { 416, 111, 88, 14 } },
            { IDC_ADJUST_BOWEL, K::Button, QStringLiteral("Adjust Bowel"), kButton,
                { 325, 128, 88, 14 } },
            { IDC_3D, K::Button, QStringLiteral("3D"), kButton, { 416, 128, 88, 14 } },
            { IDC_ADJUST_IRIS, K::Button, QStringLiteral("Adjust R2"), kButton,
                { 325, 145, 88, 14 } },
            { IDC_ADJUST_ANGLE, K::Button, QStringLiteral("Adjust Angle"), kButton,
                { 416, 145, 88, 14 } },
            { IDC_ANGLE_TEXT, K::Static, QStringLiteral("0.0"), SS_CENTER | SS_SUNKEN,
                { 325, 166, 30, 12 } },
            { IDC_ANGLE_SPIN, K::Spin, QString(), UDS_ARROWKEYS, { 325, 182, 30, 14 } },
            { IDC_ANGLE_SLIDER, K::Slider, QString(), TBS_VERT | TBS_BOTH | WS_TABSTOP,
                { 360, 164, 20, 76 } },
            { IDC_FINDINGS, K::ListCtrl, QString(),
                LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                { 0, 245, 505, 58 } },
            // The comment shows three Latin lines or two of Chinese or Korean words, a third
            // taller, without scrolling; the third line of a longer comment shows no letters
            // before the box scrolls to it.
            { IDC_COMMENT_LABEL, K::Static, QStringLiteral("Comment"), SS_LEFT,
                { 1, 304, 169, 10 } },
            { IDC_COMMENT, K::Edit, QString(), kComment, { 0, 314, 505, 34 } },
            { IDC_COMMENT2_LABEL, K::Static, QStringLiteral("Comment 2"), SS_LEFT,
                { 172, 245, 164, 10 } },
            { IDC_COMMENT2, K::Edit, QString(), kComment, { 172, 255, 164, 93 } },
            { IDC_COMMENT3_LABEL, K::Static, QStringLiteral("Comment 3"), SS_LEFT,
                { 341, 245, 164, 10 } },
            { IDC_COMMENT3, K::Edit, QString(), kComment, { 341, 255, 164, 93 } },
        } };
    return dialog;
}

} // namespace AnalysisDialog
