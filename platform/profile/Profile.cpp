#include "platform/profile/Profile.h"

#include "platform/profile/Document.h"
#include "platform/profile/Loading.h"
#include "platform/profile/Store.h"

namespace profile {

QString ReadString(
    const QString& path, const QString& section, const QString& key, const QString& defaultText)
{
    if (path.isEmpty())
        return defaultText;
    OpenFile file = Open(path);
    if (file.state != FileState::Present)
        return defaultText;
    Document& doc = *file.entry->doc;
    const qsizetype s = doc.FindSection(section);
    const qsizetype k = s < 0 ? -1 : doc.FindKey(s, key);
    return k < 0 ? defaultText : doc.Value(s, k);
}

QStringList ReadSection(const QString& path, const QString& section)
{
    if (path.isEmpty())
        return {};
    OpenFile file = Open(path);
    if (file.state != FileState::Present)
        return {};
    const qsizetype s = file.entry->doc->FindSection(section);
    return s < 0 ? QStringList() : file.entry->doc->Entries(s);
}

QList<KeyValues> ReadSections(const QString& path, const QStringList& sections)
{
    if (path.isEmpty())
        return QList<KeyValues>(sections.size());
    OpenFile file = Open(path);
    if (file.state != FileState::Present)
        return QList<KeyValues>(sections.size());
    return SectionPairs(*file.entry->doc, sections);
}

QList<QStringList> ReadValues(
    const QString& path, const QStringList& sections, const QStringList& keys)
{
    OpenFile file;
    if (!path.isEmpty())
        file = Open(path);
    return SectionValues(
        file.state == FileState::Present ? file.entry->doc.get() : nullptr, sections, keys);
}

QStringList ReadSectionNames(const QString& path)
{
    if (path.isEmpty())
        return {};
    OpenFile file = Open(path);
    if (file.state != FileState::Present)
        return {};
    return file.entry->doc->SectionNames();
}

bool WriteString(
    const QString& path, const QString& section, const QString& key, const QString& value)
{
    return ChangeFile(path, { Edit::Write, section, key, value });
}

bool DeleteKey(const QString& path, const QString& section, const QString& key)
{
    return ChangeFile(path, { Edit::RemoveKey, section, key, {} });
}

bool DeleteSection(const QString& path, const QString& section)
{
    return ChangeFile(path, { Edit::RemoveSection, section, {}, {} });
}

} // namespace profile
