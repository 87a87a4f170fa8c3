#pragma once
// Access to one settings file (UTF-16LE private-profile format) by section and key.
// A null QString stands for a null argument: a null section or key reads as the default and
// writes nothing. Text values store CR LF as "|".
#include <QHash>
#include <QString>
#include <QStringList>

class CIniSection;

class CIni {
public:
    CIni() = default;
    virtual ~CIni() = default;

    // Points the object at a file, creating a missing one as just the byte-order mark FF FE.
    // A null path keeps the object but empties its path.
    void SetFile(const QString& path);
    const QString& GetFile() const { return m_path; }

    QString GetString(const QString& section, const QString& key,
                      const QString& defaultText = QString()) const;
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

private:
    // The stored value as it stands ("|" not turned into line breaks), or the default.
    QString GetRawString(const QString& section, const QString& key,
                         const QString& defaultText) const;
    // The start of the value that the number and flag reads look at; empty when missing.
    QString GetNumberText(const QString& section, const QString& key) const;

    QString m_path;
};

// One section as CIni::GetSection read it.
class CIniSection {
public:
    CIniSection() = default;

    // The keys in file order; a name that stands twice is listed twice.
    qsizetype Count() const { return m_keys.size(); }
    const QString& KeyAt(qsizetype i) const { return m_keys[i]; }

    // As CIni's reads of the same names: the first key of a name counts, letter case aside.
    QString GetString(const QString& key, const QString& defaultText = QString()) const;
    int GetInt(const QString& key, int defaultValue, int base = 10) const;
    bool KeyExists(const QString& key) const;

private:
    friend class CIni;
    explicit CIniSection(QList<std::pair<QString, QString>>&& pairs);
    qsizetype Find(const QString& key) const;

    QStringList m_keys;
    QStringList m_values; // as stored, "|" not turned into line breaks
    QHash<QString, qsizetype> m_index; // big sections: folded name -> its first entry
};
