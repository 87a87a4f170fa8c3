/*
 * Helpers for reading the sample catalogue and sample files through CIni. They pick a language's
 * catalogue section, point a reader at a file only when one exists, and join a data-folder path
 * only after its name passes IsDataFileName. They also bound a stored count before callers loop
 * over its numbered keys, and join an entry's lines.
 */
#include "iris/EyeSampleFiles.h"

#include "core/CIni.h"
#include "register/FileChecks.h"
#include "register/ProductDatabase.h"

#include <QFileInfo>
#include <algorithm>

QString EyeSampleSection(int language)
{
    return LanguageDataCode(language) + QLatin1String("Samples");
}

void OpenForReading(CIni& ini, const QString& path)
{
    ini.SetFile(IsFile(path) ? path : QString());
}

QString DataFolderFile(const QString& dataFolder, const QString& name)
{
    return IsDataFileName(name) ? dataFolder + QLatin1Char('/') + name : QString();
}

int KeyBoundedCount(const CIni& ini, const QString& section, const QString& key)
{
    QStringList keys;
    ini.GetKeyNames(section, keys);
    // The count is clamped to 0 through the number of keys the section holds, so a count of 50 in
    // a section of 12 keys gives 12, and a negative count gives 0.
    return std::clamp(ini.GetInt(section, key, 0), 0, int(keys.size()));
}

int EntryCount(const CIni& sampleFile)
{
    // An entry is a section, and its header alone ("[n]" and a line break) takes five
    // characters of two bytes.
    const qint64 room
        = sampleFile.GetFile().isEmpty() ? 0 : QFileInfo(sampleFile.GetFile()).size() / 10;
    const int total = sampleFile.GetInt(QStringLiteral("Samples"), QStringLiteral("total"), 0);
    // A total of 500 in a 2000-byte file is cut to a room of 200, and with no file the room is 0,
    // so the count is 0.
    return int(std::clamp<qint64>(total, 0, room));
}

QString EntryText(const CIni& sampleFile, const QString& section, int lines)
{
    QString text;
    for (int k = 1; k <= lines; ++k)
        text += sampleFile.GetString(section, QStringLiteral("content%1").arg(k))
            + QLatin1String("\r\n");
    return text;
}
