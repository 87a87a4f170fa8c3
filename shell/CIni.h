#pragma once
// Access to one settings file (UTF-16LE private-profile format) by section and key.
// A null QString stands for a null argument: a null section or key reads as the default and
// writes nothing. Text values store CR LF as "|".
#include <QString>
#include <QStringList>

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

private:
    // The stored value as it stands ("|" not turned into line breaks), or the default.
    QString GetRawString(const QString& section, const QString& key,
                         const QString& defaultText) const;
    // The start of the value that the number and flag reads look at; empty when missing.
    QString GetNumberText(const QString& section, const QString& key) const;

    QString m_path;
};
