#include "support/PictureFiles.h"

#include "support/TempFolder.h"

#include "platform/image/FreeImageBitmap.h"

#include <FreeImage.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <cstdint>
#include <zlib.h>

namespace {

bool Save(const FreeImageBitmap& bitmap, const QString& path)
{
    return bitmap
        && FreeImage_Save(
            FIF_JPEG, bitmap.get(), QFile::encodeName(path).constData(), JPEG_QUALITYSUPERB);
}

void FillColumns(FIBITMAP* bitmap, int from, int to, QColor colour)
{
    for (unsigned y = 0; y < FreeImage_GetHeight(bitmap); ++y) {
        BYTE* line = FreeImage_GetScanLine(bitmap, int(y));
        for (int x = from; x < to; ++x) {
            line[x * 3 + FI_RGBA_RED] = BYTE(colour.red());
            line[x * 3 + FI_RGBA_GREEN] = BYTE(colour.green());
            line[x * 3 + FI_RGBA_BLUE] = BYTE(colour.blue());
        }
    }
}

QByteArray Encoded(FREE_IMAGE_FORMAT format, int width, int height, int flags = 0)
{
    InitialiseFreeImage();
    FreeImageBitmap bitmap(FreeImage_Allocate(width, height, 24));
    FillColumns(bitmap.get(), 0, width, Qt::gray);
    FIMEMORY* memory = FreeImage_OpenMemory();
    QByteArray bytes;
    BYTE* data = nullptr;
    DWORD size = 0;
    if (FreeImage_SaveToMemory(format, bitmap.get(), memory, flags)
        && FreeImage_AcquireMemory(memory, &data, &size))
        bytes = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    FreeImage_CloseMemory(memory);
    return bytes;
}

void AppendLittleEndian(QByteArray& bytes, quint32 value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

// An EXIF block (little-endian TIFF) whose first directory holds entries, each of tag, type,
// count and value or offset, followed by the offset of the next directory.
struct IfdEntry
{
    quint16 tag, type;
    quint32 count, value;
};
QByteArray Exif(quint16 claimed, const std::vector<IfdEntry>& entries, quint32 next, int padding)
{
    QByteArray bytes("Exif\0\0II\x2A\0", 10);
    AppendLittleEndian(bytes, 8, 4); // the first directory, counted from "II"
    AppendLittleEndian(bytes, claimed, 2);
    for (const IfdEntry& entry : entries) {
        AppendLittleEndian(bytes, entry.tag, 2);
        AppendLittleEndian(bytes, entry.type, 2);
        AppendLittleEndian(bytes, entry.count, 4);
        AppendLittleEndian(bytes, entry.value, 4);
    }
    AppendLittleEndian(bytes, next, 4);
    return bytes + QByteArray(padding, '\0');
}

// A run of coded data no Huffman table decodes (all one-bits, the stuffed FF 00) in the middle
// of the first scan.
QByteArray WithBadCodes(QByteArray jpeg)
{
    const qsizetype scan = SegmentAt(jpeg, 0xDA);
    if (scan < 0)
        return {};
    const qsizetype data = scan + 2 + (quint8(jpeg[scan + 2]) << 8 | quint8(jpeg[scan + 3]));
    const qsizetype middle = data + (jpeg.size() - data) / 2;
    QByteArray ones;
    for (int i = 0; i < 64; ++i)
        ones.append("\xFF\0", 2);
    return jpeg.replace(middle, ones.size(), ones);
}

} // namespace

QByteArray WithSegment(const QByteArray& jpeg, quint8 marker, const QByteArray& payload)
{
    if (!jpeg.startsWith("\xFF\xD8"))
        return {};
    QByteArray segment;
    segment.append(char(0xFF)).append(char(marker));
    segment.append(char((payload.size() + 2) >> 8)).append(char((payload.size() + 2) & 0xFF));
    return jpeg.left(2) + segment + payload + jpeg.mid(2);
}

QByteArray WithChunk(
    const QByteArray& png, const char* type, const QByteArray& data, qint64 claimed)
{
    // The signature (8 bytes) and the header chunk (length, "IHDR", 13 bytes, CRC) come first.
    constexpr qsizetype kAfterHeader = 8 + 4 + 4 + 13 + 4;
    if (!png.startsWith("\x89PNG\r\n\x1A\n") || png.mid(12, 4) != "IHDR")
        return {};
    QByteArray chunk(4, '\0');
    PutBigEndian(chunk, 0, quint32(claimed >= 0 ? claimed : data.size()), 4);
    chunk += QByteArray(type, 4) + data;
    const auto* typed = reinterpret_cast<const Bytef*>(chunk.constData() + 4);
    const quint32 crc = quint32(crc32(crc32(0, nullptr, 0), typed, uInt(4 + data.size())));
    chunk += QByteArray(4, '\0');
    PutBigEndian(chunk, chunk.size() - 4, crc, 4);
    return png.left(kAfterHeader) + chunk + png.mid(kAfterHeader);
}

namespace {

// A file that starts as jpeg does, with a comment, and holds the rest of jpeg only after a hole
// of gap bytes: read to its end, it is that picture.
QString WriteAfterHole(const QString& path, const QByteArray& jpeg, qint64 gap)
{
    QFile file(path);
    const QByteArray start = WithSegment(jpeg.left(2), 0xFE, "a hole follows");
    if (!file.open(QIODevice::WriteOnly) || file.write(start) != start.size()
        || !file.resize(start.size() + gap) || !file.seek(start.size() + gap)
        || file.write(jpeg.mid(2)) != jpeg.size() - 2)
        return {};
    return path;
}

} // namespace

std::vector<PictureCase> WritePictureCases(const TempFolder& folder, const QString& whole)
{
    const QByteArray jpeg = TempFolder::Read(whole);
    const auto write = [&](const char* name, const QByteArray& bytes) {
        return folder.Write(QStringLiteral("cases/") + QLatin1String(name), bytes);
    };
    // FreeImage's EXIF reader takes these counts and offsets as they stand.
    constexpr quint16 kAscii = 2, kLong = 4, kMake = 0x010F, kExifIfd = 0x8769;
    const QByteArray countBeyond = Exif(0xFFFF, {}, 0, 22); // a segment of 46 bytes
    const QByteArray offsetsOutside
        = Exif(2, { { kMake, kAscii, 0x10000, 0x7FFFFF00 }, { kExifIfd, kLong, 1, 0xFFFFFFF0 } },
            0x7FFFFFFF, 0);
    const QByteArray loop = Exif(1, { { kExifIfd, kLong, 1, 8 } }, 8, 0);

    QByteArray strayBetween = jpeg;
    strayBetween.insert(SegmentAt(jpeg, 0xC0), char(0x55));
    QByteArray strayBeforeEnd = jpeg;
    strayBeforeEnd.insert(jpeg.size() - 2, QByteArray("\x12\x34\x56", 3));
    QByteArray jfif2 = jpeg;
    if (SegmentAt(jpeg, 0xE0) == 2)
        jfif2[11] = char(2);
    QImage png(64, 48, QImage::Format_RGB32);
    png.fill(Qt::darkGreen);
    QByteArray pngBytes;
    {
        QBuffer buffer(&pngBytes);
        buffer.open(QIODevice::WriteOnly);
        png.save(&buffer, "PNG");
    }

    return {
        { "a sound picture", whole, PictureFault::None },
        { "EXIF whose directory claims 65535 entries",
            write("exif-count.jpg", WithSegment(jpeg, 0xE1, countBeyond)), PictureFault::None },
        { "EXIF whose offsets lie outside it",
            write("exif-offsets.jpg", WithSegment(jpeg, 0xE1, offsetsOutside)),
            PictureFault::None },
        { "EXIF whose directories loop", write("exif-loop.jpg", WithSegment(jpeg, 0xE1, loop)),
            PictureFault::None },
        { "a stray byte before a marker", write("stray.jpg", strayBetween), PictureFault::None },
        { "stray bytes before the end marker", write("stray-end.jpg", strayBeforeEnd),
            PictureFault::None },
        { "an unknown JFIF revision", write("jfif2.jpg", jfif2), PictureFault::None },
        { "a JPEG cut in half", write("cut.jpg", FirstHalf(whole)), PictureFault::Damaged },
        { "coded data no table decodes", write("bad-codes.jpg", WithBadCodes(jpeg)),
            PictureFault::Damaged },
        { "a header of 30000 x 30000", write("huge.jpg", JpegClaiming(30000, 30000)),
            PictureFault::TooLarge },
        // Weighed without libjpeg's header pass, which takes memory for all its claimed pixels.
        { "a progressive header of 30000 x 30000",
            write("huge-progressive.jpg", JpegClaiming(30000, 30000, true)),
            PictureFault::TooLarge },
        // Read to its end, 20 GB of nothing would hold a sound picture; its first scan comes
        // far later than any picture's.
        { "a sparse file of 20 GB whose frame comes at its end",
            WriteAfterHole(folder.File(QStringLiteral("cases/sparse.jpg")), jpeg, qint64(20) << 30),
            PictureFault::Unreadable },
        { "a 0-byte file", write("empty.jpg", {}), PictureFault::Unreadable },
        { "text named .jpg", write("notes.jpg", "no picture"), PictureFault::Unreadable },
        { "a PNG named .jpg", write("png.jpg", pngBytes), PictureFault::Unreadable },
    };
}

std::vector<OrdinaryPhoto> WriteOrdinaryPhotos(const TempFolder& folder, int count)
{
    InitialiseFreeImage();
    std::vector<OrdinaryPhoto> photos;
    for (const PhotoKind& kind : OrdinaryPhotoKinds()) {
        if (count >= 0 && int(photos.size()) >= count)
            break;
        const QString path
            = folder.File(QStringLiteral("photos/photo%1.jpg").arg(photos.size() + 1));
        QDir().mkpath(QFileInfo(path).path());
        const FreeImageBitmap photo
            = MakePhoto(kind.width, kind.height, kind.content, unsigned(photos.size()));
        if (!photo
            || !FreeImage_Save(
                FIF_JPEG, photo.get(), QFile::encodeName(path).constData(), kind.flags))
            return {};
        photos.push_back({ kind.what, path, QSize(kind.width, kind.height) });
    }
    return photos;
}

QByteArray JpegClaiming(int width, int height, bool progressive, bool codedData)
{
    QByteArray bytes = Encoded(FIF_JPEG, 16, 16, progressive ? JPEG_PROGRESSIVE : 0);
    // The frame header (FF C0, or FF C2 when progressive) holds the precision, then the height
    // and width.
    const qsizetype at = SegmentAt(bytes, progressive ? 0xC2 : 0xC0);
    if (at < 0 || at + 9 >= bytes.size())
        return {};
    PutBigEndian(bytes, at + 5, quint32(height), 2);
    PutBigEndian(bytes, at + 7, quint32(width), 2);
    const qsizetype scan = SegmentAt(bytes, 0xDA);
    if (codedData && scan > 0) {
        // Colour with halved chroma, all of it in the first scan (of a progressive picture, only
        // the DC coefficients of every component).
        const auto blocks = [](qint64 side) { return (side + 7) / 8; };
        const qint64 all = blocks(width) * blocks(height)
            + 2 * blocks((width + 1) / 2) * blocks((height + 1) / 2);
        const qsizetype data = scan + 2 + (quint8(bytes[scan + 2]) << 8 | quint8(bytes[scan + 3]));
        // The scan's own data runs to the next marker: an FF that is not stuffed nor a restart.
        qsizetype end = data;
        while (end + 1 < bytes.size()
            && !(quint8(bytes[end]) == 0xFF && bytes[end + 1] != 0
                && (quint8(bytes[end + 1]) < 0xD0 || quint8(bytes[end + 1]) > 0xD7)))
            ++end;
        // A bit a block for the DC coefficients alone, two with the AC ones.
        const qint64 bits = progressive ? all : 2 * all;
        bytes.replace(data, end - data, QByteArray(qsizetype((bits + 7) / 8), '\0'));
    }
    return bytes;
}

QByteArray PngClaiming(int width, int height)
{
    QByteArray bytes = Encoded(FIF_PNG, 16, 16);
    // The header chunk follows the 8-byte signature: length, "IHDR", width, height ... and a CRC
    // of its kind and data, which the reader checks.
    PutBigEndian(bytes, 16, quint32(width), 4);
    PutBigEndian(bytes, 20, quint32(height), 4);
    const auto* chunk = reinterpret_cast<const Bytef*>(bytes.constData() + 12);
    PutBigEndian(bytes, 29, quint32(crc32(crc32(0, nullptr, 0), chunk, 17)), 4);
    return bytes;
}

QByteArray FirstHalf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(file.size() / 2);
}

bool WriteJpeg(const QString& path, int width, int height, QColor colour)
{
    return WriteSplitJpeg(path, width, height, colour, colour);
}

bool WriteSplitJpeg(const QString& path, int width, int height, QColor left, QColor right)
{
    InitialiseFreeImage();
    FreeImageBitmap bitmap(FreeImage_Allocate(width, height, 24));
    if (!bitmap)
        return false;
    FillColumns(bitmap.get(), 0, width / 2, left);
    FillColumns(bitmap.get(), width / 2, width, right);
    return Save(bitmap, path);
}

bool WriteGreyJpeg(const QString& path, int width, int height, int grey)
{
    InitialiseFreeImage();
    FreeImageBitmap bitmap(FreeImage_Allocate(width, height, 8));
    if (!bitmap)
        return false;
    RGBQUAD* palette = FreeImage_GetPalette(bitmap.get());
    for (int i = 0; i < 256; ++i)
        palette[i] = { BYTE(i), BYTE(i), BYTE(i), 0 };
    for (unsigned y = 0; y < unsigned(height); ++y)
        std::fill_n(FreeImage_GetScanLine(bitmap.get(), int(y)), width, BYTE(grey));
    return Save(bitmap, path);
}

PictureSize ReadPictureSize(const QString& path)
{
    InitialiseFreeImage();
    const QByteArray name = QFile::encodeName(path);
    const FREE_IMAGE_FORMAT format = FreeImage_GetFileType(name.constData(), 0);
    if (format == FIF_UNKNOWN)
        return {};
    FreeImageBitmap bitmap(FreeImage_Load(format, name.constData(), FIF_LOAD_NOPIXELS));
    if (!bitmap)
        return {};
    return { int(FreeImage_GetWidth(bitmap.get())), int(FreeImage_GetHeight(bitmap.get())) };
}
