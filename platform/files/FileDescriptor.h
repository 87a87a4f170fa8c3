#pragma once
// A POSIX file descriptor owned by its holder: closed when the holder goes or takes another,
// never twice; and writing to a descriptor whole.
#include <QByteArrayView>

#include <sys/types.h>

class FileDescriptor
{
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor() { Reset(); }
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;

    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }
    // Closes the descriptor held, if any, and holds fd instead.
    void Reset(int fd = -1);
    // Closes the descriptor now, for a caller that must know whether the close succeeded (the
    // last write of a file can fail there): close()'s result, with errno set when it failed.
    // The holder holds none afterwards, whatever the result.
    int Close();

private:
    int m_fd = -1;
};

// Writes all the bytes at the offset, however the system splits the write; false on an error.
bool WriteAt(int fd, QByteArrayView bytes, off_t at);
