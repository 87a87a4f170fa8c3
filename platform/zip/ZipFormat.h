#pragma once
// The bytes of the zip format that minizip leaves to its caller: DOS dates, external attributes
// and the extra fields we write and read. Shared by the writer and the reader only.
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace Zip {

// Made on Unix (3), by a writer of format version 3.0, so readers take the Unix mode.
constexpr unsigned long kVersionMadeBy = (3u << 8) | 30u;
constexpr int kHostUnix = 3;

// The format's signatures.
constexpr quint32 kLocalHeaderSignature = 0x04034b50;
constexpr quint32 kCentralHeaderSignature = 0x02014b50;
constexpr quint32 kEndSignature = 0x06054b50;
constexpr quint32 kZip64EndSignature = 0x06064b50;
constexpr quint32 kZip64LocatorSignature = 0x07064b50;
// The fixed sizes of the records that end an archive: the end of central directory record, the
// zip64 end record's locator and the zip64 end record (without extensible data).
constexpr qint64 kEndSize = 22;
constexpr qint64 kLocatorSize = 20;
constexpr qint64 kZip64EndSize = 56;

// Little-endian numbers of the format's records.
inline quint32 Get16(const char* p)
{
    return quint32(quint8(p[0])) | (quint32(quint8(p[1])) << 8);
}
inline quint32 Get32(const char* p)
{
    return Get16(p) | (Get16(p + 2) << 16);
}
inline quint64 Get64(const char* p)
{
    return quint64(Get32(p)) | (quint64(Get32(p + 4)) << 32);
}

// The DOS date (high word) and time (low word) of a time in seconds since 1970, as local time;
// kept within 1980..2107, the years the format can hold.
quint32 DosDateTimeOf(qint64 seconds);
// The seconds since 1970 of a DOS date and time read as local time.
qint64 SecondsOfDosDateTime(quint32 dosDateTime);

// The Unix mode in the high half, with the DOS read-only, hidden and folder bits in the low byte.
quint32 ExternalAttributesOf(quint32 mode, const QByteArray& name);

// The extended-timestamp field (0x5455): the local one with every time that fits in 32 bits,
// the central one with the last-write time only, as the format wants.
void AppendTimestampFields(QByteArray& local, QByteArray& central, qint64 modified, qint64 accessed,
    std::optional<qint64> created);
// The general purpose flags of a name: the UTF-8 flag (bit 11) for a name that is not plain
// ASCII, which would otherwise be read in the old DOS code page (CP437).
quint32 NameFlags(const QByteArray& name);
// Info-ZIP's Unicode path field (0x7075) for a name that is not plain ASCII.
void AppendUnicodePathField(QByteArray& extra, const QByteArray& name);

// Gives a closed archive of 65,535 entries or more the zip64 end records when the writer left
// them out (minizip before zlib 1.3 counts only the archive's size); false when the file cannot
// be read or written.
bool EnsureZip64EndRecords(const QString& path, quint64 entries);

struct Timestamps
{
    std::optional<qint64> modified;
    std::optional<qint64> accessed;
    std::optional<qint64> created;
};
// The times of an extended-timestamp field in an extra-field block; a field cut short gives what
// it holds.
Timestamps ParseTimestampField(const char* extra, qsizetype size);

// The values of a central directory entry that its zip64 field (0x0001) may hold instead: each
// whose 32-bit field holds all ones (the disk's 16-bit field) is in the field, in this order. A
// value the field should hold but does not leaves the entry unreadable.
struct Zip64Values
{
    quint64 size = 0; // uncompressed
    quint64 compressedSize = 0;
    quint64 localHeaderOffset = 0;
    quint32 disk = 0;
};
bool ApplyZip64Field(const char* extra, qsizetype size, Zip64Values& values);

} // namespace Zip
