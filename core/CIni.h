#pragma once
// Access to one settings file (UTF-16LE private-profile format) by section and key.
// A null QString stands for a null argument: a null section or key reads as the default and
// writes nothing. Text values store CR LF as "|". A file is found without regard to the letter
// case of its name, as on Windows (platform/profile/Profile.h).
//
// Writers that store many keys at once (a client record, a CSV import, a product list, a
// questionnaire) put them in a batch, so the file is replaced once instead of once per key:
//
//     CIni ini;
//     ini.SetFile(path);
//     {
//         CIni::Batch batch(ini);
//         for (...)
//             ini.WriteString(section, key, value); // held in memory
//         if (!batch.Commit())                      // one replace of the file
//             ...report the failed write...
//     }
//
// While a batch is open, every write, delete and rename through that CIni is held in memory and
// every read through it sees them; other CIni objects see the file as it was. Inside a batch a
// write returns false only for what the file could never hold (or an unreadable file); whether
// the file was written is Commit's result, and a failed Commit stores none of the batch. Writes
// that others made to the file meanwhile are kept. The batch's end commits what is left (its
// result then unseen); batches on one CIni nest, and only the outermost end commits. SetFile to
// another file commits the pending writes first and then batches the new file's.
#include "platform/profile/NameList.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace profile {
class Batch;
class StoredValue;
}

class CIniSection;
class CIniValues;

class CIni
{
public:
    CIni();
    virtual ~CIni();
    // A copy serves the same file, without the original's batch.
    CIni(const CIni& other);
    CIni& operator=(const CIni& other);

    class Batch
    {
    public:
        explicit Batch(CIni& ini);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Stores every pending write of the CIni now; false when the file could not be written.
        bool Commit();

    private:
        CIni& m_ini;
    };

    // Points the object at a file, creating a missing one (one that has no case twin either) as
    // just the byte-order mark FF FE. A null path keeps the object but empties its path.
    void SetFile(const QString& path);
    const QString& GetFile() const { return m_path; }

    QString GetString(
        const QString& section, const QString& key, const QString& defaultText = QString()) const;
    bool WriteString(const QString& section, const QString& key, const QString& text);

    int GetInt(const QString& section, const QString& key, int defaultValue, int base = 10) const;
    bool WriteInt(const QString& section, const QString& key, int value, int base = 10);

    bool GetBool(const QString& section, const QString& key, bool defaultValue) const;
    bool WriteBool(const QString& section, const QString& key, bool value);

    double GetDouble(const QString& section, const QString& key, double defaultValue) const;
    bool WriteDouble(const QString& section, const QString& key, double value, int decimals = 0);

    bool AppendToValue(const QString& section, const QString& key, const QString& text);
    bool KeyExists(const QString& section, const QString& key) const;
    bool DeleteKey(const QString& section, const QString& key);
    bool DeleteSection(const QString& section);
    bool RenameKey(const QString& section, const QString& oldKey, const QString& newKey);

    // The section's key names in file order; empty for a missing section or file.
    void GetKeyNames(const QString& section, QStringList& names) const;
    // The stored value split at the delimiter (null: ","), items trimmed, empty items dropped.
    void GetValueList(const QString& section, const QString& key, QStringList& values,
        const QString& delimiter = QString()) const;

    // The whole section in one read of the file, for a reader of many of its keys; it answers
    // as GetString, GetInt and KeyExists would have at the moment it was read.
    CIniSection GetSection(const QString& section) const;
    // GetSection of each of the sections, from one read of the file.
    QList<CIniSection> GetSections(const QStringList& sections) const;
    // The given keys of the sections that the keys `listed` of section `list` name by their values
    // (a register's [Name] section, "client name=client id", names its clients' records), read in
    // place for a reader that keeps little of what it looks at (a search over thousands of client
    // records): visit is given, for each of `listed` in turn, its place in `listed`, the section
    // name its value gives (as stored, "|" kept; null where `list` lacks it) and that section's
    // values, and makes strings only of what it takes. Visit may read and write the file: the
    // values it was given stay as they were, and a row yet to come reads the file as it then
    // stands (profile::VisitListedValues).
    using ListedVisit
        = std::function<void(qsizetype row, QStringView section, const CIniValues& values)>;
    void ForEachListedSection(const QString& list, const QStringList& listed,
        const QStringList& keys, const ListedVisit& visit) const;

private:
    // Changes the held path; pending batch writes go to the file they were made for.
    void SetPath(const QString& path);
    // The stored value as it stands ("|" not turned into line breaks), or the default.
    QString GetRawString(
        const QString& section, const QString& key, const QString& defaultText) const;
    // The start of the value that the number and flag reads look at; empty when missing.
    QString GetNumberText(const QString& section, const QString& key) const;

    QString m_path;
    int m_batchDepth = 0;
    std::unique_ptr<profile::Batch> m_batch; // while a batch is open
};

// One section as CIni::GetSection read it.
class CIniSection
{
public:
    CIniSection() = default;

    // The keys in file order, a name that stands twice listed twice.
    qsizetype Count() const { return m_keys.Size(); }
    const QString& KeyAt(qsizetype i) const { return m_keys.At(i); }

    // As CIni's reads of the same names: the first key of a name counts, names matched by the
    // settings files' one rule (profile::SameName).
    QString GetString(const QString& key, const QString& defaultText = QString()) const;
    int GetInt(const QString& key, int defaultValue, int base = 10) const;
    bool KeyExists(const QString& key) const;

private:
    friend class CIni;
    explicit CIniSection(QList<std::pair<QString, QString>>&& pairs);
    qsizetype Find(const QString& key) const;

    profile::NameList m_keys;
    QStringList m_values; // as stored, "|" not turned into line breaks
};

// The values of chosen keys of one section, as CIni::ForEachListedSection hands them: read where
// they lay in the file when the pass found them, valid only during the visit.
class CIniValues
{
public:
    // As CIniSection's reads of the same keys, a key given by its place among the chosen keys.
    bool KeyExists(qsizetype key) const;
    QString GetString(qsizetype key, const QString& defaultText = QString()) const;
    int GetInt(qsizetype key, int defaultValue, int base = 10) const;

private:
    friend class CIni;
    CIniValues(const profile::StoredValue* values, const std::vector<bool>& named)
        : m_values(values)
        , m_named(named)
    {
    }

    const profile::StoredValue* m_values;
    const std::vector<bool>& m_named; // by key: whether it is a name at all, not null
};
