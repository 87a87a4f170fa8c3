#include "support/MadePictures.h"

#include <FreeImage.h>
#include <QFile>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <zlib.h>

#include <jpeglib.h>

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

QByteArray JpegScanFlood(int scans, int side, bool colour)
{
    InitialiseFreeImage();
    FreeImageBitmap small(FreeImage_Allocate(16, 16, colour ? 24 : 8));
    if (!colour) {
        RGBQUAD* palette = FreeImage_GetPalette(small.get());
        for (int i = 0; i < 256; ++i)
            palette[i] = { BYTE(i), BYTE(i), BYTE(i), 0 };
    }
    FIMEMORY* memory = FreeImage_OpenMemory();
    QByteArray jpeg;
    BYTE* data = nullptr;
    DWORD size = 0;
    const int flags = 75 | JPEG_PROGRESSIVE | (colour ? JPEG_SUBSAMPLING_444 : 0);
    if (FreeImage_SaveToMemory(FIF_JPEG, small.get(), memory, flags)
        && FreeImage_AcquireMemory(memory, &data, &size))
        jpeg = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    FreeImage_CloseMemory(memory);
    const qsizetype frame = SegmentAt(jpeg, 0xC2);
    const qsizetype scan = SegmentAt(jpeg, 0xDA);
    const qsizetype last = jpeg.lastIndexOf(QByteArray("\xFF\xDA", 2));
    if (frame < 0 || scan < 0 || last <= scan)
        return {};
    PutBigEndian(jpeg, frame + 5, quint32(side), 2);
    PutBigEndian(jpeg, frame + 7, quint32(side), 2);
    // The last scan (of the highest coefficients' last bit), again and again before the end.
    const QByteArray empty = jpeg.mid(last, jpeg.size() - 2 - last);
    // The first scan codes the DC coefficients of every block of every component: a bit each.
    const qsizetype data0 = scan + 2 + (quint8(jpeg[scan + 2]) << 8 | quint8(jpeg[scan + 3]));
    const qint64 blocks = qint64((side + 7) / 8) * ((side + 7) / 8) * (colour ? 3 : 1);
    jpeg.insert(data0, QByteArray(qsizetype((blocks + 7) / 8), '\0'));
    const int made = int(jpeg.count(QByteArray("\xFF\xDA", 2)));
    return jpeg.chopped(2) + empty.repeated(std::max(0, scans - made)) + "\xFF\xD9";
}

QByteArray ArithmeticJpegClaiming(int width, int height, qint64 zeros)
{
    // FreeImage writes no arithmetic codes: libjpeg's cjpeg -arithmetic -progressive did.
    static const char kPicture[]
        = "\xFF\xD8\xFF\xE0\x00\x10\x4A\x46\x49\x46\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xFF\xDB"
          "\x00\x43"
          "\x00\x08\x06\x06\x07\x06\x05\x08\x07\x07\x07\x09\x09\x08\x0A\x0C\x14\x0D\x0C\x0B\x0B\x0C"
          "\x19\x12"
          "\x13\x0F\x14\x1D\x1A\x1F\x1E\x1D\x1A\x1C\x1C\x20\x24\x2E\x27\x20\x22\x2C\x23\x1C\x1C\x28"
          "\x37\x29"
          "\x2C\x30\x31\x34\x34\x34\x1F\x27\x39\x3D\x38\x32\x3C\x2E\x33\x34\x32\xFF\xDB\x00\x43\x01"
          "\x09\x09"
          "\x09\x0C\x0B\x0C\x18\x0D\x0D\x18\x32\x21\x1C\x21\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32"
          "\x32\x32"
          "\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32"
          "\x32\x32"
          "\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\xFF\xCA\x00\x11\x08\x00\x10\x00"
          "\x10\x03"
          "\x01\x22\x00\x02\x11\x01\x03\x11\x01\xFF\xCC\x00\x06\x00\x10\x01\x10\xFF\xDA\x00\x0C\x03"
          "\x01\x00"
          "\x02\x10\x03\x10\x00\x00\x01\xFF\x00\x8D\xFF\xCC\x00\x04\x10\x05\xFF\xDA\x00\x08\x01\x01"
          "\x00\x01"
          "\x05\x02\xC0\xFF\xCC\x00\x04\x11\x05\xFF\xDA\x00\x08\x01\x03\x01\x01\x3F\x01\xC0\xFF\xCC"
          "\x00\x04"
          "\x11\x05\xFF\xDA\x00\x08\x01\x02\x01\x01\x3F\x01\xC0\xFF\xCC\x00\x04\x10\x05\xFF\xDA\x00"
          "\x08\x01"
          "\x01\x00\x06\x3F\x02\xC0\xFF\xCC\x00\x04\x10\x05\xFF\xDA\x00\x08\x01\x01\x00\x01\x3F\x21"
          "\xC0\xFF"
          "\xDA\x00\x0C\x03\x01\x00\x02\x00\x03\x00\x00\x00\x10\x50\xFF\xCC\x00\x04\x11\x05\xFF\xDA"
          "\x00\x08"
          "\x01\x03\x01\x01\x3F\x10\xC0\xFF\xCC\x00\x04\x11\x05\xFF\xDA\x00\x08\x01\x02\x01\x01\x3F"
          "\x10\xC0"
          "\xFF\xCC\x00\x04\x10\x05\xFF\xDA\x00\x08\x01\x01\x00\x01\x3F\x10\xC0\xFF\xD9";
    QByteArray bytes(kPicture, sizeof kPicture - 1);
    const qsizetype at = SegmentAt(bytes, 0xCA);
    if (at < 0)
        return {};
    PutBigEndian(bytes, at + 5, quint32(height), 2);
    PutBigEndian(bytes, at + 7, quint32(width), 2);
    if (zeros > 0)
        bytes.insert(bytes.size() - 2, QByteArray(qsizetype(zeros), '\0'));
    return bytes;
}

QByteArray ArithmeticJpeg(FIBITMAP* photo, int quality, bool progressive, bool fullChroma)
{
    const int width = int(FreeImage_GetWidth(photo)), height = int(FreeImage_GetHeight(photo));
    if (!photo || FreeImage_GetBPP(photo) != 24 || width <= 0 || height <= 0)
        return {};
    jpeg_compress_struct compress {};
    jpeg_error_mgr errors {};
    compress.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compress);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&compress, &out, &size);
    compress.image_width = JDIMENSION(width);
    compress.image_height = JDIMENSION(height);
    compress.input_components = 3;
    compress.in_color_space = JCS_RGB;
    jpeg_set_defaults(&compress);
    jpeg_set_quality(&compress, quality, TRUE);
    compress.arith_code = TRUE;
    if (fullChroma)
        compress.comp_info[0].h_samp_factor = compress.comp_info[0].v_samp_factor = 1;
    if (progressive)
        jpeg_simple_progression(&compress);
    jpeg_start_compress(&compress, TRUE);
    std::vector<unsigned char> row(std::size_t(width) * 3);
    while (compress.next_scanline < compress.image_height) {
        // FreeImage keeps rows bottom-up, BGR.
        const BYTE* in = FreeImage_GetScanLine(photo, height - 1 - int(compress.next_scanline));
        for (int x = 0; x < width; ++x) {
            row[std::size_t(x) * 3] = in[x * 3 + FI_RGBA_RED];
            row[std::size_t(x) * 3 + 1] = in[x * 3 + FI_RGBA_GREEN];
            row[std::size_t(x) * 3 + 2] = in[x * 3 + FI_RGBA_BLUE];
        }
        JSAMPROW rows[1] = { row.data() };
        jpeg_write_scanlines(&compress, rows, 1);
    }
    jpeg_finish_compress(&compress);
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    jpeg_destroy_compress(&compress);
    std::free(out);
    return bytes;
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
