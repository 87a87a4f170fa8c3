#pragma once
// Inside platform/profile: reading and writing a file descriptor whole, and its locks.
#include "platform/files/FileDescriptor.h"

#include <QByteArray>
#include <QByteArrayView>

#include <chrono>

#include <sys/types.h>

namespace profile {

// Far beyond any settings file; a bigger one is refused rather than exhausting memory.
constexpr off_t kLargestFile = 512 * 1024 * 1024;

// Reads to the end of the file; false on an error, and for a file that says it is larger than
// kLargestFile. (Writing: WriteAt, platform/files/FileDescriptor.h.)
bool ReadAll(int fd, qsizetype sizeHint, QByteArray& data);

// Whole-file locks of the open file description (F_OFD_*), which conflict with other processes'
// POSIX locks (lockf, fcntl) as well.
//
// How long a call waits for the locks that another holds, all its locks together: a write in
// place of ours holds one for a few syncs of the disk; one held longer is some other program's,
// which must not freeze the caller.
constexpr int kLockWaitMs = 2000;

// The clock that lock waits are measured by: the steady clock, or a test's own in its place
// (null gives the steady clock back).
using LockClock = std::chrono::steady_clock::time_point (*)();
void SetLockClockForTesting(LockClock clock);

// The moment a call stops waiting for locks, kLockWaitMs after it began: one for every lock the
// call takes, so a write that reads the file and then writes it in place waits no longer than a
// read.
class LockDeadline
{
public:
    LockDeadline();
    bool Passed() const;

private:
    std::chrono::steady_clock::time_point m_until;
};

// Takes the lock, waiting until the deadline while another holds it; false when it is held
// still. Where the file system has no locks, true without one.
bool TakeLock(int fd, short type, const LockDeadline& until);
bool TryWriteLock(int fd);

} // namespace profile
