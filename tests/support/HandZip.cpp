/*
 * Builds uncompressed zip archives byte by byte for tests, from a list of entries whose fields
 * each choose one header detail. HandBuiltZip appends each entry's local header, name, extra
 * fields and data to the archive. At the same time it collects that entry's central directory
 * record in a second buffer. It then appends that buffer and an end record that points at it.
 * Little-endian writers build wider integers out of 16-bit ones, and two helpers build the zip64
 * and Unicode path extra fields. WriteHandBuiltZip saves the result to disk for code that reads
 * files.
 */
#include "HandZip.h"

#include <QFile>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// Writes the low 16 bits little-endian, low byte first; any higher bits of value are dropped.
void Put16(QByteArray& out, quint32 value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// Little-endian by halves, so 0x04034b50 goes out as the bytes 50 4b 03 04.
void Put32(QByteArray& out, quint32 value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

void Put64(QByteArray& out, quint64 value)
{
    Put32(out, quint32(value));
    Put32(out, quint32(value >> 32));
}

// The zip64 extended information field (0x0001) with the given values, in the format's order.
QByteArray Zip64Field(std::initializer_list<quint64> values)
{
    QByteArray field;
    Put16(field, 0x0001);
    // The data size is eight bytes for each value: the local field's two values give 16 and the
    // central field's three give 24.
    Put16(field, quint32(8 * values.size()));
    for (const quint64 value : values)
        Put64(field, value);
    return field;
}

QByteArray UnicodePathField(const QByteArray& name)
{
    QByteArray field;
    Put16(field, 0x7075);
    // The field's data is a version byte of 1, the CRC-32 of the header's name and the name
    // itself, so its size is 5 plus the name's length.
    Put16(field, quint32(5 + name.size()));
    field.append(char(1));
    Put32(field,
        quint32(crc32(0L, reinterpret_cast<const Bytef*>(name.constData()), uInt(name.size()))));
    field.append(name);
    return field;
}

} // namespace

QByteArray HandBuiltZip(const std::vector<HandEntry>& entries)
{
    QByteArray archive;
    QByteArray central;
    for (const HandEntry& entry : entries) {
        quint32 crc = quint32(crc32(
            0L, reinterpret_cast<const Bytef*>(entry.data.constData()), uInt(entry.data.size())));
        // XOR with a fixed pattern gives a CRC that cannot match the data, while the sizes and
        // offsets stay right.
        if (entry.wrongCrc)
            crc ^= 0x5A5A5A5A;
        // declaredSize changes only the sizes written in the headers; the data appended below is
        // the entry's full data whatever the headers claim.
        const quint64 size64
            = quint64(entry.declaredSize >= 0 ? entry.declaredSize : entry.data.size());
        const quint64 offset64 = quint64(archive.size());
        // With zip64, both 32-bit sizes and the central offset are all ones, and the real values
        // go in the extra fields: the two sizes locally, and the sizes plus the local header's
        // offset centrally.
        const quint32 size = entry.zip64 ? 0xFFFFFFFF : quint32(size64);
        const quint32 offset = entry.zip64 ? 0xFFFFFFFF : quint32(offset64);
        const QByteArray unicodePath
            = entry.unicodePathField ? UnicodePathField(entry.name) : QByteArray();
        const QByteArray localExtra
            = (entry.zip64 ? Zip64Field({ size64, size64 }) : QByteArray()) + unicodePath;
        const QByteArray centralExtra
            = (entry.zip64 ? Zip64Field({ size64, size64, offset64 }) : QByteArray()) + unicodePath;
        const quint32 flags = entry.utf8Flag ? 1u << 11 : 0;
        Put32(archive, 0x04034b50);
        Put16(archive, entry.zip64 ? 45 : 10); // version needed
        Put16(archive, flags);
        Put16(archive, 0); // stored
        Put32(archive, entry.dosDateTime);
        Put32(archive, crc);
        // Method 0 stores the data unchanged, so the compressed and uncompressed sizes are the
        // same value.
        Put32(archive, size);
        Put32(archive, size);
        Put16(archive, quint32(entry.name.size()));
        Put16(archive, quint32(localExtra.size()));
        archive.append(entry.name);
        archive.append(localExtra);
        archive.append(entry.data);

        Put32(central, 0x02014b50);
        // Version made by: the host in the high byte and the format version in the low byte.
        Put16(central, (quint32(entry.host) << 8) | (entry.zip64 ? 45 : 20));
        Put16(central, entry.zip64 ? 45 : 10);
        Put16(central, flags);
        Put16(central, 0); // stored
        Put32(central, entry.dosDateTime);
        Put32(central, crc);
        Put32(central, size);
        Put32(central, size);
        Put16(central, quint32(entry.name.size()));
        Put16(central, quint32(centralExtra.size()));
        Put16(central, 0); // comment
        Put16(central, 0); // disk
        Put16(central, 0); // internal attributes
        // Passed through unchanged, so DOS attribute bits or a Unix mode in the high half come
        // from the caller.
        Put32(central, entry.externalAttributes);
        Put32(central, offset);
        central.append(entry.name);
        central.append(centralExtra);
    }
    // The central directory starts where the last entry's data ended; the end record then gives
    // the entry count twice, the directory's size and offset, and an empty comment.
    const quint32 centralOffset = quint32(archive.size());
    archive.append(central);
    Put32(archive, 0x06054b50);
    Put16(archive, 0);
    Put16(archive, 0);
    Put16(archive, quint32(entries.size()));
    Put16(archive, quint32(entries.size()));
    Put32(archive, quint32(central.size()));
    Put32(archive, centralOffset);
    Put16(archive, 0);
    return archive;
}

QString WriteHandBuiltZip(const QString& path, const std::vector<HandEntry>& entries)
{
    QFile file(path);
    // EXPECT_TRUE marks the test as failed but goes on, so the path is returned even when nothing
    // could be written.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(HandBuiltZip(entries));
    return path;
}
