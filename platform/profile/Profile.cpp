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
    // The places of some rows' values are found while the file is held, and the rows visited
    // while it is let go: the visit may read and write the file. The file is read once; the
    // rows after are found in the document kept for it as it then stands (with the visit's own
    // writes), or in the file read afresh where the document was dropped meanwhile.
    OpenFile file = path.isEmpty() ? OpenFile() : Open(path, LockDeadline());
    ListedValues pass(list, listed, keys);
    for (qsizetype from = 0; from < listed.size();) {
        if (from > 0 && file.entry) {
            file.lock.lock();
            if (file.state == FileState::Present && !file.entry->doc)
                file.state = Load(*file.entry, LockDeadline());
        }
        from = pass.Find(file.state == FileState::Present ? file.entry->doc.get() : nullptr, from);
        if (file.lock.owns_lock())
            file.lock.unlock();
        pass.Visit(visit);
    }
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
