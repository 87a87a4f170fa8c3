/*
 * Runs the skin consultation dialog over the client's questionnaire files in the report folder. On
 * start it captions the controls from the language file and fills each area's two condition lists.
 * It then shows the first stored questionnaire, or a blank new one when there is none. ToControls
 * and FromControls move a SkinQuestionnaire between the controls and memory. Previous and Next
 * wrap around the listed names. Save and Delete rebuild the list through ShowListed and land on
 * the saved file, on the first file, or on a new blank form when none is left.
 */
#include "skinhair/CSkinCT.h"

#include "capture/CapturedPicture.h"
#include "core/DataText.h"
#include "core/FileHelpers.h"
#include "core/SharedState.h"
#include "resources/dialogs/SkinCTDialog.h"
#include "skinhair/SkinQuestionnaire.h"
#include "skinhair/SkinReferenceData.h"

#include <QComboBox>
#include <QFile>

using namespace SkinCTDialog;

namespace {

// Section of the language file that holds every caption and message text read through Text.
const QString kSection = QStringLiteral("SkinCT");

// One row per skin area, indexed by the area constants, so the row order has to match them. Column
// 0 is the outer-skin list and column 1 the epidermis list, as the heads captioned outerskin and
// innerskin pair them.
constexpr int kPickCombos[kSkinAreaCount][2] = {
    { IDC_FOREHEAD_SKIN, IDC_FOREHEAD_EPIDERMIS },
    { IDC_CANTHUS_SKIN, IDC_CANTHUS_EPIDERMIS },
    { IDC_FACE_SKIN, IDC_FACE_EPIDERMIS },
    { IDC_NOSE_SKIN, IDC_NOSE_EPIDERMIS },
    { IDC_CHIN_SKIN, IDC_CHIN_EPIDERMIS },
    { IDC_BODY_SKIN, IDC_BODY_EPIDERMIS },
};
// Brand and type boxes of the treatment rows; row r is enabled by tick box IDC_CHECK27 + r.
constexpr int kBrands[kTreatmentTypeRows] = { IDC_BRAND1, IDC_BRAND2, IDC_BRAND3 };
constexpr int kTypes[kTreatmentTypeRows] = { IDC_TYPE1, IDC_TYPE2, IDC_TYPE3 };
// Seasonal and daily treatment texts, in the same order as the questionnaire's seasons and
// treatments arrays.
constexpr int kSeasons[4] = { IDC_SPRING, IDC_SUMMER, IDC_AUTUMN, IDC_WINTER };
constexpr int kTreatments[4]
    = { IDC_DAY_TREATMENT, IDC_NIGHT_TREATMENT, IDC_CYCLE_TREATMENT, IDC_INTERNAL_TREATMENT };

// Maps the 1-based check number to its control ID, which relies on the tick-box IDs being
// consecutive: check 1 is IDC_CHECK1 and check 27 is IDC_CHECK1 + 26.
int CheckId(int n)
{
    return IDC_CHECK1 + n - 1;
}

} // namespace

// Exit closes through OnOK. Each tick box from IDC_CHECK27 on enables its own treatment row, and
// the lambda carries the row number.
CSkinCT::CSkinCT(const SharedState& state, QWidget* parent)
    : CDialog(SkinCTDialog::Template(), parent)
    , m_state(state)
{
    Map(IDC_NEW, BN_CLICKED, &CSkinCT::OnNew);
    Map(IDC_SAVE, BN_CLICKED, &CSkinCT::OnSave);
    Map(IDC_DELETE, BN_CLICKED, &CSkinCT::OnDelete);
    Map(IDC_PREVIOUS, BN_CLICKED, &CSkinCT::OnPrevious);
    Map(IDC_NEXT, BN_CLICKED, &CSkinCT::OnNext);
    Map(IDC_EXIT, BN_CLICKED, Handler([this] { OnOK(); }));
    for (int row = 0; row < kTreatmentTypeRows; ++row)
        Map(IDC_CHECK27 + row, BN_CLICKED, Handler([this, row] { OnTreatmentTypeTick(row); }));
}

QString CSkinCT::Text(const QString& key) const
{
    return m_iniCtLanguage.GetString(kSection, key);
}

bool CSkinCT::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The language file must be set before any Text call below, and the condition file opened
    // before the lists are filled from it.
    m_iniCtLanguage.SetFile(m_state.m_strLanguageFile);
    m_strConditionFile = SkinConditionFile(m_state.m_strDataFolder, m_state.m_nLanguage);
    OpenSkinFileForReading(m_iniCtConditions, m_strConditionFile);
    // Questionnaires are kept as files in the report subfolder of the client folder.
    m_strReportFolder = m_state.m_strClientFolder + QLatin1String("/report");

    static const std::pair<int, const char*> captions[] = {
        { IDC_TITLE, "test" },
        { IDC_AREA_HEAD, "test" },
        { IDC_SPECIAL_HEAD, "special" },
        { IDC_PROBLEM_HEAD, "problem" },
        { IDC_WILL_LABEL, "will" },
        { IDC_NOW_HEAD, "now" },
        { IDC_BRAND1_LABEL, "brand" },
        { IDC_BRAND2_LABEL, "brand" },
        { IDC_BRAND3_LABEL, "brand" },
        { IDC_TYPE1_LABEL, "type" },
        { IDC_TYPE2_LABEL, "type" },
        { IDC_TYPE3_LABEL, "type" },
        { IDC_SKIN_HEAD, "outerskin" },
        { IDC_EPIDERMIS_HEAD, "innerskin" },
        { IDC_FOREHEAD_LABEL, "forehead" },
        { IDC_CANTHUS_LABEL, "canthus" },
        { IDC_FACE_LABEL, "face" },
        { IDC_NOSE_LABEL, "nose" },
        { IDC_CHIN_LABEL, "chin" },
        { IDC_BODY_LABEL, "body" },
        { IDC_YEAR_HEAD, "yeartreatment" },
        { IDC_SPRING_LABEL, "spring" },
        { IDC_SUMMER_LABEL, "summer" },
        { IDC_AUTUMN_LABEL, "autumn" },
        { IDC_WINTER_LABEL, "winter" },
        { IDC_PROCEDURE_LABEL, "procedure" },
        { IDC_TREATMENT_HEAD, "treatment" },
        { IDC_DAY_LABEL, "daytreatment" },
        { IDC_NIGHT_LABEL, "nighttreatment" },
        { IDC_CYCLE_LABEL, "cycletreatment" },
        { IDC_INTERNAL_LABEL, "internaltreatment" },
        { IDC_PREVENTION_LABEL, "prevention" },
        { IDC_NEW, "new" },
        { IDC_SAVE, "save" },
        { IDC_DELETE, "delete" },
        { IDC_PREVIOUS, "perious" },
        { IDC_NEXT, "next" },
        { IDC_EXIT, "exit" },
    };
    // Several controls share one key, such as the three brand labels.
    for (const auto& [id, key] : captions)
        SetDlgItemText(id, Text(QLatin1String(key)));
    // Tick-box captions come from the keys check1 up to check followed by kQuestionnaireChecks.
    for (int n = 1; n <= kQuestionnaireChecks; ++n)
        SetDlgItemText(CheckId(n), Text(QStringLiteral("check%1").arg(n)));

    // The condition lists are filled before any questionnaire is shown, because ShowPick matches
    // each stored pick against m_conditions.
    FillForeheadLists();
    FillCanthusLists();
    FillFaceLists();
    FillNoseLists();
    FillChinLists();
    FillBodyLists();

    // Starts at the first listed file; with none listed, a blank new questionnaire is prepared
    // instead.
    m_nCtIndex = 0;
    if (ListQuestionnaires())
        LoadQuestionnaire();
    else
        OnNew();
    return true;
}

void CSkinCT::FillAreaLists(int area)
{
    // The entries are kept per area so ShowPick can later find a stored pick among them; with no
    // entries the combos are left untouched.
    m_conditions[area] = ReadSkinConditions(m_iniCtConditions, area);
    if (m_conditions[area].isEmpty())
        return;
    for (int id : kPickCombos[area]) {
        auto* combo = GetDlgItem<QComboBox>(id);
        combo->clear();
        combo->addItems(m_conditions[area]);
        // Index -1 leaves the box showing no entry until one is picked.
        combo->setCurrentIndex(-1);
    }
}

bool CSkinCT::ListQuestionnaires()
{
    // The names are relative to the report folder; LoadQuestionnaire joins them back onto it.
    m_arrCtNames = ListQuestionnaireFiles(m_strReportFolder);
    m_nCtCount = int(m_arrCtNames.size());
    return m_nCtCount > 0;
}

void CSkinCT::LoadQuestionnaire()
{
    if (m_nCtCount <= 0)
        return;
    // Keeps the position valid after the list shrank. The counter shows the count, then the
    // 1-based position, so the third of five files reads 5:3.
    m_nCtIndex = std::clamp(m_nCtIndex, 0, m_nCtCount - 1);
    SetDlgItemText(IDC_POSITION, QStringLiteral("%1:%2").arg(m_nCtCount).arg(m_nCtIndex + 1));
    m_strCtFile = m_strReportFolder + QLatin1Char('/') + m_arrCtNames[m_nCtIndex];
    // A listed file is written back into itself on Save.
    m_bNewQuestionnaire = false;
    SetDlgItemText(IDC_FILE_NAME, GetFileNameFromPath(m_strCtFile, false));
    const SkinQuestionnaire questionnaire = ReadQuestionnaire(m_strCtFile);
    // The date is kept apart so that FromControls writes back this date rather than the date box's
    // text.
    m_strCtDate = questionnaire.date;
    ToControls(questionnaire);
}

void CSkinCT::ShowPick(int comboId, const QStringList& entries, const QString& pick)
{
    auto* combo = GetDlgItem<QComboBox>(comboId);
    const int index = FindConditionPick(entries, pick);
    combo->setCurrentIndex(index);
    // A pick that is no entry of the list was typed, and shows as typed.
    if (index < 0)
        combo->setEditText(pick);
}

void CSkinCT::EnableTreatmentTypeRow(int row, bool enable)
{
    // Row must be 0 to kTreatmentTypeRows - 1, as it indexes kBrands and kTypes.
    EnableDlgItem(kBrands[row], enable);
    EnableDlgItem(kTypes[row], enable);
}

void CSkinCT::ToControls(const SkinQuestionnaire& q)
{
    SetDlgItemText(IDC_DATE, q.date);
    for (int n = 1; n <= kQuestionnaireChecks; ++n)
        CheckDlgButton(CheckId(n), q.checks[n - 1] ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_MOST_WANTED, q.mostWanted);
    // The texts of a row whose box is clear stay, greyed, so a later save keeps them.
    for (int row = 0; row < kTreatmentTypeRows; ++row) {
        SetDlgItemText(kBrands[row], q.brand[row]);
        SetDlgItemText(kTypes[row], q.type[row]);
        // The row's enabling box is check 27 + row, stored at index 26 + row, so row 0 follows
        // checks[26].
        EnableTreatmentTypeRow(row, q.checks[26 + row]);
    }
    for (int area = 0; area < kSkinAreaCount; ++area)
        for (int which = 0; which < 2; ++which)
            ShowPick(kPickCombos[area][which], m_conditions[area], q.picks[area][which]);
    for (int i = 0; i < 4; ++i) {
        SetDlgItemText(kSeasons[i], q.seasons[i]);
        SetDlgItemText(kTreatments[i], q.treatments[i]);
    }
    SetDlgItemText(IDC_PROCEDURE, q.procedure);
    SetDlgItemText(IDC_PREVENTION, q.prevention);
}

SkinQuestionnaire CSkinCT::FromControls() const
{
    SkinQuestionnaire q;
    // The date box is not read back; the date stays the one the questionnaire was loaded or begun
    // with.
    q.date = m_strCtDate;
    for (int n = 1; n <= kQuestionnaireChecks; ++n)
        q.checks[n - 1] = IsDlgButtonChecked(CheckId(n)) == BST_CHECKED;
    q.mostWanted = GetDlgItemText(IDC_MOST_WANTED);
    for (int row = 0; row < kTreatmentTypeRows; ++row) {
        q.brand[row] = GetDlgItemText(kBrands[row]);
        q.type[row] = GetDlgItemText(kTypes[row]);
    }
    for (int area = 0; area < kSkinAreaCount; ++area)
        for (int which = 0; which < 2; ++which)
            q.picks[area][which] = GetDlgItemText(kPickCombos[area][which]);
    for (int i = 0; i < 4; ++i) {
        q.seasons[i] = GetDlgItemText(kSeasons[i]);
        q.treatments[i] = GetDlgItemText(kTreatments[i]);
    }
    q.procedure = GetDlgItemText(IDC_PROCEDURE);
    q.prevention = GetDlgItemText(IDC_PREVENTION);
    return q;
}

void CSkinCT::OnTreatmentTypeTick(int row)
{
    // Follows the box's new state: ticking enables the row's brand and type, and clearing greys
    // them but keeps their text.
    EnableTreatmentTypeRow(row, IsDlgButtonChecked(IDC_CHECK27 + row) == BST_CHECKED);
}

void CSkinCT::OnNew()
{
    // The start time both dates the form, in day/month/year order, and names its file as the full
    // timestamp down to the second with a .ct extension.
    m_ctBegun = QDateTime::currentDateTime();
    m_strCtDate = m_ctBegun.toString(QStringLiteral("dd/MM/yyyy"));
    m_strCtFile = m_strReportFolder + QLatin1Char('/')
        + m_ctBegun.toString(QStringLiteral("yyyyMMddHHmmss")) + QLatin1String(".ct");
    // Until saved, this questionnaire has no file of its own; m_strCtFile is only the intended
    // name.
    m_bNewQuestionnaire = true;
    // Nothing is picked until the practitioner picks it.
    SkinQuestionnaire empty;
    empty.date = m_strCtDate;
    ToControls(empty);
}

void CSkinCT::OnSave()
{
    QString path = m_strCtFile;
    // A new questionnaire never replaces one stored in the meantime under its name.
    if (m_bNewQuestionnaire)
        path = FreeTimestampName(
            m_strReportFolder + QLatin1Char('/'), QString(), m_ctBegun, QStringLiteral(".ct"));
    // An empty path counts as a failed save. The message names the path tried, or the intended
    // name when no path came back.
    if (path.isEmpty() || !WriteQuestionnaire(path, FromControls())) {
        Prompts::MessageBox(this,
            Text(QStringLiteral("string_saveerror")) + QLatin1String("\r\n")
                + IsolatedData(path.isEmpty() ? m_strCtFile : path),
            Text(QStringLiteral("save")), MB_OK | MB_ICONWARNING);
        return;
    }
    // The refreshed list is searched for the saved file so it stays shown; loading it clears the
    // new flag, so later saves go to the same file.
    ShowListed(GetFileNameFromPath(path, true));
}

void CSkinCT::OnDelete()
{
    // Asks only when the current questionnaire exists as a file, so an unsaved new one is never
    // asked about. The failure message shows only when the user agreed and the removal failed.
    if (!m_strCtFile.isEmpty() && GetPathKind(m_strCtFile) == kPathFile
        && Prompts::MessageBox(this, IsolatedData(m_strCtFile), Text(QStringLiteral("delete")),
               MB_OKCANCEL | MB_ICONWARNING)
            == IDOK
        && !QFile::remove(m_strCtFile))
        Prompts::MessageBox(this,
            Text(QStringLiteral("string_deleteerror")) + QLatin1String("\r\n")
                + IsolatedData(m_strCtFile),
            Text(QStringLiteral("delete")), MB_OK | MB_ICONWARNING);
    // Runs after every outcome, a cancel included: the list is read again and, with an empty name,
    // the first questionnaire is shown, or a new one when none is left.
    ShowListed(QString());
}

void CSkinCT::ShowListed(const QString& name)
{
    m_nCtIndex = 0;
    m_nCtCount = 0;
    if (!ListQuestionnaires()) {
        OnNew();
        return;
    }
    // When several names match ignoring case, the last one wins; with no match the position stays
    // at the first file.
    for (int i = 0; i < m_nCtCount; ++i)
        if (m_arrCtNames[i].compare(name, Qt::CaseInsensitive) == 0)
            m_nCtIndex = i;
    LoadQuestionnaire();
}

void CSkinCT::OnPrevious()
{
    if (m_nCtCount <= 0)
        return;
    // Wraps from the first file to the last.
    m_nCtIndex = m_nCtIndex > 0 ? m_nCtIndex - 1 : m_nCtCount - 1;
    LoadQuestionnaire();
}

void CSkinCT::OnNext()
{
    if (m_nCtCount <= 0)
        return;
    // Wraps from the last file back to the first.
    m_nCtIndex = m_nCtIndex + 1 < m_nCtCount ? m_nCtIndex + 1 : 0;
    LoadQuestionnaire();
}
