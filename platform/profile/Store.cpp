#include "platform/profile/Store.h"

#include "platform/profile/FileIo.h"
#include "platform/profile/Loading.h"
#include "platform/profile/ReplaceFile.h"

namespace profile {
namespace {

bool HoldsLineBreak(QStringView text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

// A key that would read back as another key, a section line or a comment.
bool IsStorableKey(QStringView key)
{
    const QStringView name = TrimBlanks(key);
    return !HoldsLineBreak(key) && !name.contains(u'=') && !name.startsWith(u'[')
        && !name.startsWith(u';');
}

} // namespace

bool Edit::IsStorable() const
{
    return kind != Write
        || (!HoldsLineBreak(section) && IsStorableKey(key) && !HoldsLineBreak(value)
            && (section.size() + key.size() + value.size() + 3) * 3 <= kLargestFile);
}

bool Edit::ApplyTo(Document& doc) const
{
    switch (kind) {
    case Write:
        return doc.SetValue(section, key, value);
    case RemoveKey:
        return doc.RemoveKey(section, key);
    case RemoveSection:
        return doc.RemoveSection(section);
    }
    return false;
}

bool Store(Entry& entry, std::unique_ptr<Document> doc, bool exists, const LockDeadline& until)
{
    QByteArray bytes = doc->Bytes();
    Stamp stamp;
    if (!ReplaceSettingsFile(entry.native, exists, bytes, stamp, until)) {
        Forget(entry);
        return false;
    }
    // Changed lines pile up beside the file's own bytes; past the file's size, read it afresh.
    if (doc->AddedBytes() > bytes.size())
        doc = std::make_unique<Document>(std::move(bytes));
    entry.doc = std::move(doc);
    ++entry.version;
    entry.stamp = stamp;
    // The file is what was just written: its stamp tells any later change, except a rewrite in
    // place to the same size within the same tick of the file system's clock.
    entry.settled = true;
    Cache::Instance().Charge(entry, entry.doc->Cost());
    return true;
}

bool ChangeFile(const QString& path, const Edit& edit)
{
    if (path.isEmpty() || !edit.IsStorable())
        return false;
    // One wait for the locks of the read and the write together.
    const LockDeadline until;
    OpenFile file = Open(path, until);
    if (file.state == FileState::Unreadable)
        return false;
    if (file.state == FileState::Missing) {
        // Deleting from a missing file leaves it missing.
        auto doc = std::make_unique<Document>(QByteArray());
        return !edit.ApplyTo(*doc) || Store(*file.entry, std::move(doc), false, until);
    }
    if (!edit.ApplyTo(*file.entry->doc))
        return true;
    return Store(*file.entry, std::move(file.entry->doc), true, until);
}

} // namespace profile
