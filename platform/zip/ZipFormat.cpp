/*
 * Builds and parses the byte-level parts of zip records that the writer and reader fill in
 * themselves: little-endian numbers, DOS date-time words, external attributes, and the
 * extended-timestamp, Unicode path and zip64 extra fields. FindExtraField walks an extra block as
 * id, length and data, and serves both parsers. EnsureZip64EndRecords is the one function that
 * opens a file; it rewrites the tail of a closed archive in place.
 */
#include "platform/zip/ZipFormat.h"

#include <QByteArrayView>
#include <QFile>
#include <algorithm>
#include <ctime>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <zlib.h>

namespace Zip {

namespace {

// Extra-field ids for the zip64 sizes and offsets, the extended timestamp, and the Info-ZIP
// Unicode path.
constexpr quint16 kZip64Id = 0x0001;
constexpr quint16 kTimestampId = 0x5455;
constexpr quint16 kUnicodePathId = 0x7075;

// Only the low 16 bits are written, low byte first; any higher bits are dropped.
void Put16(QByteArray& out, quint32 value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

void Put32(QByteArray& out, quint32 value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// The data of the first field of the id in an extra-field block, cut to what the block holds;
// nothing when there is none.
std::optional<QByteArrayView> FindExtraField(const char* extra, qsizetype size, quint32 id)
{
    qsizetype at = 0;
    // Each field is a 2-byte id and a 2-byte length before its data. The loop stops when fewer
    // than 4 bytes remain, so a trailing fragment is ignored.
    while (at + 4 <= size) {
        const qsizetype length = qsizetype(Get16(extra + at + 2));
        if (Get16(extra + at) == id)
            return QByteArrayView(extra + at + 4, std::min(length, size - at - 4));
        at += 4 + length;
    }
    return std::nullopt;
}

bool IsPlainAscii(const QByteArray& name)
{
    return std::all_of(name.begin(), name.end(), [](char c) { return quint8(c) < 0x80; });
}

bool FitsIn32(qint64 seconds)
{
    return seconds >= std::numeric_limits<qint32>::min()
        && seconds <= std::numeric_limits<qint32>::max();
}

} // namespace

quint32 DosDateTimeOf(qint64 seconds)
{
    const time_t t = time_t(seconds);
    struct tm local
    {
    };
    // A time before 1980, or one localtime_r cannot convert, becomes 1 January 1980 at midnight.
    // tm_year counts from 1900, so 80 is 1980.
    if (!localtime_r(&t, &local) || local.tm_year < 80) {
        local = {};
        local.tm_year = 80;
        local.tm_mday = 1;
    } else if (local.tm_year > 207) {
        local.tm_year = 207;
        local.tm_mon = 11;
        local.tm_mday = 31;
        local.tm_hour = 23;
        local.tm_min = 59;
        local.tm_sec = 58;
    }
    // The date word holds years since 1980 in bits 9-15, month 1-12 in bits 5-8 and day in bits
    // 0-4, so tm_mon is raised by one.
    const quint32 date
        = quint32(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
    // Seconds are halved, so 13:45:31 is stored as 13:45:30.
    const quint32 time = quint32((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
    return (date << 16) | time;
}

qint64 SecondsOfDosDateTime(quint32 dosDateTime)
{
    const quint32 date = dosDateTime >> 16;
    const quint32 time = dosDateTime & 0xFFFF;
    struct tm local
    {
    };
    local.tm_year = int((date >> 9) & 0x7F) + 80;
    local.tm_mon = int((date >> 5) & 0x0F) - 1;
    local.tm_mday = int(date & 0x1F);
    local.tm_hour = int((time >> 11) & 0x1F);
    local.tm_min = int((time >> 5) & 0x3F);
    local.tm_sec = int(time & 0x1F) * 2;
    // A value of -1 lets mktime decide whether daylight saving applied at that local time.
    local.tm_isdst = -1;
    return qint64(mktime(&local));
}

quint32 ExternalAttributesOf(quint32 mode, const QByteArray& name)
{
    quint32 dos = 0;
    // The DOS read-only bit follows only the owner's write permission.
    if (!(mode & S_IWUSR))
        dos |= 0x01; // read-only
    // With no slash, lastIndexOf gives -1 and mid(0) is the whole name, so the hidden test always
    // looks at the last path component.
    const qsizetype slash = name.lastIndexOf('/');
    if (name.mid(slash + 1).startsWith('.'))
        dos |= 0x02; // hidden
    // 0x10 is the DOS folder bit.
    if (S_ISDIR(mode))
        dos |= 0x10;
    // For example, a regular file with mode 0644 named ".cfg" gives 0x81A4 in the high half and
    // the hidden bit 0x02, i.e. 0x81A40002.
    return (mode << 16) | dos;
}

void AppendTimestampFields(QByteArray& local, QByteArray& central, qint64 modified, qint64 accessed,
    std::optional<qint64> created)
{
    quint8 flags = 0;
    QByteArray times;
    // A time outside the signed 32-bit range is left out with its flag bit clear, so readers see
    // no value rather than a wrapped one.
    if (FitsIn32(modified)) {
        flags |= 0x01;
        Put32(times, quint32(qint32(modified)));
    }
    if (FitsIn32(accessed)) {
        flags |= 0x02;
        Put32(times, quint32(qint32(accessed)));
    }
    if (created && FitsIn32(*created)) {
        flags |= 0x04;
        Put32(times, quint32(qint32(*created)));
    }
    // When no time fits, neither block gets a field.
    if (!flags)
        return;
    Put16(local, kTimestampId);
    // The length counts the flag byte plus 4 bytes per time; for example, all three times give 13.
    Put16(local, quint32(1 + times.size()));
    local.append(char(flags));
    local.append(times);

    Put16(central, kTimestampId);
    // The central field keeps every local flag, telling readers which times the local field holds,
    // but it carries at most the modification time. Its length is therefore 5 with that time and 1
    // without.
    Put16(central, (flags & 0x01) ? 5 : 1);
    central.append(char(flags));
    if (flags & 0x01)
        central.append(times.left(4));
}

quint32 NameFlags(const QByteArray& name)
{
    constexpr quint32 kUtf8Name = 1u << 11;
    return IsPlainAscii(name) ? 0 : kUtf8Name;
}

void AppendUnicodePathField(QByteArray& extra, const QByteArray& name)
{
    if (IsPlainAscii(name))
        return;
    Put16(extra, kUnicodePathId);
    // The length is 1 version byte, 4 CRC bytes and the name. The CRC is taken over the same bytes
    // as the stored header name, so a reader can tell whether the field matches that name.
    Put16(extra, quint32(5 + name.size()));
    extra.append(char(1)); // version
    Put32(extra,
        quint32(crc32(0L, reinterpret_cast<const Bytef*>(name.constData()), uInt(name.size()))));
    extra.append(name);
}

bool EnsureZip64EndRecords(const QString& path, quint64 entries)
{
    // Fewer than 65,535 entries fit the 16-bit counts. At 65,535 the count itself is the "see
    // zip64" marker, so the records are needed from there on.
    if (entries < 0xFFFF)
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const qint64 size = file.size();
    // The plain end record is expected to be the last 22 bytes, i.e. an archive without a comment.
    // The 20 bytes before it are where a locator would lie.
    if (size < kEndSize + kLocatorSize || !file.seek(size - kEndSize - kLocatorSize))
        return false;
    const QByteArray tail = file.read(kEndSize + kLocatorSize);
    const char* end = tail.constData() + kLocatorSize;
    if (tail.size() != kEndSize + kLocatorSize || Get32(end) != kEndSignature)
        return false;
    if (Get32(tail.constData()) == kZip64LocatorSignature)
        return true; // the writer made them
    // The 32-bit directory size and offset are carried over as they are; their upper halves are
    // written as 0 below.
    const quint32 centralSize = Get32(end + 12);
    const quint32 centralOffset = Get32(end + 16);
    // The new records start where the end record stood, so the end record moves 76 bytes (56 + 20)
    // further on.
    const quint64 recordOffset = quint64(size - kEndSize);

    QByteArray records;
    Put32(records, kZip64EndSignature);
    Put32(records, 44); // size of the rest of the record, 64 bits
    Put32(records, 0);
    Put16(records, quint32(kVersionMadeBy));
    // 45 is the version needed to extract: format 4.5, the one that brought zip64.
    Put16(records, 45);
    Put32(records, 0); // this disk
    Put32(records, 0); // disk of the central directory
    for (int i = 0; i < 2; ++i) { // entries on this disk, entries in all
        Put32(records, quint32(entries));
        Put32(records, quint32(entries >> 32));
    }
    Put32(records, centralSize);
    Put32(records, 0);
    Put32(records, centralOffset);
    Put32(records, 0);
    Put32(records, kZip64LocatorSignature);
    Put32(records, 0);
    Put32(records, quint32(recordOffset));
    Put32(records, quint32(recordOffset >> 32));
    // The total number of disks, which is 1.
    Put32(records, 1);
    // The old end record is copied behind the locator, and its count fields are then patched.
    records.append(end, kEndSize);
    // The plain end record says "see the zip64 record" in every field it cannot hold.
    records[records.size() - kEndSize + 8] = char(0xFF);
    records[records.size() - kEndSize + 9] = char(0xFF);
    records[records.size() - kEndSize + 10] = char(0xFF);
    records[records.size() - kEndSize + 11] = char(0xFF);
    // Writing at the old end record's offset overwrites it and lengthens the file. The flush makes
    // a failed write show in the result.
    return file.seek(qint64(recordOffset)) && file.write(records) == records.size() && file.flush();
}

Timestamps ParseTimestampField(const char* extra, qsizetype size)
{
    Timestamps found;
    const std::optional<QByteArrayView> field = FindExtraField(extra, size, kTimestampId);
    // An empty field has no flag byte and so gives no times.
    if (!field || field->isEmpty())
        return found;
    const char* data = field->data();
    const quint8 flags = quint8(data[0]);
    qsizetype pos = 1;
    std::optional<qint64>* targets[] = { &found.modified, &found.accessed, &found.created };
    for (int bit = 0; bit < 3; ++bit) {
        if (!(flags & (1 << bit)))
            continue;
        // A field cut short keeps the times read so far and drops the rest.
        if (pos + 4 > field->size())
            break;
        *targets[bit] = qint64(qint32(Get32(data + pos)));
        pos += 4;
    }
    return found;
}

bool ApplyZip64Field(const char* extra, qsizetype size, Zip64Values& values)
{
    constexpr quint64 kInField = 0xFFFFFFFF;
    // Only the values whose header field holds the all-ones marker are read from the zip64 field,
    // packed in the order: size, compressed size, offset, disk.
    const bool wanted[] = { values.size == kInField, values.compressedSize == kInField,
        values.localHeaderOffset == kInField, values.disk == 0xFFFF };
    // When no value holds the marker, the field is not needed and its absence is no error.
    if (std::none_of(std::begin(wanted), std::end(wanted), [](bool w) { return w; }))
        return true;
    const std::optional<QByteArrayView> field = FindExtraField(extra, size, kZip64Id);
    if (!field)
        return false;
    qsizetype pos = 0;
    quint64* const targets[] = { &values.size, &values.compressedSize, &values.localHeaderOffset };
    for (int i = 0; i < 3; ++i) {
        if (!wanted[i])
            continue;
        if (pos + 8 > field->size())
            return false;
        *targets[i] = Get64(field->data() + pos);
        pos += 8;
    }
    // The disk number takes 4 bytes in this field, though only 2 in the header.
    if (wanted[3]) {
        if (pos + 4 > field->size())
            return false;
        values.disk = Get32(field->data() + pos);
    }
    return true;
}

} // namespace Zip
