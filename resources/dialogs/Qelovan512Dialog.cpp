/*
 * Builds the main window's layout once and returns the same static object on every call. A header
 * band along the top holds the logo, client picture, login fields, client details, source
 * selection and a three-column grid of command buttons. A hidden frame covers the area below it,
 * and a footer row sits at y 340. The window has a caption, a system menu, and minimise and
 * maximise boxes.
 */
#include "resources/dialogs/Qelovan512Dialog.h"

#include "platform/ui/Prompts.h"

namespace Qelovan512Dialog {

const DialogTemplate& Template()
{
    using K = ControlKind;
    // Every push button here is a Tab stop. The R and two L buttons after the source list are 10
    // wide and run end to end from 530 to 560, the grid's right edge.
    constexpr unsigned button = BS_PUSHBUTTON | WS_TABSTOP;
    // Labels are right-aligned so their text ends next to the field they name.
    constexpr unsigned label = SS_RIGHT;
    // The client detail fields are read-only; they display values and cannot be typed into.
    constexpr unsigned field = ES_READONLY | ES_AUTOHSCROLL | WS_BORDER;
    // The login combo box (CBS_DROPDOWN) can be typed into, while the source combo box
    // (CBS_DROPDOWNLIST) only offers its list. Only the login, client name and client ID entries
    // give the member after the empty braces a value: 256, 256 and 10. The hidden client ID field
    // shares 340, 48, 20 by 12 with the sorted ID field shown in its place. The command grid has
    // three 65-wide columns at 365, 430 and 495, ending at 560, with rows 10 units apart from y 20
    // to 50.
    static const DialogTemplate dialog { IDD, 565, 350, QStringLiteral("Microsoft Sans Serif"), 10,
        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
        QStringLiteral("Qelovan-512"),
        {
            { IDC_PAGE_AREA, K::GroupBox, QString(), WS_HIDDEN, { 5, 60, 555, 280 } },
            // The logo and the client picture stand far enough left to give the client's row room
            // for the longest default client name and sex text of the language files.
            { IDC_LOGO, K::Static, QString(), SS_NOTIFY, { 5, 5, 110, 55 } },
            { IDC_CLIENT_PICTURE, K::Static, QString(), SS_BLACKFRAME, { 120, 5, 70, 55 } },
            { IDC_LOGIN_LABEL, K::Static, QStringLiteral("Login Name"), label, { 215, 5, 60, 10 } },
            { IDC_LOGIN, K::ComboBox, QString(),
                CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, { 280, 5, 80, 145 }, {},
                256 },
            { IDC_PASSWORD_LABEL, K::Static, QStringLiteral("Password"), label,
                { 215, 20, 60, 10 } },
            { IDC_PASSWORD, K::Edit, QString(),
                ES_PASSWORD | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, { 280, 20, 80, 12 } },
            { IDC_LOGIN_BUTTON, K::Button, QStringLiteral("Login"), button, { 240, 35, 60, 10 } },
            { IDC_LOGOUT, K::Button, QStringLiteral("Logout"), button, { 300, 35, 60, 10 } },
            { IDC_CLIENT_NAME_LABEL, K::Static, QStringLiteral("Client Name"), label,
                { 191, 50, 27, 10 } },
            { IDC_CLIENT_NAME, K::Edit, QString(), field, { 221, 48, 80, 12 }, {}, 256 },
            { IDC_CLIENT_SEX, K::Edit, QString(), field, { 301, 48, 39, 12 } },
            { IDC_CLIENT_ID, K::Edit, QString(), field | WS_HIDDEN, { 340, 48, 20, 12 }, {}, 10 },
            { IDC_CLIENT_SORTED_ID, K::Edit, QString(), field, { 340, 48, 20, 12 } },
            { IDC_CLIENT_ID_LABEL, K::Static, QStringLiteral("Client ID "), label | WS_HIDDEN,
                { 405, 340, 30, 10 } },
            { IDC_SOURCE_LABEL, K::Static, QStringLiteral("Setup Source"), label,
                { 365, 5, 50, 10 } },
            { IDC_SOURCE, K::ComboBox, QString(), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                { 420, 5, 110, 125 } },
            { IDC_RESET_SOURCE, K::Button, QStringLiteral("R"), button, { 530, 5, 10, 11 } },
            { IDC_VIDEO_SIZE, K::Button, QStringLiteral("L"), button, { 540, 5, 10, 11 } },
            { IDC_STILL_SIZE, K::Button, QStringLiteral("L"), button, { 550, 5, 10, 11 } },
            { IDC_IRIS, K::Button, QStringLiteral("Iris"), button, { 365, 20, 65, 10 } },
            { IDC_SKIN, K::Button, QStringLiteral("Skin"), button, { 430, 20, 65, 10 } },
            { IDC_HAIR, K::Button, QStringLiteral("Hair"), button, { 495, 20, 65, 10 } },
            { IDC_EDIT_CLIENT, K::Button, QStringLiteral("Edit Client"), button,
                { 365, 30, 65, 10 } },
            { IDC_SELECT_CLIENT, K::Button, QStringLiteral("Select Client"), button,
                { 430, 30, 65, 10 } },
            { IDC_CLIENT_REPORT, K::Button, QStringLiteral("Client Report"), button,
                { 495, 30, 65, 10 } },
            { IDC_IMPORT_IMAGE, K::Button, QStringLiteral("Import Image"), button,
                { 365, 40, 65, 10 } },
            { IDC_USER_TOOLS, K::Button, QStringLiteral("User Tools"), button,
                { 430, 40, 65, 10 } },
            { IDC_CHANGE_PASSWORD, K::Button, QStringLiteral("Change Password"), button,
                { 495, 40, 65, 10 } },
            { IDC_BACKUP, K::Button, QStringLiteral("Backup"), button, { 365, 50, 65, 10 } },
            { IDC_EXPORT, K::Button, QStringLiteral("Restore"), button, { 430, 50, 65, 10 } },
            { IDOK, K::Button, QStringLiteral("OK"), BS_DEFPUSHBUTTON | WS_TABSTOP,
                { 495, 50, 65, 10 } },
            { IDC_SPARE, K::Static, QString(), SS_LEFT | WS_HIDDEN, { 5, 340, 20, 10 } },
            { IDC_FOOTER, K::Static, QString(), SS_LEFT, { 30, 340, 170, 10 } },
            { IDC_FOOTER2, K::Static, QString(), SS_LEFT, { 205, 340, 195, 10 } },
        } };
    // The hidden page area spans 5 to 560 across and 60 to 340 down, filling the gap between the
    // header band and the footer row. In the footer, the hidden spare label sits at 5 and the two
    // texts at 30 and 205, and all of them end by x 400.
    return dialog;
}

} // namespace Qelovan512Dialog
