#include "platform/zip/Zip.h"

#include "platform/files/FileDescriptor.h"
#include "platform/zip/ZipFormat.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace Zip {

namespace {

constexpr size_t kReadChunk = 256 * 1024;
constexpr int kMethodDeflated = 8;
constexpr qint64 kCentralHeaderSize = 46;
constexpr qint64 kLocalHeaderSize = 30;
constexpr qint64 kLongestComment = 0xFFFF;
// The central directory is read this much at a time.
constexpr quint64 kDirectoryPiece = 256 * 1024;

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

// Exactly size bytes at the offset, or false.
bool ReadAt(int fd, char* data, quint64 size, quint64 offset)
{
    while (size > 0) {
        const ssize_t n
            = ::pread(fd, data, size_t(std::min<quint64>(size, 1u << 30)), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= quint64(n);
        offset += quint64(n);
    }
    return true;
}

// Where the central directory lies, as the end records say.
struct Directory
{
    quint64 entries = 0;
    quint64 size = 0;
    quint64 offset = 0;
    // Bytes in front of the archive (a self-extracting program's), which its offsets leave out.
    quint64 shift = 0;
    // Only the 16-bit end record gives the count, which writers without zip64 records cut short.
    bool countWraps = true;
};

// The end record at its place from the file's end: the last signature whose comment reaches the
// file's end exactly, else the last whose comment fits in the file.
std::optional<qint64> FindEndRecord(int fd, qint64 fileSize)
{
    const qint64 tailSize = std::min(fileSize, kEndSize + kLongestComment);
    if (tailSize < kEndSize)
        return std::nullopt;
    QByteArray tail(tailSize, '\0');
    const qint64 tailStart = fileSize - tailSize;
    if (!ReadAt(fd, tail.data(), quint64(tailSize), quint64(tailStart)))
        return std::nullopt;
    std::optional<qint64> fitting;
    for (qint64 at = tailSize - kEndSize; at >= 0; --at) {
        const char* p = tail.constData() + at;
        if (Get32(p) != kEndSignature)
            continue;
        const qint64 end = at + kEndSize + qint64(Get16(p + 20));
        if (end == tailSize)
            return tailStart + at;
        if (end < tailSize && !fitting)
            fitting = tailStart + at;
    }
    return fitting;
}

std::optional<Directory> ReadEndRecords(int fd, qint64 fileSize)
{
    const std::optional<qint64> endAt = FindEndRecord(fd, fileSize);
    if (!endAt)
        return std::nullopt;
    char end[kEndSize];
    if (!ReadAt(fd, end, kEndSize, quint64(*endAt)))
        return std::nullopt;
    // Archives spread over several disks are not read.
    if (Get16(end + 4) != 0 || Get16(end + 6) != 0 || Get16(end + 8) != Get16(end + 10))
        return std::nullopt;
    Directory directory;
    directory.entries = Get16(end + 10);
    directory.size = Get32(end + 12);
    directory.offset = Get32(end + 16);
    quint64 directoryEnd = quint64(*endAt);

    // The zip64 end record, found through its locator right in front of the end record, holds
    // what does not fit in the end record's fields.
    char locator[kLocatorSize];
    if (*endAt >= kLocatorSize + kZip64EndSize
        && ReadAt(fd, locator, kLocatorSize, quint64(*endAt - kLocatorSize))
        && Get32(locator) == kZip64LocatorSignature) {
        const quint64 recordAt = Get64(locator + 8);
        char record[kZip64EndSize];
        if (Get32(locator + 4) != 0 || Get32(locator + 16) > 1
            || recordAt > quint64(*endAt - kLocatorSize - kZip64EndSize)
            || !ReadAt(fd, record, kZip64EndSize, recordAt) || Get32(record) != kZip64EndSignature
            || Get32(record + 16) != 0 || Get32(record + 20) != 0
            || Get64(record + 24) != Get64(record + 32))
            return std::nullopt;
        directory.entries = Get64(record + 32);
        directory.size = Get64(record + 40);
        directory.offset = Get64(record + 48);
        directory.countWraps = false;
        directoryEnd = recordAt;
    }
    if (directory.size > directoryEnd || directory.offset > directoryEnd - directory.size)
        return std::nullopt;
    directory.shift = directoryEnd - directory.size - directory.offset;
    return directory;
}

// The central directory read a piece at a time, so that reading it costs what its headers
// hold, not what its end records claim: a sparse file can claim gigabytes of nothing.
class DirectoryPieces
{
public:
    DirectoryPieces(int fd, quint64 start, quint64 size)
        : m_fd(fd)
        , m_start(start)
        , m_size(size)
    {
    }

    // The count bytes at the directory's offset at, or null when the file does not hold them.
    const char* Bytes(quint64 at, quint64 count)
    {
        if (at < m_pieceAt || at + count > m_pieceAt + m_piece.size()) {
            const quint64 length = std::max(count, std::min(kDirectoryPiece, m_size - at));
            m_piece.resize(length);
            m_pieceAt = at;
            if (!ReadAt(m_fd, m_piece.data(), length, m_start + at)) {
                m_piece.clear();
                return nullptr;
            }
        }
        return m_piece.data() + (at - m_pieceAt);
    }

private:
    int m_fd;
    quint64 m_start;
    quint64 m_size;
    std::vector<char> m_piece;
    quint64 m_pieceAt = 0;
};

class Inflater
{
public:
    Inflater() { m_ready = inflateInit2(&m_stream, -MAX_WBITS) == Z_OK; }
    ~Inflater()
    {
        if (m_ready)
            inflateEnd(&m_stream);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Ready for a new stream; nothing when zlib could not set up.
    z_stream* Stream() { return m_ready && inflateReset(&m_stream) == Z_OK ? &m_stream : nullptr; }

private:
    z_stream m_stream {};
    bool m_ready = false;
};

} // namespace

std::optional<quint32> EntryInfo::UnixMode() const
{
    const quint32 mode = externalAttributes >> 16;
    if (hostSystem != kHostUnix || mode == 0)
        return std::nullopt;
    return mode;
}

bool EntryInfo::IsSymbolicLink() const
{
    const std::optional<quint32> mode = UnixMode();
    return mode && S_ISLNK(*mode);
}

struct ZipReader::Impl
{
    FileDescriptor file;
    std::vector<EntryInfo> entries;
    std::vector<quint64> localHeaders; // where each entry's local header lies in the file
    // Kept from entry to entry: setting them up for each small file costs more than its data.
    std::vector<char> input;
    std::vector<char> output;
    Inflater inflater;

    bool ReadDirectory(qint64 fileSize);
    // Writes the entry's data, read from the offset, into fd; size and CRC are checked by the
    // caller.
    ExtractError Copy(const EntryInfo& entry, quint64 offset, int fd, quint32& crc,
        quint64& written, int& errorNumber, const std::function<void(quint64)>& progress);
};

bool ZipReader::Impl::ReadDirectory(qint64 fileSize)
{
    // ReadEndRecords keeps the directory before its end record, so inside the file.
    const std::optional<Directory> directory = ReadEndRecords(file.Get(), fileSize);
    if (!directory)
        return false;
    const quint64 size = directory->size;
    DirectoryPieces pieces(file.Get(), directory->offset + directory->shift, size);
    // Walked to its end rather than by the count, which the end record may hold cut to 16 bits.
    for (quint64 at = 0; at < size;) {
        // Read before it is known to lie inside the directory: the end records follow it.
        const char* header = pieces.Bytes(at, kCentralHeaderSize);
        if (!header || Get32(header) != kCentralHeaderSignature)
            return false;
        const qint64 nameSize = Get16(header + 28);
        const qint64 extraSize = Get16(header + 30);
        const qint64 commentSize = Get16(header + 32);
        const quint64 headerSize = kCentralHeaderSize + nameSize + extraSize + commentSize;
        if (headerSize > size - at)
            return false;
        header = pieces.Bytes(at, headerSize);
        if (!header)
            return false;
        const char* name = header + kCentralHeaderSize;
        const char* extra = name + nameSize;
        Zip64Values values;
        values.size = Get32(header + 24);
        values.compressedSize = Get32(header + 20);
        values.localHeaderOffset = Get32(header + 42);
        values.disk = Get16(header + 34);
        if (!ApplyZip64Field(extra, extraSize, values) || values.disk != 0)
            return false;

        EntryInfo entry;
        entry.rawName = QByteArray(name, nameSize);
        entry.name = QString::fromUtf8(entry.rawName);
        entry.size = values.size;
        entry.compressedSize = values.compressedSize;
        entry.crc = Get32(header + 16);
        entry.method = int(Get16(header + 10));
        entry.encrypted = Get16(header + 8) & 1;
        entry.folder = entry.rawName.endsWith('/') || entry.rawName.endsWith('\\');
        entry.hostSystem = int(Get16(header + 4) >> 8);
        entry.externalAttributes = Get32(header + 38);
        const quint32 dosDateTime = (Get16(header + 14) << 16) | Get16(header + 12);
        entry.modified = ParseTimestampField(extra, extraSize)
                             .modified.value_or(SecondsOfDosDateTime(dosDateTime));
        entries.push_back(std::move(entry));
        localHeaders.push_back(values.localHeaderOffset + directory->shift);
        at += headerSize;
    }
    const quint64 count = entries.size();
    if (!directory->countWraps)
        return count == directory->entries;
    // Writers without zip64 records cut the count to 16 bits, or hold it at 65,535.
    return (count & 0xFFFF) == directory->entries
        || (directory->entries == 0xFFFF && count >= 0xFFFF);
}

ExtractError ZipReader::Impl::Copy(const EntryInfo& entry, quint64 offset, int fd, quint32& crc,
    quint64& written, int& errorNumber, const std::function<void(quint64)>& progress)
{
    const auto deliver = [&](const char* data, size_t size) {
        if (size > entry.size - written)
            return ExtractError::Damaged; // more than the entry says it holds
        if (!WriteAll(fd, data, size)) {
            errorNumber = errno;
            return ExtractError::WriteFailed;
        }
        crc = quint32(crc32(crc, reinterpret_cast<const Bytef*>(data), uInt(size)));
        written += size;
        if (progress)
            progress(written);
        return ExtractError::None;
    };
    input.resize(kReadChunk);
    quint64 left = entry.compressedSize;
    const auto readMore = [&]() {
        const size_t chunk = size_t(std::min<quint64>(left, input.size()));
        if (!ReadAt(file.Get(), input.data(), chunk, offset))
            return size_t(0);
        offset += chunk;
        left -= chunk;
        return chunk;
    };

    if (entry.method != kMethodDeflated) {
        while (left > 0) {
            const size_t chunk = readMore();
            if (chunk == 0)
                return ExtractError::Damaged;
            if (const ExtractError error = deliver(input.data(), chunk);
                error != ExtractError::None)
                return error;
        }
        return ExtractError::None;
    }

    z_stream* stream = inflater.Stream();
    if (!stream)
        return ExtractError::Damaged;
    output.resize(kReadChunk);
    for (;;) {
        if (stream->avail_in == 0 && left > 0) {
            const size_t chunk = readMore();
            if (chunk == 0)
                return ExtractError::Damaged;
            stream->next_in = reinterpret_cast<Bytef*>(input.data());
            stream->avail_in = uInt(chunk);
        }
        stream->next_out = reinterpret_cast<Bytef*>(output.data());
        stream->avail_out = uInt(output.size());
        const int rc = inflate(stream, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
            return ExtractError::Damaged;
        const size_t produced = output.size() - stream->avail_out;
        if (const ExtractError error = deliver(output.data(), produced);
            error != ExtractError::None)
            return error;
        if (rc == Z_STREAM_END)
            return ExtractError::None;
        // Nothing more to give and nothing more to read: the data ends before its stream does.
        if (produced == 0 && stream->avail_in == 0 && left == 0)
            return ExtractError::Damaged;
    }
}

ZipReader::ZipReader()
    : d(std::make_unique<Impl>())
{
}

ZipReader::~ZipReader()
{
    Close();
}

bool ZipReader::Open(const QString& path)
{
    Close();
    d->file.Reset(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    struct stat st
    {
    };
    if (!d->file.Valid() || ::fstat(d->file.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        Close();
        return false;
    }
    // A central directory we cannot walk to its end is no archive to trust.
    if (!d->ReadDirectory(qint64(st.st_size))) {
        Close();
        return false;
    }
    return true;
}

void ZipReader::Close()
{
    d->file.Reset();
    d->entries.clear();
    d->localHeaders.clear();
}

quint64 ZipReader::Count() const
{
    return d->entries.size();
}

const EntryInfo& ZipReader::Entry(quint64 index) const
{
    return d->entries.at(index);
}

ExtractResult ZipReader::ExtractTo(
    quint64 index, int fd, const std::function<void(quint64)>& progress)
{
    ExtractResult result;
    const EntryInfo& entry = Entry(index);
    if (entry.encrypted || (entry.method != 0 && entry.method != kMethodDeflated)) {
        result.error = ExtractError::Unsupported;
        return result;
    }
    // The local header says where the data begins; its sizes may be left for a data descriptor
    // behind the data, so the central directory's count.
    const quint64 headerAt = d->localHeaders[index];
    char header[kLocalHeaderSize];
    if (!ReadAt(d->file.Get(), header, kLocalHeaderSize, headerAt)
        || Get32(header) != kLocalHeaderSignature || int(Get16(header + 8)) != entry.method
        || (entry.method == 0 && entry.compressedSize != entry.size)) {
        result.error = ExtractError::Damaged;
        return result;
    }
    const quint64 nameSize = Get16(header + 26);
    const quint64 extraSize = Get16(header + 28);
    QByteArray extra(qsizetype(extraSize), '\0');
    if (!ReadAt(d->file.Get(), extra.data(), extraSize, headerAt + kLocalHeaderSize + nameSize)) {
        result.error = ExtractError::Damaged;
        return result;
    }
    const Timestamps times = ParseTimestampField(extra.constData(), extra.size());
    result.accessed = times.accessed;
    result.created = times.created;

    quint32 crc = quint32(crc32(0L, Z_NULL, 0));
    quint64 written = 0;
    result.error = d->Copy(entry, headerAt + kLocalHeaderSize + nameSize + extraSize, fd, crc,
        written, result.errorNumber, progress);
    if (result.error == ExtractError::None && (written != entry.size || crc != entry.crc))
        result.error = ExtractError::Damaged;
    return result;
}

} // namespace Zip
