#pragma once
// Inside platform/profile: reading and writing a file descriptor whole, and its locks.
#include <QByteArray>
#include <QByteArrayView>

#include <sys/types.h>

namespace profile {

// Far beyond any settings file; a bigger one is refused rather than exhausting memory.
constexpr off_t kLargestFile = 512 * 1024 * 1024;

// Reads to the end of the file; false on an error, and for a file that says it is larger than
// kLargestFile.
bool ReadAll(int fd, qsizetype sizeHint, QByteArray& data);
// Writes all the bytes at the offset; false on an error.
bool WriteAt(int fd, QByteArrayView bytes, off_t at);

// Whole-file locks of the open file description (F_OFD_*), which conflict with other processes'
// POSIX locks (lockf, fcntl) as well.
//
// How long a lock held by another is waited for: a write in place of ours holds it for a few
// syncs of the disk; one held longer is some other program's, which must not freeze the caller.
constexpr int kLockWaitMs = 2000;
// Takes the lock, waiting at most kLockWaitMs while another holds it; false when it is held
// still. Where the file system has no locks, true without one.
bool TakeLock(int fd, short type);
bool TryWriteLock(int fd);

} // namespace profile
