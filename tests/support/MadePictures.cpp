#include "support/MadePictures.h"

#include <FreeImage.h>
#include <QFile>
#include <algorithm>
#include <cstdint>
#include <zlib.h>

namespace {

// The CRC of count bytes of nothing, by doubling.
quint32 CrcOfZeros(qint64 count)
{
    uLong crc = crc32(0, nullptr, 0);
    const Bytef zero = 0;
    uLong run = crc32(crc32(0, nullptr, 0), &zero, 1); // of one byte
    qint64 runLength = 1;
    for (qint64 left = count; left > 0; left >>= 1) {
        if (left & 1)
            crc = crc32_combine(crc, run, runLength);
        run = crc32_combine(run, run, runLength);
        runLength *= 2;
    }
    return quint32(crc);
}

} // namespace

void PutBigEndian(QByteArray& bytes, qsizetype at, quint32 value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes[at + i] = char((value >> (8 * (count - 1 - i))) & 0xFF);
}

qsizetype SegmentAt(const QByteArray& jpeg, quint8 marker)
{
    for (qsizetype at = 2; at + 3 < jpeg.size();) {
        const auto kind = quint8(jpeg[at + 1]);
        if (kind == marker)
            return at;
        if (kind == 0xDA)
            return -1;
        at += 2 + (quint8(jpeg[at + 2]) << 8 | quint8(jpeg[at + 3]));
    }
    return -1;
}

// A photo of content: smooth (soft light over a few colours, as a wall, the sky or skin in a
// close-up), the same with a camera's light noise, or a white page of dark lines of text.
FreeImageBitmap MakePhoto(int width, int height, PhotoContent content, unsigned seed)
{
    std::uint32_t state = seed * 2654435761u + 1;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    if (content == PhotoContent::Document) {
        FreeImageBitmap page(FreeImage_Allocate(width, height, 24));
        for (int y = 0; y < height; ++y) {
            BYTE* line = FreeImage_GetScanLine(page.get(), y);
            std::fill_n(line, width * 3, BYTE(250));
            // Lines of text 40 pixels apart, words of dark strokes.
            if (y % 40 >= 12 || (y / 40) % 25 == 24)
                continue;
            for (int x = width / 10; x < width * 9 / 10; x += 23) {
                const int word = int((x / 160 + y / 40) * 7 % 11);
                if (word > 1 && (x / 7 + y) % 3 != 0)
                    std::fill_n(line + x * 3, 3 * 6, BYTE(40 + word * 5));
            }
        }
        return page;
    }
    // A few colours over a small grid, spread smoothly over the whole picture.
    const int across = 6, down = 4;
    FreeImageBitmap grid(FreeImage_Allocate(across, down, 24));
    for (int y = 0; y < down; ++y) {
        BYTE* line = FreeImage_GetScanLine(grid.get(), y);
        for (int i = 0; i < across * 3; ++i)
            line[i] = BYTE(90 + next() % 120);
    }
    FreeImageBitmap photo(FreeImage_Rescale(grid.get(), width, height, FILTER_BSPLINE));
    if (content == PhotoContent::Noisy)
        for (int y = 0; y < height; ++y) {
            BYTE* line = FreeImage_GetScanLine(photo.get(), y);
            for (int i = 0; i < width * 3; ++i)
                line[i] = BYTE(std::clamp(int(line[i]) + int(next() % 5) - 2, 0, 255));
        }
    return photo;
}

const std::vector<PhotoKind>& OrdinaryPhotoKinds()
{
    constexpr int kHalved = JPEG_SUBSAMPLING_420, kFull = JPEG_SUBSAMPLING_444;
    static const std::vector<PhotoKind> kinds = {
        { "prog420q85-24mp", "24 MP progressive 4:2:0 q85 smooth", 6000, 4000, PhotoContent::Smooth,
            85 | kHalved | JPEG_PROGRESSIVE },
        { "base420q50-24mp", "24 MP baseline 4:2:0 q50 smooth", 6000, 4000, PhotoContent::Smooth,
            50 | kHalved },
        { "base420q70-48mp", "48 MP baseline 4:2:0 q70 smooth", 8000, 6000, PhotoContent::Smooth,
            70 | kHalved },
        { "base444q70-24mp", "24 MP baseline 4:4:4 q70 smooth", 6000, 4000, PhotoContent::Smooth,
            70 | kFull },
        { "prog420q75noisy-12mp", "12 MP progressive 4:2:0 q75 noisy", 4000, 3000,
            PhotoContent::Noisy, 75 | kHalved | JPEG_PROGRESSIVE },
        { "prog444q95-16mp", "16 MP progressive 4:4:4 q95 smooth", 4608, 3456, PhotoContent::Smooth,
            95 | kFull | JPEG_PROGRESSIVE },
        { "prog420q85doc-30mp", "30 MP progressive 4:2:0 q85 document", 6708, 4472,
            PhotoContent::Document, 85 | kHalved | JPEG_PROGRESSIVE },
    };
    return kinds;
}

QByteArray JpegScanFlood(int scans)
{
    InitialiseFreeImage();
    FreeImageBitmap grey(FreeImage_Allocate(16, 16, 8));
    RGBQUAD* palette = FreeImage_GetPalette(grey.get());
    for (int i = 0; i < 256; ++i)
        palette[i] = { BYTE(i), BYTE(i), BYTE(i), 0 };
    FIMEMORY* memory = FreeImage_OpenMemory();
    QByteArray jpeg;
    BYTE* data = nullptr;
    DWORD size = 0;
    if (FreeImage_SaveToMemory(FIF_JPEG, grey.get(), memory, 75 | JPEG_PROGRESSIVE)
        && FreeImage_AcquireMemory(memory, &data, &size))
        jpeg = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    FreeImage_CloseMemory(memory);
    const qsizetype frame = SegmentAt(jpeg, 0xC2);
    const qsizetype scan = SegmentAt(jpeg, 0xDA);
    const qsizetype last = jpeg.lastIndexOf(QByteArray("\xFF\xDA", 2));
    if (frame < 0 || scan < 0 || last <= scan)
        return {};
    PutBigEndian(jpeg, frame + 5, 4096, 2);
    PutBigEndian(jpeg, frame + 7, 4096, 2);
    // The last scan (of the highest coefficients' last bit), again and again before the end.
    const QByteArray empty = jpeg.mid(last, jpeg.size() - 2 - last);
    const qsizetype data0 = scan + 2 + (quint8(jpeg[scan + 2]) << 8 | quint8(jpeg[scan + 3]));
    jpeg.insert(data0, QByteArray(4096 / 8 * 4096 / 8 / 8, '\0'));
    const int made = int(jpeg.count(QByteArray("\xFF\xDA", 2)));
    return jpeg.chopped(2) + empty.repeated(std::max(0, scans - made)) + "\xFF\xD9";
}

QString WriteSparsePng(const QString& path, const QByteArray& png, int chunks)
{
    const qsizetype idat = png.indexOf("IDAT") - 4;
    const qsizetype end = png.indexOf("IEND") - 4;
    if (idat < 0 || end < 0)
        return {};
    // The compressed data of every IDAT chunk, in turn up to the end chunk.
    QByteArray compressed;
    for (qsizetype at = idat; at + 8 <= end;) {
        const quint32 length = quint32(quint8(png[at])) << 24 | quint8(png[at + 1]) << 16
            | quint8(png[at + 2]) << 8 | quint8(png[at + 3]);
        if (png.mid(at + 4, 4) == "IDAT")
            compressed += png.mid(at + 8, qsizetype(length));
        at += 12 + qsizetype(length);
    }
    constexpr qint64 kHole = 0x7FFF0000; // 2 GB but room for a logo's data, under 2^31
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(png.left(idat)) != idat)
        return {};
    const auto chunk = [&](const QByteArray& data) {
        QByteArray head(8, '\0');
        PutBigEndian(head, 0, quint32(data.size() + kHole), 4);
        head.replace(4, 4, "IDAT");
        const auto* bytes = reinterpret_cast<const Bytef*>(head.constData() + 4);
        uLong crc = crc32(crc32(0, nullptr, 0), bytes, 4);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size()));
        crc = crc32_combine(crc, CrcOfZeros(kHole), kHole);
        QByteArray tail(4, '\0');
        PutBigEndian(tail, 0, quint32(crc), 4);
        return file.write(head + data) == 8 + data.size() && file.seek(file.pos() + kHole)
            && file.write(tail) == 4;
    };
    bool written = chunk(compressed);
    for (int i = 1; i < chunks && written; ++i)
        written = chunk({});
    if (!written || file.write(png.mid(end)) != png.size() - end)
        return {};
    return path;
}
