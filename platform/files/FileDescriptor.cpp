#include "platform/files/FileDescriptor.h"

#include <unistd.h>
#include <utility>

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
{
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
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
