/*
 * Builds the skin consultation questionnaire in two framed halves. The left half has 26 numbered
 * tick boxes, a most-wanted text, three rows of tick box with brand and type fields, and six skin
 * areas, each with two editable combos. The right half has four season lines, the procedure, four
 * treatment lines and the prevention text, and a row of record buttons lies below both halves.
 * Controls() appends the entries top to bottom through loops over parallel id arrays, and
 * Template() wraps the result in a static built on the first call.
 */
#include "resources/dialogs/SkinCTDialog.h"

#include "platform/ui/Prompts.h"

namespace SkinCTDialog {

namespace {

std::vector<ControlTemplate> Controls()
{
    using K = ControlKind;
    constexpr unsigned button = BS_PUSHBUTTON | WS_TABSTOP;
    constexpr unsigned check = BS_AUTOCHECKBOX | WS_TABSTOP;
    constexpr unsigned edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    constexpr unsigned text
        = ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    // line is text without ES_WANTRETURN, so in Win32 terms Enter in these 12-high multiline
    // fields does not insert a line break.
    constexpr unsigned line = ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    // CBS_DROPDOWN lets each area pick be typed as well as chosen, unlike the CBS_DROPDOWNLIST
    // lists elsewhere.
    constexpr unsigned combo = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
    constexpr unsigned label = SS_LEFT;

    std::vector<ControlTemplate> c = {
        { IDC_TITLE, K::Static, QStringLiteral("Skin Consultation"), label, { 6, 5, 150, 10 } },
        { IDC_POSITION, K::Static, QString(), SS_CENTER | WS_BORDER, { 160, 4, 36, 12 } },
        { IDC_FILE_NAME, K::Edit, QString(), edit | WS_DISABLED, { 200, 4, 80, 12 } },
        { IDC_DATE, K::Edit, QString(), edit | WS_DISABLED, { 284, 4, 60, 12 } },
        { IDC_LEFT_FRAME, K::GroupBox, QString(), 0, { 5, 19, 300, 302 } },
        { IDC_RIGHT_FRAME, K::GroupBox, QString(), 0, { 310, 19, 185, 302 } },
        { IDC_SPECIAL_HEAD, K::Static, QStringLiteral("Special skin"), label, { 10, 27, 290, 9 } },
        { IDC_PROBLEM_HEAD, K::Static, QStringLiteral("Skin problems"), label, { 10, 84, 290, 9 } },
    };
    // Boxes 1-12 in four rows of three, boxes 13-26 in five rows of three.
    for (int n = 1; n <= 26; ++n) {
        // Boxes up to 12 take slot n-1 from top 37, and later boxes restart at slot 0 from top 94.
        // Slot i goes to column i%3 (96 apart) and row i/3 (11 apart). So box 12 (i 11) sits at
        // 204, 70, box 14 (i 1) at 108, 94, and box 26 (i 13) at 108, 138, ending at 148, above
        // the most-wanted row at 151.
        const int i = n <= 12 ? n - 1 : n - 13;
        const int top = n <= 12 ? 37 : 94;
        c.push_back({ IDC_CHECK1 + n - 1, K::CheckBox, QStringLiteral("Check %1").arg(n), check,
            { 12 + (i % 3) * 96, top + (i / 3) * 11, 94, 10 } });
    }
    c.insert(c.end(),
        {
            { IDC_WILL_LABEL, K::Static, QStringLiteral("Most wanted"), label, { 10, 153, 60, 9 } },
            { IDC_MOST_WANTED, K::Edit, QString(), text, { 72, 151, 228, 24 } },
            { IDC_NOW_HEAD, K::Static, QStringLiteral("Treatments in use"), label,
                { 10, 179, 290, 9 } },
        });
    // These four arrays are parallel, and one row index picks that row's label and field from
    // each, so an id in the wrong slot puts its control in another row.
    const int brandLabels[3] = { IDC_BRAND1_LABEL, IDC_BRAND2_LABEL, IDC_BRAND3_LABEL };
    const int brands[3] = { IDC_BRAND1, IDC_BRAND2, IDC_BRAND3 };
    const int typeLabels[3] = { IDC_TYPE1_LABEL, IDC_TYPE2_LABEL, IDC_TYPE3_LABEL };
    const int types[3] = { IDC_TYPE1, IDC_TYPE2, IDC_TYPE3 };
    for (int row = 0; row < 3; ++row) {
        // Rows sit 13 apart from 190. Labels drop 1 and edits rise 1 so that 9-high text lines up
        // with 12-high boxes. The extra tick boxes take IDC_CHECK27 to IDC_CHECK27 + 2, which is
        // IDC_CHECK29.
        const int y = 190 + row * 13;
        c.insert(c.end(),
            {
                { IDC_CHECK27 + row, K::CheckBox, QStringLiteral("Check %1").arg(27 + row), check,
                    { 12, y, 80, 10 } },
                { brandLabels[row], K::Static, QStringLiteral("Brand"), label,
                    { 95, y + 1, 28, 9 } },
                { brands[row], K::Edit, QString(), edit, { 124, y - 1, 80, 12 } },
                { typeLabels[row], K::Static, QStringLiteral("Type"), label,
                    { 208, y + 1, 22, 9 } },
                { types[row], K::Edit, QString(), edit, { 231, y - 1, 69, 12 } },
            });
    }
    c.insert(c.end(),
        {
            { IDC_AREA_HEAD, K::Static, QStringLiteral("Skin areas"), label, { 10, 231, 80, 9 } },
            { IDC_SKIN_HEAD, K::Static, QStringLiteral("Skin"), label, { 95, 231, 100, 9 } },
            { IDC_EPIDERMIS_HEAD, K::Static, QStringLiteral("Epidermis"), label,
                { 200, 231, 100, 9 } },
        });
    // areaLabels, skins, epidermis and areaNames must stay in the same order, because one index
    // builds a row from all four. For example, index 3 gives the Nose label with IDC_NOSE_SKIN and
    // IDC_NOSE_EPIDERMIS at y 281. The combos' height of 120 is room for the opened list, not the
    // rows.
    const int areaLabels[6] = { IDC_FOREHEAD_LABEL, IDC_CANTHUS_LABEL, IDC_FACE_LABEL,
        IDC_NOSE_LABEL, IDC_CHIN_LABEL, IDC_BODY_LABEL };
    const int skins[6] = { IDC_FOREHEAD_SKIN, IDC_CANTHUS_SKIN, IDC_FACE_SKIN, IDC_NOSE_SKIN,
        IDC_CHIN_SKIN, IDC_BODY_SKIN };
    const int epidermis[6] = { IDC_FOREHEAD_EPIDERMIS, IDC_CANTHUS_EPIDERMIS, IDC_FACE_EPIDERMIS,
        IDC_NOSE_EPIDERMIS, IDC_CHIN_EPIDERMIS, IDC_BODY_EPIDERMIS };
    const char* const areaNames[6] = { "Forehead", "Canthus", "Face", "Nose", "Chin", "Body" };
    for (int area = 0; area < 6; ++area) {
        const int y = 242 + area * 13;
        c.insert(c.end(),
            {
                { areaLabels[area], K::Static, QLatin1String(areaNames[area]), label,
                    { 12, y + 2, 80, 9 } },
                { skins[area], K::ComboBox, QString(), combo, { 95, y, 100, 120 } },
                { epidermis[area], K::ComboBox, QString(), combo, { 200, y, 100, 120 } },
            });
    }

    const int seasonLabels[4]
        = { IDC_SPRING_LABEL, IDC_SUMMER_LABEL, IDC_AUTUMN_LABEL, IDC_WINTER_LABEL };
    const int seasons[4] = { IDC_SPRING, IDC_SUMMER, IDC_AUTUMN, IDC_WINTER };
    const char* const seasonNames[4] = { "Spring", "Summer", "Autumn", "Winter" };
    c.push_back({ IDC_YEAR_HEAD, K::Static, QStringLiteral("Through the year"), label,
        { 315, 27, 175, 9 } });
    for (int i = 0; i < 4; ++i) {
        // Season rows are 14 apart from 38, so Winter, the fourth, sits at 80 and ends at 92, just
        // above the procedure label at 96.
        const int y = 38 + i * 14;
        c.insert(c.end(),
            {
                { seasonLabels[i], K::Static, QLatin1String(seasonNames[i]), label,
                    { 315, y + 2, 40, 9 } },
                { seasons[i], K::Edit, QString(), line, { 357, y, 133, 12 } },
            });
    }
    c.insert(c.end(),
        {
            { IDC_PROCEDURE_LABEL, K::Static, QStringLiteral("Procedure"), label,
                { 315, 96, 175, 9 } },
            { IDC_PROCEDURE, K::Edit, QString(), text, { 315, 106, 175, 56 } },
            { IDC_TREATMENT_HEAD, K::Static, QStringLiteral("Treatment"), label,
                { 315, 167, 175, 9 } },
        });
    const int treatmentLabels[4]
        = { IDC_DAY_LABEL, IDC_NIGHT_LABEL, IDC_CYCLE_LABEL, IDC_INTERNAL_LABEL };
    const int treatments[4]
        = { IDC_DAY_TREATMENT, IDC_NIGHT_TREATMENT, IDC_CYCLE_TREATMENT, IDC_INTERNAL_TREATMENT };
    const char* const treatmentNames[4] = { "Day", "Night", "Cycle", "Internal" };
    for (int i = 0; i < 4; ++i) {
        // Treatment rows are 14 apart from 178, so the Internal row sits at 220 and ends at 232,
        // before the prevention label at 236.
        const int y = 178 + i * 14;
        c.insert(c.end(),
            {
                { treatmentLabels[i], K::Static, QLatin1String(treatmentNames[i]), label,
                    { 315, y + 2, 60, 9 } },
                { treatments[i], K::Edit, QString(), line, { 377, y, 113, 12 } },
            });
    }
    // The six buttons at y 326 lie below both frames, which end at 321. The closing button carries
    // IDC_EXIT rather than IDOK, and no entry in this dialog has BS_DEFPUSHBUTTON.
    c.insert(c.end(),
        {
            { IDC_PREVENTION_LABEL, K::Static, QStringLiteral("Prevention"), label,
                { 315, 236, 175, 9 } },
            { IDC_PREVENTION, K::Edit, QString(), text, { 315, 246, 175, 70 } },
            { IDC_NEW, K::Button, QStringLiteral("New"), button, { 5, 326, 55, 14 } },
            { IDC_SAVE, K::Button, QStringLiteral("Save"), button, { 64, 326, 55, 14 } },
            { IDC_DELETE, K::Button, QStringLiteral("Delete"), button, { 123, 326, 55, 14 } },
            { IDC_PREVIOUS, K::Button, QStringLiteral("Previous"), button, { 322, 326, 55, 14 } },
            { IDC_NEXT, K::Button, QStringLiteral("Next"), button, { 381, 326, 55, 14 } },
            { IDC_EXIT, K::Button, QStringLiteral("OK"), button, { 440, 326, 55, 14 } },
        });
    return c;
}

} // namespace

const DialogTemplate& Template()
{
    // The dialog is 500 by 346; Controls() runs only inside this static's initializer, so once per
    // program.
    static const DialogTemplate dialog { IDD, 500, 346, QStringLiteral("Microsoft Sans Serif"), 10,
        WS_POPUP | WS_BORDER, QStringLiteral("Skin Consultation"), Controls() };
    return dialog;
}

} // namespace SkinCTDialog
