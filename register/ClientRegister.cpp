#include "register/ClientRegister.h"

#include "platform/profile/Profile.h"
#include "register/FileChecks.h"
#include "shell/CIni.h"
#include "shell/FileHelpers.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <utility>

namespace {

const QString kCustomerId = QStringLiteral("CustomerID");
const QString kLastId = QStringLiteral("lastID");
const QString kName = QStringLiteral("Name");
const QString kSortedId = QStringLiteral("SortedID");
const QString kCreationDate = QStringLiteral("Creation Date");
const QString kYear = QStringLiteral("Year");
const QString kMonth = QStringLiteral("Month");
const QString kAge = QStringLiteral("Age");
const QString kSubfolders[] = {QStringLiteral("iris"), QStringLiteral("skin"),
                               QStringLiteral("hair"), QStringLiteral("report")};

// The record's keys that Add and Edit write, in the order they write them; Creation Date and
// SortedID are written apart.
const std::pair<const char*, QString ClientRecord::*> kEditedTexts[] = {
    {"Name", &ClientRecord::name},         {"Sex", &ClientRecord::sex},
    {"Age", &ClientRecord::age},           {"Address1", &ClientRecord::address1},
    {"Address2", &ClientRecord::address2}, {"Phone", &ClientRecord::phone},
    {"Mobile", &ClientRecord::mobile},     {"Picture", &ClientRecord::picture},
    {"Reference", &ClientRecord::reference}, {"email", &ClientRecord::email},
};

void WriteClientFields(CIni& ini, const QString& id, const ClientRecord& r)
{
    for (const auto& [key, field] : kEditedTexts)
        ini.WriteString(id, QLatin1String(key), r.*field);
    ini.WriteInt(id, kYear, r.year);
    ini.WriteInt(id, kMonth, r.month);
}

// One level at a time; an existing folder stays as it is.
bool MakeFolder(const QString& path)
{
    return IsFolder(path) || MakeDirectory(path);
}

} // namespace

QString ClientMessageKey(ClientResult result)
{
    switch (result) {
    case ClientResult::Ok:
    case ClientResult::NoUser:
        return {};
    case ClientResult::NoName:
        return QStringLiteral("string_noClient");
    case ClientResult::ProvideName:
        return QStringLiteral("string_provideClient");
    case ClientResult::MaxClient:
        return QStringLiteral("string_maxClient");
    case ClientResult::DupClient:
        return QStringLiteral("string_dupClient");
    case ClientResult::NoRegister:
        return QStringLiteral("string_createClient");
    case ClientResult::ClientNotExist:
        return QStringLiteral("string_Clientnotexist");
    }
    return {};
}

CClientRegister::CClientRegister(const QString& appFolder, const QString& userId)
    : m_appFolder(appFolder), m_userId(PlainId(userId))
{
}

QString CClientRegister::RegisterFile() const
{
    return IsValid() ? m_appFolder + m_userId + QLatin1String(".ini") : QString();
}

QString CClientRegister::UndoFile() const
{
    return IsValid() ? m_appFolder + m_userId + QLatin1String(".bak") : QString();
}

QString CClientRegister::UserFolder() const
{
    return IsValid() ? m_appFolder + m_userId : QString();
}

QString CClientRegister::ClientFolder(const QString& clientId) const
{
    return IsValid() && IsPlainId(clientId) ? UserFolder() + QLatin1Char('/') + clientId
                                            : QString();
}

QString CClientRegister::ClientPhotoPath(const QString& clientId) const
{
    const QString folder = ClientFolder(clientId);
    return folder.isEmpty()
        ? QString()
        : folder + QLatin1Char('/') + m_userId + clientId + QLatin1String(".jpg");
}

bool CClientRegister::Exists() const
{
    return IsValid() && IsFile(RegisterFile());
}

QStringList CClientRegister::ClientNames() const
{
    QStringList names;
    if (Exists()) {
        CIni ini;
        ini.SetFile(RegisterFile());
        ini.GetKeyNames(kName, names);
    }
    return names;
}

QString CClientRegister::ClientIdOf(const QString& name) const
{
    if (!Exists() || name.isEmpty())
        return {};
    CIni ini;
    ini.SetFile(RegisterFile());
    return PlainId(ini.GetString(kName, name));
}

ClientRecord CClientRegister::ReadClient(const QString& clientId) const
{
    ClientRecord r;
    if (!Exists() || !IsPlainId(clientId))
        return r;
    CIni ini;
    ini.SetFile(RegisterFile());
    r.creationDate = ini.GetString(clientId, kCreationDate);
    for (const auto& [key, field] : kEditedTexts)
        r.*field = ini.GetString(clientId, QLatin1String(key));
    r.sortedId = ini.GetString(clientId, kSortedId);
    r.year = ClampYearIndex(ini.GetInt(clientId, kYear, kDefaultYearIndex));
    r.month = ClampMonthIndex(ini.GetInt(clientId, kMonth, kDefaultMonthIndex));
    return r;
}

bool CClientRegister::CreateInitialRegister(const NewRegisterTexts& texts, const QDate& today)
{
    if (!IsValid())
        return false;
    const QString id = IdText(1);
    CIni ini;
    ini.SetFile(RegisterFile());
    bool ok = ini.WriteString(kCustomerId, kLastId, id);
    ClientRecord r;
    r.name = texts.defaultClientName;
    r.sex = texts.femaleText;
    r.year = today.year() - 1946;
    r.month = today.month() - 1;
    // The age agrees with the birth year and month stored beside it.
    r.age = QString::number(ClientAge(r.year, r.month, today.year(), today.month()));
    ok = ini.WriteString(id, kCreationDate, RecordDateText(today)) && ok;
    WriteClientFields(ini, id, r);
    ok = ini.WriteString(id, kSortedId, SortedIdText(1)) && ok;
    ok = ini.WriteString(kName, r.name, id) && ok;
    return MakeClientFolders(id) && ok;
}

bool CClientRegister::MakeUserFolder() const
{
    return IsValid() && MakeFolder(UserFolder());
}

bool CClientRegister::MakeClientFolders(const QString& clientId) const
{
    const QString folder = ClientFolder(clientId);
    if (folder.isEmpty())
        return false;
    bool ok = MakeUserFolder();
    ok = MakeFolder(folder) && ok;
    for (const QString& sub : kSubfolders)
        ok = MakeFolder(folder + QLatin1Char('/') + sub) && ok;
    return ok;
}

ClientResult CClientRegister::AddClient(const ClientRecord& record, QString* clientId)
{
    if (!IsStorableName(record.name))
        return ClientResult::NoName;
    if (!IsValid())
        return ClientResult::NoUser;
    CIni ini;
    ini.SetFile(RegisterFile());
    // Counted wide: a forged lastID of the largest int must not overflow.
    qint64 number = 1;
    if (ini.KeyExists(kCustomerId, kLastId))
        number = qint64(ini.GetInt(kCustomerId, kLastId, 0)) + 1;
    else
        ini.WriteString(kCustomerId, kLastId, IdText(1));
    // A lastID that is missing, behind or not a number must not hand out an id that a client
    // or a deleted client's folder still uses: that would overwrite its record or mix pictures.
    number = std::max(number, qint64(HighestUsedClientNumber(ini)) + 1);
    if (number > kMaxClientNumber)
        return ClientResult::MaxClient;
    const QString id = IdText(int(number));
    if (clientId)
        *clientId = id;
    if (ini.KeyExists(kName, record.name))
        return ClientResult::DupClient;

    ini.WriteString(id, kCreationDate, record.creationDate);
    WriteClientFields(ini, id, record);
    ini.WriteString(kName, record.name, id);
    ini.WriteString(kCustomerId, kLastId, id);
    MakeClientFolders(id);
    return ClientResult::Ok;
}

ClientResult CClientRegister::EditClient(const QString& loadedName, const QString& clientId,
                                         const ClientRecord& record)
{
    if (!IsValid())
        return ClientResult::NoUser;
    if (!IsStorableName(record.name))
        return ClientResult::ProvideName;
    // After Clear no client is loaded: nothing may be written then.
    if (!IsPlainId(clientId))
        return ClientResult::ClientNotExist;
    CIni ini;
    ini.SetFile(RegisterFile());
    if (ini.KeyExists(kName, record.name) && PlainId(ini.GetString(kName, record.name)) != clientId)
        return ClientResult::DupClient;

    MakeUndoCopy();
    if (record.name != loadedName) {
        ini.WriteString(kName, record.name, clientId);
        // Names differing only in letter case are one key: deleting the old one would lose it.
        if (!loadedName.isEmpty() && record.name.compare(loadedName, Qt::CaseInsensitive) != 0)
            ini.DeleteKey(kName, loadedName);
    }
    WriteClientFields(ini, clientId, record);
    return ClientResult::Ok;
}

ClientResult CClientRegister::DeleteClient(const QString& name)
{
    if (!IsValid())
        return ClientResult::NoUser;
    if (!Exists())
        return ClientResult::NoRegister;
    if (name.isEmpty())
        return ClientResult::ProvideName;
    CIni ini;
    ini.SetFile(RegisterFile());
    if (!ini.KeyExists(kName, name))
        return ClientResult::ClientNotExist;
    const QString id = PlainId(ini.GetString(kName, name));
    MakeUndoCopy();
    ini.DeleteKey(kName, name);
    if (!id.isEmpty())
        ini.DeleteSection(id);
    return ClientResult::Ok;
}

int CClientRegister::HighestUsedClientNumber(const CIni& ini) const
{
    int highest = 0;
    const auto note = [&highest](const QString& id) {
        bool ok = false;
        const int n = PlainId(id).toInt(&ok);
        if (ok)
            highest = std::max(highest, n);
    };
    QStringList names;
    ini.GetKeyNames(kName, names);
    for (const QString& name : std::as_const(names))
        note(ini.GetString(kName, name));
    const QStringList folders = QDir(UserFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& folder : folders)
        note(folder);
    return highest;
}

bool CClientRegister::IsDefaultClient(const QString& name, const QString& defaultClientName)
{
    // [Name] keys: the settings file matches them as it matches every key.
    return profile::SameName(name, defaultClientName);
}

QList<ClientEntry> CClientRegister::RefreshList()
{
    QList<ClientEntry> entries;
    if (!Exists())
        return entries;
    CIni ini;
    ini.SetFile(RegisterFile());
    QStringList names;
    ini.GetKeyNames(kName, names);
    entries.reserve(names.size());
    for (int i = 0; i < names.size(); ++i) {
        ClientEntry entry;
        entry.id = PlainId(ini.GetString(kName, names[i]));
        if (!entry.id.isEmpty()) {
            // Each write rewrites the file, so only numbers that changed are written.
            const QString sorted = SortedIdText(i + 1);
            if (ini.GetString(entry.id, kSortedId) != sorted)
                ini.WriteString(entry.id, kSortedId, sorted);
            StoreClampedBirthIndexes(entry.id);
            entry.record = ReadClient(entry.id);
        }
        entries.append(entry);
    }
    return entries;
}

void CClientRegister::StoreClampedBirthIndexes(const QString& clientId)
{
    if (!Exists() || !IsPlainId(clientId))
        return;
    CIni ini;
    ini.SetFile(RegisterFile());
    const int year = ClampYearIndex(ini.GetInt(clientId, kYear, kDefaultYearIndex));
    const int month = ClampMonthIndex(ini.GetInt(clientId, kMonth, kDefaultMonthIndex));
    if (ini.GetString(clientId, kYear) != QString::number(year))
        ini.WriteInt(clientId, kYear, year);
    if (ini.GetString(clientId, kMonth) != QString::number(month))
        ini.WriteInt(clientId, kMonth, month);
}

void CClientRegister::StoreAge(const QString& clientId, int age)
{
    if (!Exists() || !IsPlainId(clientId))
        return;
    CIni ini;
    ini.SetFile(RegisterFile());
    ini.WriteString(clientId, kAge, QString::number(age));
}

bool CClientRegister::MakeUndoCopy() const
{
    if (!Exists())
        return false;
    QFile::remove(UndoFile());
    return CopyPath(RegisterFile(), UndoFile(), true);
}

void CClientRegister::DropUndoCopy() const
{
    if (IsValid())
        QFile::remove(UndoFile());
}

bool IsMaleClient(const QString& sex, const QString& maleText)
{
    return !sex.isEmpty() && sex == maleText;
}

QString ClientPictureToDraw(const QString& picture, bool male, const QString& dataFolder)
{
    if (!picture.isEmpty() && IsFile(picture))
        return picture;
    return dataFolder + (male ? QLatin1String("/maleuser.jpg") : QLatin1String("/femaleuser.jpg"));
}
