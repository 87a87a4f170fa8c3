#pragma once
// The users file User.ini: [Login] stored passwords, [Date], [Name] and [UserID] under the same
// login key, [LastID] lastID, and the administrator password [System] system. User.bak beside it
// is a one-level copy taken before each edit or deletion. The login, the users-file dialog and the
// administrator password dialog call these; each result names the message the caller shows.
#include "register/ClientRegister.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The administrator's legacy key; the same word names the administrator's login-list entry.
inline constexpr char kAdministratorKey[] = "vepru";
inline constexpr char kDefaultUserKey[] = "default";

enum class AccountResult {
    Ok,
    LoginMissing, // string_login: empty, or a name the file cannot hold
    PasswordEmpty, // string_blank
    PasswordTooShort, // string_passwordless
    PasswordMismatch, // string_passworderror: confirmation differs, or the old password is wrong
    UserMax, // string_usermax
    UserExists, // string_userexist
    NoUsersFile, // string_createuser
    NoSelection, // string_selectuser
    UserNotExist, // string_usernotexist
    ProvideUser, // string_provideuser
    WriteFailed, // string_writeerror
    NotAdministrator, // the password dialog does nothing, without a message
};
// The language key of the message for a result; empty when there is none.
QString AccountMessageKey(AccountResult result);

// What a login's check of a typed password found.
enum class PasswordCheck {
    Accepted,
    Refused, // no such entry, or not its password
    LibraryMissing, // stored as a record, and the library that checks records is missing
};

struct UserForm
{
    QString login;
    QString password;
    QString confirm;
    QString userName;
};

struct UserRow
{
    QString id;
    QString login; // the default user under its shown name
    QString date;
};

class CUserFile
{
public:
    // appFolder ends in "/"; it holds the users' registers and folders.
    CUserFile(const QString& appFolder, const QString& userFile, const QString& backupFile);

    bool Exists() const;
    // Login keys in file order.
    QStringList LoginKeys() const;
    // One row per user in file order; a row never holds a password or its stored form.
    QList<UserRow> UserRows(const QString& defaultUserText) const;
    // The key of a shown or typed login name: "default" for the default user's shown name.
    static QString UserKey(const QString& loginName, const QString& defaultUserText);
    QString UserName(const QString& key) const;
    // The user's id, or an empty text when it is missing or not plain digits.
    QString UserId(const QString& key) const;

    // Login checks. The user's key must match its stored letter case. A password still stored
    // in the older enciphered form is replaced by a record as soon as it has been accepted.
    PasswordCheck CheckUserPassword(const QString& key, const QString& typed);
    bool AdministratorPasswordSet() const;
    // Whether the login may offer to set the first administrator password: none is set and the
    // users file holds no account but the default user's. A file with accounts and no password
    // is damaged or edited, and setting one there would hand the accounts to anybody.
    bool FirstStartOpen() const;
    PasswordCheck CheckAdministratorPassword(const QString& typed);

    // The users-file dialog's commands. AddUser also makes the new user's register and folders.
    AccountResult AddUser(const UserForm& form, const QString& defaultUserText,
        const NewRegisterTexts& texts, const QDate& today, QString* newId);
    // selectedLogin is the selected row's shown login, empty when no row is selected.
    AccountResult EditUser(
        const QString& selectedLogin, const UserForm& form, const QString& defaultUserText);
    AccountResult DeleteUser(const QString& login);

    // The administrator password dialog's OK. With no password set yet the old one must be
    // empty; that is also the first start, which makes the users file when it is missing, and
    // which only FirstStartOpen allows.
    AccountResult ChangeAdministratorPassword(bool administrator, const QString& oldPassword,
        const QString& newPassword, const QString& confirm);

private:
    // Checks a stored password (an empty one matches nothing) and replaces an accepted older
    // form by a record.
    PasswordCheck CheckStoredPassword(
        const QString& section, const QString& key, const QString& typed, const QString& legacyKey);
    // Replaces the backup's older form of one password by a record of the same password, once
    // the users file holds a record there; typedRecord is used when it is the typed password.
    void UpgradeBackupPassword(const QString& section, const QString& key, const QString& legacyKey,
        const QString& typed, const QString& typedRecord) const;
    // The user numbers that a stored id, a register or a user folder already uses.
    QSet<int> UsedUserNumbers() const;
    QString StoredAdministratorPassword() const;
    bool MakeBackup() const;

    QString m_appFolder;
    QString m_userFile;
    QString m_backupFile;
};
