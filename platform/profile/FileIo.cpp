#include "platform/profile/FileIo.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace profile {

bool ReadAll(int fd, qsizetype sizeHint, QByteArray& data)
{
    data.resize(sizeHint + 1); // one spare byte, so the final read sees the end without growing
    qsizetype have = 0;
    for (;;) {
        if (have == data.size())
            data.resize(data.size() * 2);
        const ssize_t got = ::read(fd, data.data() + have, size_t(data.size() - have));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        have += got;
    }
    data.resize(have);
    return true;
}

bool WriteAt(int fd, QByteArrayView bytes, off_t at)
{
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

void WaitForLock(int fd, short type)
{
    struct flock lock
    {
    };
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    while (::fcntl(fd, F_OFD_SETLKW, &lock) != 0 && errno == EINTR) { }
}

bool TryWriteLock(int fd)
{
    struct flock lock
    {
    };
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

} // namespace profile
