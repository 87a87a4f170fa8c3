/*
 * Owns one POSIX descriptor, movable but not copyable, and writes a byte range at an offset in
 * full.
 */
#include "platform/files/FileDescriptor.h"

#include <cerrno>

#include <unistd.h>
#include <utility>

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
{
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    // Without this check a self-move would close the descriptor it keeps.
    if (this != &other)
        Reset(std::exchange(other.m_fd, -1));
    return *this;
}

void FileDescriptor::Reset(int fd)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

int FileDescriptor::Close()
{
    // The descriptor is gone after close() whatever it returns, so it is never closed again.
    return ::close(std::exchange(m_fd, -1));
}

bool WriteAt(int fd, QByteArrayView bytes, off_t at)
{
    // pwrite leaves the file offset alone, so each pass writes the remainder at at + done. EINTR
    // retries; a zero-byte write counts as failure, which keeps the loop from spinning.
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t put
            = ::pwrite(fd, bytes.data() + done, size_t(bytes.size() - done), at + off_t(done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += put;
    }
    return true;
}
