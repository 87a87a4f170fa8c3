#include "platform/zip/Zip.h"

#include "platform/files/TemporaryNames.h"
#include "platform/zip/ZipFormat.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <zip.h>
#include <zlib.h>

namespace Zip {

namespace {

// Files up to this size are read and compressed whole, ahead of their turn; larger ones are
// streamed through minizip on the caller's thread.
constexpr qint64 kWholeFileLimit = 16 * 1024 * 1024;
// Bytes of files queued or compressed but not yet written, beyond which AddFile waits.
constexpr quint64 kQueuedBytesLimit = 96 * 1024 * 1024;
constexpr size_t kStreamChunk = 1024 * 1024;
// A streamed file this large gets a zip64 local header, since deflating may make it grow.
constexpr quint64 kZip64Threshold = 0xF0000000ull;
constexpr int kLevel = 8;

SystemFailure SystemError(const QString& where, int errorNumber)
{
    return { where, errorNumber ? errorNumber : EIO };
}

// The source file's times and mode, taken from its open descriptor.
struct SourceStamp
{
    qint64 modified = 0;
    qint64 accessed = 0;
    std::optional<qint64> created;
    quint32 mode = 0;
};

bool StampOf(int fd, SourceStamp& stamp, qint64& size)
{
    struct statx sx
    {
    };
    if (statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &sx) == 0) {
        stamp.modified = sx.stx_mtime.tv_sec;
        stamp.accessed = sx.stx_atime.tv_sec;
        if (sx.stx_mask & STATX_BTIME)
            stamp.created = sx.stx_btime.tv_sec;
        stamp.mode = sx.stx_mode;
        size = qint64(sx.stx_size);
        return true;
    }
    struct stat st
    {
    };
    if (fstat(fd, &st) != 0)
        return false;
    stamp.modified = st.st_mtim.tv_sec;
    stamp.accessed = st.st_atim.tv_sec;
    stamp.mode = st.st_mode;
    size = qint64(st.st_size);
    return true;
}

// One file read and compressed ahead of its turn.
struct Job
{
    Job(const QString& source, const QByteArray& name, bool stored, quint64 queuedBytes = 0)
        : source(source)
        , name(name)
        , stored(stored)
        , queuedBytes(queuedBytes)
    {
    }

    QString source;
    QByteArray name;
    bool stored = false; // by its name
    quint64 queuedBytes = 0;

    bool done = false;
    SystemFailure error;
    SourceStamp stamp;
    quint64 size = 0;
    quint32 crc = 0;
    int method = 0;
    QByteArray payload; // what goes into the archive: compressed or the data itself
};

bool ReadWhole(int fd, QByteArray& data, qint64 sizeHint)
{
    data.resize(std::max<qint64>(sizeHint, 0) + 1);
    qint64 used = 0;
    for (;;) {
        if (used == data.size())
            data.resize(data.size() * 2);
        const ssize_t n = ::read(fd, data.data() + used, size_t(data.size() - used));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            break;
        used += n;
    }
    data.resize(used);
    return true;
}

quint32 Crc32Of(const char* data, quint64 size)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    while (size > 0) {
        const uInt chunk = uInt(std::min<quint64>(size, 1u << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(data), chunk);
        data += chunk;
        size -= chunk;
    }
    return quint32(crc);
}

// One deflate state per thread, reset between files: setting up a new one for every small file
// costs more than compressing it (a quarter of a megabyte allocated, touched and given back).
class ThreadDeflater
{
public:
    ThreadDeflater()
    {
        m_ready = deflateInit2(&m_stream, kLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY)
            == Z_OK;
    }
    ~ThreadDeflater()
    {
        if (m_ready)
            deflateEnd(&m_stream);
    }
    ThreadDeflater(const ThreadDeflater&) = delete;
    ThreadDeflater& operator=(const ThreadDeflater&) = delete;

    z_stream* Stream()
    {
        if (!m_ready || deflateReset(&m_stream) != Z_OK)
            return nullptr;
        return &m_stream;
    }

private:
    z_stream m_stream {};
    bool m_ready = false;
};

// Raw deflate of the whole buffer; false when it would not make the data smaller.
bool DeflateWhole(const QByteArray& data, QByteArray& out)
{
    thread_local ThreadDeflater deflater;
    z_stream* stream = deflater.Stream();
    if (!stream)
        return false;
    out.resize(qsizetype(deflateBound(stream, uLong(data.size()))));
    stream->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream->avail_in = uInt(data.size());
    stream->next_out = reinterpret_cast<Bytef*>(out.data());
    stream->avail_out = uInt(out.size());
    const int rc = deflate(stream, Z_FINISH);
    const quint64 produced = stream->total_out;
    if (rc != Z_STREAM_END || produced >= quint64(data.size()))
        return false;
    out.resize(qsizetype(produced));
    return true;
}

void Prepare(Job& job)
{
    const QByteArray path = QFile::encodeName(job.source);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        job.error = SystemError(job.source, errno);
        return;
    }
    qint64 sizeHint = 0;
    QByteArray data;
    const bool ok = StampOf(fd, job.stamp, sizeHint) && ReadWhole(fd, data, sizeHint);
    const int readError = errno;
    ::close(fd);
    if (!ok) {
        job.error = SystemError(job.source, readError);
        return;
    }
    job.size = quint64(data.size());
    job.crc = Crc32Of(data.constData(), job.size);
    QByteArray compressed;
    if (!job.stored && DeflateWhole(data, compressed)) {
        job.method = Z_DEFLATED;
        job.payload = std::move(compressed);
    } else {
        job.method = 0;
        job.payload = std::move(data);
    }
}

// What minizip needs to open an entry: DOS time, attributes, flags and the extra fields.
struct EntryHeader
{
    zip_fileinfo info {};
    uLong flags = 0;
    QByteArray localExtra;
    QByteArray centralExtra;
};

EntryHeader HeaderFor(const QByteArray& name, const SourceStamp& stamp)
{
    EntryHeader header;
    header.info.dosDate = DosDateTimeOf(stamp.modified);
    header.info.external_fa = ExternalAttributesOf(stamp.mode, name);
    header.flags = NameFlags(name);
    AppendTimestampFields(
        header.localExtra, header.centralExtra, stamp.modified, stamp.accessed, stamp.created);
    AppendUnicodePathField(header.localExtra, name);
    AppendUnicodePathField(header.centralExtra, name);
    return header;
}

} // namespace

bool IsStoredName(const QString& entryName)
{
    static const char* const kStoredSuffixes[]
        = { ".Z", ".zip", ".zoo", ".arc", ".lzh", ".arj", ".gz", ".tgz" };
    const qsizetype slash = std::max(
        entryName.lastIndexOf(QLatin1Char('/')), entryName.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = entryName.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash)
        return false;
    const QStringView suffix = QStringView(entryName).mid(dot);
    return std::any_of(
        std::begin(kStoredSuffixes), std::end(kStoredSuffixes), [&](const char* stored) {
            return suffix.compare(QLatin1String(stored), Qt::CaseInsensitive) == 0;
        });
}

struct ZipWriter::Impl
{
    zipFile zip = nullptr;
    QString path; // as the caller named it, for the messages
    QString target; // what Close replaces: the file at path, or the one its link leads to
    QString working; // the archive being written, beside the target
    bool created = false; // the working file is ours to delete
    SystemFailure error;
    int threadsWanted = 0;
    std::function<void(quint64)> progress;
    const std::atomic<bool>* stop = nullptr;
    bool stopped = false;
    quint64 bytesDone = 0;
    quint64 entries = 0;

    // The compression threads and what they share with the caller.
    std::vector<std::thread> workers;
    std::mutex mutex;
    std::condition_variable workReady;
    std::condition_variable jobDone;
    std::deque<std::shared_ptr<Job>> unclaimed;
    bool stopping = false;
    // Every queued job in archive order, the caller's alone.
    std::deque<std::shared_ptr<Job>> pending;
    quint64 queuedBytes = 0;

    // Stopped counts too: nothing more is written.
    bool Failed() const { return error.errorNumber != 0 || stopped; }

    void Fail(const SystemFailure& why)
    {
        if (!Failed())
            error = why;
    }

    void StartWorkers()
    {
        int threads = threadsWanted;
        if (threads <= 0)
            threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
        stopping = false;
        if (threads <= 1)
            return;
        for (int i = 0; i < threads; ++i)
            workers.emplace_back([this] { WorkerLoop(); });
    }

    void StopWorkers()
    {
        {
            std::lock_guard lock(mutex);
            stopping = true;
            unclaimed.clear();
        }
        workReady.notify_all();
        for (std::thread& worker : workers)
            worker.join();
        workers.clear();
        pending.clear();
        queuedBytes = 0;
    }

    void WorkerLoop()
    {
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock lock(mutex);
                workReady.wait(lock, [this] { return stopping || !unclaimed.empty(); });
                if (stopping)
                    return;
                job = unclaimed.front();
                unclaimed.pop_front();
            }
            try {
                Prepare(*job);
            } catch (const std::exception&) {
                job->error = SystemError(job->source, ENOMEM);
            }
            {
                std::lock_guard lock(mutex);
                job->done = true;
            }
            jobDone.notify_all();
        }
    }

    void Report()
    {
        if (progress)
            progress(bytesDone);
    }

    // Writes the oldest queued job, waiting for its compression when wait is set; false when
    // there was nothing to write.
    bool WriteFront(bool wait)
    {
        if (pending.empty())
            return false;
        std::shared_ptr<Job> job = pending.front();
        {
            std::unique_lock lock(mutex);
            if (!job->done) {
                if (!wait)
                    return false;
                jobDone.wait(lock, [&] { return job->done; });
            }
        }
        pending.pop_front();
        queuedBytes -= job->queuedBytes;
        if (!Failed())
            WritePrepared(*job);
        return true;
    }

    void DrainQueue()
    {
        while (WriteFront(true)) { }
    }

    void WritePrepared(const Job& job)
    {
        if (job.error.errorNumber) {
            Fail(job.error);
            return;
        }
        EntryHeader header = HeaderFor(job.name, job.stamp);
        const int level = job.method == Z_DEFLATED ? kLevel : 0;
        int rc = zipOpenNewFileInZip4_64(zip, job.name.constData(), &header.info,
            header.localExtra.constData(), uInt(header.localExtra.size()),
            header.centralExtra.constData(), uInt(header.centralExtra.size()), nullptr, job.method,
            level, 1, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, kVersionMadeBy, header.flags,
            job.size >= 0xFFFFFFFFull);
        const char* data = job.payload.constData();
        quint64 left = quint64(job.payload.size());
        // The reason is the errno of the call that failed: minizip buffers, so a full disk often
        // shows only when the entry is closed.
        int errorNumber = 0;
        while (rc == ZIP_OK && left > 0) {
            const unsigned chunk = unsigned(std::min<quint64>(left, 1u << 30));
            errno = 0;
            rc = zipWriteInFileInZip(zip, data, chunk);
            errorNumber = errno;
            data += chunk;
            left -= chunk;
        }
        errno = 0;
        const int closed = zipCloseFileInZipRaw64(zip, job.size, job.crc);
        if (rc == ZIP_OK)
            errorNumber = errno;
        if (rc != ZIP_OK || closed != ZIP_OK) {
            Fail(SystemError(path, errorNumber ? errorNumber : EIO));
            return;
        }
        ++entries;
        bytesDone += job.size;
        Report();
    }

    // A large file, deflated by minizip while it is read.
    void StreamFile(const QString& source, const QByteArray& name, bool stored)
    {
        const int fd = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            Fail(SystemError(source, errno));
            return;
        }
        SourceStamp stamp;
        qint64 size = 0;
        if (!StampOf(fd, stamp, size)) {
            Fail(SystemError(source, errno));
            ::close(fd);
            return;
        }
        EntryHeader header = HeaderFor(name, stamp);
        const int method = stored ? 0 : Z_DEFLATED;
        int rc = zipOpenNewFileInZip4_64(zip, name.constData(), &header.info,
            header.localExtra.constData(), uInt(header.localExtra.size()),
            header.centralExtra.constData(), uInt(header.centralExtra.size()), nullptr, method,
            stored ? 0 : kLevel, 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, kVersionMadeBy,
            header.flags, quint64(size) >= kZip64Threshold);
        std::vector<char> buffer(kStreamChunk);
        SystemFailure readError;
        int writeErrno = 0;
        while (rc == ZIP_OK) {
            if (stop && stop->load()) {
                // The entry is left open: the archive is only good for Discard now.
                stopped = true;
                ::close(fd);
                return;
            }
            const ssize_t n = ::read(fd, buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                readError = SystemError(source, errno);
                break;
            }
            if (n == 0)
                break;
            errno = 0;
            rc = zipWriteInFileInZip(zip, buffer.data(), unsigned(n));
            writeErrno = errno;
            bytesDone += quint64(n);
            Report();
        }
        ::close(fd);
        errno = 0;
        const int closed = zipCloseFileInZip(zip);
        if (rc == ZIP_OK)
            writeErrno = errno;
        ++entries;
        if (readError.errorNumber)
            Fail(readError);
        else if (rc != ZIP_OK || closed != ZIP_OK)
            Fail(SystemError(path, writeErrno ? writeErrno : EIO));
    }
};

ZipWriter::ZipWriter()
    : d(std::make_unique<Impl>())
{
}

ZipWriter::~ZipWriter()
{
    if (IsOpen() || d->created)
        Discard();
}

void ZipWriter::SetThreads(int threads)
{
    d->threadsWanted = threads;
}

void ZipWriter::SetProgress(std::function<void(quint64)> progress)
{
    d->progress = std::move(progress);
}

void ZipWriter::SetStop(const std::atomic<bool>* stop)
{
    d->stop = stop;
}

bool ZipWriter::Create(const QString& path)
{
    if (IsOpen() || d->created)
        Discard();
    d->path = path;
    d->error = {};
    d->stopped = false;
    d->bytesDone = 0;
    d->entries = 0;
    // Only a regular file is replaced: a device or folder of that name stays untouched.
    struct stat st
    {
    };
    const bool exists = ::stat(QFile::encodeName(path).constData(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        d->Fail(SystemError(path, S_ISDIR(st.st_mode) ? EISDIR : EINVAL));
        return false;
    }
    // The archive is written under a temporary name beside the file it replaces, and Close
    // renames it over that file: a run that fails or is stopped leaves an earlier archive of the
    // name as it was.
    d->target = exists ? QFileInfo(path).canonicalFilePath() : path;
    const QString folder = QFileInfo(d->target).absolutePath() + QLatin1Char('/');
    QByteArray working;
    const int fd = CreateTemporaryFile(
        AT_FDCWD, QFile::encodeName(folder), TemporaryKind::Archive, 0666, working);
    if (fd < 0) {
        d->Fail(SystemError(path, errno));
        return false;
    }
    d->working = QFile::decodeName(working);
    d->created = true;
    // A replaced archive keeps its permissions; a new one gets those of any new file.
    if (exists)
        ::fchmod(fd, st.st_mode & 07777);
    ::close(fd);
    // minizip's own file functions open with fopen64 and take the path as bytes.
    d->zip = zipOpen64(QFile::encodeName(d->working).constData(), APPEND_STATUS_CREATE);
    if (!d->zip) {
        d->Fail(SystemError(path, errno ? errno : EIO));
        Discard();
        return false;
    }
    d->StartWorkers();
    return true;
}

bool ZipWriter::AddFile(const QString& sourcePath, const QString& entryName)
{
    if (!IsOpen() || d->Failed())
        return false;
    QString slashed = entryName;
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QByteArray name = slashed.toUtf8();
    if (name.isEmpty() || name.size() > 0xFFFF || name.contains('\0')) {
        d->Fail(SystemError(sourcePath, ENAMETOOLONG));
        return false;
    }
    const bool stored = IsStoredName(slashed);
    const QFileInfo info(sourcePath);
    const qint64 size = info.size();

    if (d->workers.empty() || size > kWholeFileLimit) {
        d->DrainQueue();
        if (d->Failed())
            return false;
        if (size > kWholeFileLimit) {
            d->StreamFile(sourcePath, name, stored);
        } else {
            Job job(sourcePath, name, stored);
            Prepare(job);
            d->WritePrepared(job);
        }
        return !d->Failed();
    }

    auto job = std::make_shared<Job>(sourcePath, name, stored, quint64(size));
    d->pending.push_back(job);
    d->queuedBytes += job->queuedBytes;
    {
        std::lock_guard lock(d->mutex);
        d->unclaimed.push_back(job);
    }
    d->workReady.notify_one();
    // Write what is ready; wait only when too much is waiting.
    while (d->WriteFront(false)) { }
    while (!d->pending.empty()
        && (d->queuedBytes > kQueuedBytesLimit || d->pending.size() > 4 * d->workers.size()))
        d->WriteFront(true);
    return !d->Failed();
}

bool ZipWriter::Close()
{
    if (!IsOpen())
        return false;
    d->DrainQueue();
    d->StopWorkers();
    errno = 0;
    const int rc = zipClose(d->zip, nullptr);
    const int errorNumber = errno;
    d->zip = nullptr;
    if (rc != ZIP_OK)
        d->Fail(SystemError(d->path, errorNumber ? errorNumber : EIO));
    else if (!EnsureZip64EndRecords(d->working, d->entries))
        d->Fail(SystemError(d->path, errno ? errno : EIO));
    if (d->Failed())
        return false;
    // On the disk before it takes the old archive's place, so a crash leaves one of the two.
    const QByteArray working = QFile::encodeName(d->working);
    const int fd = ::open(working.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        d->Fail(SystemError(d->path, errno));
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::close(fd);
    if (::rename(working.constData(), QFile::encodeName(d->target).constData()) != 0) {
        d->Fail(SystemError(d->path, errno));
        return false;
    }
    d->created = false;
    return true;
}

void ZipWriter::Discard()
{
    d->StopWorkers();
    if (d->zip) {
        zipClose(d->zip, nullptr);
        d->zip = nullptr;
    }
    if (d->created)
        QFile::remove(d->working);
    d->created = false;
}

bool ZipWriter::IsOpen() const
{
    return d->zip != nullptr;
}

bool ZipWriter::Stopped() const
{
    return d->stopped;
}

SystemFailure ZipWriter::Error() const
{
    return d->error;
}

QString ZipWriter::ErrorString() const
{
    if (!d->error.errorNumber)
        return QString();
    return d->error.path + QStringLiteral(": ")
        + QString::fromLocal8Bit(std::strerror(d->error.errorNumber));
}

} // namespace Zip
