/*
 * Tests the skin questionnaire dialog, which keeps one .ct file per questionnaire in the client's
 * report folder. The tests page through the files, create, save and delete them, and check how
 * stored values are read back. The fixture writes only a condition list with three forehead and
 * two nose entries. WriteCt puts questionnaire files into the folder that ReportFolder names,
 * which is what lets Stored and the delete prompt find them. Open must run before the other
 * helpers, because they all use m_dialog.
 */
#include "SkinFixture.h"

#include "core/DataText.h"
#include "resources/dialogs/SkinCTDialog.h"
#include "skinhair/CSkinCT.h"
#include "skinhair/SkinQuestionnaire.h"

#include <QComboBox>
#include <QFileInfo>

using namespace SkinCTDialog;

class SkinCT : public SkinTest
{
protected:
    SkinCT()
    {
        // Two forehead entries share the start "Dry", which lets the stored-value test tell a
        // whole-name match from a partial one.
        WriteSkinFile("SkinConditionE.ini",
            "[Forehead]\ntotal=3\n1=Dry\n2=Dry and flaking\n"
            "3=Oily\n[Nose]\ntotal=2\n1=Open pores\n2=Oily\n");
    }

    void Open()
    {
        m_dialog = std::make_unique<CSkinCT>(m_state);
        m_dialog->Create();
        ASSERT_TRUE(RealInput::ShowActive(*m_dialog));
    }

    QString Stored(const QString& name) const { return ReportFolder() + "/" + name; }
    QString WriteCt(const QString& name, const QString& text)
    {
        // The tests rely on this path being the folder ReportFolder returns. The [CTData] header
        // is added here, so callers give only the key lines.
        return WriteIni(m_folder, "001/7/report/" + name, "[CTData]\n" + text);
    }
    QComboBox* Combo(int id) const { return m_dialog->GetDlgItem<QComboBox>(id); }
    QString Text(int id) const { return m_dialog->GetDlgItemText(id); }
    void Press(int id) { Click(*m_dialog, id); }

    std::unique_ptr<CSkinCT> m_dialog;
};

TEST_F(SkinCT, AClientWithoutQuestionnairesStartsANewOneDatedToday)
{
    Open();
    EXPECT_EQ(Text(IDC_DATE), QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_TRUE(Text(IDC_POSITION).isEmpty());
    EXPECT_TRUE(Text(IDC_FILE_NAME).isEmpty());
    // With no questionnaire loaded, the brand box of the first treatment row starts disabled,
    // because its tick is clear.
    EXPECT_FALSE(m_dialog->IsDlgItemEnabled(IDC_BRAND1));
    EXPECT_EQ(Text(IDC_CHECK1), Say("SkinCT", "check1"));
    EXPECT_EQ(Text(IDC_PREVIOUS), Say("SkinCT", "perious"));
    // The lists are offered, nothing is picked.
    EXPECT_EQ(Combo(IDC_FOREHEAD_SKIN)->count(), 3);
    EXPECT_EQ(Combo(IDC_NOSE_EPIDERMIS)->count(), 2);
    EXPECT_TRUE(Text(IDC_FOREHEAD_SKIN).isEmpty());
    const QString file = m_dialog->CtFile();
    // With no questionnaires, paging and Delete neither prompt nor create a file.
    Press(IDC_NEXT);
    Press(IDC_PREVIOUS);
    Press(IDC_DELETE);
    EXPECT_TRUE(m_prompts.messages().isEmpty());
    EXPECT_TRUE(ListQuestionnaireFiles(ReportFolder()).isEmpty());
}

TEST_F(SkinCT, SaveStoresTheNewQuestionnaireAndShowsIt)
{
    WriteCt("20200101000000.ct", "date=01/01/2020\n");
    Open();
    // The position text reads "1:1" for the only stored questionnaire, and the file name is shown
    // without its .ct extension.
    EXPECT_EQ(Text(IDC_POSITION), "1:1");
    EXPECT_EQ(Text(IDC_FILE_NAME), "20200101000000");
    Press(IDC_NEW);
    // IDC_CHECK1 + 3 is the fourth tick box, which is saved under the key check4.
    m_dialog->CheckDlgButton(IDC_CHECK1 + 3, BST_CHECKED);
    m_dialog->SetDlgItemText(IDC_MOST_WANTED, "Calm skin\r\nNo shine");
    m_dialog->SetDlgItemText(IDC_PREVENTION, "Shade");
    Press(IDC_SAVE);
    ASSERT_EQ(ListQuestionnaireFiles(ReportFolder()).size(), 2);
    // Saving the new questionnaire adds a second file, and the dialog then shows it as "2:2".
    EXPECT_EQ(Text(IDC_POSITION), "2:2");
    EXPECT_EQ(Text(IDC_MOST_WANTED), "Calm skin\r\nNo shine");
    const QString file = m_dialog->CtFile();
    EXPECT_EQ(ReadValue(file, "CTData", "check4"), "1");
    EXPECT_EQ(ReadValue(file, "CTData", "date"), QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_EQ(ReadQuestionnaire(file).prevention, "Shade");
}

TEST_F(SkinCT, TwoNewQuestionnairesInOneSecondBothKeepTheirFiles)
{
    Open();
    m_dialog->SetDlgItemText(IDC_SPRING, "First");
    // Both saves can happen within the same second. Each still gets its own file, and the file
    // names sort in the order of saving.
    Press(IDC_SAVE);
    Press(IDC_NEW);
    m_dialog->SetDlgItemText(IDC_SPRING, "Second");
    Press(IDC_SAVE);
    const QStringList names = ListQuestionnaireFiles(ReportFolder());
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(ReadQuestionnaire(Stored(names[0])).seasons[0], "First");
    EXPECT_EQ(ReadQuestionnaire(Stored(names[1])).seasons[0], "Second");
}

TEST_F(SkinCT, StoredTicksAndPicksComeBackAsStored)
{
    // "yes" and "TRUE" are both read as ticked. "dry" differs from "Dry" only in case, "Dr" is
    // only the start of an entry, and "Sunburn" is in no list.
    const QString file = WriteCt("20210101000000.ct",
        "check1=yes\ncheck2=TRUE\nForeHead=dry\nForeHead2=Dr\n"
        "Nose=Sunburn\nNose2=\n");
    Open();
    EXPECT_EQ(m_dialog->IsDlgButtonChecked(IDC_CHECK1), BST_CHECKED);
    // An entry is picked only by its whole name.
    EXPECT_EQ(Combo(IDC_FOREHEAD_SKIN)->currentIndex(), 0);
    // "Dr" picks nothing but stays as typed text, and is saved unchanged.
    EXPECT_EQ(Combo(IDC_FOREHEAD_EPIDERMIS)->currentIndex(), -1);
    EXPECT_EQ(Text(IDC_FOREHEAD_EPIDERMIS), "Dr");
    EXPECT_EQ(Text(IDC_NOSE_SKIN), "Sunburn");
    EXPECT_TRUE(Text(IDC_NOSE_EPIDERMIS).isEmpty());
    Press(IDC_SAVE);
    // However a tick was stored, it is written back as "1".
    EXPECT_EQ(ReadValue(file, "CTData", "check1"), "1");
    EXPECT_EQ(ReadValue(file, "CTData", "check2"), "1");
    EXPECT_EQ(ReadValue(file, "CTData", "ForeHead"), "Dry");
    EXPECT_EQ(ReadValue(file, "CTData", "ForeHead2"), "Dr");
    EXPECT_EQ(ReadValue(file, "CTData", "Nose"), "Sunburn");
    EXPECT_EQ(ReadValue(file, "CTData", "Nose2"), "");
    // A key that was missing from the file is written back with an empty value.
    EXPECT_EQ(ReadValue(file, "CTData", "Canthus"), "");
}

TEST_F(SkinCT, TreatmentTypeRowsFollowTheirTickAndKeepTheirTexts)
{
    // check27 and check28 are the ticks of treatment rows 1 and 2. A row's brand and type boxes
    // are enabled only while its tick is set.
    const QString file = WriteCt(
        "20210101000000.ct", "check27=1\nbrand1=Aster\ncheck28=0\nbrand2=Brio\ntype2=Foam\n");
    Open();
    EXPECT_TRUE(m_dialog->IsDlgItemEnabled(IDC_BRAND1));
    EXPECT_EQ(Text(IDC_BRAND1), "Aster");
    EXPECT_FALSE(m_dialog->IsDlgItemEnabled(IDC_BRAND2));
    // A disabled row still shows its stored text and saves it unchanged.
    EXPECT_EQ(Text(IDC_BRAND2), "Brio");
    Press(IDC_SAVE);
    EXPECT_EQ(ReadValue(file, "CTData", "brand2"), "Brio");
    EXPECT_EQ(ReadValue(file, "CTData", "type2"), "Foam");
    // Clicking a row's tick flips it: row 2 turns on and row 1 turns off.
    Press(IDC_CHECK27 + 1);
    EXPECT_TRUE(m_dialog->IsDlgItemEnabled(IDC_TYPE2));
    Press(IDC_CHECK27);
    EXPECT_FALSE(m_dialog->IsDlgItemEnabled(IDC_TYPE1));
}

TEST_F(SkinCT, PagingWrapsAndDeleteAsksFirst)
{
    WriteCt("20210101000000.ct", "mostwanted=one\n");
    WriteCt("20220101000000.ct", "mostwanted=two\n");
    Open();
    EXPECT_EQ(Text(IDC_MOST_WANTED), "one");
    // Questionnaires are ordered by file name. Previous from the first wraps to the last, and Next
    // from the last wraps back to the first.
    Press(IDC_PREVIOUS);
    EXPECT_EQ(Text(IDC_POSITION), "2:2");
    EXPECT_EQ(Text(IDC_MOST_WANTED), "two");
    Press(IDC_NEXT);
    EXPECT_EQ(Text(IDC_MOST_WANTED), "one");
    Press(IDC_NEXT);

    // Cancel on the delete prompt keeps both files. The prompt names the file and uses the
    // dialog's delete caption.
    m_prompts.AnswerMessage(IDCANCEL);
    Press(IDC_DELETE);
    EXPECT_EQ(ListQuestionnaireFiles(ReportFolder()).size(), 2);
    EXPECT_EQ(m_prompts.asked().back().text, IsolatedData(Stored("20220101000000.ct")));
    EXPECT_EQ(m_prompts.asked().back().caption, Say("SkinCT", "delete"));
    EXPECT_EQ(Text(IDC_POSITION), "2:1");

    m_prompts.AnswerMessage(IDOK);
    Press(IDC_DELETE);
    EXPECT_EQ(ListQuestionnaireFiles(ReportFolder()), QStringList({ "20220101000000.ct" }));
    EXPECT_EQ(Text(IDC_MOST_WANTED), "two");
}

TEST_F(SkinCT, ASaveThatCannotBeWrittenIsReportedAndKeepsTheForm)
{
    // With the report folder removed, the questionnaire cannot be written. The error is shown and
    // the typed text stays in the form.
    QDir(ReportFolder()).removeRecursively();
    Open();
    m_dialog->SetDlgItemText(IDC_WINTER, "Balm");
    Press(IDC_SAVE);
    ASSERT_EQ(m_prompts.messages().size(), 1);
    EXPECT_TRUE(m_prompts.messages().first().startsWith(Say("SkinCT", "string_saveerror")));
    EXPECT_EQ(Text(IDC_WINTER), "Balm");
}

TEST_F(SkinCT, LanguagesWithoutFilesReadTheEnglishConditions)
{
    // No condition file is written for this language, so the three entries come from the English
    // file.
    m_state.m_nLanguage = 21;
    Open();
    EXPECT_EQ(Combo(IDC_FOREHEAD_SKIN)->count(), 3);
}
