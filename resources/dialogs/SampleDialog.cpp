/*
 * Defines a demonstration dialog that holds one control of each kind the layer builds: edits in
 * several styles, tick and radio boxes, combos and a list box, a date picker, report and icon
 * lists, pictures, sliders, a spin box, a progress bar, a custom area and the closing buttons.
 * Template() builds it once into a function-local static and returns it by reference, with the ids
 * from SampleDialog.h. The edits, combos and list box get their texts and items in the template
 * itself, so content appears from the template alone.
 */
#include "resources/dialogs/SampleDialog.h"

#include "platform/ui/CListCtrl.h"
#include "platform/ui/Prompts.h"

namespace SampleDialog {

// Returns the same static object on every call, built the first time; the language makes that
// first construction happen once even with concurrent callers.
const DialogTemplate& Template()
{
    using K = ControlKind;
    // This window has WS_CAPTION and WS_SYSMENU where the other dialogs here use WS_POPUP |
    // WS_BORDER. &Name and &Apply use the Win32 ampersand prefix for an access key. IDC_MALE's
    // WS_GROUP starts the radio group that IDC_FEMALE joins, so only one of the two can be on. The
    // notes break lines with \r\n, as Win32 multiline edits expect. Under CBS_SORT the cities show
    // as Kyoto, Lisbon, Oslo, while the country list keeps its written order. The left column
    // spans x 5 to 145 and the right column x 150 to 295.
    static const DialogTemplate dialog { IDD, 300, 230, QStringLiteral("Microsoft Sans Serif"), 10,
        WS_POPUP | WS_CAPTION | WS_SYSMENU, QStringLiteral("Every control"),
        {
            { IDC_CLIENT_GROUP, K::GroupBox, QStringLiteral("Client"), 0, { 5, 3, 140, 92 } },
            { IDC_NAME_LABEL, K::Static, QStringLiteral("&Name"), SS_LEFT, { 12, 17, 40, 10 } },
            { IDC_NAME, K::Edit, QStringLiteral("Ada Lindqvist"), ES_AUTOHSCROLL | WS_TABSTOP,
                { 55, 15, 83, 12 } },
            { IDC_PASSWORD_LABEL, K::Static, QStringLiteral("Password"), SS_RIGHT,
                { 12, 32, 40, 10 } },
            { IDC_PASSWORD, K::Edit, QStringLiteral("secret"), ES_PASSWORD | WS_TABSTOP,
                { 55, 30, 83, 12 } },
            { IDC_AGE_LABEL, K::Static, QStringLiteral("Age"), SS_CENTER, { 12, 47, 40, 10 } },
            { IDC_AGE, K::Edit, QStringLiteral("42"), ES_NUMBER | WS_TABSTOP, { 55, 45, 35, 12 } },
            { IDC_CLIENT_ID, K::Edit, QStringLiteral("0007"), ES_READONLY, { 95, 45, 43, 12 } },
            { IDC_ACTIVE, K::CheckBox, QStringLiteral("Active client"),
                BS_AUTOCHECKBOX | WS_TABSTOP, { 12, 61, 80, 10 } },
            { IDC_MALE, K::RadioButton, QStringLiteral("Male"),
                BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, { 12, 77, 45, 10 } },
            { IDC_FEMALE, K::RadioButton, QStringLiteral("Female"), BS_AUTORADIOBUTTON,
                { 60, 77, 50, 10 } },
            { IDC_NOTES, K::Edit, QStringLiteral("Notes on\r\nthree\r\nlines"),
                ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP,
                { 5, 100, 140, 38 } },
            { IDC_CITY, K::ComboBox, QString(), CBS_DROPDOWN | CBS_SORT | WS_TABSTOP,
                { 5, 143, 68, 60 },
                { QStringLiteral("Oslo"), QStringLiteral("Lisbon"), QStringLiteral("Kyoto") } },
            { IDC_COUNTRY, K::ComboBox, QString(), CBS_DROPDOWNLIST | WS_TABSTOP,
                { 77, 143, 68, 60 },
                { QStringLiteral("Norway"), QStringLiteral("Portugal"), QStringLiteral("Japan") } },
            { IDC_LANGUAGES, K::ListBox, QString(), LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP,
                { 5, 161, 68, 42 },
                { QStringLiteral("English"), QStringLiteral("German"), QStringLiteral("French"),
                    QStringLiteral("Polish") } },
            { IDC_DATE, K::DateTime, QString(), DTS_SHORTDATEFORMAT | WS_TABSTOP,
                { 77, 161, 68, 14 } },
            { IDC_HINT, K::Static, QStringLiteral("Texts are plain: <b>not bold</b> && more"),
                SS_LEFT | SS_NOPREFIX, { 77, 180, 68, 23 } },
            { IDC_REPORT_LIST, K::ListCtrl, QString(),
                LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                { 150, 5, 145, 62 } },
            { IDC_ICON_LIST, K::ListCtrl, QString(),
                LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                { 150, 72, 145, 50 } },
            { IDC_PICTURE, K::Static, QString(), SS_BLACKFRAME, { 150, 127, 60, 48 } },
            { IDC_BITMAP, K::Static, QStringLiteral(":/BITMAP/900"), SS_BITMAP | SS_CENTERIMAGE,
                { 215, 127, 30, 48 } },
            { IDC_ANGLE, K::Slider, QString(), TBS_VERT | TBS_NOTICKS | WS_TABSTOP,
                { 247, 127, 12, 48 } },
            { IDC_SWATCH, K::Custom, QString(), 0, { 262, 127, 33, 48 } },
            { IDC_PROGRESS, K::Progress, QString(), 0, { 150, 180, 145, 8 } },
            { IDC_ZOOM, K::Slider, QString(), TBS_HORZ | WS_TABSTOP, { 150, 192, 100, 14 } },
            { IDC_ZOOM_SPIN, K::Spin, QString(), UDS_ARROWKEYS, { 252, 192, 10, 14 } },
            { IDC_ZOOM_TEXT, K::Static, QStringLiteral("50"), SS_CENTER | SS_CENTERIMAGE,
                { 265, 192, 30, 14 } },
            { IDC_APPLY, K::Button, QStringLiteral("&Apply"), BS_PUSHBUTTON | WS_TABSTOP,
                { 135, 211, 50, 14 } },
            { IDOK, K::Button, QStringLiteral("OK"), BS_DEFPUSHBUTTON | WS_TABSTOP,
                { 190, 211, 50, 14 } },
            { IDCANCEL, K::Button, QStringLiteral("Cancel"), BS_PUSHBUTTON | WS_TABSTOP,
                { 245, 211, 50, 14 } },
        } };
    return dialog;
}

} // namespace SampleDialog
