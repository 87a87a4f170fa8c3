#include "core/Thumbnails.h"

#include "platform/image/ImageConversion.h"
#include "platform/image/PictureFile.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>
#include <utility>

#include <sys/stat.h>

namespace {

// What tells one state of a file from another without reading it.
struct FileStamp
{
    qint64 size = -1;
    qint64 seconds = 0;
    qint64 nanoseconds = 0;
    quint64 inode = 0;

    bool operator==(const FileStamp&) const = default;
};

// False for anything but a plain file: a pipe or a device under a picture's name would hang
// the decoder.
bool StampOf(const QByteArray& name, FileStamp& stamp)
{
    struct stat info;
    if (::stat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    stamp = { qint64(info.st_size), qint64(info.st_mtim.tv_sec), qint64(info.st_mtim.tv_nsec),
        quint64(info.st_ino) };
    return true;
}

QImage DecodeWithin(const QString& path, int width, int height)
{
    // A JPEG is decoded at the smallest eighth, quarter or half that still covers the tile:
    // most of the work is saved. A damaged picture shows what could be read of it.
    const OpenedPicture opened = OpenPicture(path, kJpegPicture, std::max(width, height));
    const QImage image = ToQImage(opened.bitmap.get());
    if (image.isNull())
        return {};
    return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The memory that the thumbnail decodes of the whole process take at once, as the pictures'
// headers weigh it (PictureDecodeBytes: a reduced JPEG decode takes little, but a progressive
// one still holds all its coefficients), so that a folder of pictures cannot take the machine's
// memory. A picture above the budget waits until nothing else is decoded, then decodes alone.
class DecodeBudget
{
public:
    static constexpr qint64 kBytes = 256 << 20;

    void Take(qint64 bytes)
    {
        std::unique_lock lock(m_mutex);
        m_freed.wait(lock, [&] { return m_inFlight == 0 || m_inFlight + bytes <= kBytes; });
        m_inFlight += bytes;
        m_peak = std::max(m_peak, m_inFlight);
    }

    void Give(qint64 bytes)
    {
        {
            std::lock_guard lock(m_mutex);
            m_inFlight -= bytes;
        }
        m_freed.notify_all();
    }

    qint64 TakePeak()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_peak, m_inFlight);
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_freed;
    qint64 m_inFlight = 0;
    qint64 m_peak = 0;
};

DecodeBudget& TheBudget()
{
    static DecodeBudget budget;
    return budget;
}

QImage Decode(const QString& path, int width, int height)
{
    // Weighed by its header first; a file that changes between the two reads is still held to
    // the picture rule's own bounds.
    const qint64 bytes = PictureDecodeBytes(path, kJpegPicture, std::max(width, height));
    if (bytes <= 0)
        return {};
    TheBudget().Take(bytes);
    QImage thumbnail = DecodeWithin(path, width, height);
    TheBudget().Give(bytes);
    return thumbnail;
}

class Cache
{
public:
    bool Find(
        const QString& path, int width, int height, const FileStamp& stamp, QImage& image) const
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_entries.find({ path, width, height });
        if (found == m_entries.end() || !(found->second.stamp == stamp))
            return false;
        image = found->second.image;
        return true;
    }

    void Store(
        const QString& path, int width, int height, const FileStamp& stamp, const QImage& image)
    {
        std::lock_guard lock(m_mutex);
        // A bound on memory: a few thousand thumbnails are a few dozen megabytes at most, and
        // starting afresh only costs one more decode of what is shown again.
        if (m_entries.size() >= kMaxEntries)
            m_entries.clear();
        m_entries[{ path, width, height }] = { stamp, image };
    }

    void Clear()
    {
        std::lock_guard lock(m_mutex);
        m_entries.clear();
    }

private:
    static constexpr size_t kMaxEntries = 4096;
    struct Entry
    {
        FileStamp stamp;
        QImage image;
    };
    mutable std::mutex m_mutex;
    std::map<std::tuple<QString, int, int>, Entry> m_entries;
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

// One file to be made: its name for the system calls and the stamp it had before decoding, so
// a file that changes while it is decoded is decoded again the next time.
struct Job
{
    size_t index;
    QByteArray name;
    FileStamp stamp;
};

} // namespace

QImage MakeThumbnail(const QString& path, int width, int height)
{
    return MakeThumbnails(QStringList { path }, width, height).front();
}

std::vector<QImage> MakeThumbnails(const QStringList& paths, int width, int height)
{
    std::vector<QImage> thumbnails(size_t(paths.size()));
    if (width <= 0 || height <= 0)
        return thumbnails;
    Cache& cache = TheCache();
    std::vector<Job> jobs;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        Job job { size_t(i), QFile::encodeName(paths[i]), {} };
        if (paths[i].isEmpty() || !StampOf(job.name, job.stamp))
            continue;
        if (!cache.Find(paths[i], width, height, job.stamp, thumbnails[job.index]))
            jobs.push_back(std::move(job));
    }

    std::atomic<size_t> next { 0 };
    const auto work = [&] {
        for (size_t j = next++; j < jobs.size(); j = next++)
            thumbnails[jobs[j].index] = Decode(paths[qsizetype(jobs[j].index)], width, height);
    };
    const size_t threads
        = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), jobs.size());
    if (threads <= 1) {
        work();
    } else {
        std::vector<std::jthread> workers;
        for (size_t t = 0; t < threads; ++t)
            workers.emplace_back(work);
    }

    // A file that does not load is remembered too, so a damaged picture costs one try only.
    for (const Job& job : jobs)
        cache.Store(paths[qsizetype(job.index)], width, height, job.stamp, thumbnails[job.index]);
    return thumbnails;
}

void ClearThumbnailCache()
{
    TheCache().Clear();
}

qint64 TakeThumbnailDecodePeak()
{
    return TheBudget().TakePeak();
}
