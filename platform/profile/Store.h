#pragma once
// Inside platform/profile: changes to a file, and storing a changed document as the file.
#include "platform/profile/Cache.h"
#include "platform/profile/FileIo.h"

#include <QString>

#include <memory>

namespace profile {

// One change to a file, as the public calls and batches make it.
struct Edit
{
    enum Kind { Write, RemoveKey, RemoveSection } kind;
    QString section;
    QString key;
    QString value;

    // False for text that the file could not give back as written, and for lines longer than
    // the largest file that is read (up to three bytes a unit in UTF-8).
    bool IsStorable() const;
    // Whether the document changed.
    bool ApplyTo(Document& doc) const;
};

// Writes the document as the entry's file and keeps it as the entry's parsed copy; call with the
// entry's lock held, and the deadline of the call that read the file. On failure the entry
// forgets its copy, which may hold the failed change.
bool Store(Entry& entry, std::unique_ptr<Document> doc, bool exists, const LockDeadline& until);

// Makes the one change to the file at the path.
bool ChangeFile(const QString& path, const Edit& edit);

} // namespace profile
