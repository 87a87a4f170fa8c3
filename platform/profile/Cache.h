#pragma once
// Inside platform/profile: the parsed files kept between calls, and what tells a kept copy from a
// changed file.
#include "platform/profile/Document.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <ctime>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>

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

struct Entry
{
    explicit Entry(const QString& path)
        : path(path)
        , native(QFile::encodeName(path))
    {
    }

    const QString path; // absolute, its key in the cache
    const QByteArray native;
    std::mutex lock; // serialises everything done with this file
    std::unique_ptr<Document> doc; // under lock
    Stamp stamp; // under lock
    // Under lock: whether the stamp alone tells a change; otherwise the file's bytes are compared.
    bool settled = false;
    // Under lock: counts the documents held, so a reader knows whether the text changed since.
    quint64 version = 0;
    // Under the cache's lock: what the document costs, and its place in the order of use while
    // it holds one.
    qsizetype cost = 0;
    bool listed = false;
    std::list<Entry*>::iterator place;
};

struct PathHash
{
    size_t operator()(const QString& s) const noexcept
    {
        const auto* units = reinterpret_cast<const char16_t*>(s.constData());
        return std::hash<std::u16string_view> {}(std::u16string_view(units, size_t(s.size())));
    }
};

// The key of a file in the cache: absolute, without "." or empty components.
QString AbsolutePath(const QString& path);

// Parsed files by absolute path, within a budget of memory. Whoever holds an entry (a shared
// pointer to it) holds the one entry of its path, so one path always has one lock: an entry is
// dropped only when nothing else holds it and it holds no document. Documents are dropped least
// recently used first when the cache grows beyond its budget, except those in use.
class Cache
{
public:
    static Cache& Instance()
    {
        static Cache cache;
        return cache;
    }

    std::shared_ptr<Entry> Get(const QString& path);
    // Records what an entry's document costs (0: it has none); called with the entry's lock held.
    void Charge(Entry& entry, qsizetype cost);

private:
    // Twice what the largest register measured holds (50,000 clients, about 62 MB parsed), so
    // that it stays beside the language and settings files the same dialog reads.
    static constexpr qsizetype kBudget = 128 * 1024 * 1024;

    // Drops the entries without a document that nobody holds.
    void Sweep();

    std::mutex m_lock;
    std::unordered_map<QString, std::shared_ptr<Entry>, PathHash> m_entries;
    std::list<Entry*> m_used; // the entries with a document, most recently used first
    qsizetype m_total = 0;
    size_t m_sweepAt = 64;
};

// Drops the entry's document, which no longer stands for the file; call with its lock held.
void Forget(Entry& entry);

} // namespace profile
