/*
 * Drives CPasswordDlg against a users file in a temporary folder. It checks both changing the
 * administrator password and the first-start path that sets one. Each test fills the three
 * password fields and clicks a button. It then checks the prompts raised, whether the dialog is
 * still shown, and the file bytes or the value under System/system. Dialogs from Open are
 * modeless, while the static first-start entry point is driven through WhileModal or a zero-delay
 * timer.
 */
#include "register/CPasswordDlg.h"

#include "DialogFixture.h"
#include "core/Cipher.h"
#include "register/UserFile.h"
#include "resources/dialogs/PasswordDialog.h"

#include <QFileInfo>

using namespace PasswordDialog;

namespace {

class PasswordDlgTest : public RegisterDialogTest
{
protected:
    QString Users() const { return m_state.m_strUserFile; }
    QString Stored() const
    {
        return ReadValue(Users(), QStringLiteral("System"), QStringLiteral("system"));
    }
    QString Say(const char* key) const
    {
        return RegisterDialogTest::Say(QStringLiteral("PassWordDlg"), QLatin1String(key));
    }

    // Writes User.ini in the fixture folder with only a [System] section, so no login accounts
    // exist.
    void WriteAdministrator(const QString& stored)
    {
        WriteIni(m_folder, QStringLiteral("User.ini"),
            QStringLiteral("[System]\nsystem=%1\n").arg(stored));
    }

    // Creates the dialog without a parent and shows it modelessly, so tests can click and inspect
    // it without entering a modal loop; the caller owns the returned dialog.
    std::unique_ptr<CPasswordDlg> Open()
    {
        auto dialog = std::make_unique<CPasswordDlg>(m_state);
        dialog->Create(nullptr);
        dialog->show();
        return dialog;
    }

    static void Fill(
        CDialog& dialog, const QString& old, const QString& fresh, const QString& confirm)
    {
        dialog.SetDlgItemText(IDC_OLD_PASSWORD, old);
        dialog.SetDlgItemText(IDC_NEW_PASSWORD, fresh);
        dialog.SetDlgItemText(IDC_CONFIRM, confirm);
    }
};

TEST_F(PasswordDlgTest, WithoutTheAdministratorLoggedInOkDoesNothing)
{
    WriteAdministrator(QuickRecord(QStringLiteral("admin-pw")));
    const QByteArray before = TempFolder::Read(Users());
    m_state.m_bAdministratorLoggedIn = false;
    // A user whose login name is the administrator word is no administrator either.
    m_state.m_strLoginName = QLatin1String(kAdministratorKey);
    auto dialog = Open();
    Fill(*dialog, QStringLiteral("admin-pw"), QStringLiteral("abcdef"), QStringLiteral("abcdef"));
    Click(*dialog, IDOK);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(m_prompts.asked().empty());
    // A byte comparison catches any rewrite of the file, even one that would store the same value
    // again.
    EXPECT_EQ(TempFolder::Read(Users()), before);
}

TEST_F(PasswordDlgTest, RefusalsShowTheirMessageEmptyTheFieldsAndKeepThePassword)
{
    struct Case
    {
        const char* what;
        QString old, fresh, confirm;
        const char* key;
        // Whether a refusal clears the old-password and confirmation fields; only the
        // empty-new-password case keeps what was typed.
        bool emptied;
    };
    const QString old = QStringLiteral("admin-pw");
    // All cases share one open dialog; each case refills all three fields, so fields cleared by an
    // earlier refusal do not carry over.
    const Case cases[] = {
        { "new password empty", old, QString(), QString(), "string_blank", false },
        { "five characters", old, QStringLiteral("abcde"), QStringLiteral("abcde"),
            "string_passwordless", true },
        { "confirmation differs", old, QStringLiteral("abcdef"), QStringLiteral("abcdeF"),
            "string_passworderror", true },
        { "wrong old password", QStringLiteral("Admin-pw"), QStringLiteral("abcdef"),
            QStringLiteral("abcdef"), "string_passworderror", true },
    };
    WriteAdministrator(QuickRecord(old));
    const QByteArray before = TempFolder::Read(Users());
    auto dialog = Open();
    EXPECT_TRUE(dialog->IsDlgItemVisible(IDC_OLD_PASSWORD));
    EXPECT_EQ(dialog->GetDlgItemText(IDC_OLD_LABEL), Say("oldpassword"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared per case so the message list holds only the prompt from this click.
        m_prompts.Clear();
        Fill(*dialog, c.old, c.fresh, c.confirm);
        Click(*dialog, IDOK);
        EXPECT_EQ(m_prompts.messages(), QStringList { Say(c.key) });
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->GetDlgItemText(IDC_OLD_PASSWORD).isEmpty(), c.emptied);
        EXPECT_EQ(dialog->GetDlgItemText(IDC_CONFIRM), c.emptied ? QString() : c.confirm);
        EXPECT_EQ(TempFolder::Read(Users()), before);
    }
}

TEST_F(PasswordDlgTest, AnOlderEncipheredPasswordIsReplacedByARecord)
{
    // Stores the password in the older enciphered form, keyed by the administrator word, rather
    // than as a record, so a successful change must convert the stored format.
    WriteAdministrator(
        EncryptText(QStringLiteral("admin-pw"), QLatin1String(kAdministratorKey), true));
    auto dialog = Open();
    // Exactly six characters is long enough.
    Fill(*dialog, QStringLiteral("admin-pw"), QStringLiteral("abcdef"), QStringLiteral("abcdef"));
    Click(*dialog, IDOK);
    EXPECT_TRUE(m_prompts.asked().empty());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), IDOK);
    EXPECT_TRUE(IsPasswordRecord(Stored()));
    EXPECT_TRUE(VerifyPassword(Stored(), QStringLiteral("abcdef"), QString()));
}

TEST_F(PasswordDlgTest, FirstStartSetsTheFirstPasswordAndMakesTheUsersFile)
{
    ASSERT_FALSE(QFileInfo::exists(Users()));
    // The second lambda drives the dialog that the first-start call opens, and result takes that
    // call's return value.
    const int result
        = WhileModal([&] { return CPasswordDlg::SetFirstAdministratorPassword(m_state); },
            [&](CDialog& dialog) {
                // No old password to give: its field is gone and its row says what to do.
                EXPECT_FALSE(dialog.IsDlgItemVisible(IDC_OLD_PASSWORD));
                EXPECT_EQ(dialog.GetDlgItemText(IDC_OLD_LABEL), Say("firstpassword"));
                // "first" has five characters, one short of the six accepted, so it is refused and
                // no users file appears; "first-1" then succeeds.
                Fill(dialog, QString(), QStringLiteral("first"), QStringLiteral("first"));
                Click(dialog, IDOK);
                EXPECT_EQ(m_prompts.messages(), QStringList { Say("string_passwordless") });
                EXPECT_FALSE(QFileInfo::exists(Users()));
                Fill(dialog, QString(), QStringLiteral("first-1"), QStringLiteral("first-1"));
                Click(dialog, IDOK);
            });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(IsPasswordRecord(Stored()));

    // Once a password is set, the way in opens nothing.
    m_prompts.Clear();
    EXPECT_EQ(CPasswordDlg::SetFirstAdministratorPassword(m_state), IDCANCEL);
}

TEST_F(PasswordDlgTest, FirstStartIsNotOfferedInAUsersFileWithAccounts)
{
    // One login account exists and the system entry is empty, so although no administrator
    // password is set, first start must not be offered.
    WriteIni(m_folder, QStringLiteral("User.ini"),
        QStringLiteral("[Login]\nanna=%1\n[System]\nsystem=\n")
            .arg(QuickRecord(QStringLiteral("anna-pw"))));
    const QByteArray before = TempFolder::Read(Users());
    bool opened = false;
    QObject guard;
    // If any modal dialog opened, this zero-delay timer would note it and close it with IDOK, so
    // the call below could not block; guard as context drops the callback once the test returns.
    QTimer::singleShot(0, &guard, [&opened] {
        if (auto* dialog = qobject_cast<CDialog*>(QApplication::activeModalWidget())) {
            opened = true;
            dialog->EndDialog(IDOK);
        }
    });
    EXPECT_EQ(CPasswordDlg::SetFirstAdministratorPassword(m_state), IDCANCEL);
    EXPECT_FALSE(opened);
    EXPECT_EQ(TempFolder::Read(Users()), before);
}

TEST_F(PasswordDlgTest, FirstStartCancelledStoresNothing)
{
    m_state.m_bAdministratorLoggedIn = false; // the login has not succeeded yet
    const int result
        = WhileModal([&] { return CPasswordDlg::SetFirstAdministratorPassword(m_state); },
            [](CDialog& dialog) { Click(dialog, IDCANCEL); });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(QFileInfo::exists(Users()));
}

TEST_F(PasswordDlgTest, AFailedWriteIsReportedAndTheDialogStaysOpen)
{
    // The users file would lie inside a regular file, so it can never be written.
    m_folder.Write(QStringLiteral("plain"), "x");
    m_state.m_strUserFile = m_folder.File(QStringLiteral("plain/User.ini"));
    auto dialog = Open();
    // The old password is left empty, and the only message expected is the write error, so this
    // input reaches the write rather than a refusal.
    Fill(*dialog, QString(), QStringLiteral("first-1"), QStringLiteral("first-1"));
    Click(*dialog, IDOK);
    EXPECT_EQ(m_prompts.messages(), QStringList { Say("string_writeerror") });
    EXPECT_TRUE(dialog->isVisible());
}

} // namespace
