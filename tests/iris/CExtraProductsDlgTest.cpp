/*
 * Tests the extra-products dialog end to end: the fixture writes the catalogue and product-list
 * ini files into a temporary data folder, opens a live dialog, and drives it with clicks, typed
 * text and list notifications. Each test writes its files first with Catalogue or Products, then
 * calls Open, because the checks that follow expect the dialog to have read those files as it
 * opened. Results are checked on the controls, through Rows and control texts, and in the saved
 * product list, through Stored and HasKeyIn. The LoadLogo hook records each logo path the dialog
 * asks for, so a test can tell whether and how the catalogue was consulted.
 */
#include "iris/CExtraProductsDlg.h"

#include "IrisPageFixture.h"
#include "controls/CTPListCtrl.h"
#include "core/DataText.h"
#include "platform/image/PictureFile.h"
#include "resources/dialogs/ExtraProductsDialog.h"
#include "support/PictureFiles.h"
#include "support/RealInput.h"

#include <QFileInfo>

using namespace ExtraProductsDialog;

namespace {

class ExtraProductsTest : public IrisPageTest
{
protected:
    ExtraProductsTest()
    {
        // The hook stands in for the program's logo loader: every requested path is appended to
        // m_logos, and only a non-empty path counts as loaded, so a request with an empty path is
        // seen as a failed load.
        m_state.LoadLogo = [this](const QString& path) {
            m_logos << path;
            return !path.isEmpty();
        };
        // A 400 by 300 picture kept outside the data folder, for tests that choose a picture
        // through the file prompt; the first test expects its copy in the data folder to be 160 by
        // 120, the same 4:3 shape scaled down.
        m_chosen = m_folder.File(QStringLiteral("pictures/drops.jpg"));
        // The pictures subfolder is made first so WriteJpeg has a folder to write into.
        QDir().mkpath(QFileInfo(m_chosen).path());
        EXPECT_TRUE(WriteJpeg(m_chosen, 400, 300, Qt::darkYellow));
    }

    // Writes a catalogue with one database, Greenfield, marked current with Current=1, so its
    // folder is Data/Greenfield and its logo is Data/logo.png; enabled picks Enable=1 or Enable=0.
    // The logo file holds a few placeholder bytes only so that it exists.
    void Catalogue(bool enabled)
    {
        WriteIni(QStringLiteral("Data/ExtraProd.ini"),
            QStringLiteral("[Extra]\nTotal=1\nCurrent=1\nEnable=%1\n"
                           "[Data1]\nDataBaseName=Greenfield\nDirectory=Greenfield\n"
                           "Logo=logo.png\n")
                .arg(enabled ? 1 : 0));
        m_folder.Write(QStringLiteral("Data/logo.png"), "png");
    }

    // The file name is appended straight after folder, so an empty folder puts the list directly
    // in Data, and any other folder must end with a separator.
    void Products(const QString& folder, const QString& body)
    {
        WriteIni(QStringLiteral("Data/") + folder + QStringLiteral("EIrisProd.ini"),
            QStringLiteral("[Products]\n") + body);
    }

    // The dialog is created and made the active window, so later clicks and typing reach it; the
    // files it should read must already be written when this is called.
    std::unique_ptr<CExtraProductsDlg> Open()
    {
        auto dialog = std::make_unique<CExtraProductsDlg>(m_state);
        dialog->Create(nullptr);
        EXPECT_TRUE(RealInput::ShowActive(*dialog));
        return dialog;
    }

    // Column 0 holds the product names, read in list order.
    static QStringList Rows(CExtraProductsDlg& dialog)
    {
        auto* list = dialog.GetDlgItem<CTPListCtrl>(IDC_PRODUCT_LIST);
        QStringList rows;
        for (int i = 0; i < list->GetItemCount(); ++i)
            rows << list->GetItemText(i, 0);
        return rows;
    }

    // Sends a click at the centre of the row instead of setting the selection, so the dialog's own
    // click handling runs and loads that product into the fields; the ASSERT ends the test if the
    // row does not exist.
    static void Select(CExtraProductsDlg& dialog, int row)
    {
        auto* list = dialog.GetDlgItem<CTPListCtrl>(IDC_PRODUCT_LIST);
        QRect rect;
        ASSERT_TRUE(list->GetItemRect(row, &rect, LVIR_BOUNDS));
        Notification click;
        click.id = IDC_PRODUCT_LIST;
        click.code = NM_CLICK;
        click.point = rect.center();
        dialog.SendNotification(click);
    }

    // Reads what was saved in the [Products] section rather than what the controls show.
    QString Stored(const CExtraProductsDlg& dialog, const QString& key) const
    {
        return ReadValue(dialog.ProductListFile(), QStringLiteral("Products"), key);
    }

    // Unlike Stored, which only returns a value, this checks whether the key is present at all, so
    // a key removed after renumbering can be told apart from one kept with an empty value.
    bool HasKeyIn(const CExtraProductsDlg& dialog, const QString& key) const
    {
        CIni ini;
        ini.SetFile(dialog.ProductListFile());
        return ini.KeyExists(QStringLiteral("Products"), key);
    }

    QStringList m_logos;
    QString m_chosen;
};

TEST_F(ExtraProductsTest, WithoutACatalogueTheListAndPicturesLiveInTheDataFolder)
{
    // With no catalogue file, the database folder is the data folder itself and the product list
    // Data/EIrisProd.ini is created on open, no logo is requested, and the hidden database list
    // lets the product list move up to the top of the new-database label.
    auto dialog = Open();
    EXPECT_EQ(dialog->DatabaseFolder(), m_state.m_strDataFolder);
    EXPECT_EQ(dialog->ProductListFile(), Data(QStringLiteral("EIrisProd.ini")));
    EXPECT_TRUE(QFileInfo::exists(dialog->ProductListFile()));
    EXPECT_TRUE(m_logos.isEmpty());
    EXPECT_FALSE(dialog->IsDlgItemVisible(IDC_DATABASE_LIST));
    EXPECT_EQ(dialog->GetDlgItemRect(IDC_PRODUCT_LIST).top(),
        dialog->GetDlgItemRect(IDC_NEW_DATABASE_LABEL).top());
    EXPECT_EQ(dialog->GetDlgItemText(IDC_ADD), Say("ExtraProd", "add"));

    // The prompt answers with the 400 by 300 picture; after Add, the list stores only its file
    // name under "1I" and the copy in the data folder is scaled to 160 by 120.
    m_prompts.AnswerFile(m_chosen);
    Click(*dialog, IDC_SELECT_IMAGE);
    EXPECT_TRUE(dialog->PictureShown());
    dialog->SetDlgItemText(IDC_PRODUCT_NAME, QStringLiteral("Meadow Drops"));
    dialog->SetDlgItemText(IDC_USAGE, QStringLiteral("Ten drops\r\ntwice a day"));
    Click(*dialog, IDC_ADD);
    EXPECT_EQ(Rows(*dialog), QStringList { "Meadow Drops" });
    EXPECT_EQ(Stored(*dialog, QStringLiteral("total")), QStringLiteral("1"));
    EXPECT_EQ(Stored(*dialog, QStringLiteral("1I")), QStringLiteral("drops.jpg"));
    EXPECT_EQ(ReadPictureSize(Data(QStringLiteral("drops.jpg"))), (PictureSize { 160, 120 }));
    // The count reads as the number, a space and the word, for example "1 product".
    EXPECT_EQ(dialog->GetDlgItemText(IDC_PRODUCT_COUNT),
        IsolatedData(QStringLiteral("1")) + QLatin1Char(' ') + Say("ExtraProd", "product"));
    // Two lines are one value with "|" between them in the file, two lines again when shown.
    EXPECT_TRUE(TempFolder::Read(dialog->ProductListFile())
                    .contains(Utf16le(QStringLiteral("Ten drops|twice a day"), false)));
    // Selecting the row reloads the fields from the saved list, which is where the stored "|"
    // becomes a CRLF line break again.
    Select(*dialog, 0);
    EXPECT_EQ(dialog->GetDlgItemText(IDC_USAGE), QStringLiteral("Ten drops\r\ntwice a day"));
}

// A picture that already sits in the database folder is not copied under a new name: the 800 by
// 600 file itself is rewritten at 160 by 120 and keeps its name oil.jpg.
TEST_F(ExtraProductsTest, APictureChosenFromTheDatabasesOwnFolderIsFittedToo)
{
    // Put beside the product list by hand, at the camera's size.
    const QString byHand = Data(QStringLiteral("oil.jpg"));
    ASSERT_TRUE(WriteJpeg(byHand, 800, 600, Qt::green));
    auto dialog = Open();
    ASSERT_TRUE(RealInput::ShowActive(*dialog));
    m_prompts.AnswerFile(byHand);
    // Real mouse clicks and key presses here, unlike the direct SetDlgItemText of the first test,
    // so the name reaches the field only through focus and typing.
    RealInput::Click(dialog->GetDlgItem(IDC_SELECT_IMAGE));
    RealInput::Click(dialog->GetDlgItem(IDC_PRODUCT_NAME));
    RealInput::Type(QStringLiteral("Argan Oil"));
    RealInput::Click(dialog->GetDlgItem(IDC_ADD));
    EXPECT_EQ(Rows(*dialog), QStringList { "Argan Oil" });
    EXPECT_EQ(Stored(*dialog, QStringLiteral("1I")), QStringLiteral("oil.jpg"));
    EXPECT_EQ(ReadPictureSize(byHand), (PictureSize { 160, 120 }));
}

TEST_F(ExtraProductsTest, CurrentDatabaseSetsTheLogoAtOnceAndMakesItsFolder)
{
    // With Enable=1 the current database's folder becomes Data/Greenfield and is created on open,
    // and its logo is loaded at once and kept in the state.
    Catalogue(true);
    auto dialog = Open();
    EXPECT_EQ(dialog->DatabaseFolder(), Data(QStringLiteral("Greenfield")));
    EXPECT_TRUE(QFileInfo(dialog->DatabaseFolder()).isDir());
    EXPECT_EQ(m_logos, QStringList { Data(QStringLiteral("logo.png")) });
    EXPECT_EQ(m_state.m_strLogoFile, Data(QStringLiteral("logo.png")));

    m_logos.clear();
    // Rewritten with Enable=0 and opened again: the dialog still asks for a logo, but with an
    // empty path, which the hook reports as failed; the returned dialog is dropped at once.
    Catalogue(false);
    Open();
    EXPECT_EQ(m_logos, QStringList { QString() });
}

TEST_F(ExtraProductsTest, EditingKeepsTheNumberingWhole)
{
    // Three products, only the first with usage (U) and picture (I) keys, so moving or copying
    // must carry these lettered keys along with the product's number.
    Products(QString(), QStringLiteral("total=3\n1=Drops\n1U=u1\n1I=drops.jpg\n2=Tea\n3=Balm\n"));
    auto dialog = Open();
    ASSERT_EQ(Rows(*dialog), (QStringList { "Drops", "Tea", "Balm" }));

    // Down without a choice changes nothing in the file.
    const QByteArray before = TempFolder::Read(dialog->ProductListFile());
    Click(*dialog, IDC_DOWN);
    EXPECT_EQ(TempFolder::Read(dialog->ProductListFile()), before);

    Select(*dialog, 0);
    // Drops moves from number 1 to 2, so its "1U" becomes "2U" and the selection follows it to row
    // 1.
    Click(*dialog, IDC_DOWN);
    EXPECT_EQ(Rows(*dialog), (QStringList { "Tea", "Drops", "Balm" }));
    EXPECT_EQ(dialog->Selected(), 1);
    EXPECT_EQ(Stored(*dialog, QStringLiteral("2U")), QStringLiteral("u1"));
    Click(*dialog, IDC_UP);
    EXPECT_EQ(Rows(*dialog), (QStringList { "Drops", "Tea", "Balm" }));
    Click(*dialog, IDC_UP); // the first: nothing
    EXPECT_EQ(dialog->Selected(), 0);

    // Add after a choice appends a copy naming the same picture.
    Click(*dialog, IDC_ADD);
    // The copy becomes product 4 and keeps the same picture file name rather than a new copy of
    // the picture.
    EXPECT_EQ(Rows(*dialog), (QStringList { "Drops", "Tea", "Balm", "Drops" }));
    EXPECT_EQ(Stored(*dialog, QStringLiteral("4I")), QStringLiteral("drops.jpg"));

    // Delete asks with the stored name, whatever the field says, and closes the gap.
    Select(*dialog, 1);
    // The name field is overwritten so the prompt can be shown to use the stored name.
    dialog->SetDlgItemText(IDC_PRODUCT_NAME, QStringLiteral("typed over"));
    m_prompts.AnswerMessage(IDOK);
    Click(*dialog, IDC_DELETE);
    EXPECT_EQ(m_prompts.asked().back().text, IsolatedText(QStringLiteral("Tea")));
    EXPECT_EQ(m_prompts.asked().back().caption, Say("ExtraProd", "Delete"));
    EXPECT_EQ(Rows(*dialog), (QStringList { "Drops", "Balm", "Drops" }));
    // Removing product 2 of 4 renumbers 3 and 4 down to 2 and 3, so total drops to 3 and key "4"
    // is removed.
    EXPECT_EQ(Stored(*dialog, QStringLiteral("total")), QStringLiteral("3"));
    EXPECT_FALSE(HasKeyIn(*dialog, QStringLiteral("4")));
}

TEST_F(ExtraProductsTest, DeletingTheOnlyProductLeavesAnEmptyList)
{
    // After the last product goes, the count field is empty rather than showing zero products, no
    // picture is shown, and total is stored as 0.
    Products(QString(), QStringLiteral("total=1\n1=Drops\n"));
    auto dialog = Open();
    Select(*dialog, 0);
    m_prompts.AnswerMessage(IDOK);
    Click(*dialog, IDC_DELETE);
    EXPECT_TRUE(Rows(*dialog).isEmpty());
    EXPECT_EQ(dialog->GetDlgItemText(IDC_PRODUCT_COUNT), QString());
    EXPECT_FALSE(dialog->PictureShown());
    EXPECT_EQ(Stored(*dialog, QStringLiteral("total")), QStringLiteral("0"));
}

TEST_F(ExtraProductsTest, FieldsSurviveASecondClickAndACancelledPictureChoice)
{
    // Checks three things: choosing the row already chosen does not reload the fields over edits,
    // a cancelled file prompt keeps the current picture, and Change with an unchanged picture
    // leaves the picture file byte for byte as it was.
    Products(QString(), QStringLiteral("total=2\n1=Drops\n1I=drops.jpg\n2=Tea\n"));
    ASSERT_TRUE(WriteJpeg(Data(QStringLiteral("drops.jpg")), 160, 120, Qt::red));
    auto dialog = Open();
    Select(*dialog, 0);
    EXPECT_TRUE(dialog->PictureShown());
    dialog->SetDlgItemText(IDC_DESCRIPTION, QStringLiteral("edited"));
    Select(*dialog, 0);
    EXPECT_EQ(dialog->GetDlgItemText(IDC_DESCRIPTION), QStringLiteral("edited"));

    // No file answer is queued, so the prompt returns without a choice.
    Click(*dialog, IDC_SELECT_IMAGE); // cancelled
    EXPECT_EQ(dialog->PicturePath(), Data(QStringLiteral("drops.jpg")));
    EXPECT_TRUE(dialog->PictureShown());

    // Change keeps the stored picture as it is, without encoding it again.
    const QByteArray picture = TempFolder::Read(Data(QStringLiteral("drops.jpg")));
    Click(*dialog, IDC_CHANGE);
    EXPECT_EQ(Stored(*dialog, QStringLiteral("1D")), QStringLiteral("edited"));
    EXPECT_EQ(Stored(*dialog, QStringLiteral("1I")), QStringLiteral("drops.jpg"));
    EXPECT_EQ(TempFolder::Read(Data(QStringLiteral("drops.jpg"))), picture);
}

TEST_F(ExtraProductsTest, PictureTooLargeOrDamagedIsRefusedAndTheFieldsKeepTheirs)
{
    Products(QString(), QStringLiteral("total=1\n1=Drops\n1I=drops.jpg\n"));
    ASSERT_TRUE(WriteJpeg(Data(QStringLiteral("drops.jpg")), 160, 120, Qt::red));
    const QString whole = m_folder.File(QStringLiteral("pictures/whole.jpg"));
    ASSERT_TRUE(WriteJpeg(whole, 1280, 960, Qt::blue));
    // Each picture case is tried in a fresh dialog; a damaged or too-large picture brings one
    // message and the previous picture stays, while any other case is accepted as named. The
    // too-large message carries the limit in millions of pixels, kMaxPicturePixels divided by one
    // million.
    for (const PictureCase& c : WritePictureCases(m_folder, whole)) {
        SCOPED_TRACE(c.what);
        auto dialog = Open();
        Select(*dialog, 0);
        // Cleared after Select so the messages checked below are only those from this case's
        // picture choice.
        m_prompts.Clear();
        m_prompts.AnswerFile(c.path);
        Click(*dialog, IDC_SELECT_IMAGE);
        if (c.fault == PictureFault::Damaged || c.fault == PictureFault::TooLarge) {
            const QString message = c.fault == PictureFault::Damaged
                ? Say("ImportImage", "string_damaged")
                : Say("ImportImage", "string_toolarge").arg(kMaxPicturePixels / 1'000'000);
            EXPECT_EQ(m_prompts.messages(), QStringList { message });
            EXPECT_EQ(dialog->PicturePath(), Data(QStringLiteral("drops.jpg")));
            EXPECT_TRUE(dialog->PictureShown());
        } else {
            // A file that is no picture is named as chosen and shows nothing, as it always has.
            EXPECT_TRUE(m_prompts.messages().isEmpty());
            EXPECT_EQ(dialog->PicturePath(), c.path);
            EXPECT_EQ(dialog->PictureShown(), c.fault == PictureFault::None);
        }
    }
}

TEST_F(ExtraProductsTest, DamagedTotalListsOnlyTheProductsThere)
{
    // A total of 99999 with only two product keys present must not produce thousands of rows; up
    // to 4 rows are allowed, the first two being the real products.
    Products(QString(), QStringLiteral("total=99999\n1=Drops\n2=Tea\n"));
    auto dialog = Open();
    EXPECT_LE(Rows(*dialog).size(), 4);
    EXPECT_EQ(Rows(*dialog).mid(0, 2), (QStringList { "Drops", "Tea" }));
}

} // namespace
