#include "platform/profile/Profile.h"

#include "platform/profile/Document.h"
#include "platform/profile/Loading.h"
#include "platform/profile/Store.h"

namespace profile {

namespace {

// A file opened for a read: locked while it is held, with its document, or none where the file
// is missing or cannot be read.
struct Reading
{
    explicit Reading(const QString& path)
    {
        if (!path.isEmpty())
            file = Open(path, LockDeadline());
    }
    Document* Doc() const
    {
        return file.state == FileState::Present ? file.entry->doc.get() : nullptr;
    }

    OpenFile file;
};

} // namespace

QString ReadString(
    const QString& path, const QString& section, const QString& key, const QString& defaultText)
{
    return SectionValue(Reading(path).Doc(), section, key, defaultText);
}

QStringList ReadSection(const QString& path, const QString& section)
{
    return SectionEntries(Reading(path).Doc(), section);
}

QList<KeyValues> ReadSections(const QString& path, const QStringList& sections)
{
    return SectionPairs(Reading(path).Doc(), sections);
}

void VisitListedValues(const QString& path, const QString& list, const QStringList& listed,
    const QStringList& keys, const ListedVisit& visit)
{
    // The values' places are found while the file is held; visit runs once it is let go.
    const ListedValues found = [&] {
        const Reading file(path);
        return ListedValues(file.Doc(), list, listed, keys);
    }();
    found.Visit(visit);
}

QStringList ReadSectionNames(const QString& path)
{
    const Reading file(path);
    return file.Doc() ? file.Doc()->SectionNames() : QStringList();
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
