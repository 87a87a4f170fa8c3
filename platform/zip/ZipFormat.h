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
// Info-ZIP's Unicode path field (0x7075) for a name that is not plain ASCII.
void AppendUnicodePathField(QByteArray& extra, const QByteArray& name);

// Gives a closed archive of 65,535 entries or more the zip64 end records when the writer left
// them out (minizip before zlib 1.3 counts only the archive's size); false when the file cannot
// be read or written.
bool EnsureZip64EndRecords(const QString& path, quint64 entries);

// True when the file is a zip archive without entries: nothing but the end record, with its
// comment. minizip before zlib 1.3 cannot open one, as it takes an end record at offset 0 for none.
bool IsEmptyArchive(const QString& path);

struct Timestamps
{
    std::optional<qint64> modified;
    std::optional<qint64> accessed;
    std::optional<qint64> created;
};
// The times of an extended-timestamp field in an extra-field block; a field cut short gives what
// it holds.
Timestamps ParseTimestampField(const char* extra, qsizetype size);

} // namespace Zip
