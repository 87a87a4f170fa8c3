/*
 * Tests the client editor dialog against the register file 007.ini in a temporary folder. The
 * fixture sets a current user and counts calls of UpdateCurrentClient, and WriteClients fills the
 * register with the default client and two more. Each test clicks buttons, rows and combos, then
 * reads the dialog, the scripted prompts, the register's bytes and the 007.bak undo copy. Edit and
 * Delete need a loaded row and an unticked lock first, as LoadAndUnlock provides. A derived
 * fixture connects the capture video, the capture view opener and the sound player to recorders,
 * so the photo commands run on timer ticks and on picture files the test writes.
 */
#include "register/CEditClientDlg.h"

#include "DialogFixture.h"
#include "capture/CCaptureVideo.h"
#include "capture/CCaptureView.h"
#include "capture/CSampleGrabberCB.h"
#include "controls/CSortListCtrl.h"
#include "core/DataText.h"
#include "platform/image/PictureFile.h"
#include "platform/shell/PlaySound.h"
#include "register/RegisterRules.h"
#include "resources/dialogs/EditClientDialog.h"
#include "support/PictureFiles.h"
#include "support/PictureFixture.h"
#include "support/RealInput.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QTreeView>

using namespace EditClientDialog;

namespace {

class EditClientDlgTest : public RegisterDialogTest
{
protected:
    EditClientDlgTest()
    {
        // User 007 gives the register name 007.ini, the folder 007 and the prefix of photo file
        // names.
        m_state.m_strUserID = QStringLiteral("007");
        m_state.m_strUserFolder = m_state.m_strAppFolder + QStringLiteral("007");
        m_state.m_strLoginName = QStringLiteral("anna");
        // Each time the dialog hands a client back this adds one, so tests can tell whether and
        // how often it did.
        m_state.UpdateCurrentClient = [this] { ++m_handedBack; };
    }

    // The register of user 007, and its single undo copy below.
    QString Reg() const { return m_folder.File(QStringLiteral("007.ini")); }
    QString Undo() const { return m_folder.File(QStringLiteral("007.bak")); }
    QString Value(const QString& section, const QString& key) const
    {
        // Reads one key from the register file on disk, not from the dialog.
        return ReadValue(Reg(), section, key);
    }
    QString Say(const char* key) const
    {
        return RegisterDialogTest::Say(QStringLiteral("EditClientDlg"), QLatin1String(key));
    }
    QString DefaultClient() const
    {
        return RegisterDialogTest::Say(
            QStringLiteral("Addnewuser"), QStringLiteral("defaultclient"));
    }

    // The default client, Anna (born December 1980, with her folder) and Ben.
    void WriteClients()
    {
        // Year is the index into the year combo, which starts at 1920, and Month counts from zero,
        // so Anna's Year=60 and Month=11 show as 1980 and December. Her stored Age=1 does not
        // match; the loading test expects it replaced by the computed age. lastID=003 makes the
        // next client 004.
        WriteIni(m_folder, QStringLiteral("007.ini"),
            QStringLiteral("[CustomerID]\nlastID=003\n"
                           "[Name]\n%1=001\nAnna=002\nBen=003\n"
                           "[001]\nName=%1\nSex=Female\nYear=80\nMonth=0\nSortedID=0001\n"
                           "[002]\nName=Anna\nSex=Female\nAge=1\nYear=60\nMonth=11\nSortedID=0002\n"
                           "Phone=0123\nReference=R-7\nCreation Date=01/02/2024\n"
                           "[003]\nName=Ben\nSex=Male\nYear=70\nMonth=3\nSortedID=0003\n")
                .arg(DefaultClient()));
        // Anna's folder exists, so tests can check that a rename or a delete leaves it in place.
        QDir().mkpath(m_folder.File(QStringLiteral("007/002/iris")));
    }

    std::unique_ptr<CEditClientDlg> Open()
    {
        auto dialog = std::make_unique<CEditClientDlg>(m_state);
        dialog->Create(nullptr);
        dialog->show();
        // Waits until the window is exposed so that mouse clicks on the list reach it.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }

    static CSortListCtrl& List(CDialog& dialog)
    {
        return *dialog.GetDlgItem<CSortListCtrl>(IDC_CLIENT_LIST);
    }

    // Column 1 holds the names; column 0 holds the sorted id and column 3 the reference.
    static QStringList Names(CDialog& dialog)
    {
        QStringList names;
        for (int row = 0; row < List(dialog).GetItemCount(); ++row)
            names.append(List(dialog).GetItemText(row, 1));
        return names;
    }

    // A real mouse click in the centre of the row's name cell, so the dialog's own selection
    // handling loads the client.
    static void ClickRow(CDialog& dialog, int row)
    {
        QTreeView* view = List(dialog).ReportView();
        const QRect cell = view->visualRect(view->model()->index(row, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }

    static void Choose(CDialog& dialog, int comboId, int index)
    {
        auto* combo = dialog.GetDlgItem<QComboBox>(comboId);
        combo->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt fires only for user picks, so the
        // signal is emitted by hand to run the dialog's handler.
        emit combo->activated(index);
    }

    // Expected age from ClientAge with today's year and month, so the tests hold on any day; year
    // and month are in the register's form, such as 60 and 11 for December 1980.
    static QString AgeOf(int year, int month)
    {
        const QDate today = QDate::currentDate();
        return QString::number(ClientAge(year, month, today.year(), today.month()));
    }

    // Loads a row and unlocks, as a user does before Edit or Delete.
    static void LoadAndUnlock(CDialog& dialog, int row)
    {
        ClickRow(dialog, row);
        Click(dialog, IDC_LOCK);
        // Edit is enabled only once a row is loaded and the lock is off.
        ASSERT_TRUE(dialog.IsDlgItemEnabled(IDC_EDIT));
    }

    int m_handedBack = 0;
};

TEST_F(EditClientDlgTest, OpensLockedWithTheClientsAndTheBirthdayLists)
{
    WriteClients();
    auto dialog = Open();
    EXPECT_EQ(Names(*dialog),
        QStringList({ DefaultClient(), QStringLiteral("Anna"), QStringLiteral("Ben") }));
    EXPECT_EQ(List(*dialog).GetItemText(1, 0), QStringLiteral("0002"));
    EXPECT_EQ(List(*dialog).GetItemText(1, 3), QStringLiteral("R-7"));
    auto* year = dialog->GetDlgItem<QComboBox>(IDC_YEAR);
    // 1920 to 2049 inclusive makes 130 entries; the default index 50 is 1970.
    ASSERT_EQ(year->count(), 130);
    EXPECT_EQ(year->itemText(0), QStringLiteral("1920"));
    EXPECT_EQ(year->itemText(129), QStringLiteral("2049"));
    EXPECT_EQ(year->currentIndex(), 50);
    EXPECT_EQ(dialog->GetDlgItem<QComboBox>(IDC_MONTH)->currentText(), Say("january"));
    EXPECT_EQ(dialog->GetDlgItem<QComboBox>(IDC_SEX)->currentText(), Say("female"));
    EXPECT_EQ(dialog->GetDlgItemText(IDC_DATE), RecordDateText(QDate::currentDate()));
    EXPECT_EQ(dialog->GetDlgItemText(IDC_USER), QStringLiteral("anna"));
    EXPECT_EQ(dialog->GetDlgItemText(IDC_USER_ID), QStringLiteral("007"));
    EXPECT_EQ(dialog->IsDlgButtonChecked(IDC_LOCK), BST_CHECKED);
    EXPECT_EQ(dialog->GetDlgItemText(IDC_LOCK), Say("unlock"));
    EXPECT_FALSE(dialog->IsDlgItemEnabled(IDC_EDIT));
    EXPECT_FALSE(dialog->IsDlgItemEnabled(IDC_DELETE));
    EXPECT_FALSE(dialog->IsDlgItemVisible(IDC_UNDO));
}

TEST_F(EditClientDlgTest, LoadingAClientShowsItAndStoresItsAge)
{
    WriteClients();
    auto dialog = Open();
    ClickRow(*dialog, 1);
    EXPECT_EQ(dialog->GetDlgItemText(IDC_NAME), QStringLiteral("Anna"));
    EXPECT_EQ(dialog->GetDlgItemText(IDC_CLIENT_ID), QStringLiteral("002"));
    EXPECT_EQ(dialog->GetDlgItemText(IDC_SORTED_ID), QStringLiteral("0002"));
    EXPECT_EQ(dialog->GetDlgItemText(IDC_PHONE), QStringLiteral("0123"));
    EXPECT_EQ(dialog->GetDlgItem<QComboBox>(IDC_YEAR)->currentText(), QStringLiteral("1980"));
    EXPECT_EQ(dialog->GetDlgItem<QComboBox>(IDC_MONTH)->currentText(), Say("december"));
    EXPECT_EQ(dialog->GetDlgItemText(IDC_AGE), AgeOf(60, 11));
    // Loading writes the computed age back, replacing the stored Age=1.
    EXPECT_EQ(Value(QStringLiteral("002"), QStringLiteral("Age")), AgeOf(60, 11));

    // A new birth month gives a new age at once.
    Choose(*dialog, IDC_MONTH, 0);
    // Month index 0 is January, so the age is recomputed from January 1980 as soon as the month is
    // chosen.
    EXPECT_EQ(dialog->GetDlgItemText(IDC_AGE), AgeOf(60, 0));

    // Keys move the selected client with the list's highlight.
    QTest::keyClick(List(*dialog).ReportView(), Qt::Key_End);
    // End moves to the last row, Ben, and Up moves back to Anna; the form follows each move.
    EXPECT_EQ(dialog->GetDlgItemText(IDC_NAME), QStringLiteral("Ben"));
    QTest::keyClick(List(*dialog).ReportView(), Qt::Key_Up);
    EXPECT_EQ(dialog->GetDlgItemText(IDC_NAME), QStringLiteral("Anna"));
}

TEST_F(EditClientDlgTest, AddRefusals)
{
    WriteClients();
    // The register's bytes before any refusal; each case must leave them unchanged.
    const QByteArray before = TempFolder::Read(Reg());
    auto dialog = Open();
    struct Case
    {
        const char* what;
        QString name;
        const char* key;
        const char* idShown;
    };
    // "A=B" holds an equals sign, which the register file cannot hold in a name. "ANNA" matches
    // Anna only when case is ignored, and the id field still shows 004, the id Add would have
    // given.
    const Case cases[] = {
        { "empty name", QString(), "string_noClient", "" },
        { "a name the file cannot hold", QStringLiteral("A=B"), "string_noClient", "" },
        // The id the client would have received is shown all the same.
        { "a name taken in another letter case", QStringLiteral("ANNA"), "string_dupClient",
            "004" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_prompts.Clear();
        // The id field is emptied each time so the id shown comes from this Add alone.
        dialog->SetDlgItemText(IDC_CLIENT_ID, QString());
        dialog->SetDlgItemText(IDC_NAME, c.name);
        Click(*dialog, IDC_ADD);
        EXPECT_EQ(m_prompts.messages(), QStringList { Say(c.key) });
        EXPECT_EQ(dialog->GetDlgItemText(IDC_CLIENT_ID), QLatin1String(c.idShown));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(TempFolder::Read(Reg()), before);
    }
    EXPECT_EQ(dialog->GetDlgItemText(IDC_NAME), QString()); // the taken name is emptied

    // The id limit.
    CIni ini;
    ini.SetFile(Reg());
    // lastID at 10000 reaches the id limit, so the next Add is refused and the file keeps these
    // bytes.
    ini.WriteString(
        QStringLiteral("CustomerID"), QStringLiteral("lastID"), QStringLiteral("10000"));
    const QByteArray full = TempFolder::Read(Reg());
    m_prompts.Clear();
    dialog->SetDlgItemText(IDC_NAME, QStringLiteral("Cleo"));
    Click(*dialog, IDC_ADD);
    EXPECT_EQ(m_prompts.messages(), QStringList { Say("string_maxClient") });
    EXPECT_EQ(TempFolder::Read(Reg()), full);
    EXPECT_EQ(m_handedBack, 0);
}

TEST_F(EditClientDlgTest, AddStoresTheClientWithItsAgeAndHandsItBack)
{
    WriteClients();
    // WhileModal runs the second function while DoModal's loop is running; a successful Add ends
    // the dialog with IDOK.
    const int result = WhileModal([&] { return CEditClientDlg(m_state).DoModal(); },
        [](CDialog& dialog) {
            dialog.SetDlgItemText(IDC_NAME, QStringLiteral("Cleo"));
            dialog.SetDlgItemText(IDC_PHONE, QStringLiteral("555"));
            Click(dialog, IDC_ADD);
        });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_handedBack, 1);
    EXPECT_EQ(Value(QStringLiteral("Name"), QStringLiteral("Cleo")), QStringLiteral("004"));
    EXPECT_EQ(Value(QStringLiteral("004"), QStringLiteral("Phone")), QStringLiteral("555"));
    // The combos were not touched: the age of their default birth year and month is stored.
    EXPECT_EQ(Value(QStringLiteral("004"), QStringLiteral("Age")), AgeOf(50, 0));
    // Year 50 is combo index 50, the default 1970.
    EXPECT_EQ(Value(QStringLiteral("004"), QStringLiteral("Year")), QStringLiteral("50"));
    EXPECT_EQ(Value(QStringLiteral("004"), QStringLiteral("Creation Date")),
        RecordDateText(QDate::currentDate()));
    EXPECT_EQ(Value(QStringLiteral("004"), QStringLiteral("SortedID")), QStringLiteral("0004"));
    EXPECT_FALSE(QFileInfo::exists(Undo())); // adding makes no undo copy
    // The added client becomes the current one in the shared state, with its folder and a report
    // folder inside it created.
    EXPECT_EQ(m_state.m_strClientName, QStringLiteral("Cleo"));
    EXPECT_EQ(m_state.m_strClientID, QStringLiteral("004"));
    EXPECT_EQ(m_state.m_strClientSortedID, QStringLiteral("0004"));
    EXPECT_EQ(m_state.m_strClientFolder, m_folder.File(QStringLiteral("007/004")));
    EXPECT_TRUE(QFileInfo(m_folder.File(QStringLiteral("007/004/report"))).isDir());
}

// Digits typed on an Arabic or a full-width keyboard are digits: Phone and Mobile take them as
// the Latin digits the register keeps, and still refuse a letter.
TEST_F(EditClientDlgTest, PhoneAndMobileTakeDigitsOfEveryScript)
{
    WriteClients();
    auto dialog = Open();
    ASSERT_TRUE(RealInput::ShowActive(*dialog));
    struct Case
    {
        int field;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        { IDC_PHONE, "٠١٢٣٤٥٦٧٨٩x", "0123456789" }, // Arabic-Indic, then a letter
        { IDC_MOBILE, "۰۹１２3", "09123" }, // Persian, full-width and Latin
    };
    // A name is typed first so that Add at the end stores the client with both numbers.
    RealInput::Click(*dialog, IDC_NAME);
    RealInput::Type(QStringLiteral("Cleo"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept);
        RealInput::Click(*dialog, c.field);
        RealInput::Type(QString::fromUtf8(c.typed));
        // Each digit of another script is kept as the matching Latin digit, and the letter is
        // dropped.
        EXPECT_EQ(dialog->GetDlgItemText(c.field), QLatin1String(c.kept));
    }
    RealInput::Click(*dialog, IDC_ADD);
    // The new client gets id 004, the one after lastID=003.
    EXPECT_EQ(Value(QStringLiteral("004"), QStringLiteral("Phone")), QStringLiteral("0123456789"));
    EXPECT_EQ(Value(QStringLiteral("004"), QStringLiteral("Mobile")), QStringLiteral("09123"));
}

TEST_F(EditClientDlgTest, ARenameKeepsIdAndFolderAndMovesTheNameLine)
{
    WriteClients();
    auto dialog = Open();
    LoadAndUnlock(*dialog, 1);
    dialog->SetDlgItemText(IDC_NAME, QStringLiteral("Anna Lind"));
    Click(*dialog, IDC_EDIT);
    EXPECT_TRUE(m_prompts.messages().isEmpty());
    // The old name line is removed and a new one appended, so Anna Lind now follows Ben in the
    // Name section.
    EXPECT_EQ(KeyNames(Reg(), QStringLiteral("Name")),
        QStringList({ DefaultClient(), QStringLiteral("Ben"), QStringLiteral("Anna Lind") }));
    EXPECT_EQ(Value(QStringLiteral("002"), QStringLiteral("Name")), QStringLiteral("Anna Lind"));
    // Sorted ids follow the names: Ben moves to 0002 and Anna Lind to 0003, while id 002 and its
    // folder stay.
    EXPECT_EQ(Value(QStringLiteral("002"), QStringLiteral("SortedID")), QStringLiteral("0003"));
    EXPECT_EQ(Value(QStringLiteral("003"), QStringLiteral("SortedID")), QStringLiteral("0002"));
    EXPECT_TRUE(QFileInfo(m_folder.File(QStringLiteral("007/002/iris"))).isDir());
    EXPECT_EQ(dialog->GetDlgItemText(IDC_CLIENT_ID), QStringLiteral("002"));
    // The list keeps the edited client selected where the refresh put it.
    EXPECT_EQ(List(*dialog).GetItemText(List(*dialog).GetNextItem(-1, LVNI_FOCUSED), 1),
        QStringLiteral("Anna Lind"));

    // A second rename renames this client again and leaves the others alone.
    dialog->SetDlgItemText(IDC_NAME, QStringLiteral("Anna"));
    Click(*dialog, IDC_EDIT);
    EXPECT_EQ(KeyNames(Reg(), QStringLiteral("Name")),
        QStringList({ DefaultClient(), QStringLiteral("Ben"), QStringLiteral("Anna") }));

    // Another client's name is refused.
    m_prompts.Clear();
    const QByteArray before = TempFolder::Read(Reg());
    // "ben" differs from Ben only in case and is still refused; the file stays the same byte for
    // byte.
    dialog->SetDlgItemText(IDC_NAME, QStringLiteral("ben"));
    Click(*dialog, IDC_EDIT);
    EXPECT_EQ(m_prompts.messages(), QStringList { Say("string_dupClient") });
    EXPECT_EQ(TempFolder::Read(Reg()), before);
}

TEST_F(EditClientDlgTest, ClearThenEditWritesNothing)
{
    WriteClients();
    auto dialog = Open();
    LoadAndUnlock(*dialog, 1);
    Click(*dialog, IDC_CLEAR);
    EXPECT_EQ(dialog->GetDlgItemText(IDC_NAME), QString());
    EXPECT_EQ(dialog->GetDlgItemText(IDC_CLIENT_ID), QString());
    // Clear empties name and id but keeps the sorted id and drops the list selection, so Edit then
    // has no client to write.
    EXPECT_EQ(dialog->GetDlgItemText(IDC_SORTED_ID), QStringLiteral("0002")); // kept
    EXPECT_EQ(List(*dialog).GetNextItem(-1, LVNI_SELECTED), -1);
    const QByteArray before = TempFolder::Read(Reg());
    dialog->SetDlgItemText(IDC_NAME, QStringLiteral("Eve"));
    Click(*dialog, IDC_EDIT);
    EXPECT_EQ(m_prompts.messages(), QStringList { Say("string_noClientLoaded") });
    EXPECT_EQ(TempFolder::Read(Reg()), before);
    EXPECT_FALSE(QFileInfo::exists(Undo()));
}

TEST_F(EditClientDlgTest, DeleteRemovesExactlyTheLoadedClientAndKeepsItsFolder)
{
    WriteClients();
    auto dialog = Open();
    LoadAndUnlock(*dialog, 1);
    // The name field no longer names the loaded client: Anna is deleted all the same.
    dialog->SetDlgItemText(IDC_NAME, QStringLiteral("Ben"));
    // Cancel first, which must keep Anna, then OK, which removes her; the question names the
    // loaded client, quoted and isolated, whatever the name field says.
    for (const int answer : { IDCANCEL, IDOK }) {
        SCOPED_TRACE(answer);
        m_prompts.Clear();
        m_prompts.AnswerMessage(answer);
        Click(*dialog, IDC_DELETE);
        ASSERT_EQ(m_prompts.asked().size(), 1u);
        EXPECT_TRUE(m_prompts.asked()[0].text.contains(
            QLatin1Char('"') + IsolatedText(QStringLiteral("Anna")) + QLatin1Char('"')));
        EXPECT_EQ(m_prompts.asked()[0].caption, Say("deleteClient"));
        EXPECT_EQ(HasKey(Reg(), QStringLiteral("Name"), QStringLiteral("Anna")), answer != IDOK);
    }
    // The whole 002 section goes, while Ben's entries and Anna's folder stay.
    EXPECT_TRUE(KeyNames(Reg(), QStringLiteral("002")).isEmpty());
    EXPECT_TRUE(HasKey(Reg(), QStringLiteral("Name"), QStringLiteral("Ben")));
    EXPECT_EQ(Value(QStringLiteral("003"), QStringLiteral("Name")), QStringLiteral("Ben"));
    EXPECT_TRUE(QFileInfo(m_folder.File(QStringLiteral("007/002/iris"))).isDir());
    EXPECT_EQ(Names(*dialog), QStringList({ DefaultClient(), QStringLiteral("Ben") }));
    EXPECT_EQ(dialog->GetDlgItemText(IDC_NAME), QString());

    // With no client loaded there is nothing to delete and nothing to ask.
    m_prompts.Clear();
    // After a delete the form is empty, so a second Delete reports that no client is loaded.
    Click(*dialog, IDC_DELETE);
    EXPECT_EQ(m_prompts.messages(), QStringList { Say("string_noClientLoaded") });
}

TEST_F(EditClientDlgTest, DeleteAfterClearWithANameTypedSaysThatNoClientIsLoaded)
{
    WriteClients();
    auto dialog = Open();
    ASSERT_TRUE(RealInput::ShowActive(*dialog));
    // Real input: row 1 selected, lock off, then Clear, after which Delete is still enabled.
    RealInput::ClickRow(List(*dialog).ReportView(), 1, 1);
    RealInput::Click(dialog->GetDlgItem(IDC_LOCK));
    RealInput::Click(dialog->GetDlgItem(IDC_CLEAR));
    ASSERT_TRUE(dialog->IsDlgItemEnabled(IDC_DELETE));
    RealInput::Click(dialog->GetDlgItem(IDC_NAME));
    RealInput::Type(QStringLiteral("Anna"));
    const QByteArray before = TempFolder::Read(Reg());
    RealInput::Click(dialog->GetDlgItem(IDC_DELETE));
    // asked() counts notices as well as questions, so its single entry here is the notice itself.
    EXPECT_EQ(m_prompts.messages(), QStringList { Say("string_noClientLoaded") });
    EXPECT_EQ(m_prompts.asked().size(), 1u); // no question
    EXPECT_EQ(TempFolder::Read(Reg()), before);
}

TEST_F(EditClientDlgTest, AStrayNumericFolderDoesNotStopAdd)
{
    WriteClients();
    // A folder named like an id far past lastID; Add still gives 004, the id after lastID.
    QDir().mkpath(m_folder.File(QStringLiteral("007/99999")));
    auto dialog = Open();
    ASSERT_TRUE(RealInput::ShowActive(*dialog));
    RealInput::Click(*dialog, IDC_NAME);
    RealInput::Type(QStringLiteral("Cleo"));
    RealInput::Click(dialog->GetDlgItem(IDC_ADD));
    EXPECT_TRUE(m_prompts.messages().isEmpty());
    EXPECT_EQ(Value(QStringLiteral("Name"), QStringLiteral("Cleo")), QStringLiteral("004"));
    EXPECT_EQ(m_state.m_strClientID, QStringLiteral("004"));
    // A successful Add closes the editor.
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(EditClientDlgTest, TheDefaultClientCannotBeDeleted)
{
    WriteClients();
    auto dialog = Open();
    // Row 0 is the default client.
    LoadAndUnlock(*dialog, 0);
    const QByteArray before = TempFolder::Read(Reg());
    Click(*dialog, IDC_DELETE);
    EXPECT_EQ(m_prompts.messages(), QStringList { Say("string_DefaultClientmustexist") });
    EXPECT_EQ(TempFolder::Read(Reg()), before);
}

TEST_F(EditClientDlgTest, UndoRestoresOneLevelAndLockingDropsTheCopy)
{
    WriteClients();
    auto dialog = Open();
    LoadAndUnlock(*dialog, 2);
    // Ben, on row 2, is deleted with OK; Undo must bring back exactly these bytes.
    const QByteArray original = TempFolder::Read(Reg());
    m_prompts.AnswerMessage(IDOK);
    Click(*dialog, IDC_DELETE);
    ASSERT_FALSE(HasKey(Reg(), QStringLiteral("Name"), QStringLiteral("Ben")));
    EXPECT_TRUE(dialog->IsDlgItemEnabled(IDC_UNDO));

    m_prompts.Clear();
    dialog->SendCommand(IDC_UNDO); // the button is never shown: only its command runs
    EXPECT_TRUE(m_prompts.messages().isEmpty());
    EXPECT_EQ(TempFolder::Read(Reg()), original);
    // All three clients are listed again after the restore.
    EXPECT_EQ(Names(*dialog).size(), 3);
    EXPECT_FALSE(dialog->IsDlgItemEnabled(IDC_UNDO));
    // Only one level is kept, so a second Undo finds no copy.
    dialog->SendCommand(IDC_UNDO);
    EXPECT_EQ(m_prompts.messages(), QStringList { Say("string_nobackup") });

    // An edit makes a copy; locking again drops it.
    ClickRow(*dialog, 1);
    ASSERT_TRUE(dialog->IsDlgItemEnabled(IDC_EDIT)); // still unlocked
    dialog->SetDlgItemText(IDC_REFERENCE, QStringLiteral("R-8"));
    // This Edit writes the undo copy; ticking the lock afterwards deletes that file, so Undo then
    // has nothing to restore.
    Click(*dialog, IDC_EDIT);
    ASSERT_TRUE(QFileInfo::exists(Undo()));
    Click(*dialog, IDC_LOCK);
    EXPECT_EQ(dialog->IsDlgButtonChecked(IDC_LOCK), BST_CHECKED);
    EXPECT_EQ(dialog->GetDlgItemText(IDC_LOCK), Say("unlock"));
    EXPECT_FALSE(dialog->IsDlgItemEnabled(IDC_EDIT));
    EXPECT_FALSE(QFileInfo::exists(Undo()));
    m_prompts.Clear();
    dialog->SendCommand(IDC_UNDO);
    EXPECT_EQ(m_prompts.messages(), QStringList { Say("string_nobackup") });
}

TEST_F(EditClientDlgTest, LockNeedsASelectedRow)
{
    WriteClients();
    auto dialog = Open();
    // With no row selected the lock click has no effect: the box stays ticked and Edit stays
    // disabled.
    Click(*dialog, IDC_LOCK);
    EXPECT_EQ(dialog->IsDlgButtonChecked(IDC_LOCK), BST_CHECKED);
    EXPECT_FALSE(dialog->IsDlgItemEnabled(IDC_EDIT));
    ClickRow(*dialog, 1);
    Click(*dialog, IDC_LOCK);
    EXPECT_EQ(dialog->IsDlgButtonChecked(IDC_LOCK), BST_UNCHECKED);
    EXPECT_EQ(dialog->GetDlgItemText(IDC_LOCK), Say("lock"));
    EXPECT_TRUE(dialog->IsDlgItemEnabled(IDC_DELETE));
}

TEST_F(EditClientDlgTest, WithoutAUserNothingIsListedOrWritten)
{
    // With no user id nothing is listed; after the first Add's notice, none of the commands below
    // shows a message or changes the file.
    m_state.m_strUserID.clear();
    WriteClients();
    const QByteArray before = TempFolder::Read(Reg());
    auto dialog = Open();
    EXPECT_EQ(List(*dialog).GetItemCount(), 0);
    Click(*dialog, IDC_ADD);
    EXPECT_EQ(m_prompts.messages(), QStringList { Say("string_noClient") });
    m_prompts.Clear();
    dialog->SetDlgItemText(IDC_NAME, QStringLiteral("Cleo"));
    for (const int id : { IDC_ADD, IDC_LOCK, IDC_CLEAR })
        Click(*dialog, id);
    for (const int id : { IDC_EDIT, IDC_DELETE, IDC_UNDO })
        dialog->SendCommand(id);
    EXPECT_TRUE(m_prompts.messages().isEmpty());
    EXPECT_EQ(dialog->IsDlgButtonChecked(IDC_LOCK), BST_CHECKED);
    EXPECT_EQ(TempFolder::Read(Reg()), before);
}

TEST_F(EditClientDlgTest, OkHandsBackTheFormsClientOrLeavesTheCurrentOne)
{
    WriteClients();
    m_state.m_strClientName = QStringLiteral("before");
    // The first OK, with no row chosen, leaves the current client as it was yet still hands back
    // once.
    EXPECT_EQ(WhileModal([&] { return CEditClientDlg(m_state).DoModal(); },
                  [](CDialog& dialog) { Click(dialog, IDOK); }),
        IDOK);
    EXPECT_EQ(m_state.m_strClientName, QStringLiteral("before"));
    EXPECT_EQ(m_handedBack, 1);

    EXPECT_EQ(WhileModal([&] { return CEditClientDlg(m_state).DoModal(); },
                  [](CDialog& dialog) {
                      // Row 2 is Ben; OK hands his name, id, sex, age and folder to the shared
                      // state.
                      ClickRow(dialog, 2);
                      Click(dialog, IDOK);
                  }),
        IDOK);
    EXPECT_EQ(m_handedBack, 2);
    EXPECT_EQ(m_state.m_strClientName, QStringLiteral("Ben"));
    EXPECT_EQ(m_state.m_strClientID, QStringLiteral("003"));
    EXPECT_EQ(m_state.m_strClientSex, QStringLiteral("Male"));
    // Ben's Year=70 and Month=3 give the expected age.
    EXPECT_EQ(m_state.m_strClientAge, AgeOf(70, 3));
    EXPECT_EQ(m_state.m_strClientFolder, m_folder.File(QStringLiteral("007/003")));
}

} // namespace

namespace {

// The photo commands, with the engine's request interface on a picture file the test writes as
// the camera would.
class EditClientPhotoTest : public EditClientDlgTest
{
protected:
    EditClientPhotoTest()
    {
        // The dialog reaches the camera through m_state, and the video object's image file is the
        // capture file.
        m_state.m_captureVideo = &m_video;
        m_state.m_bClientPhotoCapture = true; // the main window sets it while the editor is open
        // Records each request to open the capture view as a (show, mode) pair instead of opening
        // it.
        m_state.OpenCaptureView = [this](bool show, int mode) { m_opened.append({ show, mode }); };
        m_video.SetImageFileName(m_state.m_strCaptureFile);
        // Records each sound path and reports it as played, so a successful photo can be counted
        // by its sound.
        SetSoundPlayer([this](const QString& path, unsigned) {
            m_sounds << path;
            return true;
        });
    }
    // Removes the sound recorder and clears the image-ready flag so that the next test starts
    // without either.
    ~EditClientPhotoTest() override
    {
        SetSoundPlayer(nullptr);
        m_video.ClearImageReady();
    }

    // A photo path is user folder, client folder, then user id and client id joined: for "002" it
    // is 007/002/007002.jpg.
    QString PhotoOf(const char* id) const
    {
        return m_folder.File(QStringLiteral("007/%1/007%1.jpg").arg(QLatin1String(id)));
    }
    // With no bytes, writes a 64 x 48 grey bitmap to the capture file; with bytes, writes them as
    // temp.bmp. Either way it raises the preview grabber's ready flag; until it is up, a tick
    // leaves the dialog waiting, as the first photo test shows.
    void CameraWrites(const QByteArray& broken = {})
    {
        if (broken.isEmpty())
            ASSERT_TRUE(WritePicture(m_state.m_strCaptureFile, 64, 48, Qt::gray, FIF_BMP));
        else
            m_folder.Write(QStringLiteral("temp.bmp"), broken);
        g_previewGrabber.m_bReady = true;
    }

    CCaptureVideo m_video;
    // Each capture view request, in order.
    QList<QPair<bool, int>> m_opened;
    // Path of each sound played.
    QStringList m_sounds;
};

TEST_F(EditClientPhotoTest, ACameraPhotoIsTheClientsOnWhichPhotoWasPressed)
{
    // The form still shows the client when the picture comes, or shows another one by then.
    for (const bool movesOn : { false, true }) {
        SCOPED_TRACE(movesOn ? "form moved on to Ben" : "form still on Anna");
        // Each round starts from a fresh register and removes the previous round's photo and undo
        // copy.
        WriteClients();
        QFile::remove(PhotoOf("002"));
        QFile::remove(Undo());
        m_opened.clear();
        m_sounds.clear();
        auto dialog = Open();
        ClickRow(*dialog, 1);
        // Photo opens the capture view in client-photo mode and the dialog starts waiting for the
        // picture.
        Click(*dialog, IDC_SNAPSHOT);
        EXPECT_EQ(m_opened, (QList<QPair<bool, int>> { { true, CCaptureView::kClientPhoto } }));
        ASSERT_TRUE(dialog->IsTakingPhoto());
        if (movesOn)
            ClickRow(*dialog, 2);
        // A tick before the camera has written anything leaves the dialog waiting.
        dialog->OnTimer(CEditClientDlg::kPhotoTimer);
        EXPECT_TRUE(dialog->IsTakingPhoto()) << "no picture yet";

        CameraWrites();
        dialog->OnTimer(CEditClientDlg::kPhotoTimer);
        EXPECT_FALSE(dialog->IsTakingPhoto());
        // The photo goes to Anna, on whom Photo was pressed, even when the form shows Ben by the
        // time it arrives; the capture file and the ready flag are cleared and one sound plays.
        EXPECT_EQ(PictureSize(PhotoOf("002")), QSize(64, 48));
        EXPECT_FALSE(QFileInfo::exists(m_state.m_strCaptureFile));
        EXPECT_FALSE(m_video.IsImageReady());
        EXPECT_EQ(m_sounds.size(), 1);
        // Written by an Edit: the register holds the path, with an undo copy from before.
        EXPECT_EQ(Value(QStringLiteral("002"), QStringLiteral("Picture")), PhotoOf("002"));
        EXPECT_TRUE(QFileInfo::exists(Undo()));
        EXPECT_TRUE(dialog->IsDlgItemEnabled(IDC_UNDO));
        // Ben's record gets no picture in either round.
        EXPECT_TRUE(Value(QStringLiteral("003"), QStringLiteral("Picture")).isEmpty());
        EXPECT_EQ(dialog->GetDlgItemText(IDC_NAME),
            movesOn ? QStringLiteral("Ben") : QStringLiteral("Anna"));
        // The picture field shows the path only while the form still shows Anna.
        EXPECT_EQ(dialog->GetDlgItemText(IDC_PICTURE), movesOn ? QString() : PhotoOf("002"));
        // The lock box is unticked, its caption and the buttons as they were.
        EXPECT_EQ(dialog->IsDlgButtonChecked(IDC_LOCK), BST_UNCHECKED);
        EXPECT_EQ(dialog->GetDlgItemText(IDC_LOCK), Say("unlock"));
        EXPECT_FALSE(dialog->IsDlgItemEnabled(IDC_EDIT));
        EXPECT_TRUE(m_prompts.asked().empty());
    }
}

TEST_F(EditClientPhotoTest, PhotoForANewClientAddsItFirstAndKeepsTheEditorOpen)
{
    WriteClients();
    auto dialog = Open();
    Click(*dialog, IDC_SNAPSHOT);
    // With no name there is no client, so the capture view is not opened.
    EXPECT_EQ(m_prompts.messages(), QStringList { Say("string_noClient") });
    EXPECT_TRUE(m_opened.isEmpty());
    EXPECT_FALSE(dialog->IsTakingPhoto());

    dialog->SetDlgItemText(IDC_NAME, QStringLiteral("Cleo"));
    Click(*dialog, IDC_SNAPSHOT);
    // With a name, Photo first adds the client as 004 and keeps the editor open without handing
    // the client back.
    EXPECT_EQ(Value(QStringLiteral("Name"), QStringLiteral("Cleo")), QStringLiteral("004"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(m_handedBack, 0);
    EXPECT_EQ(m_opened.size(), 1);
    CameraWrites();
    dialog->OnTimer(CEditClientDlg::kPhotoTimer);
    EXPECT_TRUE(QFileInfo::exists(PhotoOf("004")));
    EXPECT_EQ(Value(QStringLiteral("004"), QStringLiteral("Picture")), PhotoOf("004"));
}

TEST_F(EditClientPhotoTest, APictureThatDoesNotLoadIsReportedAndTheNextOneCounts)
{
    WriteClients();
    auto dialog = Open();
    ClickRow(*dialog, 1);
    const QString before = TempFolder::Read(Reg());
    Click(*dialog, IDC_SNAPSHOT);
    // Bytes that open with BM, as a bitmap does, but hold no picture.
    CameraWrites("BM broken");
    dialog->OnTimer(CEditClientDlg::kPhotoTimer);
    // The failed load is reported; nothing is written, no sound plays and the lock stays ticked.
    EXPECT_EQ(m_prompts.messages(), QStringList { Say("string_photoerror") });
    EXPECT_FALSE(QFileInfo::exists(PhotoOf("002")));
    EXPECT_TRUE(QFileInfo::exists(m_state.m_strCaptureFile)) << "the camera's file is kept";
    EXPECT_EQ(TempFolder::Read(Reg()), before);
    EXPECT_TRUE(m_sounds.isEmpty());
    EXPECT_EQ(dialog->IsDlgButtonChecked(IDC_LOCK), BST_CHECKED);
    // A second tick on the same broken file adds no message.
    dialog->OnTimer(CEditClientDlg::kPhotoTimer);
    EXPECT_EQ(m_prompts.messages().size(), 1) << "reported once";

    ASSERT_TRUE(dialog->IsTakingPhoto());
    // A good picture on a later tick is taken.
    CameraWrites();
    dialog->OnTimer(CEditClientDlg::kPhotoTimer);
    EXPECT_TRUE(QFileInfo::exists(PhotoOf("002")));
    EXPECT_EQ(m_sounds.size(), 1);
}

// A photo from a file is written into the record as a camera photo is, through Edit: a photo
// that reached the register only with the next Edit was lost at the next start.
TEST_F(EditClientPhotoTest, SelectWritesTheChosenJpegIntoTheRecordAsPhotoDoes)
{
    WriteClients();
    const QString jpeg = m_folder.File(QStringLiteral("face.jpg"));
    ASSERT_TRUE(WritePicture(jpeg, 40, 30, Qt::red));
    // A PNG picture under a JPEG name.
    const QString png = m_folder.File(QStringLiteral("other.jpg"));
    ASSERT_TRUE(WritePicture(png, 40, 30, Qt::red, FIF_PNG));
    auto dialog = Open();
    ClickRow(*dialog, 1);
    const QString before = TempFolder::Read(Reg());

    Click(*dialog, IDC_SELECT_PHOTO); // cancelled
    ASSERT_EQ(m_prompts.asked().size(), 1u);
    const ScriptedPrompts::Asked asked = m_prompts.asked().front();
    // The file prompt offers only .jpeg and .jpg files and is an open prompt, not a save prompt.
    EXPECT_EQ(asked.text, QStringLiteral("Client Picture|*.jpeg;*.jpg;|"));
    EXPECT_FALSE(asked.save);
    EXPECT_TRUE(dialog->GetDlgItemText(IDC_PICTURE).isEmpty());

    // A PNG picture under a .jpg name is refused with string_photoerror, with no photo, sound,
    // register change or undo copy.
    m_prompts.AnswerFile(png);
    Click(*dialog, IDC_SELECT_PHOTO);
    EXPECT_EQ(m_prompts.messages(), QStringList { Say("string_photoerror") });
    EXPECT_FALSE(QFileInfo::exists(PhotoOf("002")));
    EXPECT_EQ(dialog->GetDlgItemText(IDC_PICTURE), PhotoOf("002"));
    EXPECT_TRUE(m_sounds.isEmpty());
    EXPECT_EQ(TempFolder::Read(Reg()), before);
    EXPECT_FALSE(QFileInfo::exists(Undo()));

    m_prompts.AnswerFile(jpeg);
    // The JPEG is copied to the client's photo path at its own 40 x 30 size and the source stays;
    // the register takes the path through an Edit, so the undo copy equals the bytes from before.
    Click(*dialog, IDC_SELECT_PHOTO);
    EXPECT_EQ(PictureSize(PhotoOf("002")), QSize(40, 30));
    EXPECT_EQ(dialog->GetDlgItemText(IDC_PICTURE), PhotoOf("002"));
    EXPECT_EQ(m_sounds.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(jpeg));
    EXPECT_EQ(Value(QStringLiteral("002"), QStringLiteral("Picture")), PhotoOf("002"));
    EXPECT_EQ(TempFolder::Read(Undo()), before);
    EXPECT_TRUE(dialog->IsDlgItemEnabled(IDC_UNDO));
    EXPECT_EQ(dialog->IsDlgButtonChecked(IDC_LOCK), BST_UNCHECKED);
    EXPECT_EQ(dialog->GetDlgItemText(IDC_LOCK), Say("unlock"));

    // A client without an id yet is added first, and its record takes the photo.
    Click(*dialog, IDC_CLEAR);
    // After Clear there is no id, so Select first adds Cleo as 004 and the editor stays open.
    dialog->SetDlgItemText(IDC_NAME, QStringLiteral("Cleo"));
    m_prompts.AnswerFile(jpeg);
    Click(*dialog, IDC_SELECT_PHOTO);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Value(QStringLiteral("Name"), QStringLiteral("Cleo")), QStringLiteral("004"));
    EXPECT_EQ(Value(QStringLiteral("004"), QStringLiteral("Picture")), PhotoOf("004"));
}

// A photo that compresses well (a phone's photo of skin or a wall, one saved progressive by an
// editor) is taken as any other.
TEST_F(EditClientPhotoTest, OrdinaryPhotosAreTaken)
{
    WriteClients();
    auto dialog = Open();
    ClickRow(*dialog, 1);
    // Each ordinary photo must be taken with no message and with one sound.
    for (const OrdinaryPhoto& photo : WriteOrdinaryPhotos(m_folder, 2)) {
        SCOPED_TRACE(photo.what);
        m_prompts.Clear();
        m_sounds.clear();
        m_prompts.AnswerFile(photo.path);
        Click(*dialog, IDC_SELECT_PHOTO);
        EXPECT_TRUE(m_prompts.messages().isEmpty());
        EXPECT_TRUE(QFileInfo::exists(PhotoOf("002")));
        EXPECT_EQ(m_sounds.size(), 1);
        // The copy is removed so that the next case's existence check shows a fresh write.
        QFile::remove(PhotoOf("002"));
    }
}

TEST_F(EditClientPhotoTest, PhotoTooLargeOrDamagedIsRefusedWithItsReason)
{
    WriteClients();
    const QString whole = m_folder.File(QStringLiteral("whole.jpg"));
    // A whole 1280 x 960 JPEG, also cut in half below for the camera case.
    ASSERT_TRUE(WritePicture(whole, 1280, 960, Qt::red));
    const QString damaged
        = RegisterDialogTest::Say(QStringLiteral("ImportImage"), QStringLiteral("string_damaged"));
    auto dialog = Open();
    ClickRow(*dialog, 1);

    // A camera picture cut short.
    Click(*dialog, IDC_SNAPSHOT);
    // The first half of that JPEG as the camera's file gives the damaged message from the
    // ImportImage section.
    CameraWrites(FirstHalf(whole));
    dialog->OnTimer(CEditClientDlg::kPhotoTimer);
    EXPECT_EQ(m_prompts.messages(), QStringList { damaged });
    EXPECT_FALSE(QFileInfo::exists(PhotoOf("002")));
    EXPECT_TRUE(m_sounds.isEmpty());

    // Chosen with Select.
    for (const PictureCase& c : WritePictureCases(m_folder, whole)) {
        SCOPED_TRACE(c.what);
        m_prompts.Clear();
        m_sounds.clear();
        m_prompts.AnswerFile(c.path);
        Click(*dialog, IDC_SELECT_PHOTO);
        // The case's fault decides the outcome: None is taken at full size; Damaged and TooLarge
        // give their ImportImage messages; any other fault gives string_photoerror.
        if (c.fault == PictureFault::None) {
            EXPECT_TRUE(m_prompts.messages().isEmpty());
            EXPECT_EQ(PictureSize(PhotoOf("002")), QSize(1280, 960));
            EXPECT_EQ(m_sounds.size(), 1);
            QFile::remove(PhotoOf("002"));
            continue;
        }
        // The too-large text takes the pixel limit in millions, kMaxPicturePixels / 1'000'000.
        const QString message = c.fault == PictureFault::Damaged ? damaged
            : c.fault == PictureFault::TooLarge                  ? RegisterDialogTest::Say(
                                   QStringLiteral("ImportImage"), QStringLiteral("string_toolarge"))
                                                      .arg(kMaxPicturePixels / 1'000'000)
                                                : Say("string_photoerror");
        EXPECT_EQ(m_prompts.messages(), QStringList { message });
        EXPECT_FALSE(QFileInfo::exists(PhotoOf("002")));
        EXPECT_TRUE(m_sounds.isEmpty());
    }
}

} // namespace
