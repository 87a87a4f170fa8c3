/*
 * Drives the product-list editor dialog through its buttons, edit box and list notifications, and
 * checks both the shown rows and what ends up in SkinE.dat. A test seeds the file with
 * WriteProducts, calls Open, then acts with Type, Choose, Send and Press. Stored reads the file
 * back independently of the dialog, so each check sees what was actually saved rather than what
 * the list shows. m_dialog and m_list are only valid after Open.
 */
#include "SkinFixture.h"

#include "controls/CTPListCtrl.h"
#include "resources/dialogs/SkinEditProductDialog.h"
#include "skinhair/CSkinEditProductDlg.h"
#include "skinhair/SkinAreas.h"
#include "skinhair/SkinProductList.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>

using namespace SkinEditProductDialog;

class SkinEditProduct : public SkinTest
{
protected:
    void Open()
    {
        // The dialog is built from the fixture's m_state, so any state change such as the language
        // index has to happen before Open, as the language test does.
        m_dialog = std::make_unique<CSkinEditProductDlg>(m_state);
        m_dialog->Create();
        ASSERT_TRUE(RealInput::ShowActive(*m_dialog));
        m_list = m_dialog->GetDlgItem<CTPListCtrl>(IDC_PRODUCTS);
        ASSERT_NE(m_list, nullptr);
    }

    void Type(const QString& text) { m_dialog->SetDlgItemText(IDC_TEXT, text); }
    // Builds the list notification by hand; row is the item index (-1 for none) and key is the key
    // code, left 0 for clicks.
    void Send(int code, int row, int key = 0)
    {
        Notification notification;
        notification.id = IDC_PRODUCTS;
        notification.code = code;
        notification.item = row;
        notification.key = key;
        m_dialog->SendNotification(notification);
    }
    // A click on a row, which loads that row's text into the edit box (Choose(1) on A,B,C,D shows
    // "B").
    void Choose(int row) { Send(NM_CLICK, row); }
    void Press(int id) { Click(*m_dialog, id); }

    QStringList Rows() const
    {
        QStringList rows;
        for (int i = 0; i < m_list->GetItemCount(); ++i)
            rows.append(m_list->GetItemText(i, 0));
        return rows;
    }

    // Reads keys 1..total and deciphers each one; with no file or no total key, total is 0 and the
    // result is empty.
    QStringList Stored(const QString& section) const
    {
        CIni products;
        products.SetFile(SkinPath("SkinE.dat"));
        QStringList texts;
        const int total = products.GetInt(section, "total", 0);
        for (int k = 1; k <= total; ++k)
            texts.append(DecipherSkinProduct(products.GetString(section, QString::number(k))));
        return texts;
    }

    // Writes the same layout Stored reads, e.g. {"A","B"} gives a section with total=2, then 1=
    // and 2= holding the enciphered texts.
    void WriteProducts(const QString& section, const QStringList& texts)
    {
        QString text = "[" + section + "]\ntotal=" + QString::number(texts.size()) + "\n";
        for (int k = 0; k < texts.size(); ++k)
            text += QString::number(k + 1) + "=" + EncipherSkinProduct(texts[k]) + "\n";
        WriteSkinFile("SkinE.dat", text);
    }

    std::unique_ptr<CSkinEditProductDlg> m_dialog;
    CTPListCtrl* m_list = nullptr;
};

// The Previous and Next labels already show the wrap: the area before the forehead is the body and
// the one after it is the canthus.
TEST_F(SkinEditProduct, OpensOnTheForeheadWithoutCreatingTheList)
{
    Open();
    EXPECT_EQ(m_dialog->Area(), kSkinForehead);
    EXPECT_EQ(m_dialog->Selection(), -1);
    EXPECT_EQ(m_list->GetItemCount(), 0);
    EXPECT_EQ(m_list->GetColumnHeading(0), Say("SkinProductDlg", "foreheadproduct"));
    EXPECT_EQ(m_dialog->GetDlgItemText(IDC_PREVIOUS), Say("SkinProductDlg", "body"));
    EXPECT_EQ(m_dialog->GetDlgItemText(IDC_NEXT), Say("SkinProductDlg", "canthus"));
    EXPECT_EQ(m_dialog->GetDlgItemText(IDC_ADD), Say("SkinProductDlg", "add"));
    EXPECT_FALSE(QFileInfo::exists(SkinPath("SkinE.dat")));
}

// The first Add has an empty edit box, so no file is written; the text keeps its CRLF, and the
// same text added twice gives two entries.
TEST_F(SkinEditProduct, AddTwiceStoresTheTextTwiceAndAnEmptyEditAddsNothing)
{
    Open();
    Press(IDC_ADD);
    EXPECT_FALSE(QFileInfo::exists(SkinPath("SkinE.dat")));
    Type("Balm\r\nAt night");
    Press(IDC_ADD);
    Press(IDC_ADD);
    EXPECT_EQ(Stored("Forehead"), QStringList({ "Balm\r\nAt night", "Balm\r\nAt night" }));
    EXPECT_EQ(Rows().size(), 2);
}

// Inserting before row 1 shifts B, C and D down a key; deleting row 4 (D) must renumber the keys
// with no gap, and both actions clear the choice.
TEST_F(SkinEditProduct, InsertAndDeleteMoveTheRowsBelowAndClearTheChoice)
{
    WriteProducts("Forehead", { "A", "B", "C", "D" });
    Open();
    EXPECT_EQ(Rows(), QStringList({ "A", "B", "C", "D" }));
    Choose(1);
    EXPECT_EQ(m_dialog->GetDlgItemText(IDC_TEXT), "B");
    Type("New");
    Press(IDC_INSERT);
    EXPECT_EQ(Stored("Forehead"), QStringList({ "A", "New", "B", "C", "D" }));
    EXPECT_EQ(m_dialog->Selection(), -1);
    EXPECT_TRUE(m_dialog->GetDlgItemText(IDC_TEXT).isEmpty());

    Choose(4);
    Press(IDC_DELETE);
    EXPECT_EQ(Stored("Forehead"), QStringList({ "A", "New", "B", "C" }));
    // Checks that the old key 5 is removed from the file, not just left out of the count.
    EXPECT_EQ(
        KeyNames(SkinPath("SkinE.dat"), "Forehead"), QStringList({ "total", "1", "2", "3", "4" }));
    // No row chosen: nothing more happens.
    Press(IDC_DELETE);
    EXPECT_EQ(Rows().size(), 4);
}

// Shift up on row 0 and shift down on the last row change nothing; the selection follows the moved
// row, and Edit stores even an empty text, unlike Add.
TEST_F(SkinEditProduct, EditAndShiftsActOnTheChosenRowWhichStaysHighlighted)
{
    WriteProducts("Forehead", { "A", "B", "C" });
    Open();
    Choose(0);
    Press(IDC_SHIFT_UP);
    EXPECT_EQ(Stored("Forehead"), QStringList({ "A", "B", "C" }));
    Press(IDC_SHIFT_DOWN);
    EXPECT_EQ(Stored("Forehead"), QStringList({ "B", "A", "C" }));
    EXPECT_EQ(m_dialog->Selection(), 1);
    EXPECT_TRUE(m_list->GetItemState(1, LVIS_SELECTED));
    Type("");
    Press(IDC_EDIT);
    EXPECT_EQ(Stored("Forehead"), QStringList({ "B", "", "C" }));
    EXPECT_TRUE(m_list->GetItemState(1, LVIS_SELECTED));
    Choose(2);
    Press(IDC_SHIFT_DOWN);
    EXPECT_EQ(Stored("Forehead"), QStringList({ "B", "", "C" }));
}

// Up with no choice keeps -1, Down from -1 picks row 0, and Down on the last row stays there; the
// edit text follows the choice.
TEST_F(SkinEditProduct, ArrowKeysStepTheChoice)
{
    WriteProducts("Forehead", { "A", "B" });
    Open();
    auto key = [this](int k) { Send(LVN_KEYDOWN, -1, k); };
    key(Qt::Key_Up);
    EXPECT_EQ(m_dialog->Selection(), -1);
    key(Qt::Key_Down);
    EXPECT_EQ(m_dialog->Selection(), 0);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(m_dialog->Selection(), 1);
    EXPECT_EQ(m_dialog->GetDlgItemText(IDC_TEXT), "B");
}

// Previous from the forehead wraps to the body, and the typed "Scrub" survives the switch, so Add
// stores it under Body; Next wraps back and clears the choice.
TEST_F(SkinEditProduct, NextAndPreviousWrapAndKeepTheTextForTheNewArea)
{
    WriteProducts("Body", { "Lotion" });
    Open();
    Type("Scrub");
    Press(IDC_PREVIOUS);
    EXPECT_EQ(m_dialog->Area(), kSkinBody);
    EXPECT_EQ(Rows(), QStringList({ "Lotion" }));
    EXPECT_EQ(m_dialog->GetDlgItemText(IDC_PREVIOUS), Say("SkinProductDlg", "chin"));
    EXPECT_EQ(m_dialog->GetDlgItemText(IDC_NEXT), Say("SkinProductDlg", "forehead"));
    Press(IDC_ADD);
    EXPECT_EQ(Stored("Body"), QStringList({ "Lotion", "Scrub" }));
    Press(IDC_NEXT);
    EXPECT_EQ(m_dialog->Area(), kSkinForehead);
    EXPECT_EQ(m_dialog->Selection(), -1);
}

// Uses real key events: Return adds a line break inside the edit, read back as CRLF, and Escape
// leaves the dialog open.
TEST_F(SkinEditProduct, EnterStartsANewLineInTheEditAndEscDoesNotClose)
{
    Open();
    m_dialog->show();
    auto* edit = m_dialog->GetDlgItem<QPlainTextEdit>(IDC_TEXT);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClicks(edit, "One");
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, "Two");
    EXPECT_EQ(m_dialog->GetDlgItemText(IDC_TEXT), "One\r\nTwo");
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_TRUE(m_dialog->isVisible());
}

TEST_F(SkinEditProduct, ALanguageWithoutListsChangesNoFile)
{
    // Language 14 has no product file of its own (see SkinProductEditorFile), so the dialog shows
    // nothing and Add must leave the existing English entry unchanged.
    m_state.m_nLanguage = 14;
    WriteProducts("Forehead", { "A" });
    Open();
    EXPECT_EQ(m_list->GetItemCount(), 0);
    Type("B");
    Press(IDC_ADD);
    EXPECT_EQ(Stored("Forehead"), QStringList({ "A" }));
}

TEST_F(SkinEditProduct, AFailedSaveIsReported)
{
    // With the skin folder gone, the save cannot succeed; exactly one prompt should report it, and
    // the list must not gain the row.
    QDir(m_skinFolder).removeRecursively();
    Open();
    Type("Cream");
    Press(IDC_ADD);
    ASSERT_EQ(m_prompts.messages().size(), 1);
    EXPECT_TRUE(m_prompts.messages().first().startsWith(Say("SkinProductDlg", "string_saveerror")));
    EXPECT_EQ(m_list->GetItemCount(), 0);
}
