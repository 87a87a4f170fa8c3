/*
 * Keeps the users file, an INI file whose sections Login, Date, Name and UserID are keyed by login
 * name, with the last id under LastID and the administrator password under System. Each method
 * opens its own CIni on the file, so nothing is cached between calls. Password checks go through
 * CheckStoredPassword, which turns an accepted older enciphered password into a record and then
 * does the same in the backup file. Editing and deleting copy the users file to the backup first,
 * and adding, editing and deleting write the account inside a CIni::Batch.
 */
#include "register/UserFile.h"

#include "core/CIni.h"
#include "core/Cipher.h"
#include "core/FileHelpers.h"
#include "platform/profile/Profile.h"
#include "register/FileChecks.h"
#include "register/PasswordRecord.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QString kLogin = QStringLiteral("Login");
const QString kDate = QStringLiteral("Date");
const QString kName = QStringLiteral("Name");
const QString kUserId = QStringLiteral("UserID");
const QString kLastIdSection = QStringLiteral("LastID");
const QString kLastId = QStringLiteral("lastID");
const QString kSystem = QStringLiteral("System");
const QString kSystemKey = QStringLiteral("system");

} // namespace

QString AccountMessageKey(AccountResult result)
{
    // Ok and NotAdministrator carry no message, so callers get an empty key; a value outside the
    // enum also ends with an empty key.
    switch (result) {
    case AccountResult::Ok:
    case AccountResult::NotAdministrator:
        return {};
    case AccountResult::LoginMissing:
        return QStringLiteral("string_login");
    case AccountResult::PasswordEmpty:
        return QStringLiteral("string_blank");
    case AccountResult::PasswordTooShort:
        return QStringLiteral("string_passwordless");
    case AccountResult::PasswordMismatch:
        return QStringLiteral("string_passworderror");
    case AccountResult::UserMax:
        return QStringLiteral("string_usermax");
    case AccountResult::UserExists:
        return QStringLiteral("string_userexist");
    case AccountResult::NoUsersFile:
        return QStringLiteral("string_createuser");
    case AccountResult::NoSelection:
        return QStringLiteral("string_selectuser");
    case AccountResult::UserNotExist:
        return QStringLiteral("string_usernotexist");
    case AccountResult::ProvideUser:
        return QStringLiteral("string_provideuser");
    case AccountResult::WriteFailed:
        return QStringLiteral("string_writeerror");
    }
    return {};
}

// Only stores the three paths; no file is read or made here.
CUserFile::CUserFile(const QString& appFolder, const QString& userFile, const QString& backupFile)
    : m_appFolder(appFolder)
    , m_userFile(userFile)
    , m_backupFile(backupFile)
{
}

bool CUserFile::Exists() const
{
    return IsFile(m_userFile);
}

QStringList CUserFile::LoginKeys() const
{
    QStringList keys;
    if (Exists()) {
        CIni ini;
        ini.SetFile(m_userFile);
        ini.GetKeyNames(kLogin, keys);
    }
    return keys;
}

QList<UserRow> CUserFile::UserRows(const QString& defaultUserText) const
{
    QList<UserRow> rows;
    if (!Exists())
        return rows;
    CIni ini;
    ini.SetFile(m_userFile);
    QStringList keys;
    ini.GetKeyNames(kLogin, keys);
    for (const QString& key : std::as_const(keys)) {
        const bool isDefault = key == QLatin1String(kDefaultUserKey);
        // The default user's row shows defaultUserText rather than its stored key; UserKey turns
        // that text back into the key.
        rows.append({ ini.GetString(kUserId, key), isDefault ? defaultUserText : key,
            ini.GetString(kDate, key) });
    }
    return rows;
}

QString CUserFile::UserKey(const QString& loginName, const QString& defaultUserText)
{
    return loginName == defaultUserText ? QString::fromLatin1(kDefaultUserKey) : loginName;
}

QString CUserFile::UserName(const QString& key) const
{
    if (!Exists() || key.isEmpty())
        return {};
    CIni ini;
    ini.SetFile(m_userFile);
    return ini.GetString(kName, key);
}

QString CUserFile::UserId(const QString& key) const
{
    if (!Exists() || key.isEmpty())
        return {};
    CIni ini;
    ini.SetFile(m_userFile);
    return PlainId(ini.GetString(kUserId, key));
}

PasswordCheck CUserFile::CheckStoredPassword(
    const QString& section, const QString& key, const QString& typed, const QString& legacyKey)
{
    CIni ini;
    ini.SetFile(m_userFile);
    const QString stored = ini.GetString(section, key);
    // An empty stored value is refused at once, so an account without a password never opens, even
    // when an empty text is typed.
    if (stored.isEmpty())
        return PasswordCheck::Refused;
    // A record checked without the library would be refused whatever was typed.
    if (IsPasswordRecord(stored) && !PasswordLibraryAvailable())
        return PasswordCheck::LibraryMissing;
    if (!VerifyPassword(stored, typed, legacyKey))
        return PasswordCheck::Refused;
    // The older form can be deciphered, so it is as good as clear text: replace it now.
    if (!IsPasswordRecord(stored)) {
        // The record is made from what was just typed, which VerifyPassword has shown to be the
        // stored password; if making or writing it fails, the older form stays and the login is
        // still accepted.
        const QString record = MakePasswordRecord(typed);
        if (!record.isEmpty() && ini.WriteString(section, key, record))
            UpgradeBackupPassword(section, key, legacyKey, typed, record);
    }
    return PasswordCheck::Accepted;
}

void CUserFile::UpgradeBackupPassword(const QString& section, const QString& key,
    const QString& legacyKey, const QString& typed, const QString& typedRecord) const
{
    // The backup is archived with the program folder, so it must not keep what the users file
    // has just stopped holding in a decipherable form. A damaged value matches nothing anyway.
    if (!IsFile(m_backupFile))
        return;
    CIni backup;
    backup.SetFile(m_backupFile);
    const QString stored = backup.GetString(section, key);
    // Only a value in the cipher's form is upgraded; a record or an empty value is left as it is.
    if (!IsEncipheredPassword(stored))
        return;
    const QString password = DecryptText(stored, legacyKey, true);
    // When the backup holds the same password as was typed, the record just made is reused,
    // sparing a second derivation of kPasswordIterations rounds; a different old password, as
    // after EditUser, gets its own record.
    const QString record
        = password == typed && !typedRecord.isEmpty() ? typedRecord : MakePasswordRecord(password);
    if (!record.isEmpty())
        backup.WriteString(section, key, record);
}

PasswordCheck CUserFile::CheckUserPassword(const QString& key, const QString& typed)
{
    // The login name must be typed as it is stored, letter case included.
    if (!LoginKeys().contains(key))
        return PasswordCheck::Refused;
    // The login name itself is the key the older form was enciphered with.
    return CheckStoredPassword(kLogin, key, typed, key);
}

QString CUserFile::StoredAdministratorPassword() const
{
    if (!Exists())
        return {};
    CIni ini;
    ini.SetFile(m_userFile);
    return ini.GetString(kSystem, kSystemKey);
}

bool CUserFile::AdministratorPasswordSet() const
{
    return !StoredAdministratorPassword().isEmpty();
}

bool CUserFile::FirstStartOpen() const
{
    // With no administrator password the program is open only while every login is the default
    // user; an empty Login section counts as open too.
    if (AdministratorPasswordSet())
        return false;
    const QStringList keys = LoginKeys();
    return std::all_of(keys.begin(), keys.end(), [](const QString& key) {
        return profile::SameName(key, QString::fromLatin1(kDefaultUserKey));
    });
}

PasswordCheck CUserFile::CheckAdministratorPassword(const QString& typed)
{
    if (!Exists())
        return PasswordCheck::Refused;
    // The administrator password's older form was enciphered with kAdministratorKey.
    return CheckStoredPassword(kSystem, kSystemKey, typed, QLatin1String(kAdministratorKey));
}

QSet<int> CUserFile::UsedUserNumbers() const
{
    QSet<int> used;
    // Texts that are not whole numbers, the empty text included, are ignored.
    const auto note = [&used](const QString& digits) {
        bool ok = false;
        const int n = digits.toInt(&ok);
        if (ok)
            used.insert(n);
    };
    // Registers and user folders left by deleted users, or older than the users file.
    static const QRegularExpression usedName(QStringLiteral("^([0-9]+)(\\.ini|\\.bak)?$"));
    // Example: entries "012", "012.ini" and "013.bak" mark 12 and 13 as used; "012a" marks
    // nothing.
    const QStringList entries
        = QDir(m_appFolder)
              .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& entry : entries) {
        const QRegularExpressionMatch match = usedName.match(entry);
        if (match.hasMatch())
            note(match.captured(1));
    }
    CIni ini;
    ini.SetFile(m_userFile);
    QStringList keys;
    ini.GetKeyNames(kUserId, keys);
    // Ids stored for current users count too, even when no register of theirs is on disk.
    for (const QString& key : std::as_const(keys))
        note(PlainId(ini.GetString(kUserId, key)));
    return used;
}

AccountResult CUserFile::AddUser(const UserForm& form, const QString& defaultUserText,
    const NewRegisterTexts& texts, const QDate& today, QString* newId)
{
    if (!IsStorableName(form.login))
        return AccountResult::LoginMissing;
    if (form.password.isEmpty())
        return AccountResult::PasswordEmpty;
    if (form.password.size() < kMinPasswordLength)
        return AccountResult::PasswordTooShort;
    if (form.confirm != form.password)
        return AccountResult::PasswordMismatch;

    CIni ini;
    ini.SetFile(m_userFile);
    // Counted wide: a forged lastID of the largest int must not overflow.
    qint64 number = 1;
    // A missing lastID starts at 1 and is written as "001"; an existing one starts one above it.
    // Example: lastID 7 with 8 already used gives id "009".
    if (ini.KeyExists(kLastIdSection, kLastId))
        number = qint64(ini.GetInt(kLastIdSection, kLastId, 0)) + 1;
    else
        ini.WriteString(kLastIdSection, kLastId, IdText(1));
    // Never into an existing register: an id that anything already uses is skipped, one by one.
    const int free = FirstFreeNumber(number, kMaxUserNumber, UsedUserNumbers());
    // A lastID of 1000 or more always ends here, since the search starts above kMaxUserNumber.
    if (free == 0)
        return AccountResult::UserMax;
    // The default user's entry belongs to it alone, under its key and under its shown name.
    if (ini.KeyExists(kLogin, form.login)
        || profile::SameName(form.login, QString::fromLatin1(kDefaultUserKey))
        || form.login == defaultUserText)
        return AccountResult::UserExists;

    // An empty record ends the call with WriteFailed before Commit is reached.
    const QString record = MakePasswordRecord(form.password);
    const QString id = IdText(free);
    {
        CIni::Batch batch(ini); // the account is written at once, or not at all
        if (record.isEmpty() || !ini.WriteString(kLogin, form.login, record))
            return AccountResult::WriteFailed;
        ini.WriteString(kDate, form.login, RecordDateText(today));
        ini.WriteString(kName, form.login, form.userName);
        ini.WriteString(kUserId, form.login, id);
        // lastID moves to the id actually given, so the next search starts above it.
        ini.WriteString(kLastIdSection, kLastId, id);
        if (!batch.Commit())
            return AccountResult::WriteFailed;
    }

    // The user's register is made under the new id only after the account is committed.
    CClientRegister(m_appFolder, id).CreateInitialRegister(texts, today);
    if (newId)
        *newId = id;
    return AccountResult::Ok;
}

AccountResult CUserFile::EditUser(
    const QString& selectedLogin, const UserForm& form, const QString& defaultUserText)
{
    if (!Exists())
        return AccountResult::NoUsersFile;
    if (!IsStorableName(form.login))
        return AccountResult::LoginMissing;
    if (form.password.isEmpty())
        return AccountResult::PasswordEmpty;
    if (form.confirm != form.password)
        return AccountResult::PasswordMismatch;
    if (selectedLogin.isEmpty())
        return AccountResult::NoSelection;

    // Both names go through UserKey, so selecting or typing the default user's shown text reaches
    // its stored key.
    const QString oldKey = UserKey(selectedLogin, defaultUserText);
    const QString newKey = UserKey(form.login, defaultUserText);
    // Keys that SameName counts as one are not a rename: the keys stay and only the password and
    // name are rewritten.
    const bool renamed = !profile::SameName(oldKey, newKey);
    CIni ini;
    ini.SetFile(m_userFile);
    // A login of another user is never taken over: that would overwrite its account.
    if (renamed && ini.KeyExists(kLogin, newKey))
        return AccountResult::UserExists;

    // Taken before the change, so the backup holds the old account.
    MakeBackup();
    if (!ini.KeyExists(kLogin, oldKey))
        return AccountResult::UserNotExist;
    const QString record = MakePasswordRecord(form.password);
    if (record.isEmpty())
        return AccountResult::WriteFailed;
    {
        CIni::Batch batch(ini); // the account is changed at once, or not at all
        if (renamed) {
            // Date and UserID move with the login, so the user keeps its id and with it its
            // register.
            for (const QString& section : { kLogin, kDate, kName, kUserId })
                ini.RenameKey(section, oldKey, newKey);
        }
        ini.WriteString(kLogin, newKey, record);
        ini.WriteString(kName, newKey, form.userName);
        if (!batch.Commit())
            return AccountResult::WriteFailed;
    }
    // The backup keeps the old password for UnDo, but no longer in the older form.
    UpgradeBackupPassword(kLogin, oldKey, oldKey, form.password, record);
    return AccountResult::Ok;
}

AccountResult CUserFile::DeleteUser(const QString& login)
{
    if (!Exists())
        return AccountResult::NoUsersFile;
    if (login.isEmpty())
        return AccountResult::ProvideUser;
    CIni ini;
    ini.SetFile(m_userFile);
    if (!ini.KeyExists(kLogin, login))
        return AccountResult::UserNotExist;
    // The backup keeps the account that is about to go.
    MakeBackup();
    CIni::Batch batch(ini); // the account goes at once
    // Only these four keys are removed; no register or folder is touched here.
    for (const QString& section : { kLogin, kName, kDate, kUserId })
        ini.DeleteKey(section, login);
    return batch.Commit() ? AccountResult::Ok : AccountResult::WriteFailed;
}

AccountResult CUserFile::ChangeAdministratorPassword(bool administrator, const QString& oldPassword,
    const QString& newPassword, const QString& confirm)
{
    if (!administrator)
        return AccountResult::NotAdministrator;
    if (newPassword.isEmpty())
        return AccountResult::PasswordEmpty;
    if (newPassword.size() < kMinPasswordLength)
        return AccountResult::PasswordTooShort;
    const QString stored = StoredAdministratorPassword();
    // With an empty stored value VerifyPassword matches only an empty old password, and that is
    // accepted only while FirstStartOpen allows it.
    if (confirm != newPassword
        || !VerifyPassword(stored, oldPassword, QLatin1String(kAdministratorKey))
        || (stored.isEmpty() && !FirstStartOpen()))
        return AccountResult::PasswordMismatch;

    const QString record = MakePasswordRecord(newPassword);
    CIni ini;
    ini.SetFile(m_userFile);
    // The new password is written as a record; the backup is neither copied nor changed here.
    if (record.isEmpty() || !ini.WriteString(kSystem, kSystemKey, record))
        return AccountResult::WriteFailed;
    return AccountResult::Ok;
}

bool CUserFile::MakeBackup() const
{
    // The old backup is removed before the copy; the result reports only the copy.
    QFile::remove(m_backupFile);
    return CopyPath(m_userFile, m_backupFile, true);
}
