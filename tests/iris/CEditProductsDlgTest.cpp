/*
 * Tests the dialog that edits the texts stored per colour in a language's zone files. The fixture
 * writes four English zone files with names, one file with no name (only an empty colour section)
 * and one German file. Stored reads one encrypted entry back from a file's colour section and
 * decrypts it, so tests can check what Change wrote. Zones are selected by click or arrow keys,
 * and a colour button loads that colour's nine texts into the grid. Change writes the grid back
 * into the file selected when it was pressed.
 */
#include "IrisFixture.h"

#include "iris/CEditProductsDlg.h"
#include "platform/files/FileSearch.h"
#include "platform/ui/CListCtrl.h"
#include "resources/dialogs/EditProductsDialog.h"
#include "support/RealInput.h"

#include <QFileInfo>

using namespace EditProductsDialog;

namespace {

class CEditProductsDlgTest : public IrisDialogTest
{
protected:
    CEditProductsDlgTest()
    {
        WriteZone(QStringLiteral("ei10.dat"), QStringLiteral("Pituitary gland"));
        WriteZone(QStringLiteral("ei3.dat"), QStringLiteral("Transverse colon"));
        WriteZone(QStringLiteral("ei21m.dat"), QStringLiteral("Prostate"));
        // A UTF-16LE file holding only an empty [Color1] section, listed as a row with an empty
        // name.
        m_folder.Write(QStringLiteral("Data/ei5.dat"), Utf16le(QStringLiteral("[Color1]\r\n")));
        WriteZone(QStringLiteral("gei3.dat"), QStringLiteral("Querkolon"));
    }

    static CListCtrl& List(CDialog& dialog) { return *dialog.GetDlgItem<CListCtrl>(IDC_ZONE_LIST); }

    static void ClickRow(CDialog& dialog, int row)
    {
        Notification click;
        click.id = IDC_ZONE_LIST;
        click.code = NM_CLICK;
        click.item = row;
        dialog.SendNotification(click);
    }
    static void Key(CDialog& dialog, int key)
    {
        Notification press;
        press.id = IDC_ZONE_LIST;
        press.code = LVN_KEYDOWN;
        press.key = key;
        dialog.SendNotification(press);
    }
    QString Stored(const QString& file, int colour, int kind, const char* suffix = "") const
    {
        CIni ini;
        ini.SetFile(m_state.m_strDataFolder + QLatin1Char('/') + file);
        // The key is the mark kind's key plus an optional suffix, under the colour's section,
        // decrypted with the zone cipher key.
        return DecryptText(
            ini.GetString(ZoneColourSection(colour), ZoneMarkKey(kind) + QLatin1String(suffix)),
            QLatin1String(kZoneCipherKey), true);
    }
};

TEST_F(CEditProductsDlgTest, ListsTheLanguagesZonesInNumberOrder)
{
    CEditProductsDlg dialog(m_state);
    dialog.Create();
    // Files are ordered by their number, so ei10 comes after ei5 although it sorts before ei3 as
    // text; the "m" in ei21m still counts as 21.
    EXPECT_EQ(dialog.m_zoneFiles, (QStringList { "ei3.dat", "ei5.dat", "ei10.dat", "ei21m.dat" }));
    ASSERT_EQ(List(dialog).GetItemCount(), 4);
    EXPECT_EQ(List(dialog).GetItemText(0, 0), QStringLiteral("Transverse colon"));
    EXPECT_TRUE(List(dialog).GetItemText(1, 0).isEmpty()); // a file without a name
    EXPECT_EQ(List(dialog).GetColumnHeading(0),
        Say(QStringLiteral("EditproductDlg"), QStringLiteral("location")));
    EXPECT_EQ(dialog.GetDlgItemText(IDC_CHANGE),
        Say(QStringLiteral("EditproductDlg"), QStringLiteral("change")));
    EXPECT_EQ(dialog.GetDlgItemText(IDC_SYMPTOM_LABEL),
        Say(QStringLiteral("AnalysisDlg"), QStringLiteral("symptom")));

    m_state.m_nLanguage = 6;
    CEditProductsDlg german(m_state);
    german.Create();
    // Language 6 lists only files with the gei prefix.
    EXPECT_EQ(german.m_zoneFiles, QStringList { "gei3.dat" });
}

TEST_F(CEditProductsDlgTest, PortugueseUsesTheAnalysisPrefix)
{
    WriteZone(QStringLiteral("poi7.dat"), QStringLiteral("Íleo"));
    WriteZone(QStringLiteral("poli7.dat"), QStringLiteral("Jelito kręte"));
    // Language 9 takes poi files; poli7.dat, also present, is not listed.
    m_state.m_nLanguage = 9;
    CEditProductsDlg dialog(m_state);
    dialog.Create();
    EXPECT_EQ(dialog.m_zoneFiles, QStringList { "poi7.dat" });
}

TEST_F(CEditProductsDlgTest, DownWithoutSelectionLoadsTheFirstZone)
{
    CEditProductsDlg dialog(m_state);
    dialog.Create();
    // With no selection, Down selects row 0 and loads its name and its colour 1 texts.
    Key(dialog, Qt::Key_Down);
    EXPECT_EQ(dialog.m_nSelected, 0);
    EXPECT_EQ(dialog.GetDlgItemText(IDC_ZONE_NAME), QStringLiteral("Transverse colon"));
    EXPECT_EQ(dialog.GetDlgItemText(IDC_LUMP1), QStringLiteral("c1 lump 1"));
    EXPECT_EQ(dialog.GetDlgItemText(IDC_RECOMMEND_LABEL),
        Say(QStringLiteral("EditproductDlg"), QStringLiteral("color1")) + QStringLiteral(" : ")
            + Say(QStringLiteral("EditproductDlg"), QStringLiteral("recommend")));
    // Up at row 0 and Down at row 3 keep the selection where it is.
    Key(dialog, Qt::Key_Up); // at the top already
    EXPECT_EQ(dialog.m_nSelected, 0);
    Key(dialog, Qt::Key_Down);
    Key(dialog, Qt::Key_Down);
    Key(dialog, Qt::Key_Down);
    Key(dialog, Qt::Key_Down); // at the bottom already
    EXPECT_EQ(dialog.m_nSelected, 3);
    EXPECT_EQ(dialog.GetDlgItemText(IDC_ZONE_NAME), QStringLiteral("Prostate"));
}

TEST_F(CEditProductsDlgTest, ChangeWritesTheNineTextsOfTheColourShown)
{
    CEditProductsDlg dialog(m_state);
    dialog.Create();
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    ClickRow(dialog, 0);
    Click(dialog, IDC_COLOR2);
    EXPECT_EQ(dialog.GetDlgItemText(IDC_HOLE), QStringLiteral("c2 hole "));
    // The nine grid edits cover suffixes "", "1" and "2" of each kind, as the checks below expect;
    // suffix "3" is not among them and keeps "c2 hole 3".
    for (int i = 0; i < 9; ++i)
        dialog.SetDlgItemText(kGridEdits[i], QStringLiteral("new %1").arg(i));
    dialog.SetDlgItemText(IDC_CRACK2, QString());
    Click(dialog, IDC_CHANGE);

    EXPECT_EQ(Stored(QStringLiteral("ei3.dat"), 2, 1), QStringLiteral("new 0"));
    EXPECT_EQ(Stored(QStringLiteral("ei3.dat"), 2, 2, "1"), QStringLiteral("new 4"));
    // An emptied edit is stored as an empty text.
    EXPECT_TRUE(Stored(QStringLiteral("ei3.dat"), 2, 3, "2").isEmpty());
    EXPECT_EQ(Stored(QStringLiteral("ei3.dat"), 2, 1, "3"), QStringLiteral("c2 hole 3"));
    // Only the colour shown is written; colours 1 and 3 keep the fixture's texts.
    EXPECT_EQ(Stored(QStringLiteral("ei3.dat"), 1, 1), QStringLiteral("c1 hole "));
    EXPECT_EQ(Stored(QStringLiteral("ei3.dat"), 3, 2, "1"), QStringLiteral("c3 lump 1"));
    // The zone's name survives a Change.
    EXPECT_EQ(ReadZoneFileName(m_state.m_strDataFolder + QStringLiteral("/ei3.dat")),
        QStringLiteral("Transverse colon"));
    EXPECT_EQ(dialog.m_nSelected, 0);
}

TEST_F(CEditProductsDlgTest, SwitchingWithoutChangeLosesTheTypedTexts)
{
    CEditProductsDlg dialog(m_state);
    dialog.Create();
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    ClickRow(dialog, 0);
    // Text typed into the grid is dropped when another colour is loaded without Change; the file
    // still holds the fixture's text.
    dialog.SetDlgItemText(IDC_HOLE, QStringLiteral("typed"));
    Click(dialog, IDC_COLOR3);
    Click(dialog, IDC_COLOR1);
    EXPECT_EQ(dialog.GetDlgItemText(IDC_HOLE), QStringLiteral("c1 hole "));
    EXPECT_EQ(Stored(QStringLiteral("ei3.dat"), 1, 1), QStringLiteral("c1 hole "));
}

TEST_F(CEditProductsDlgTest, ChangeStaysWithTheSelectedFileWhenTheListChanges)
{
    CEditProductsDlg dialog(m_state);
    dialog.Create();
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    ClickRow(dialog, 2); // ei10.dat
    // Another zone file appears before it.
    WriteZone(QStringLiteral("ei4.dat"), QStringLiteral("Ascending colon"));
    dialog.SetDlgItemText(IDC_HOLE, QStringLiteral("first"));
    Click(dialog, IDC_CHANGE);
    EXPECT_EQ(Stored(QStringLiteral("ei10.dat"), 1, 1), QStringLiteral("first"));
    // After the first Change the selection index points at ei10.dat in the reread list, so a
    // second Change goes to the same file and leaves ei4.dat untouched.
    EXPECT_EQ(dialog.m_zoneFiles.value(dialog.m_nSelected), QStringLiteral("ei10.dat"));
    dialog.SetDlgItemText(IDC_HOLE, QStringLiteral("second"));
    Click(dialog, IDC_CHANGE);
    EXPECT_EQ(Stored(QStringLiteral("ei10.dat"), 1, 1), QStringLiteral("second"));
    EXPECT_EQ(Stored(QStringLiteral("ei4.dat"), 1, 1), QStringLiteral("c1 hole "));
}

TEST_F(CEditProductsDlgTest, WithoutZoneFilesNothingIsListedOrWritten)
{
    // Language 3 has no zone files here, so Down finds no row to select and Change writes no file.
    m_state.m_nLanguage = 3;
    CEditProductsDlg dialog(m_state);
    dialog.Create();
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    EXPECT_EQ(List(dialog).GetItemCount(), 0);
    Key(dialog, Qt::Key_Down);
    EXPECT_EQ(dialog.m_nSelected, -1);
    dialog.SetDlgItemText(IDC_HOLE, QStringLiteral("typed"));
    Click(dialog, IDC_CHANGE);
    EXPECT_TRUE(FindFiles(m_state.m_strDataFolder + QStringLiteral("/spi*")).empty());
}

} // namespace
