#include "core/Thumbnails.h"

#include "platform/image/ImageConversion.h"
#include "platform/image/PictureFile.h"

#include <QFile>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <chrono>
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

// Never destroyed: a batch's threads may still be finishing while the program's statics go.
DecodeBudget& TheBudget()
{
    static DecodeBudget& budget = *new DecodeBudget;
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
    static Cache& cache = *new Cache;
    return cache;
}

// One file to be made: its name for the system calls and the stamp it had before decoding, so
// a file that changes while it is decoded is decoded again the next time.
struct Job
{
    std::size_t index;
    QByteArray name;
    FileStamp stamp;
};

} // namespace

// What a batch's threads and its owner share.
struct ThumbnailBatch::State
{
    QStringList paths;
    int width = 0;
    int height = 0;
    std::vector<Job> jobs;
    std::atomic<std::size_t> next { 0 };
    std::atomic<bool> stopped { false };

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::pair<std::size_t, QImage>> made; // under mutex, not yet taken
    std::size_t left = 0; // under mutex: jobs not yet made
    std::function<void()> notify; // under mutex

    void Work()
    {
        for (std::size_t j = next++; j < jobs.size() && !stopped; j = next++) {
            const Job& job = jobs[j];
            // Read only, by several threads: at() never detaches the list.
            const QString& path = paths.at(qsizetype(job.index));
            QImage thumbnail = Decode(path, width, height);
            // A file that does not load is remembered too, so a damaged picture costs one try.
            TheCache().Store(path, width, height, job.stamp, thumbnail);
            const std::lock_guard lock(mutex);
            made.emplace_back(job.index, std::move(thumbnail));
            --left;
            if (notify)
                notify();
            changed.notify_all();
        }
    }
};

ThumbnailBatch::ThumbnailBatch(
    const QStringList& paths, int width, int height, std::function<void()> notify)
    : m_state(std::make_shared<State>())
{
    State& state = *m_state;
    state.paths = paths;
    state.width = width;
    state.height = height;
    state.notify = std::move(notify);
    if (width <= 0 || height <= 0)
        return;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        Job job { std::size_t(i), QFile::encodeName(paths[i]), {} };
        if (paths[i].isEmpty() || !StampOf(job.name, job.stamp)) {
            state.made.emplace_back(job.index, QImage());
            continue;
        }
        QImage cached;
        if (TheCache().Find(paths[i], width, height, job.stamp, cached))
            state.made.emplace_back(job.index, std::move(cached));
        else
            state.jobs.push_back(std::move(job));
    }
    state.left = state.jobs.size();
    const std::size_t threads = std::min<std::size_t>(
        std::max(1u, std::thread::hardware_concurrency()), state.jobs.size());
    // On Qt's pool, which the application waits for when it ends: a batch that is dropped does
    // not wait for the pictures under way, which the pool's threads finish and drop.
    for (std::size_t t = 0; t < threads; ++t)
        QThreadPool::globalInstance()->start([state = m_state] { state->Work(); });
}

ThumbnailBatch::~ThumbnailBatch()
{
    m_state->stopped = true;
    const std::lock_guard lock(m_state->mutex);
    m_state->notify = nullptr;
}

bool ThumbnailBatch::Wait(std::chrono::milliseconds most)
{
    std::unique_lock lock(m_state->mutex);
    return m_state->changed.wait_for(lock, most, [&] { return m_state->left == 0; });
}

std::vector<std::pair<std::size_t, QImage>> ThumbnailBatch::Take()
{
    const std::lock_guard lock(m_state->mutex);
    return std::exchange(m_state->made, {});
}

bool ThumbnailBatch::Done() const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->left == 0;
}

QImage MakeThumbnail(const QString& path, int width, int height)
{
    return MakeThumbnails(QStringList { path }, width, height).front();
}

std::vector<QImage> MakeThumbnails(const QStringList& paths, int width, int height)
{
    std::vector<QImage> thumbnails(std::size_t(paths.size()));
    ThumbnailBatch batch(paths, width, height);
    while (!batch.Wait(std::chrono::hours(1))) { }
    for (auto& [index, thumbnail] : batch.Take())
        thumbnails[index] = std::move(thumbnail);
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
