/*
 * Builds the company profile form: a name field, two address lines, two phones, fax and e-mail,
 * each line led by a label, with OK and Cancel at the bottom right. Template returns one static
 * layout built on its first call.
 */
#include "resources/dialogs/CompanyProfileDialog.h"

#include "platform/ui/Prompts.h"

namespace CompanyProfileDialog {

const DialogTemplate& Template()
{
    using K = ControlKind;
    // All seven fields share this one style, so a change here reaches every field of the form.
    constexpr unsigned edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    // Each label sits 2 below its field's top (9 against 7) to line up with the 13-high field. The
    // right-hand fields start at 189 and end at 189 plus 80, 269, the same edge as the wide fields
    // (72 plus 197) and Cancel (219 plus 50).
    static const DialogTemplate dialog { IDD, 276, 121, QStringLiteral("Microsoft Sans Serif"), 10,
        WS_POPUP | WS_BORDER, QStringLiteral("Company Profile"),
        {
            { IDC_NAME_LABEL, K::Static, QStringLiteral("Company Name"), SS_LEFT,
                { 7, 9, 62, 10 } },
            { IDC_NAME, K::Edit, QString(), edit, { 72, 7, 197, 13 } },
            { IDC_ADDRESS_LABEL, K::Static, QStringLiteral("Company Address"), SS_LEFT,
                { 7, 25, 62, 10 } },
            { IDC_ADDRESS1, K::Edit, QString(), edit, { 72, 23, 197, 13 } },
            { IDC_ADDRESS2, K::Edit, QString(), edit, { 72, 39, 197, 13 } },
            { IDC_PHONE1_LABEL, K::Static, QStringLiteral("Phone"), SS_LEFT, { 7, 57, 62, 10 } },
            { IDC_PHONE1, K::Edit, QString(), edit, { 72, 55, 80, 13 } },
            { IDC_PHONE2_LABEL, K::Static, QStringLiteral("Phone"), SS_LEFT, { 157, 57, 30, 10 } },
            { IDC_PHONE2, K::Edit, QString(), edit, { 189, 55, 80, 13 } },
            { IDC_FAX_LABEL, K::Static, QStringLiteral("Fax"), SS_LEFT, { 7, 73, 62, 10 } },
            { IDC_FAX, K::Edit, QString(), edit, { 72, 71, 80, 13 } },
            { IDC_EMAIL_LABEL, K::Static, QStringLiteral("E-mail"), SS_LEFT, { 157, 73, 30, 10 } },
            { IDC_EMAIL, K::Edit, QString(), edit, { 189, 71, 80, 13 } },
            { IDOK, K::Button, QStringLiteral("OK"), BS_DEFPUSHBUTTON | WS_TABSTOP,
                { 164, 100, 50, 14 } },
            { IDCANCEL, K::Button, QStringLiteral("Cancel"), BS_PUSHBUTTON | WS_TABSTOP,
                { 219, 100, 50, 14 } },
        } };
    return dialog;
}

} // namespace CompanyProfileDialog
