#include "resources/dialogs/DispResultDialog.h"

#include "platform/ui/CListCtrl.h"
#include "platform/ui/Prompts.h"

namespace DispResultDialog {

const DialogTemplate& Template()
{
    using K = ControlKind;
    constexpr unsigned kText
        = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    static const DialogTemplate dialog { IDD, 190, 365, QStringLiteral("Microsoft Sans Serif"), 8,
        WS_POPUP | WS_BORDER, QStringLiteral("Result"),
        {
            { IDC_WARNING, K::Edit, QString(), ES_CENTER | ES_MULTILINE | ES_READONLY,
                { 5, 5, 165, 12 } },
            // The boxes show the lines they are made for without scrolling, in Chinese or Korean
            // words too, whose lines are a third taller: the finding's three lines, the result's
            // three Latin or two Chinese lines, a recommendation's four Latin or three Korean
            // lines (German's run to four). The labels are a Chinese line high.
            { IDC_LOCATION_LABEL, K::Static, QStringLiteral("Location, Color and Shape"), SS_LEFT,
                { 5, 25, 180, 11 } },
            { IDC_FINDING_HEADER, K::Edit, QString(),
                ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER, { 5, 36, 180, 42 } },
            { IDC_SYMPTOM_LABEL, K::Static, QStringLiteral("Symptom"), SS_LEFT,
                { 5, 78, 180, 11 } },
            { IDC_SYMPTOM, K::Edit, QString(), kText, { 5, 89, 180, 50 } },
            { IDC_RESULT_LABEL, K::Static, QStringLiteral("Result"), SS_LEFT, { 5, 139, 75, 11 } },
            { IDC_RESULT, K::Edit, QString(), kText, { 5, 150, 180, 34 } },
            { IDC_RECOMMEND_LABEL, K::Static, QStringLiteral("Recommand"), SS_LEFT,
                { 5, 184, 180, 11 } },
            { IDC_RECOMMEND, K::Edit, QString(), kText, { 5, 195, 180, 42 } },
            { IDC_RECOMMEND1_LABEL, K::Static, QStringLiteral("Recommand1"), SS_LEFT,
                { 5, 237, 180, 11 } },
            { IDC_RECOMMEND1, K::Edit, QString(), kText, { 5, 248, 180, 42 } },
            { IDC_PRODUCT_LIST, K::ListCtrl, QString(),
                LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                { 5, 290, 180, 50 } },
            { IDC_ORGAN_FRAME, K::Static, QString(), SS_BLACKFRAME | WS_HIDDEN,
                { 80, 20, 105, 125 } },
            { IDOK, K::Button, QStringLiteral("Add to report"), BS_DEFPUSHBUTTON | WS_TABSTOP,
                { 5, 345, 60, 15 } },
            { IDC_UNDO_PRODUCT, K::Button, QStringLiteral("Undo Add Product"),
                BS_PUSHBUTTON | WS_TABSTOP, { 65, 345, 60, 15 } },
            { IDCANCEL, K::Button, QStringLiteral("Cancel"), BS_PUSHBUTTON | WS_TABSTOP,
                { 125, 345, 60, 15 } },
        } };
    return dialog;
}

} // namespace DispResultDialog
