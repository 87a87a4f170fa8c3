#pragma once
// Zip archives put together byte by byte, as another program might write them: stored entries,
// any name bytes (drive letters, "..", backslashes), DOS or Unix attributes, a wrong CRC.
#include <QByteArray>
#include <QString>
#include <vector>

struct HandEntry
{
    QByteArray name;
    QByteArray data;
    // Made on MS-DOS (0) with DOS attributes, or on Unix (3) with the mode in the high half.
    int host = 0;
    quint32 externalAttributes = 0;
    bool wrongCrc = false;
    quint32 dosDateTime = 0x52A46000; // 4 May 2021, 12:00:00
    // The size the headers claim, when not the data's.
    qint64 declaredSize = -1;
    // Sizes and offset in zip64 extra fields, their 32-bit fields all ones, as a streaming
    // writer or a file of 4 GiB or more has them.
    bool zip64 = false;
    // A name that is not ASCII: marked UTF-8 (general purpose bit 11), and with Info-ZIP's
    // Unicode path field (0x7075) in both headers.
    bool utf8Flag = false;
    bool unicodePathField = false;
};

QByteArray HandBuiltZip(const std::vector<HandEntry>& entries);
// Writes the archive into a file; returns its path.
QString WriteHandBuiltZip(const QString& path, const std::vector<HandEntry>& entries);
