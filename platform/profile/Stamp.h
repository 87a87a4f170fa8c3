#pragma once
// Inside platform/profile: the rule that tells a kept copy from a changed file, by the file's
// stamp and how far its times may lag the clock.
#include <QtGlobal>

#include <algorithm>
#include <ctime>

#include <sys/stat.h>

namespace profile {

inline bool SameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// How far a file system's times may lag the clock. Times kept to the second or coarser (FAT's
// two seconds, old ext small inodes) say nothing of a change within the same second or two;
// finer ones move at least once a clock tick of the kernel (at most 10 ms) or of the file system
// (exFAT's 10 ms).
constexpr qint64 kCoarseTimeGrainNs = 2'000'000'000;
constexpr qint64 kFineTimeGrainNs = 50'000'000;

inline qint64 Nanoseconds(const timespec& t)
{
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

inline qint64 Now()
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}

// What tells a cached copy from a changed file. The change time moves with every write and with
// every setting of the modification time, which no writer can set back.
struct Stamp
{
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    timespec mtime {};
    timespec ctime {};

    static Stamp Of(const struct stat& st)
    {
        return { st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim };
    }
    bool operator==(const Stamp& o) const
    {
        return dev == o.dev && ino == o.ino && size == o.size && SameTime(mtime, o.mtime)
            && SameTime(ctime, o.ctime);
    }
    // Whether any later change is bound to show in the times: taken (at `taken`, before the
    // file was looked at) when its last change was longer ago than the file system's times lag.
    // A file changed just before may change again within the same tick, or get back the number
    // of a file just replaced, and look the same.
    bool Settled(qint64 taken) const
    {
        // A time with a part of a second shows that the file system keeps finer times.
        const qint64 grain
            = mtime.tv_nsec != 0 || ctime.tv_nsec != 0 ? kFineTimeGrainNs : kCoarseTimeGrainNs;
        return std::max(Nanoseconds(mtime), Nanoseconds(ctime)) < taken - grain;
    }
};

} // namespace profile
