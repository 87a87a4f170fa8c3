#pragma once
// Settings-file fixtures for the register tests: written as the program stores them (UTF-16LE
// with the byte-order mark, CR LF lines) and read back through the program's own CIni.
#include "support/TempFolder.h"

#include "core/CIni.h"
#include "register/PasswordRecord.h"

#include <QString>

inline QString WriteIni(const TempFolder& folder, const QString& name, QString text)
{
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return folder.Write(name, Utf16le(text));
}

inline QString ReadValue(const QString& file, const QString& section, const QString& key)
{
    CIni ini;
    ini.SetFile(file);
    return ini.GetString(section, key);
}

inline bool HasKey(const QString& file, const QString& section, const QString& key)
{
    CIni ini;
    ini.SetFile(file);
    return ini.KeyExists(section, key);
}

inline QStringList KeyNames(const QString& file, const QString& section)
{
    CIni ini;
    ini.SetFile(file);
    QStringList names;
    ini.GetKeyNames(section, names);
    return names;
}

// A record that is quick to check: the tests need the form, not the cost.
inline QString QuickRecord(const QString& password)
{
    return PasswordRecordFor(password, QByteArray(16, '\x5A'), 1);
}
