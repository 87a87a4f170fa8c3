#include "platform/profile/Profile.h"

#include "platform/profile/Document.h"
#include "platform/profile/Loading.h"
#include "platform/profile/Store.h"

#include <QScopeGuard>

#include <vector>

namespace profile {

struct Batch::State
{
    QString path;
    bool loaded = false;
    std::shared_ptr<Entry> entry; // the file, found as Open finds it
    FileState state = FileState::Missing;
    quint64 version = 0; // the entry's, when the copy was taken
    std::unique_ptr<Document> doc; // the file with the batch's changes
    std::vector<Edit> edits; // those changes, to make again on a file changed meanwhile
    bool changed = false;

    void Load()
    {
        if (loaded || path.isEmpty())
            return;
        OpenFile file = Open(path, LockDeadline());
        entry = file.entry;
        state = file.state;
        if (state == FileState::Present) {
            doc = entry->doc->Clone();
            version = entry->version;
        } else {
            doc = std::make_unique<Document>(QByteArray());
        }
        loaded = true;
    }

    // The document with the batch's changes, or none where the file cannot be read.
    Document* Readable()
    {
        Load();
        return doc && state != FileState::Unreadable ? doc.get() : nullptr;
    }

    bool Make(const Edit& edit)
    {
        if (path.isEmpty() || !edit.IsStorable())
            return false;
        Load();
        if (state == FileState::Unreadable)
            return false;
        edits.push_back(edit);
        changed = edit.ApplyTo(*doc) || changed;
        return true;
    }
};

Batch::Batch(const QString& path)
    : d(std::make_unique<State>())
{
    d->path = path;
}

Batch::~Batch() = default;

QString Batch::ReadString(
    const QString& section, const QString& key, const QString& defaultText) const
{
    return SectionValue(d->Readable(), section, key, defaultText);
}

QStringList Batch::ReadSection(const QString& section) const
{
    return SectionEntries(d->Readable(), section);
}

QList<KeyValues> Batch::ReadSections(const QStringList& sections) const
{
    return SectionPairs(d->Readable(), sections);
}

void Batch::VisitListedValues(const QString& list, const QStringList& listed,
    const QStringList& keys, const ListedVisit& visit) const
{
    // Visit may write through the batch: what it is given stays as it was.
    ListedValues pass(list, listed, keys);
    for (qsizetype from = 0; from < listed.size();) {
        from = pass.Find(d->Readable(), from);
        pass.Visit(visit);
    }
}

bool Batch::WriteString(const QString& section, const QString& key, const QString& value)
{
    return d->Make({ Edit::Write, section, key, value });
}

bool Batch::DeleteKey(const QString& section, const QString& key)
{
    return d->Make({ Edit::RemoveKey, section, key, {} });
}

bool Batch::DeleteSection(const QString& section)
{
    return d->Make({ Edit::RemoveSection, section, {}, {} });
}

bool Batch::IsPending() const
{
    return d->changed;
}

bool Batch::Commit()
{
    State& b = *d;
    const auto reset = qScopeGuard([&b] {
        b.loaded = false;
        b.entry.reset();
        b.doc.reset();
        b.edits.clear();
        b.changed = false;
    });
    if (!b.changed)
        return true;
    const LockDeadline until;
    std::unique_lock lock(b.entry->lock);
    const FileState now = profile::Load(*b.entry, until);
    if (now == FileState::Unreadable)
        return false;
    // Untouched since the batch began: its copy is the new file. Otherwise its changes are made
    // again on what the file holds now, so nothing another writer stored meanwhile is lost.
    const bool untouched
        = now == b.state && (now != FileState::Present || b.entry->version == b.version);
    if (!untouched) {
        b.doc = now == FileState::Present ? b.entry->doc->Clone()
                                          : std::make_unique<Document>(QByteArray());
        bool changed = false;
        for (const Edit& edit : b.edits)
            changed = edit.ApplyTo(*b.doc) || changed;
        if (!changed)
            return true;
    }
    return Store(*b.entry, std::move(b.doc), now == FileState::Present, until);
}

} // namespace profile
