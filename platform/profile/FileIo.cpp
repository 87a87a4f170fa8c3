#include "platform/profile/FileIo.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace profile {

bool ReadAll(int fd, qsizetype sizeHint, QByteArray& data)
{
    if (sizeHint > kLargestFile)
        return false;
    // Allocated to the size (resize would round it up to a power of two, half as much again),
    // with one spare byte, so the final read sees the end without growing.
    data = QByteArray(sizeHint + 1, Qt::Uninitialized);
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
    if (data.capacity() > have + 1)
        data.squeeze(); // it grew while being read
    return true;
}

namespace {

std::atomic<LockClock> g_lockClock = nullptr;

std::chrono::steady_clock::time_point LockClockNow()
{
    const LockClock clock = g_lockClock.load();
    return clock ? clock() : std::chrono::steady_clock::now();
}

} // namespace

void SetLockClockForTesting(LockClock clock)
{
    g_lockClock = clock;
}

LockDeadline::LockDeadline()
    : m_until(LockClockNow() + std::chrono::milliseconds(kLockWaitMs))
{
}

bool LockDeadline::Passed() const
{
    return LockClockNow() >= m_until;
}

bool TakeLock(int fd, short type, const LockDeadline& until)
{
    struct flock lock
    {
    };
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EACCES)
            return true; // no locks here: all goes on without them
        if (until.Passed())
            return false;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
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
