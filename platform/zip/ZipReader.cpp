#include "platform/zip/Zip.h"

#include "platform/zip/ZipFormat.h"

#include <QFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>
#include <vector>

namespace Zip {

namespace {

constexpr size_t kReadChunk = 256 * 1024;
constexpr int kMethodDeflated = 8;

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
    unzFile zip = nullptr;
    std::vector<EntryInfo> entries;
    std::vector<unz64_file_pos> positions;
};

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
    d->zip = unzOpen64(QFile::encodeName(path).constData());
    if (!d->zip)
        return IsEmptyArchive(path);
    // Nor is there a first entry to go to in an archive without entries.
    unz_global_info64 global {};
    if (unzGetGlobalInfo64(d->zip, &global) == UNZ_OK && global.number_entry == 0)
        return true;
    int rc = unzGoToFirstFile(d->zip);
    while (rc == UNZ_OK) {
        unz_file_info64 info {};
        if (unzGetCurrentFileInfo64(d->zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        QByteArray name(qsizetype(info.size_filename), '\0');
        QByteArray extra(qsizetype(info.size_file_extra), '\0');
        unz64_file_pos position {};
        if (unzGetCurrentFileInfo64(d->zip, &info, name.data(), uLong(name.size()), extra.data(),
                uLong(extra.size()), nullptr, 0)
                != UNZ_OK
            || unzGetFilePos64(d->zip, &position) != UNZ_OK)
            break;
        EntryInfo entry;
        entry.rawName = name;
        entry.name = QString::fromUtf8(name);
        entry.size = info.uncompressed_size;
        entry.compressedSize = info.compressed_size;
        entry.crc = quint32(info.crc);
        entry.method = int(info.compression_method);
        entry.encrypted = info.flag & 1;
        entry.folder = name.endsWith('/') || name.endsWith('\\');
        entry.hostSystem = int((info.version >> 8) & 0xFF);
        entry.externalAttributes = quint32(info.external_fa);
        entry.modified = ParseTimestampField(extra.constData(), extra.size())
                             .modified.value_or(SecondsOfDosDateTime(quint32(info.dosDate)));
        d->entries.push_back(std::move(entry));
        d->positions.push_back(position);
        rc = unzGoToNextFile(d->zip);
    }
    if (rc != UNZ_END_OF_LIST_OF_FILE) {
        // A central directory we cannot walk to its end is no archive to trust.
        Close();
        return false;
    }
    return true;
}

void ZipReader::Close()
{
    if (d->zip)
        unzClose(d->zip);
    d->zip = nullptr;
    d->entries.clear();
    d->positions.clear();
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
    if (unzGoToFilePos64(d->zip, &d->positions[index]) != UNZ_OK
        || unzOpenCurrentFile(d->zip) != UNZ_OK) {
        result.error = ExtractError::Damaged;
        return result;
    }
    const int extraSize = unzGetLocalExtrafield(d->zip, nullptr, 0);
    if (extraSize > 0) {
        QByteArray extra(extraSize, '\0');
        if (unzGetLocalExtrafield(d->zip, extra.data(), unsigned(extra.size())) == extraSize) {
            const Timestamps times = ParseTimestampField(extra.constData(), extra.size());
            result.accessed = times.accessed;
            result.created = times.created;
        }
    }
    std::vector<char> buffer(kReadChunk);
    quint64 written = 0;
    for (;;) {
        const int n = unzReadCurrentFile(d->zip, buffer.data(), unsigned(buffer.size()));
        if (n < 0) {
            result.error = ExtractError::Damaged;
            break;
        }
        if (n == 0)
            break;
        if (!WriteAll(fd, buffer.data(), size_t(n))) {
            result.error = ExtractError::WriteFailed;
            result.errorNumber = errno;
            break;
        }
        written += quint64(n);
        if (progress)
            progress(written);
    }
    // Closing checks the CRC once the whole entry has been read.
    const int closed = unzCloseCurrentFile(d->zip);
    if (result.error == ExtractError::None && (closed != UNZ_OK || written != entry.size))
        result.error = ExtractError::Damaged;
    return result;
}

} // namespace Zip
