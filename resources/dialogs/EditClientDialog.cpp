/*
 * Lays out the client editor. The client's photo sits at the top left with its Photo and Select
 * buttons, a two-column form of labels and fields runs beside it, a column of action buttons
 * stands at the right, and the register's client list runs along the bottom. The constants and Row
 * in the anonymous namespace compute the form's columns and rows instead of repeating numbers.
 * Template returns one static layout built on its first call.
 */
#include "resources/dialogs/EditClientDialog.h"

#include "platform/ui/CListCtrl.h"
#include "platform/ui/Prompts.h"

namespace EditClientDialog {

namespace {

// The form's two columns of label and field, the buttons' column, and the rows.
constexpr int kLabelA = 93, kFieldA = 153, kLabelB = 271, kFieldB = 331;
// Each 58-wide label sits in front of a field that starts 60 to its right: 93 to 153, and 271 to
// 331. A wide field spans both columns and ends at 153 plus 288, 441, the same edge as the right
// column's 331 plus 110.
constexpr int kLabelWidth = 58, kFieldWidth = 110, kWideField = 288;
// The button column starts at 449, 8 past the form's right edge at 441. At 54 wide it ends at 503,
// 7 short of the 510-wide dialog.
constexpr int kButtons = 449, kButtonWidth = 54;

// Gives a form row's top, with rows 16 apart from a top of 7. Row(0) is 7, Row(3) is 55 and Row(8)
// is 135. Labels add 2 so they sit level with their 13-high field.
constexpr int Row(int row)
{
    return 7 + 16 * row;
}

} // namespace

// Returns one static layout, built on the first call and shared by all later calls.
const DialogTemplate& Template()
{
    using K = ControlKind;
    const unsigned label = SS_LEFT;
    // Fields the user types into take a tab stop, and phone and mobile add ES_NUMBER so they
    // accept only digits.
    const unsigned field = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    // Shown fields are read-only with no tab stop, so tabbing skips the user, user id, date, both
    // client ids, age and picture name.
    const unsigned shown = ES_AUTOHSCROLL | ES_READONLY | WS_BORDER;
    // Every ordinary button shares this style, while OK alone takes the default push-button style.
    const unsigned button = BS_PUSHBUTTON | WS_TABSTOP;
    // Client ID fits two fields in one slot: the sorted id at 331 and the client id at 331 plus
    // 57, each 53 wide, with a 4 gap so both end at 441. The year and month split the left field
    // the same way, 50 at 153 and 57 at 206, ending at 263 like the other left fields. OK sits at
    // Row(8) minus 1, 134, beside the picture field. The client list spans 7 to 503 and 155 to
    // 263, matching the button column's right edge and keeping a 7 margin below.
    static const DialogTemplate dialog { IDD, 510, 270, QStringLiteral("Microsoft Sans Serif"), 10,
        WS_POPUP | WS_BORDER, QStringLiteral("Client"),
        {
            { IDC_PHOTO, K::Static, QString(), SS_ETCHEDFRAME, { 7, 7, 78, 96 } },
            { IDC_SNAPSHOT, K::Button, QStringLiteral("Photo"), button, { 7, 107, 37, 14 } },
            { IDC_SELECT_PHOTO, K::Button, QStringLiteral("Select"), button, { 48, 107, 37, 14 } },

            { IDC_USER_LABEL, K::Static, QStringLiteral("User"), label,
                { kLabelA, Row(0) + 2, kLabelWidth, 10 } },
            { IDC_USER, K::Edit, QString(), shown, { kFieldA, Row(0), kFieldWidth, 13 } },
            { IDC_USER_ID_LABEL, K::Static, QStringLiteral("User ID"), label,
                { kLabelB, Row(0) + 2, kLabelWidth, 10 } },
            { IDC_USER_ID, K::Edit, QString(), shown, { kFieldB, Row(0), kFieldWidth, 13 } },

            { IDC_DATE_LABEL, K::Static, QStringLiteral("Date"), label,
                { kLabelA, Row(1) + 2, kLabelWidth, 10 } },
            { IDC_DATE, K::Edit, QString(), shown, { kFieldA, Row(1), kFieldWidth, 13 } },
            { IDC_CLIENT_ID_LABEL, K::Static, QStringLiteral("Client ID"), label,
                { kLabelB, Row(1) + 2, kLabelWidth, 10 } },
            { IDC_SORTED_ID, K::Edit, QString(), shown, { kFieldB, Row(1), 53, 13 } },
            { IDC_CLIENT_ID, K::Edit, QString(), shown, { kFieldB + 57, Row(1), 53, 13 } },

            { IDC_NAME_LABEL, K::Static, QStringLiteral("Client Name"), label,
                { kLabelA, Row(2) + 2, kLabelWidth, 10 } },
            { IDC_NAME, K::Edit, QString(), field, { kFieldA, Row(2), kFieldWidth, 13 } },
            { IDC_SEX_LABEL, K::Static, QStringLiteral("Sex"), label,
                { kLabelB, Row(2) + 2, kLabelWidth, 10 } },
            { IDC_SEX, K::ComboBox, QString(), CBS_DROPDOWNLIST | WS_TABSTOP,
                { kFieldB, Row(2), kFieldWidth, 60 } },

            { IDC_BIRTHDAY_LABEL, K::Static, QStringLiteral("Birthday"), label,
                { kLabelA, Row(3) + 2, kLabelWidth, 10 } },
            { IDC_YEAR, K::ComboBox, QString(), CBS_DROPDOWNLIST | WS_TABSTOP,
                { kFieldA, Row(3), 50, 150 } },
            { IDC_MONTH, K::ComboBox, QString(), CBS_DROPDOWNLIST | WS_TABSTOP,
                { kFieldA + 53, Row(3), 57, 150 } },
            { IDC_AGE_LABEL, K::Static, QStringLiteral("Age"), label,
                { kLabelB, Row(3) + 2, kLabelWidth, 10 } },
            { IDC_AGE, K::Edit, QString(), shown | ES_NUMBER,
                { kFieldB, Row(3), kFieldWidth, 13 } },

            { IDC_EMAIL_LABEL, K::Static, QStringLiteral("e-mail"), label,
                { kLabelA, Row(4) + 2, kLabelWidth, 10 } },
            { IDC_EMAIL, K::Edit, QString(), field, { kFieldA, Row(4), kFieldWidth, 13 } },
            { IDC_REFERENCE_LABEL, K::Static, QStringLiteral("Reference Number"), label,
                { kLabelB, Row(4) + 2, kLabelWidth, 10 } },
            { IDC_REFERENCE, K::Edit, QString(), field, { kFieldB, Row(4), kFieldWidth, 13 } },

            { IDC_PHONE_LABEL, K::Static, QStringLiteral("Phone"), label,
                { kLabelA, Row(5) + 2, kLabelWidth, 10 } },
            { IDC_PHONE, K::Edit, QString(), field | ES_NUMBER,
                { kFieldA, Row(5), kFieldWidth, 13 } },
            { IDC_MOBILE_LABEL, K::Static, QStringLiteral("Mobile"), label,
                { kLabelB, Row(5) + 2, kLabelWidth, 10 } },
            { IDC_MOBILE, K::Edit, QString(), field | ES_NUMBER,
                { kFieldB, Row(5), kFieldWidth, 13 } },

            { IDC_ADDRESS_LABEL, K::Static, QStringLiteral("Contact Address"), label,
                { kLabelA, Row(6) + 2, kLabelWidth, 10 } },
            { IDC_ADDRESS1, K::Edit, QString(), field, { kFieldA, Row(6), kWideField, 13 } },
            { IDC_ADDRESS2, K::Edit, QString(), field, { kFieldA, Row(7), kWideField, 13 } },

            { IDC_PICTURE_LABEL, K::Static, QStringLiteral("Client Picture File Name"), label,
                { 7, Row(8) + 2, 140, 10 } },
            { IDC_PICTURE, K::Edit, QString(), shown, { kFieldA, Row(8), kWideField, 13 } },

            { IDC_ADD, K::Button, QStringLiteral("Add"), button,
                { kButtons, 7, kButtonWidth, 14 } },
            { IDC_EDIT, K::Button, QStringLiteral("Edit"), button,
                { kButtons, 25, kButtonWidth, 14 } },
            { IDC_DELETE, K::Button, QStringLiteral("Delete"), button,
                { kButtons, 43, kButtonWidth, 14 } },
            // A push button that stays in: the lock.
            { IDC_LOCK, K::Button, QStringLiteral("Lock"), button,
                { kButtons, 61, kButtonWidth, 14 } },
            { IDC_CLEAR, K::Button, QStringLiteral("Clear"), button,
                { kButtons, 79, kButtonWidth, 14 } },
            // Never shown: Undo, and the two exports.
            { IDC_UNDO, K::Button, QStringLiteral("Undo"), button | WS_HIDDEN,
                { kButtons, 97, kButtonWidth, 14 } },
            { IDC_EXPORT_CSV, K::Button, QStringLiteral("Export Client CVS"), button | WS_HIDDEN,
                { kButtons, 97, kButtonWidth, 14 } },
            { IDC_EXPORT_PDF, K::Button, QStringLiteral("Export Client PDF"), button | WS_HIDDEN,
                { kButtons, 97, kButtonWidth, 14 } },
            { IDOK, K::Button, QStringLiteral("OK"), BS_DEFPUSHBUTTON | WS_TABSTOP,
                { kButtons, Row(8) - 1, kButtonWidth, 14 } },

            { IDC_CLIENT_LIST, K::ListCtrl, QString(),
                LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                { 7, 155, 496, 108 } },
        } };
    // Hands back the static by const reference, so every caller shares the one layout.
    return dialog;
}

} // namespace EditClientDialog
