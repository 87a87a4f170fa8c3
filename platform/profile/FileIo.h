#pragma once
// Inside platform/profile: reading and writing a file descriptor whole, and its locks.
#include <QByteArray>
#include <QByteArrayView>

#include <sys/types.h>

namespace profile {

// Far beyond any settings file; a bigger one is refused rather than exhausting memory.
constexpr off_t kLargestFile = 512 * 1024 * 1024;

// Reads to the end of the file; false on an error.
bool ReadAll(int fd, qsizetype sizeHint, QByteArray& data);
// Writes all the bytes at the offset; false on an error.
bool WriteAt(int fd, QByteArrayView bytes, off_t at);

// Whole-file locks of the open file description (F_OFD_*), which conflict with other processes'
// POSIX locks as well.
void WaitForLock(int fd, short type);
bool TryWriteLock(int fd);

} // namespace profile
