#include "platform/profile/Loading.h"

#include "platform/files/FileSearch.h"
#include "platform/profile/FileIo.h"
#include "platform/profile/InPlace.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace profile {
namespace {

// Reads the whole file, and st the file as read. A write in place of ours is waited for and read
// whole, never half-way. A lock that another program holds longer is read past, as Windows reads
// without locks: each step of a write in place of ours leaves a file that reads as the old or the
// new text, and a read that a change overlapped shows in the stamp and is made again.
bool ReadFile(int fd, struct stat& st, QByteArray& data, const LockDeadline& until)
{
    const bool locked = TakeLock(fd, F_RDLCK, until);
    for (int attempt = 0; attempt < 3; ++attempt) {
        struct stat after;
        if (::fstat(fd, &st) != 0 || ::lseek(fd, 0, SEEK_SET) != 0
            || !ReadAll(fd, st.st_size, data))
            return false;
        if (locked || (::fstat(fd, &after) == 0 && Stamp::Of(after) == Stamp::Of(st)))
            return true;
    }
    return false;
}

} // namespace

FileState Load(Entry& entry, const LockDeadline& until)
{
    const qint64 taken = Now();
    struct stat st;
    if (::stat(entry.native.constData(), &st) != 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            return FileState::Unreadable;
        Forget(entry);
        return FileState::Missing;
    }
    if (!S_ISREG(st.st_mode))
        return FileState::Unreadable;
    if (entry.doc && entry.settled && entry.stamp == Stamp::Of(st))
        return FileState::Present;

    // Non-blocking, so a FIFO put in the file's place cannot hang the caller.
    const int fd = ::open(entry.native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT)
            return FileState::Unreadable;
        Forget(entry);
        return FileState::Missing;
    }
    QByteArray data;
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ReadFile(fd, st, data, until);
    ::close(fd);
    if (!ok) {
        Forget(entry);
        return FileState::Unreadable;
    }
    if (const Tail tail = FindTail(data); tail.kind != Tail::None) {
        data = TextOf(data, tail).toByteArray();
        SettleFile(entry.native, data, st);
    }
    entry.stamp = Stamp::Of(st);
    entry.settled = entry.stamp.Settled(taken);
    // A file that only looks changed (its times moved, or its text is back as it was) keeps
    // its parsed copy.
    if (entry.doc && entry.doc->Holds(data))
        return FileState::Present;
    entry.doc = std::make_unique<Document>(std::move(data));
    ++entry.version;
    Cache::Instance().Charge(entry, entry.doc->Cost());
    return FileState::Present;
}

OpenFile Open(const QString& path, const LockDeadline& until)
{
    OpenFile file;
    file.entry = Cache::Instance().Get(path);
    file.lock = std::unique_lock(file.entry->lock);
    file.state = Load(*file.entry, until);
    if (file.state != FileState::Missing)
        return file;
    const QString twin = ResolveCaseBlind(path);
    if (twin.isEmpty() || twin == path)
        return file;
    file.lock.unlock();
    file.entry = Cache::Instance().Get(twin);
    file.lock = std::unique_lock(file.entry->lock);
    file.state = Load(*file.entry, until);
    return file;
}

} // namespace profile
