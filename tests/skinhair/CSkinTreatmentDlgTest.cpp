/*
 * Checks the treatment-sheet dialog, which loads one numbered sheet file for a language and fills
 * two headings and three three-column lists. Open passes the skin folder, the language file and
 * the language index, and sets the sheet number before Create because the file is loaded then. Row
 * reads the three columns of one list row so whole rows can be compared at once.
 */
#include "SkinFixture.h"

#include "controls/CTPListCtrl.h"
#include "resources/dialogs/SkinTreatmentDialog.h"
#include "skinhair/CSkinTreatmentDlg.h"

#include <QFileInfo>
#include <QTest>

using namespace SkinTreatmentDialog;

class SkinTreatment : public SkinTest
{
protected:
    std::unique_ptr<CSkinTreatmentDlg> Open(int language, int sheet)
    {
        auto dialog = std::make_unique<CSkinTreatmentDlg>(
            m_skinFolder, m_state.m_strLanguageFile, language);
        // Must come before Create, which loads the sheet named by this number.
        dialog->m_nSheet = sheet;
        dialog->Create();
        return dialog;
    }

    static QStringList Row(const CDialog& dialog, int listId, int row)
    {
        auto* list = dialog.GetDlgItem<CTPListCtrl>(listId);
        return { list->GetItemText(row, 0), list->GetItemText(row, 1), list->GetItemText(row, 2) };
    }
};

TEST_F(SkinTreatment, SheetShowsItsHeadingsAndRowsInOrder)
{
    // A '|' in str1 becomes a line break; Home1 and Home2 fill columns 2 and 3 by the same key, so
    // a missing Home2 key 3 shows empty. total=0 hides key 1, and a section without total shows no
    // rows.
    WriteSkinFile("ef3.ini",
        "[Skin]\nstr=Sheet three\nstr1=For dry skin|in winter\nstr2=Third\n"
        "[Home]\nstr=At home\ntotal=3\n1=Oil wash\n2=Rich cream\n3=Humidifier\n"
        "[Home1]\n1=Mornings\n2=Evenings\n3=While asleep\n"
        "[Home2]\n1=Mild\n2=Mild\n"
        "[BeautyParlor]\nstr=In the salon\ntotal=0\n1=Never shown\n"
        "[Convalesce]\nstr=Recovering\n");
    // Language 0 with sheet 3 maps to ef3.ini, as in the SkinAreas sheet table.
    auto dialog = Open(0, 3);
    EXPECT_EQ(dialog->SheetFile(), SkinPath("ef3.ini"));
    EXPECT_EQ(dialog->GetDlgItemText(IDC_HEADING1), "Sheet three");
    EXPECT_EQ(dialog->GetDlgItemText(IDC_HEADING2), "For dry skin\r\nin winter");
    EXPECT_EQ(dialog->GetDlgItemText(IDC_HOME_TITLE), "At home");
    EXPECT_EQ(dialog->GetDlgItemText(IDC_PARLOUR_TITLE), "In the salon");
    EXPECT_EQ(dialog->GetDlgItem<CTPListCtrl>(IDC_HOME_LIST)->GetItemCount(), 3);
    EXPECT_EQ(Row(*dialog, IDC_HOME_LIST, 0), QStringList({ "Oil wash", "Mornings", "Mild" }));
    EXPECT_EQ(Row(*dialog, IDC_HOME_LIST, 2), QStringList({ "Humidifier", "While asleep", "" }));
    EXPECT_EQ(dialog->GetDlgItem<CTPListCtrl>(IDC_PARLOUR_LIST)->GetItemCount(), 0);
    EXPECT_EQ(dialog->GetDlgItem<CTPListCtrl>(IDC_CONVALESCE_LIST)->GetItemCount(), 0);
    auto* list = dialog->GetDlgItem<CTPListCtrl>(IDC_HOME_LIST);
    EXPECT_EQ(list->GetColumnHeading(0), Say("SkinTreatmentDlg", "recommend"));
    EXPECT_EQ(list->GetColumnHeading(2), Say("SkinTreatmentDlg", "level"));
}

TEST_F(SkinTreatment, LanguagesWithoutSheetsShowAnEmptySheetAndCreateNothing)
{
    // Language 1 names tf12.ini, which is never written here; language 5 has no sheet name at all.
    // Both show an empty sheet but a localised Cancel button.
    for (int language : { 1, 5 }) {
        SCOPED_TRACE(language);
        auto dialog = Open(language, 12);
        EXPECT_EQ(dialog->SheetFile(), language == 1 ? SkinPath("tf12.ini") : QString());
        EXPECT_TRUE(dialog->GetDlgItemText(IDC_HEADING1).isEmpty());
        EXPECT_EQ(dialog->GetDlgItem<CTPListCtrl>(IDC_HOME_LIST)->GetItemCount(), 0);
        EXPECT_EQ(dialog->GetDlgItemText(IDCANCEL), Say("SkinTreatmentDlg", "cancel"));
    }
    EXPECT_FALSE(QFileInfo::exists(SkinPath("tf12.ini")));
}

TEST_F(SkinTreatment, OnlyCancelClosesTheSheet)
{
    auto dialog = Open(0, 1);
    dialog->show();
    // Escape is ignored, so only the Cancel button closes the sheet.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    Click(*dialog, IDCANCEL);
    EXPECT_FALSE(dialog->isVisible());
}
