#include "register/ClientRegister.h"

#include "core/CIni.h"
#include "core/FileHelpers.h"
#include "platform/profile/Profile.h"
#include "register/FileChecks.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

// Record texts that a reader asks for, with their keys, in the order a record holds them.
struct ClientTextKeys
{
    QStringList keys; // the birth indexes' keys last: they are always read
    std::vector<QString ClientRecord::*> fields; // of the keys before them
    // Whether the entries carry their ids: a reader of a few columns of thousands of clients
    // does without them, and a string for each would be left between the texts it keeps.
    bool ids = false;
};

namespace {

const QString kCustomerId = QStringLiteral("CustomerID");
const QString kLastId = QStringLiteral("lastID");
const QString kName = QStringLiteral("Name");
const QString kSortedId = QStringLiteral("SortedID");
const QString kCreationDate = QStringLiteral("Creation Date");
const QString kYear = QStringLiteral("Year");
const QString kMonth = QStringLiteral("Month");
const QString kAge = QStringLiteral("Age");
const QString kSubfolders[] = { QStringLiteral("iris"), QStringLiteral("skin"),
    QStringLiteral("hair"), QStringLiteral("report") };

// The record's texts with their keys, in the order a record holds them.
const std::pair<const char*, QString ClientRecord::*> kRecordTexts[] = {
    { "Creation Date", &ClientRecord::creationDate },
    { "Name", &ClientRecord::name },
    { "Sex", &ClientRecord::sex },
    { "Age", &ClientRecord::age },
    { "Address1", &ClientRecord::address1 },
    { "Address2", &ClientRecord::address2 },
    { "Phone", &ClientRecord::phone },
    { "Mobile", &ClientRecord::mobile },
    { "Picture", &ClientRecord::picture },
    { "Reference", &ClientRecord::reference },
    { "email", &ClientRecord::email },
    { "SortedID", &ClientRecord::sortedId },
};
// Those that Add and Edit write, in the order they write them; Creation Date and SortedID are
// written apart.
const auto kEditedTexts = std::span(kRecordTexts).subspan(1, std::size(kRecordTexts) - 2);

// The record's texts that `wanted` takes, with the birth indexes' keys after them.
template <class Wanted> ClientTextKeys TextKeysWhere(Wanted wanted)
{
    ClientTextKeys asked;
    for (const auto& [key, field] : kRecordTexts) {
        if (wanted(field)) {
            asked.keys.append(QLatin1String(key));
            asked.fields.push_back(field);
        }
    }
    asked.keys << kYear << kMonth;
    return asked;
}

ClientTextKeys TextKeysOf(CClientRegister::RecordTexts texts)
{
    return TextKeysWhere([texts](QString ClientRecord::*field) {
        return std::find(texts.begin(), texts.end(), field) != texts.end();
    });
}

const ClientTextKeys& AllTextKeys()
{
    static const ClientTextKeys all = [] {
        ClientTextKeys keys = TextKeysWhere([](QString ClientRecord::*) { return true; });
        keys.ids = true;
        return keys;
    }();
    return all;
}

struct PendingWrite
{
    QString section;
    QString key;
    QString value;
};

// The one place where the register stores many values at once (list numbers and clamped birth
// indexes of every client), so that one replace of the file can carry them all.
void WriteValues(CIni& ini, const std::vector<PendingWrite>& writes)
{
    if (writes.empty())
        return;
    CIni::Batch batch(ini);
    for (const PendingWrite& w : writes)
        ini.WriteString(w.section, w.key, w.value);
}

// The birth indexes as stored, before clamping.
struct BirthIndexes
{
    explicit BirthIndexes(const CIniSection& section)
        : year(section.GetInt(kYear, kDefaultYearIndex))
        , month(section.GetInt(kMonth, kDefaultMonthIndex))
    {
    }
    BirthIndexes(int year, int month)
        : year(year)
        , month(month)
    {
    }
    int year;
    int month;
};

// The record of a client section, with the birth indexes clamped.
ClientRecord RecordFrom(const CIniSection& section, const BirthIndexes& stored)
{
    ClientRecord r;
    const ClientTextKeys& all = AllTextKeys();
    for (size_t i = 0; i < all.fields.size(); ++i)
        r.*all.fields[i] = section.GetString(all.keys[qsizetype(i)]);
    r.year = ClampYearIndex(stored.year);
    r.month = ClampMonthIndex(stored.month);
    return r;
}

// A birth index is written back only when clamping changed it.
void NoteClampedBirthIndexes(
    const BirthIndexes& stored, QStringView id, std::vector<PendingWrite>& writes)
{
    if (stored.year != ClampYearIndex(stored.year))
        writes.push_back({ id.toString(), kYear, QString::number(ClampYearIndex(stored.year)) });
    if (stored.month != ClampMonthIndex(stored.month))
        writes.push_back({ id.toString(), kMonth, QString::number(ClampMonthIndex(stored.month)) });
}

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
    case ClientResult::NotLoaded:
        return QStringLiteral("string_noClientLoaded");
    case ClientResult::NoBackup:
        return QStringLiteral("string_nobackup");
    case ClientResult::WriteFailed:
        return QStringLiteral("string_writeerror");
    }
    return {};
}

CClientRegister::CClientRegister(const QString& appFolder, const QString& userId)
    : m_appFolder(appFolder)
    , m_userId(PlainId(userId))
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
    if (!Exists() || !IsPlainId(clientId))
        return ClientRecord();
    CIni ini;
    ini.SetFile(RegisterFile());
    const CIniSection section = ini.GetSection(clientId);
    return RecordFrom(section, BirthIndexes(section));
}

bool CClientRegister::CreateInitialRegister(const NewRegisterTexts& texts, const QDate& today)
{
    if (!IsValid())
        return false;
    const QString id = IdText(1);
    CIni ini;
    ini.SetFile(RegisterFile());
    CIni::Batch batch(ini); // the new register is written at once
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
    ok = batch.Commit() && ok;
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
    // Such numbers are passed over one by one, so a stray folder "99999" costs nothing.
    const int free = FirstFreeNumber(number, kMaxClientNumber, UsedClientNumbers(ini));
    if (free == 0)
        return ClientResult::MaxClient;
    const QString id = IdText(free);
    if (clientId)
        *clientId = id;
    if (ini.KeyExists(kName, record.name))
        return ClientResult::DupClient;

    {
        CIni::Batch batch(ini); // the record is written at once
        ini.WriteString(id, kCreationDate, record.creationDate);
        WriteClientFields(ini, id, record);
        ini.WriteString(kName, record.name, id);
        ini.WriteString(kCustomerId, kLastId, id);
        if (!batch.Commit())
            return ClientResult::WriteFailed;
    }
    MakeClientFolders(id);
    return ClientResult::Ok;
}

ClientResult CClientRegister::EditClient(
    const QString& loadedName, const QString& clientId, const ClientRecord& record)
{
    if (!IsValid())
        return ClientResult::NoUser;
    // After Clear no client is loaded: nothing may be written then.
    if (!IsPlainId(clientId))
        return ClientResult::NotLoaded;
    if (!IsStorableName(record.name))
        return ClientResult::ProvideName;
    CIni ini;
    ini.SetFile(RegisterFile());
    if (ini.KeyExists(kName, record.name) && PlainId(ini.GetString(kName, record.name)) != clientId)
        return ClientResult::DupClient;

    MakeUndoCopy();
    CIni::Batch batch(ini); // the record is written at once
    if (record.name != loadedName) {
        ini.WriteString(kName, record.name, clientId);
        // Names differing only in letter case are one key: deleting the old one would lose it.
        // A loaded name that no longer stands for this client is another client's line.
        if (!loadedName.isEmpty() && !profile::SameName(record.name, loadedName)
            && PlainId(ini.GetString(kName, loadedName)) == clientId)
            ini.DeleteKey(kName, loadedName);
    }
    WriteClientFields(ini, clientId, record);
    return batch.Commit() ? ClientResult::Ok : ClientResult::WriteFailed;
}

ClientResult CClientRegister::DeleteClient(const QString& name, const QString& clientId)
{
    if (!IsValid())
        return ClientResult::NoUser;
    if (!Exists())
        return ClientResult::NoRegister;
    if (!IsPlainId(clientId))
        return ClientResult::NotLoaded;
    if (name.isEmpty())
        return ClientResult::ProvideName;
    CIni ini;
    ini.SetFile(RegisterFile());
    if (!ini.KeyExists(kName, name) || PlainId(ini.GetString(kName, name)) != clientId)
        return ClientResult::ClientNotExist;
    MakeUndoCopy();
    ini.DeleteKey(kName, name);
    ini.DeleteSection(clientId);
    return ClientResult::Ok;
}

QSet<int> CClientRegister::UsedClientNumbers(const CIni& ini) const
{
    QSet<int> used;
    const auto note = [&used](const QString& id) {
        bool ok = false;
        const int n = PlainId(id).toInt(&ok);
        if (ok)
            used.insert(n);
    };
    QStringList names;
    ini.GetKeyNames(kName, names);
    for (const QString& name : std::as_const(names))
        note(ini.GetString(kName, name));
    const QStringList folders = QDir(UserFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& folder : folders)
        note(folder);
    return used;
}

bool CClientRegister::IsDefaultClient(const QString& name, const QString& defaultClientName)
{
    // [Name] keys: the settings file matches them as it matches every key.
    return profile::SameName(name, defaultClientName);
}

QList<ClientEntry> CClientRegister::RefreshList()
{
    return ReadEntries(nullptr, true, AllTextKeys());
}

QList<ClientEntry> CClientRegister::ReadClients(const QStringList& names)
{
    return ReadEntries(&names, false, AllTextKeys());
}

QList<ClientEntry> CClientRegister::ReadClients(const QStringList& names, RecordTexts texts)
{
    return ReadEntries(&names, false, TextKeysOf(texts));
}

void CClientRegister::ReadClients(
    const QStringList& names, RecordTexts texts, const ClientFilter& wanted, const ClientSink& take)
{
    ReadEntries(&names, false, TextKeysOf(texts), &wanted, take);
}

QList<ClientEntry> CClientRegister::ReadEntries(
    const QStringList* names, bool renumber, const ClientTextKeys& asked)
{
    QList<ClientEntry> entries;
    if (names)
        entries.reserve(names->size());
    ReadEntries(names, renumber, asked, nullptr,
        [&entries](ClientEntry&& entry) { entries.append(std::move(entry)); });
    return entries;
}

void CClientRegister::ReadEntries(const QStringList* names, bool renumber,
    const ClientTextKeys& asked, const ClientFilter* wanted, const ClientSink& take)
{
    if (!Exists())
        return;
    CIni ini;
    ini.SetFile(RegisterFile());
    QStringList listed;
    if (!names) {
        ini.GetKeyNames(kName, listed);
        names = &listed;
    }
    // One read of the file for every client, each record found by the id its [Name] line gives
    // and read where it lies: a client that is not wanted costs no string, not even its id.
    const qsizetype yearKey = asked.keys.size() - 2;
    const qsizetype monthKey = asked.keys.size() - 1;
    std::vector<PendingWrite> writes;
    ini.ForEachListedSection(
        kName, *names, asked.keys, [&](qsizetype i, QStringView id, const CIniValues& section) {
            // A stored id that is not plain digits is missing, and so is its record.
            const bool plain = IsPlainId(id);
            int year = kDefaultYearIndex;
            int month = kDefaultMonthIndex;
            if (plain) {
                const BirthIndexes stored(section.GetInt(yearKey, kDefaultYearIndex),
                    section.GetInt(monthKey, kDefaultMonthIndex));
                NoteClampedBirthIndexes(stored, id, writes);
                year = ClampYearIndex(stored.year);
                month = ClampMonthIndex(stored.month);
            }
            if (wanted && !(*wanted)(names->at(i), year, month))
                return;
            ClientEntry entry;
            entry.name = names->at(i);
            entry.record.year = year;
            entry.record.month = month;
            if (plain) {
                if (asked.ids)
                    entry.id = id.toString();
                for (size_t k = 0; k < asked.fields.size(); ++k)
                    entry.record.*asked.fields[k] = section.GetString(qsizetype(k));
                if (renumber) {
                    const QString sorted = SortedIdText(int(i) + 1);
                    if (entry.record.sortedId != sorted) {
                        writes.push_back({ id.toString(), kSortedId, sorted });
                        entry.record.sortedId = sorted;
                    }
                }
            }
            take(std::move(entry));
        });
    WriteValues(ini, writes);
}

void CClientRegister::StoreClampedBirthIndexes(const QString& clientId)
{
    if (!Exists() || !IsPlainId(clientId))
        return;
    CIni ini;
    ini.SetFile(RegisterFile());
    std::vector<PendingWrite> writes;
    NoteClampedBirthIndexes(BirthIndexes(ini.GetSection(clientId)), clientId, writes);
    WriteValues(ini, writes);
}

void CClientRegister::StoreAge(const QString& clientId, int age)
{
    if (!Exists() || !IsPlainId(clientId))
        return;
    CIni ini;
    ini.SetFile(RegisterFile());
    const QString text = QString::number(age);
    if (ini.GetString(clientId, kAge) != text)
        ini.WriteString(clientId, kAge, text);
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

ClientResult CClientRegister::Undo()
{
    if (!IsValid())
        return ClientResult::NoUser;
    if (!IsFile(UndoFile()))
        return ClientResult::NoBackup;
    // One rename replaces the register, so it is never missing or half written in between.
    return RenamePath(UndoFile(), RegisterFile(), true) ? ClientResult::Ok
                                                        : ClientResult::WriteFailed;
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
