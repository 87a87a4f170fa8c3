#pragma once
// Inside platform/profile: a file's cache entry brought up to date with the file.
#include "platform/profile/Cache.h"
#include "platform/profile/FileIo.h"

#include <QString>

#include <memory>
#include <mutex>

namespace profile {

enum class FileState { Present, Missing, Unreadable };

// Brings the entry's document up to date with the file; call with the entry's lock held. A lock
// that another holds on the file is waited for until the call's deadline (FileIo.h).
FileState Load(Entry& entry, const LockDeadline& until);

// A file's cache entry, locked and brought up to date with the file. A missing file is looked
// for under another letter case first, as a Windows file system would find it. The deadline is
// the whole call's, so a caller that goes on to write waits no longer in all than a read does.
struct OpenFile
{
    std::shared_ptr<Entry> entry;
    std::unique_lock<std::mutex> lock;
    FileState state = FileState::Missing;
};

OpenFile Open(const QString& path, const LockDeadline& until);

} // namespace profile
