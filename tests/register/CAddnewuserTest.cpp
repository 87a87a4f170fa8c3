/*
 * Checks the user dialog of CAddnewuser: how it lists the accounts of the user file, fills its
 * edits from the highlighted row, and adds, renames, re-passwords and deletes users. WriteUsers
 * lays out a file in which each user has one key in each of the Login, Date, Name and UserID
 * sections, plus a LastID. Open shows the dialog the way the main window does, and the static
 * helpers read logins from column 1, click a row's login cell and fill the three edits. Each
 * refusal leaves the file byte for byte as it was, while messages and questions pass through
 * m_prompts.
 */
#include "register/CAddnewuser.h"

#include "DialogFixture.h"
#include "controls/CSortListCtrl.h"
#include "controls/CTPListCtrl.h"
#include "core/Cipher.h"
#include "register/CCompanyProfile.h"
#include "register/ListRows.h"
#include "resources/dialogs/AddnewuserDialog.h"
#include "resources/dialogs/CompanyProfileDialog.h"

#include <QFileInfo>
#include <QTest>
#include <QTreeView>

using namespace AddnewuserDialog;

namespace {

class AddnewuserTest : public RegisterDialogTest
{
protected:
    // The default user (001, Front Desk), anna (002) and tomas (003).
    void WriteUsers()
    {
        // Two passwords are written with QuickRecord and anna's with EncryptText, so the file
        // holds both stored forms; the edit test expects anna's form to be replaced.
        WriteIni(m_folder, QStringLiteral("User.ini"),
            QStringLiteral("[Login]\ndefault=%1\nanna=%2\ntomas=%3\n"
                           "[Date]\ndefault=01/02/2024\nanna=02/02/2024\ntomas=03/02/2024\n"
                           "[Name]\ndefault=Front Desk\nanna=Anna Berg\ntomas=Tomas Vidal\n"
                           "[UserID]\ndefault=001\nanna=002\ntomas=003\n"
                           "[LastID]\nlastID=003\n")
                .arg(QuickRecord(QStringLiteral("desk-pw")),
                    EncryptText(QStringLiteral("anna-pw"), QStringLiteral("anna"), true),
                    QuickRecord(QStringLiteral("tomas-pw"))));
    }

    // The dialog, set up and shown, as the main window's "User Tools" opens it.
    std::unique_ptr<CAddnewuser> Open()
    {
        // Held in a unique_ptr so a test can replace the dialog and the old one is destroyed
        // first.
        auto dialog = std::make_unique<CAddnewuser>(m_state);
        dialog->Create(nullptr);
        dialog->show();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }

    static CSortListCtrl& UserList(CAddnewuser& dialog)
    {
        return *dialog.GetDlgItem<CSortListCtrl>(IDC_USER_LIST);
    }

    static QStringList Logins(CAddnewuser& dialog)
    {
        QStringList logins;
        // Reads column 1, where the list shows each login; the default user's appears as its
        // translated text, not its key.
        for (int row = 0; row < UserList(dialog).GetItemCount(); ++row)
            logins.append(UserList(dialog).GetItemText(row, 1));
        return logins;
    }

    static void ClickRow(CAddnewuser& dialog, int row)
    {
        QTreeView* view = UserList(dialog).ReportView();
        // Clicks the centre of the row's login cell, so the click selects that row wherever the
        // columns end.
        const QRect cell = view->visualRect(view->model()->index(row, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }

    static void Fill(
        CAddnewuser& dialog, const QString& login, const QString& password, const QString& confirm)
    {
        // All three edits are set each time, so a call also clears what an earlier case left
        // behind.
        dialog.SetDlgItemText(IDC_LOGIN, login);
        dialog.SetDlgItemText(IDC_PASSWORD, password);
        dialog.SetDlgItemText(IDC_CONFIRM, confirm);
    }

    // The user file is the one the dialog was given in m_state, not a path built here.
    QString Users() const { return m_state.m_strUserFile; }
};

TEST_F(AddnewuserTest, ListsUsersWithTheirIdsAndNeverAPassword)
{
    WriteUsers();
    auto dialog = Open();
    CSortListCtrl& list = UserList(*dialog);
    // One row per key of Login, in the order the file writes them.
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(
        list.GetColumnHeading(0), Say(QStringLiteral("Addnewuser"), QStringLiteral("userno")));
    EXPECT_EQ(Logins(*dialog),
        QStringList({ Say(QStringLiteral("Qelovan-512"), QStringLiteral("string_defaultuser")),
            QStringLiteral("anna"), QStringLiteral("tomas") }));
    EXPECT_EQ(list.GetItemText(1, 0), QStringLiteral("002"));
    EXPECT_EQ(list.GetItemText(1, 2), QStringLiteral("02/02/2024"));
    // Column 3 stays empty on every row, so no stored password, in any form, is ever shown.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(list.GetItemText(row, 3), QString());
    // Add Logo stays hidden; OK covers its place.
    EXPECT_FALSE(dialog->IsDlgItemVisible(IDC_ADD_LOGO));
    // The hidden Add Logo button keeps its place, and OK is expected to sit on the same left edge.
    EXPECT_EQ(dialog->GetDlgItemRect(IDOK).left(), dialog->GetDlgItemRect(IDC_ADD_LOGO).left());
}

TEST_F(AddnewuserTest, SelectingARowShowsItsLoginAndNameButNoPassword)
{
    WriteUsers();
    auto dialog = Open();
    // Typed first, to prove that selecting a row clears the password edit rather than leaving
    // stale input.
    dialog->SetDlgItemText(IDC_PASSWORD, QStringLiteral("typed"));
    ClickRow(*dialog, 0);
    EXPECT_EQ(dialog->GetDlgItemText(IDC_LOGIN),
        Say(QStringLiteral("Qelovan-512"), QStringLiteral("string_defaultuser")));
    // The default user's name is found under its key, not under its shown name.
    EXPECT_EQ(dialog->GetDlgItemText(IDC_USERNAME), QStringLiteral("Front Desk"));
    EXPECT_EQ(dialog->GetDlgItemText(IDC_PASSWORD), QString());

    // A key that moves the highlight must load that row as a click does, clearing the confirmation
    // edit as well.
    QTest::keyClick(UserList(*dialog).ReportView(), Qt::Key_Down);
    EXPECT_EQ(dialog->GetDlgItemText(IDC_LOGIN), QStringLiteral("anna"));
    EXPECT_EQ(dialog->GetDlgItemText(IDC_USERNAME), QStringLiteral("Anna Berg"));
    EXPECT_EQ(dialog->GetDlgItemText(IDC_CONFIRM), QString());
}

TEST_F(AddnewuserTest, AddUserStoresTheUserWithItsRegisterAndListsIt)
{
    // No user file is written, so the list starts empty and the first user is given ID 001.
    auto dialog = Open();
    EXPECT_EQ(UserList(*dialog).GetItemCount(), 0);
    Fill(*dialog, QStringLiteral("maria"), QStringLiteral("secret"), QStringLiteral("secret"));
    Click(*dialog, IDC_ADD_USER);

    EXPECT_TRUE(m_prompts.messages().isEmpty());
    EXPECT_EQ(Logins(*dialog), QStringList { QStringLiteral("maria") });
    EXPECT_EQ(UserList(*dialog).GetItemText(0, 0), QStringLiteral("001"));
    EXPECT_TRUE(
        IsPasswordRecord(ReadValue(Users(), QStringLiteral("Login"), QStringLiteral("maria"))));
    const QString defaultClient
        = Say(QStringLiteral("Addnewuser"), QStringLiteral("defaultclient"));
    // The new user's register 001.ini starts with one default client, listed under the translated
    // name with ID 001.
    EXPECT_EQ(
        ReadValue(m_folder.File(QStringLiteral("001.ini")), QStringLiteral("Name"), defaultClient),
        QStringLiteral("001"));
    EXPECT_EQ(ReadValue(m_folder.File(QStringLiteral("001.ini")), QStringLiteral("001"),
                  QStringLiteral("Sex")),
        Say(QStringLiteral("EditClientDlg"), QStringLiteral("female")));
    // The default client's report folder is made under the user's folder.
    EXPECT_TRUE(QFileInfo(m_folder.File(QStringLiteral("001/001/report"))).isDir());
    // Adding also makes the new user and that default client the current ones in m_state.
    EXPECT_EQ(m_state.m_strLoginName, QStringLiteral("maria"));
    EXPECT_EQ(m_state.m_strClientName, defaultClient);
    // The edits are cleared for the next user.
    EXPECT_EQ(dialog->GetDlgItemText(IDC_LOGIN), QString());
    EXPECT_EQ(dialog->GetDlgItemText(IDC_PASSWORD), QString());
}

// The full name edit still shows Anna Berg from the selection, yet the new user must get an empty
// Name, not hers.
TEST_F(AddnewuserTest, AddUserAfterASelectionTakesNotTheSelectedUsersFullName)
{
    WriteUsers();
    auto dialog = Open();
    ClickRow(*dialog, 1);
    ASSERT_EQ(dialog->GetDlgItemText(IDC_USERNAME), QStringLiteral("Anna Berg"));
    Fill(*dialog, QStringLiteral("maria"), QStringLiteral("secret"), QStringLiteral("secret"));
    Click(*dialog, IDC_ADD_USER);
    EXPECT_TRUE(m_prompts.messages().isEmpty());
    // HasKey tells an empty value from a missing key, so the key is checked first and its empty
    // value after.
    EXPECT_TRUE(HasKey(Users(), QStringLiteral("Name"), QStringLiteral("maria")));
    EXPECT_EQ(ReadValue(Users(), QStringLiteral("Name"), QStringLiteral("maria")), QString());
}

TEST_F(AddnewuserTest, EveryKeyThatMovesTheHighlightMovesTheSelectedUser)
{
    WriteUsers();
    auto dialog = Open();
    QTreeView* view = UserList(*dialog).ReportView();
    // The cases run one after another from row 0, the default user, so each key starts where the
    // one before left the highlight.
    ClickRow(*dialog, 0);
    struct Case
    {
        Qt::Key key;
        const char* login;
    };
    // With three rows a page covers all of them, so PageDown reaches tomas and PageUp the default
    // user; nullptr stands for the default user's translated login.
    const Case cases[] = { { Qt::Key_End, "tomas" }, { Qt::Key_Home, nullptr },
        { Qt::Key_PageDown, "tomas" }, { Qt::Key_Up, "anna" }, { Qt::Key_PageUp, nullptr } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        QTest::keyClick(view, c.key);
        const QString login = c.login
            ? QLatin1String(c.login)
            : Say(QStringLiteral("Qelovan-512"), QStringLiteral("string_defaultuser"));
        EXPECT_EQ(dialog->GetDlgItemText(IDC_LOGIN), login);
        // The edit and the highlighted row must agree, so the dialog loads the row the view shows
        // and not an index it kept.
        EXPECT_EQ(UserList(*dialog).GetItemText(view->currentIndex().row(), 1), login);
    }
    // A sort takes the highlighted user along; a key that moves nothing shows that user.
    ClickRow(*dialog, 0); // the default user
    UserList(*dialog).Sort(1, false);
    // After the sort the default user has moved off row 0, which shows the sort took the highlight
    // along.
    ASSERT_NE(HighlightedRow(UserList(*dialog)), 0);
    dialog->SetDlgItemText(IDC_LOGIN, QString());
    // Right moves no row in this flat list, yet the login edit, cleared just before, is filled
    // again from the highlighted row.
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(dialog->GetDlgItemText(IDC_LOGIN),
        Say(QStringLiteral("Qelovan-512"), QStringLiteral("string_defaultuser")));
    // Edit acts on the row shown.
    QTest::keyClick(view, Qt::Key_Home);
    // After Home the top row of the sorted list is highlighted, and the password check below
    // expects that row to be tomas.
    Fill(*dialog, QStringLiteral("tomas"), QStringLiteral("new-pw"), QStringLiteral("new-pw"));
    Click(*dialog, IDC_EDIT_USER);
    EXPECT_TRUE(m_prompts.messages().isEmpty());
    EXPECT_TRUE(VerifyPassword(ReadValue(Users(), QStringLiteral("Login"), QStringLiteral("tomas")),
        QStringLiteral("new-pw"), QString()));
}

// All cases share one dialog; after each refusal the test checks which edits were kept or cleared
// and that the user file is unchanged.
TEST_F(AddnewuserTest, AddUserRefusalsShowTheirMessageAndKeepTheFile)
{
    struct Case
    {
        const char* what;
        QString login, password, confirm;
        const char* key;
        QString loginAfter, passwordAfter;
    };
    const QString pw = QStringLiteral("secret");
    // A refused login keeps the typed password; a refused password clears the password edit; a
    // taken login clears both edits.
    const Case cases[] = {
        { "no login", QString(), pw, pw, "string_login", QString(), pw },
        { "a name the file cannot hold", QStringLiteral("a=b"), pw, pw, "string_login",
            QStringLiteral("a=b"), pw },
        { "no password", QStringLiteral("maria"), QString(), QString(), "string_blank",
            QStringLiteral("maria"), QString() },
        { "five characters", QStringLiteral("maria"), QStringLiteral("12345"),
            QStringLiteral("12345"), "string_passwordless", QStringLiteral("maria"), QString() },
        { "confirmation differs", QStringLiteral("maria"), pw, QStringLiteral("secreT"),
            "string_passworderror", QStringLiteral("maria"), QString() },
        { "login taken, in another case", QStringLiteral("Anna"), pw, pw, "string_userexist",
            QString(), QString() },
    };
    WriteUsers();
    const QByteArray before = TempFolder::Read(Users());
    auto dialog = Open();
    // Each case fills all three edits again, so nothing carries over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_prompts.Clear();
        Fill(*dialog, c.login, c.password, c.confirm);
        Click(*dialog, IDC_ADD_USER);
        EXPECT_EQ(m_prompts.messages(),
            QStringList { Say(QStringLiteral("Addnewuser"), QLatin1String(c.key)) });
        EXPECT_EQ(dialog->GetDlgItemText(IDC_LOGIN), c.loginAfter);
        EXPECT_EQ(dialog->GetDlgItemText(IDC_PASSWORD), c.passwordAfter);
        EXPECT_EQ(TempFolder::Read(Users()), before);
    }
}

// Editing with a new login moves the user's key in all four sections, keeping the values of Name
// and UserID.
TEST_F(AddnewuserTest, EditUserRenamesAllFourKeysOfTheSelectedUser)
{
    WriteUsers();
    auto dialog = Open();
    ClickRow(*dialog, 1);
    Fill(*dialog, QStringLiteral("annie"), QStringLiteral("new-pw"), QStringLiteral("new-pw"));
    Click(*dialog, IDC_EDIT_USER);

    EXPECT_TRUE(m_prompts.messages().isEmpty());
    for (const char* section : { "Login", "Date", "Name", "UserID" }) {
        SCOPED_TRACE(section);
        EXPECT_FALSE(HasKey(Users(), QLatin1String(section), QStringLiteral("anna")));
        EXPECT_TRUE(HasKey(Users(), QLatin1String(section), QStringLiteral("annie")));
    }
    EXPECT_EQ(ReadValue(Users(), QStringLiteral("Name"), QStringLiteral("annie")),
        QStringLiteral("Anna Berg"));
    EXPECT_EQ(ReadValue(Users(), QStringLiteral("UserID"), QStringLiteral("annie")),
        QStringLiteral("002"));
    // The older enciphered password is gone; a record takes its place.
    EXPECT_TRUE(
        IsPasswordRecord(ReadValue(Users(), QStringLiteral("Login"), QStringLiteral("annie"))));
    EXPECT_TRUE(Logins(*dialog).contains(QStringLiteral("annie")));
    // The edit is expected to leave a backup of the user file at m_strUserBackupFile.
    EXPECT_TRUE(QFileInfo::exists(m_state.m_strUserBackupFile));
}

TEST_F(AddnewuserTest, EditUserRefusesAnotherUsersLoginAndAMissingSelection)
{
    WriteUsers();
    const QByteArray before = TempFolder::Read(Users());
    auto dialog = Open();

    // Nothing is selected yet, so Edit asks for a selection before it looks at the login.
    Fill(*dialog, QStringLiteral("anna"), QStringLiteral("pw"), QStringLiteral("pw"));
    Click(*dialog, IDC_EDIT_USER);
    EXPECT_EQ(m_prompts.messages(),
        QStringList { Say(QStringLiteral("Addnewuser"), QStringLiteral("string_selectuser")) });

    m_prompts.Clear();
    // With anna selected, renaming her to tomas's login is refused as taken.
    ClickRow(*dialog, 1);
    Fill(*dialog, QStringLiteral("tomas"), QStringLiteral("pw"), QStringLiteral("pw"));
    Click(*dialog, IDC_EDIT_USER);
    EXPECT_EQ(m_prompts.messages(),
        QStringList { Say(QStringLiteral("Addnewuser"), QStringLiteral("string_userexist")) });
    EXPECT_EQ(TempFolder::Read(Users()), before);
}

TEST_F(AddnewuserTest, DeleteUserOnlyAfterConfirmation)
{
    WriteUsers();
    auto dialog = Open();
    // Cancel comes first, so the same row 2, tomas, is still there to be deleted on the second
    // pass.
    for (const int answer : { IDCANCEL, IDOK }) {
        SCOPED_TRACE(answer);
        m_prompts.Clear();
        m_prompts.AnswerMessage(answer);
        ClickRow(*dialog, 2);
        Click(*dialog, IDC_DELETE_USER);
        // Each pass asks exactly one question, with the delete text and caption checked below.
        ASSERT_EQ(m_prompts.asked().size(), 1u);
        EXPECT_EQ(m_prompts.asked()[0].text,
            Say(QStringLiteral("Addnewuser"), QStringLiteral("string_deleteuser")));
        EXPECT_EQ(m_prompts.asked()[0].caption,
            Say(QStringLiteral("Addnewuser"), QStringLiteral("string_delete")));
        EXPECT_EQ(
            HasKey(Users(), QStringLiteral("Login"), QStringLiteral("tomas")), answer != IDOK);
    }
    // Only the account is removed: the user's row and keys go, while LastID stays 003.
    EXPECT_EQ(Logins(*dialog).size(), 2);
    EXPECT_FALSE(HasKey(Users(), QStringLiteral("UserID"), QStringLiteral("tomas")));
    // Its register stays; nothing of it is removed but the account.
    EXPECT_EQ(ReadValue(Users(), QStringLiteral("LastID"), QStringLiteral("lastID")),
        QStringLiteral("003"));
}

// The company list shows one row per key of the profile, with Name under a translated label and
// other keys under their own names.
TEST_F(AddnewuserTest, CompanyListFollowsTheProfileEditor)
{
    WriteIni(m_folder, QStringLiteral("Company.ini"),
        QStringLiteral("[Company]\nName=Northvale\nLicence=A-17\n"));
    auto dialog = Open();
    auto& company = *dialog->GetDlgItem<CTPListCtrl>(IDC_COMPANY_LIST);
    ASSERT_EQ(company.GetItemCount(), 2);
    EXPECT_EQ(company.GetItemText(0, 0),
        Say(QStringLiteral("Addnewuser"), QStringLiteral("companyname")));
    EXPECT_EQ(company.GetItemText(1, 0), QStringLiteral("Licence"));
    EXPECT_EQ(company.GetItemText(1, 1), QStringLiteral("A-17"));

    // WhileModal runs the first function, which opens the profile editor, while the second acts on
    // that modal dialog; the value returned is not checked.
    WhileModal(
        [&] {
            Click(*dialog, IDC_EDIT_PROFILE);
            return 0;
        },
        [](CDialog& profile) {
            // The dialog that opened must be a CCompanyProfile.
            EXPECT_NE(qobject_cast<CCompanyProfile*>(&profile), nullptr);
            profile.SetDlgItemText(CompanyProfileDialog::IDC_NAME, QStringLiteral("Southvale"));
            Click(profile, IDOK);
        });
    // Once the profile editor closes with OK the list is read again, so the new name shows at
    // once.
    EXPECT_EQ(company.GetItemText(0, 1), QStringLiteral("Southvale"));
    // The profile's other keys join the list after the first write.
    EXPECT_EQ(company.GetItemCount(), 8);
}

} // namespace
