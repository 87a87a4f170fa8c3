/*
 * Tests CUserFile, which keeps accounts in User.ini under the sections Login, Date, Name, UserID,
 * LastID and System, and copies the file to User.bak before changes. WriteTwoUsers seeds one
 * account stored as a password record and the "default" account in the older enciphered form. This
 * lets tests cover both forms and the upgrade of the older one when a password is accepted. File()
 * makes a new object over the same three paths, and many cases compare file bytes before and after
 * to show that refusals leave the files untouched.
 */
#include "register/UserFile.h"

#include "IniFixture.h"
#include "core/Cipher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// kDefaultText is the shown name of the account stored under the key "default". Calls receive it
// so they can map the shown name back to that key.
const QString kDefaultText = QStringLiteral("Default User");
// The first text becomes the client's name in a new register and the second its Sex value, as
// checked in FirstUserGetsIdOneWithItsRegisterAndFolders.
const NewRegisterTexts kTexts { QStringLiteral("My Client"), QStringLiteral("Female") };
// A fixed day keeps the stored dates (15/03/2026) and the computed age (26) predictable.
const QDate kToday(2026, 3, 15);

class UserFileTest : public testing::Test
{
protected:
    // App() ends with a slash. Registers such as 001.ini and folders such as 001/ are expected
    // directly inside it.
    QString App() const { return m_folder.Path() + QLatin1Char('/'); }
    QString Users() const { return m_folder.File(QStringLiteral("User.ini")); }
    QString Backup() const { return m_folder.File(QStringLiteral("User.bak")); }
    CUserFile File() const { return CUserFile(App(), Users(), Backup()); }
    QString Stored(const QString& section, const QString& key) const
    {
        return ReadValue(Users(), section, key);
    }
    // Anna (001, a record), the default user (002, the older enciphered form), lastID 002.
    void WriteTwoUsers(const QString& lastId = QStringLiteral("002"),
        const QString& defaultId = QStringLiteral("002"))
    {
        // The multi-argument arg fills markers by number, not by position: %5 takes defaultId even
        // though it appears before %3. Passing a non-plain defaultId lets a test store an id that
        // must never name a folder.
        WriteIni(m_folder, QStringLiteral("User.ini"),
            QStringLiteral("[Login]\nAnna=%1\ndefault=%2\n"
                           "[Date]\nAnna=01/02/2024\ndefault=02/02/2024\n"
                           "[Name]\nAnna=Anna Berg\ndefault=Front Desk\n"
                           "[UserID]\nAnna=001\ndefault=%5\n"
                           "[LastID]\nlastID=%3\n"
                           "[System]\nsystem=%4\n")
                .arg(QuickRecord(QStringLiteral("anna-pw")),
                    EncryptText(QStringLiteral("desk-pw"), QStringLiteral("default"), true), lastId,
                    QuickRecord(QStringLiteral("admin-pw")), defaultId));
    }

    TempFolder m_folder;
};

// Checks run in this order: login, then password empty, then fewer than six characters, then
// confirmation mismatch. A login is refused if it is empty, contains "=" or a newline, or starts
// with "[". Each refusal leaves User.ini uncreated.
TEST_F(UserFileTest, AddUserRefusesBadInputBeforeTouchingAnyFile)
{
    struct Case
    {
        UserForm form;
        AccountResult want;
    };
    const Case cases[] = {
        { { QString(), QStringLiteral("secret"), QStringLiteral("secret"), {} },
            AccountResult::LoginMissing },
        { { QStringLiteral("a=b"), QStringLiteral("secret"), QStringLiteral("secret"), {} },
            AccountResult::LoginMissing },
        { { QStringLiteral("[x"), QStringLiteral("secret"), QStringLiteral("secret"), {} },
            AccountResult::LoginMissing },
        { { QStringLiteral("a\nb"), QStringLiteral("secret"), QStringLiteral("secret"), {} },
            AccountResult::LoginMissing },
        { { QStringLiteral("bo"), QString(), QString(), {} }, AccountResult::PasswordEmpty },
        { { QStringLiteral("bo"), QStringLiteral("12345"), QStringLiteral("12345"), {} },
            AccountResult::PasswordTooShort },
        { { QStringLiteral("bo"), QStringLiteral("123456"), QStringLiteral("123457"), {} },
            AccountResult::PasswordMismatch },
    };
    // One object is reused across the cases, and since nothing is written, each case starts from
    // the same empty state.
    CUserFile users = File();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form.login.toStdString() + " / " + c.form.password.toStdString());
        EXPECT_EQ(users.AddUser(c.form, kDefaultText, kTexts, kToday, nullptr), c.want);
        EXPECT_FALSE(QFileInfo::exists(Users()));
    }
    // AccountMessageKey maps results to language keys for the dialog messages.
    EXPECT_EQ(AccountMessageKey(AccountResult::LoginMissing), QStringLiteral("string_login"));
    EXPECT_EQ(
        AccountMessageKey(AccountResult::PasswordTooShort), QStringLiteral("string_passwordless"));
}

TEST_F(UserFileTest, FirstUserGetsIdOneWithItsRegisterAndFolders)
{
    CUserFile users = File();
    QString id;
    ASSERT_EQ(users.AddUser({ QStringLiteral("Bob"), QStringLiteral("bob-pw1"),
                                QStringLiteral("bob-pw1"), QStringLiteral("Bob Stone") },
                  kDefaultText, kTexts, kToday, &id),
        AccountResult::Ok);
    // With no users file, numbering starts at 1, and both the returned id and LastID are "001".
    EXPECT_EQ(id, QStringLiteral("001"));
    EXPECT_EQ(Stored(QStringLiteral("LastID"), QStringLiteral("lastID")), QStringLiteral("001"));
    EXPECT_EQ(Stored(QStringLiteral("UserID"), QStringLiteral("Bob")), QStringLiteral("001"));
    EXPECT_EQ(Stored(QStringLiteral("Date"), QStringLiteral("Bob")), QStringLiteral("15/03/2026"));
    EXPECT_EQ(Stored(QStringLiteral("Name"), QStringLiteral("Bob")), QStringLiteral("Bob Stone"));
    const QString record = Stored(QStringLiteral("Login"), QStringLiteral("Bob"));
    // New passwords are stored as a pbkdf2-sha256 record rather than the older form.
    EXPECT_TRUE(record.startsWith(QStringLiteral("pbkdf2-sha256$600000$")));
    EXPECT_EQ(users.CheckUserPassword(QStringLiteral("Bob"), QStringLiteral("bob-pw1")),
        PasswordCheck::Accepted);

    const QString reg = m_folder.File(QStringLiteral("001.ini"));
    // The new register 001.ini records its own number as lastID under CustomerID, and maps the
    // client name to id 001 in its Name section.
    EXPECT_EQ(ReadValue(reg, QStringLiteral("CustomerID"), QStringLiteral("lastID")),
        QStringLiteral("001"));
    EXPECT_EQ(
        ReadValue(reg, QStringLiteral("Name"), QStringLiteral("My Client")), QStringLiteral("001"));
    struct Field
    {
        const char* key;
        const char* value;
    };
    // Year 80 and Month 2 are indexes. By the rules test that is March 2000, so on kToday (March
    // 2026) the age is 2026 - 2000 = 26, with no reduction because the birth month has been
    // reached.
    const Field fields[] = { { "Creation Date", "15/03/2026" }, { "Name", "My Client" },
        { "Sex", "Female" }, { "Age", "26" }, { "Picture", "" }, { "Year", "80" }, { "Month", "2" },
        { "SortedID", "0001" } };
    for (const auto& f : fields)
        EXPECT_EQ(
            ReadValue(reg, QStringLiteral("001"), QLatin1String(f.key)), QLatin1String(f.value))
            << f.key;
    // Each new user gets the folder 001/001 with these four subfolders.
    for (const char* sub : { "iris", "skin", "hair", "report" })
        EXPECT_TRUE(
            QFileInfo(m_folder.File(QStringLiteral("001/001/") + QLatin1String(sub))).isDir())
            << sub;
}

// The next number is lastID + 1. 999 gives "1000", which is allowed, while from 1000 onwards the
// result is UserMax. The largest int must also give UserMax instead of wrapping. A refusal writes
// no Login key for Cem.
TEST_F(UserFileTest, UserNumbersStopAtTheLimitAndAreNeverReused)
{
    struct Case
    {
        const char* lastId;
        AccountResult want;
        const char* id;
    };
    const Case cases[] = {
        { "999", AccountResult::Ok, "1000" }, { "1000", AccountResult::UserMax, "" },
        { "2147483647", AccountResult::UserMax, "" }, // the next number must not wrap round
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastId);
        WriteTwoUsers(QLatin1String(c.lastId));
        QString id;
        EXPECT_EQ(File().AddUser({ QStringLiteral("Cem"), QStringLiteral("cem-pw1"),
                                     QStringLiteral("cem-pw1"), {} },
                      kDefaultText, kTexts, kToday, &id),
            c.want);
        EXPECT_EQ(id, QLatin1String(c.id));
        EXPECT_EQ(HasKey(Users(), QStringLiteral("Login"), QStringLiteral("Cem")),
            c.want == AccountResult::Ok);
    }
}

TEST_F(UserFileTest, AddUserNeverWritesIntoAnExistingRegister)
{
    // lastID says 001 while 001 and 002 are already in use, so numbering must skip ids that are
    // taken.
    WriteTwoUsers(QStringLiteral("001")); // lastID behind the ids in use
    const QString foreign
        = WriteIni(m_folder, QStringLiteral("003.ini"), QStringLiteral("[Name]\nKeep=001\n"));
    const QByteArray before = TempFolder::Read(foreign);
    QDir().mkdir(m_folder.File(QStringLiteral("004")));
    // 003.ini and folder 004 both count as taken, so the expected id is 005. The stray folder
    // 99999 does not push the numbering to 100000.
    QDir().mkdir(m_folder.File(QStringLiteral("99999"))); // a stray folder skips only itself

    QString id;
    ASSERT_EQ(File().AddUser({ QStringLiteral("Dora"), QStringLiteral("dora-pw"),
                                 QStringLiteral("dora-pw"), {} },
                  kDefaultText, kTexts, kToday, &id),
        AccountResult::Ok);
    EXPECT_EQ(id, QStringLiteral("005"));
    // The foreign 003.ini keeps its exact bytes, and LastID advances to the id actually used.
    EXPECT_EQ(TempFolder::Read(foreign), before);
    EXPECT_EQ(Stored(QStringLiteral("LastID"), QStringLiteral("lastID")), QStringLiteral("005"));
}

// Logins compare without regard to case, against both the stored keys and the default user's shown
// name. Each refusal leaves the file's bytes as they were.
TEST_F(UserFileTest, AddUserRefusesTakenNamesWhateverTheirCase)
{
    WriteTwoUsers();
    const QByteArray before = TempFolder::Read(Users());
    for (const char* login : { "ANNA", "default", "Default", "Default User" }) {
        SCOPED_TRACE(login);
        EXPECT_EQ(File().AddUser({ QLatin1String(login), QStringLiteral("secret"),
                                     QStringLiteral("secret"), {} },
                      kDefaultText, kTexts, kToday, nullptr),
            AccountResult::UserExists);
        EXPECT_EQ(TempFolder::Read(Users()), before);
    }
}

// A rename moves the Login, Date, Name and UserID keys together. UserID and Date keep their old
// values, Name takes the new full name, and the new password is stored as a record.
TEST_F(UserFileTest, EditUserRenamesAllFourKeysAndStoresARecord)
{
    WriteTwoUsers();
    ASSERT_EQ(File().EditUser(QStringLiteral("Anna"),
                  { QStringLiteral("Annie"), QStringLiteral("new-pw"), QStringLiteral("new-pw"),
                      QStringLiteral("Annie Berg") },
                  kDefaultText),
        AccountResult::Ok);
    for (const char* section : { "Login", "Date", "Name", "UserID" }) {
        EXPECT_FALSE(HasKey(Users(), QLatin1String(section), QStringLiteral("Anna"))) << section;
        EXPECT_TRUE(HasKey(Users(), QLatin1String(section), QStringLiteral("Annie"))) << section;
    }
    EXPECT_EQ(Stored(QStringLiteral("UserID"), QStringLiteral("Annie")), QStringLiteral("001"));
    EXPECT_EQ(
        Stored(QStringLiteral("Date"), QStringLiteral("Annie")), QStringLiteral("01/02/2024"));
    EXPECT_EQ(
        Stored(QStringLiteral("Name"), QStringLiteral("Annie")), QStringLiteral("Annie Berg"));
    EXPECT_EQ(File().CheckUserPassword(QStringLiteral("Annie"), QStringLiteral("new-pw")),
        PasswordCheck::Accepted);
    // The copy holds the state before the edit.
    EXPECT_TRUE(HasKey(Backup(), QStringLiteral("Login"), QStringLiteral("Anna")));
}

// Both the default user's shown name and its key, in any case, are refused as new logins. No
// backup is taken, so this check runs before the copy is made.
TEST_F(UserFileTest, EditUserNeverTakesAnotherUsersLogin)
{
    WriteTwoUsers();
    const QByteArray before = TempFolder::Read(Users());
    // Anna renamed to the default user's shown name, and to its key.
    for (const char* login : { "Default User", "DEFAULT" }) {
        SCOPED_TRACE(login);
        EXPECT_EQ(File().EditUser(QStringLiteral("Anna"),
                      { QLatin1String(login), QStringLiteral("x"), QStringLiteral("x"), {} },
                      kDefaultText),
            AccountResult::UserExists);
        EXPECT_EQ(TempFolder::Read(Users()), before);
        EXPECT_FALSE(QFileInfo::exists(Backup()));
    }
    EXPECT_EQ(AccountMessageKey(AccountResult::UserExists), QStringLiteral("string_userexist"));
}

// A case-only rename keeps the key as "Anna". Edit User has no minimum length, unlike Add User.
TEST_F(UserFileTest, EditUserKeepsEntriesOnACaseOnlyChangeAndTheDefaultUserUnderItsKey)
{
    WriteTwoUsers();
    // No length rule for Edit User: five characters are accepted.
    ASSERT_EQ(File().EditUser(QStringLiteral("Anna"),
                  { QStringLiteral("ANNA"), QStringLiteral("12345"), QStringLiteral("12345"),
                      QStringLiteral("Anna Berg") },
                  kDefaultText),
        AccountResult::Ok);
    EXPECT_EQ(KeyNames(Users(), QStringLiteral("Login")),
        (QStringList { QStringLiteral("Anna"), QStringLiteral("default") }));
    EXPECT_EQ(Stored(QStringLiteral("UserID"), QStringLiteral("Anna")), QStringLiteral("001"));

    // The default user is selected by its shown name; its full name comes through the same key.
    CUserFile users = File();
    // UserKey maps the shown name back to the stored key, so the full name Front Desk is found
    // under "default".
    const QString fullName = users.UserName(CUserFile::UserKey(kDefaultText, kDefaultText));
    EXPECT_EQ(fullName, QStringLiteral("Front Desk"));
    ASSERT_EQ(
        users.EditUser(kDefaultText,
            { kDefaultText, QStringLiteral("desk-new"), QStringLiteral("desk-new"), fullName },
            kDefaultText),
        AccountResult::Ok);
    // Editing the default user through its shown name keeps it under "default", and its older
    // password becomes a record.
    EXPECT_EQ(KeyNames(Users(), QStringLiteral("Login")),
        (QStringList { QStringLiteral("Anna"), QStringLiteral("default") }));
    EXPECT_EQ(
        Stored(QStringLiteral("Name"), QStringLiteral("default")), QStringLiteral("Front Desk"));
    EXPECT_TRUE(IsPasswordRecord(Stored(QStringLiteral("Login"), QStringLiteral("default"))));
}

// Without a users file, edit and delete report NoUsersFile and create nothing. An empty selection
// gives NoSelection for edit and ProvideUser for delete. The default user's shown name is refused
// by delete with UserNotExist.
TEST_F(UserFileTest, EditAndDeleteRefusals)
{
    const UserForm form { QStringLiteral("Anna"), QStringLiteral("pw-1234"),
        QStringLiteral("pw-1234"), {} };
    EXPECT_EQ(
        File().EditUser(QStringLiteral("Anna"), form, kDefaultText), AccountResult::NoUsersFile);
    EXPECT_EQ(File().DeleteUser(QStringLiteral("Anna")), AccountResult::NoUsersFile);
    EXPECT_FALSE(QFileInfo::exists(Users()));

    WriteTwoUsers();
    EXPECT_EQ(File().EditUser(QString(), form, kDefaultText), AccountResult::NoSelection);
    EXPECT_EQ(File().EditUser(QStringLiteral("Anna"),
                  { form.login, form.password, QStringLiteral("other"), {} }, kDefaultText),
        AccountResult::PasswordMismatch);
    EXPECT_EQ(File().DeleteUser(QString()), AccountResult::ProvideUser);
    // The default user's shown name is no key of its own.
    EXPECT_EQ(File().DeleteUser(kDefaultText), AccountResult::UserNotExist);
    EXPECT_FALSE(QFileInfo::exists(Backup()));
    // A selected user that has gone meanwhile: the copy was taken first.
    EXPECT_EQ(File().EditUser(QStringLiteral("Zoe"),
                  { QStringLiteral("Zoe"), form.password, form.password, {} }, kDefaultText),
        AccountResult::UserNotExist);
    EXPECT_TRUE(QFileInfo::exists(Backup()));
}

TEST_F(UserFileTest, DeleteUserLeavesItsRegisterAndItsNumber)
{
    WriteTwoUsers();
    const QString reg
        = WriteIni(m_folder, QStringLiteral("001.ini"), QStringLiteral("[Name]\nX=001\n"));
    // Deletion finds the user without regard to case. It removes the four keys but leaves register
    // 001.ini in place.
    ASSERT_EQ(File().DeleteUser(QStringLiteral("anna")), AccountResult::Ok);
    for (const char* section : { "Login", "Date", "Name", "UserID" })
        EXPECT_FALSE(HasKey(Users(), QLatin1String(section), QStringLiteral("Anna"))) << section;
    EXPECT_TRUE(QFileInfo::exists(reg));
    EXPECT_TRUE(HasKey(Backup(), QStringLiteral("Login"), QStringLiteral("Anna")));
    // Only the default user's key remains, and the backup still holds Anna as she was before.
    EXPECT_EQ(File().LoginKeys(), QStringList { QStringLiteral("default") });
}

// A wrong password is refused and leaves the older form stored. An unknown login is refused, and
// so is "anna" in lower case, so this check matches the login exactly.
TEST_F(UserFileTest, LoginUpgradesAnAcceptedOlderPassword)
{
    WriteTwoUsers();
    CUserFile users = File();
    EXPECT_EQ(users.CheckUserPassword(QStringLiteral("default"), QStringLiteral("wrong")),
        PasswordCheck::Refused);
    EXPECT_FALSE(IsPasswordRecord(Stored(QStringLiteral("Login"), QStringLiteral("default"))));
    EXPECT_EQ(users.CheckUserPassword(QStringLiteral("Nobody"), QString()), PasswordCheck::Refused);
    EXPECT_EQ(users.CheckUserPassword(QStringLiteral("anna"), QStringLiteral("anna-pw")),
        PasswordCheck::Refused);

    // The accepted older password is re-stored as a record that verifies against the same
    // password.
    EXPECT_EQ(users.CheckUserPassword(QStringLiteral("default"), QStringLiteral("desk-pw")),
        PasswordCheck::Accepted);
    const QString upgraded = Stored(QStringLiteral("Login"), QStringLiteral("default"));
    EXPECT_TRUE(IsPasswordRecord(upgraded));
    EXPECT_TRUE(VerifyPassword(upgraded, QStringLiteral("desk-pw"), QString()));
    EXPECT_EQ(users.CheckUserPassword(QStringLiteral("Anna"), QStringLiteral("anna-pw")),
        PasswordCheck::Accepted);
}

// When a login upgrades the password, the backup's Login value for that user is upgraded too,
// keeping whichever password the backup held: the same one in the first case, an older one in the
// second. The backup's System value stays in the older form.
TEST_F(UserFileTest, TheBackupKeepsNoOlderFormOnceThePasswordIsUpgraded)
{
    const QString deskOld
        = EncryptText(QStringLiteral("desk-old"), QStringLiteral("default"), true);
    struct Case
    {
        const char* what;
        QString backupValue;
        QString backupPassword;
    };
    const Case cases[] = {
        // The backup taken before the last change holds the same older value ...
        { "same value", EncryptText(QStringLiteral("desk-pw"), QStringLiteral("default"), true),
            QStringLiteral("desk-pw") },
        // ... or an older password still, which the backup must go on holding for UnDo.
        { "older password", deskOld, QStringLiteral("desk-old") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteTwoUsers();
        WriteIni(m_folder, QStringLiteral("User.bak"),
            QStringLiteral("[Login]\ndefault=%1\n[System]\nsystem=%2\n")
                .arg(c.backupValue,
                    EncryptText(
                        QStringLiteral("chief-0"), QLatin1String(kAdministratorKey), true)));
        ASSERT_EQ(File().CheckUserPassword(QStringLiteral("default"), QStringLiteral("desk-pw")),
            PasswordCheck::Accepted);
        const QString backup
            = ReadValue(Backup(), QStringLiteral("Login"), QStringLiteral("default"));
        EXPECT_TRUE(IsPasswordRecord(backup));
        EXPECT_TRUE(VerifyPassword(backup, c.backupPassword, QString()));
        // Only the upgraded password is touched.
        EXPECT_FALSE(IsPasswordRecord(
            ReadValue(Backup(), QStringLiteral("System"), QStringLiteral("system"))));
    }

    // An edit takes the backup first and then stores a record: the backup's copy follows.
    WriteTwoUsers();
    ASSERT_EQ(File().EditUser(kDefaultText,
                  { kDefaultText, QStringLiteral("desk-new"), QStringLiteral("desk-new"), {} },
                  kDefaultText),
        AccountResult::Ok);
    const QString backup = ReadValue(Backup(), QStringLiteral("Login"), QStringLiteral("default"));
    EXPECT_TRUE(IsPasswordRecord(backup));
    EXPECT_TRUE(VerifyPassword(backup, QStringLiteral("desk-pw"), QString()));
}

// The administrator check matches case exactly, so "Chief-1" is refused. Acceptance stores the
// password as a record, and the record is then accepted too.
TEST_F(UserFileTest, AdministratorCheckAcceptsBothFormsAndUpgrades)
{
    WriteIni(m_folder, QStringLiteral("User.ini"),
        QStringLiteral("[System]\nsystem=%1\n")
            .arg(EncryptText(QStringLiteral("chief-1"), QLatin1String(kAdministratorKey), true)));
    CUserFile users = File();
    EXPECT_TRUE(users.AdministratorPasswordSet());
    EXPECT_EQ(users.CheckAdministratorPassword(QStringLiteral("Chief-1")), PasswordCheck::Refused);
    EXPECT_EQ(users.CheckAdministratorPassword(QStringLiteral("chief-1")), PasswordCheck::Accepted);
    EXPECT_TRUE(IsPasswordRecord(Stored(QStringLiteral("System"), QStringLiteral("system"))));
    EXPECT_EQ(users.CheckAdministratorPassword(QStringLiteral("chief-1")), PasswordCheck::Accepted);
}

// With nothing set, the administrator password is not set, an empty password is refused, and
// asking creates no file.
TEST_F(UserFileTest, FirstStartSetsTheAdministratorPassword)
{
    CUserFile users = File();
    EXPECT_FALSE(users.AdministratorPasswordSet());
    EXPECT_EQ(users.CheckAdministratorPassword(QString()), PasswordCheck::Refused);
    EXPECT_FALSE(QFileInfo::exists(Users())); // asking never makes the file

    // Nothing set yet: the old password must be left empty.
    EXPECT_EQ(users.ChangeAdministratorPassword(true, QStringLiteral("guess"),
                  QStringLiteral("first-1"), QStringLiteral("first-1")),
        AccountResult::PasswordMismatch);
    EXPECT_EQ(users.ChangeAdministratorPassword(
                  true, QString(), QStringLiteral("first-1"), QStringLiteral("first-2")),
        AccountResult::PasswordMismatch);
    EXPECT_FALSE(QFileInfo::exists(Users()));
    ASSERT_EQ(users.ChangeAdministratorPassword(
                  true, QString(), QStringLiteral("first-1"), QStringLiteral("first-1")),
        AccountResult::Ok);
    EXPECT_TRUE(users.AdministratorPasswordSet());
    EXPECT_EQ(users.CheckAdministratorPassword(QStringLiteral("first-1")), PasswordCheck::Accepted);

    // An empty stored value counts as none set.
    WriteIni(m_folder, QStringLiteral("User.ini"), QStringLiteral("[System]\nsystem=\n"));
    EXPECT_FALSE(users.AdministratorPasswordSet());
}

TEST_F(UserFileTest, ADamagedOlderAdministratorPasswordTakesNoEmptyOldPassword)
{
    // Each value is not a valid stored password. An empty old password must still be refused, and
    // the file's bytes must not change.
    for (const char* damaged : { "00", "0", "X", "00DEADBEEF" }) {
        SCOPED_TRACE(damaged);
        WriteIni(m_folder, QStringLiteral("User.ini"),
            QStringLiteral("[System]\nsystem=%1\n").arg(QLatin1String(damaged)));
        const QByteArray before = TempFolder::Read(Users());
        EXPECT_EQ(File().CheckAdministratorPassword(QString()), PasswordCheck::Refused);
        EXPECT_EQ(File().ChangeAdministratorPassword(
                      true, QString(), QStringLiteral("taken-1"), QStringLiteral("taken-1")),
            AccountResult::PasswordMismatch);
        EXPECT_EQ(TempFolder::Read(Users()), before);
    }
}

// FirstStartOpen is true only with no users file, or with just the default user and an empty
// system value. Any other login, even one with an empty password, or a stored administrator record
// makes it false.
TEST_F(UserFileTest, TheFirstPasswordIsOnlyForAUsersFileWithoutAccounts)
{
    struct Case
    {
        const char* what;
        QString users;
        bool open;
    };
    const Case cases[] = {
        { "no users file", QString(), true },
        { "only the default user",
            QStringLiteral("[Login]\ndefault=%1\n[System]\nsystem=\n")
                .arg(QuickRecord(QStringLiteral("desk-pw"))),
            true },
        { "a user account",
            QStringLiteral("[Login]\ndefault=x\nAnna=%1\n")
                .arg(QuickRecord(QStringLiteral("anna-pw"))),
            false },
        { "an account with an empty password", QStringLiteral("[Login]\nAnna=\n"), false },
        { "a password set",
            QStringLiteral("[System]\nsystem=%1\n").arg(QuickRecord(QStringLiteral("admin-pw"))),
            false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(Users());
        if (!c.users.isNull())
            WriteIni(m_folder, QStringLiteral("User.ini"), c.users);
        EXPECT_EQ(File().FirstStartOpen(), c.open);
        // Open cases allow a first password, and cases with a stored record are checked against
        // the real old password elsewhere. Only the other closed cases run the refusal check
        // below.
        if (c.open || c.users.contains(QLatin1String("system=pbkdf2")))
            continue;
        // Nobody can set one through the dialog's rule either.
        const QByteArray before = TempFolder::Read(Users());
        EXPECT_EQ(File().ChangeAdministratorPassword(
                      true, QString(), QStringLiteral("taken-1"), QStringLiteral("taken-1")),
            AccountResult::PasswordMismatch);
        EXPECT_EQ(TempFolder::Read(Users()), before);
    }
}

// Refusals come in this order: no administrator selected, new password empty, fewer than six
// characters, confirmation mismatch, then a wrong old password (case-sensitive). None of them
// changes the file.
TEST_F(UserFileTest, ChangeAdministratorPasswordTable)
{
    const QString old = QStringLiteral("admin-pw");
    struct Case
    {
        const char* what;
        bool admin;
        QString oldPw;
        QString newPw;
        QString confirm;
        AccountResult want;
    };
    const Case cases[] = {
        { "a user is selected", false, old, QStringLiteral("abcdef"), QStringLiteral("abcdef"),
            AccountResult::NotAdministrator },
        { "new password empty", true, old, QString(), QString(), AccountResult::PasswordEmpty },
        { "five characters", true, old, QStringLiteral("abcde"), QStringLiteral("abcde"),
            AccountResult::PasswordTooShort },
        { "confirmation differs", true, old, QStringLiteral("abcdef"), QStringLiteral("abcdeg"),
            AccountResult::PasswordMismatch },
        { "wrong old password", true, QStringLiteral("Admin-pw"), QStringLiteral("abcdef"),
            QStringLiteral("abcdef"), AccountResult::PasswordMismatch },
    };
    WriteTwoUsers();
    const QByteArray before = TempFolder::Read(Users());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(File().ChangeAdministratorPassword(c.admin, c.oldPw, c.newPw, c.confirm), c.want);
        EXPECT_EQ(TempFolder::Read(Users()), before);
    }
    // NotAdministrator has no message key, so the caller shows no text for it.
    EXPECT_TRUE(AccountMessageKey(AccountResult::NotAdministrator).isEmpty());

    // After a successful change the new password is accepted and the old one refused.
    ASSERT_EQ(File().ChangeAdministratorPassword(
                  true, old, QStringLiteral("abcdef"), QStringLiteral("abcdef")),
        AccountResult::Ok);
    EXPECT_EQ(File().CheckAdministratorPassword(QStringLiteral("abcdef")), PasswordCheck::Accepted);
    EXPECT_EQ(File().CheckAdministratorPassword(old), PasswordCheck::Refused);
}

// The path runs through a regular file named plain, so the write must fail and report WriteFailed.
TEST_F(UserFileTest, AFailedWriteIsReported)
{
    // The users file would lie inside a regular file, so it can never be written.
    m_folder.Write(QStringLiteral("plain"), "x");
    CUserFile users(App(), m_folder.File(QStringLiteral("plain/User.ini")), Backup());
    EXPECT_EQ(users.ChangeAdministratorPassword(
                  true, QString(), QStringLiteral("first-1"), QStringLiteral("first-1")),
        AccountResult::WriteFailed);
    EXPECT_EQ(AccountMessageKey(AccountResult::WriteFailed), QStringLiteral("string_writeerror"));
}

TEST_F(UserFileTest, RowsShowTheDefaultUserByNameAndNoPassword)
{
    // The default user's UserID is set to "../x", which is not plain digits.
    WriteTwoUsers(QStringLiteral("002"), QStringLiteral("../x"));
    // Rows follow the file's key order. The default user is listed under kDefaultText with its
    // stored date.
    const QList<UserRow> rows = File().UserRows(kDefaultText);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].login, QStringLiteral("Anna"));
    EXPECT_EQ(rows[0].id, QStringLiteral("001"));
    EXPECT_EQ(rows[1].login, kDefaultText);
    EXPECT_EQ(rows[1].date, QStringLiteral("02/02/2024"));
    // An id that is not plain digits never names a folder.
    EXPECT_TRUE(File().UserId(QStringLiteral("default")).isEmpty());
    EXPECT_EQ(File().UserId(QStringLiteral("anna")), QStringLiteral("001"));
}

} // namespace
