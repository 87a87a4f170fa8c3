#pragma once
// Pictures the picture benchmarks make: stills that compress as a camera's do, and small files
// whose header claims a huge picture.
#include "platform/image/FreeImageBitmap.h"

#include <FreeImage.h>
#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <zlib.h>

// An eye-like picture: a dark pupil, a textured iris, a pale surround and the sensor noise of
// a camera, so the files compress as real close-ups do rather than as flat colour (about 4 MB
// for 3264 x 2448 at the highest quality, as the program saves captured pictures).
inline FreeImageBitmap EyePicture(int width, int height, unsigned seed)
{
    FreeImageBitmap bitmap(FreeImage_Allocate(width, height, 24));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> noise(-2, 2);
    const double cx = width / 2.0 + int(seed % 40), cy = height / 2.0;
    for (int y = 0; y < height; ++y) {
        BYTE* line = FreeImage_GetScanLine(bitmap.get(), y);
        for (int x = 0; x < width; ++x, line += 3) {
            const double dx = x - cx, dy = y - cy;
            const double r = std::sqrt(dx * dx + dy * dy);
            const double fibres = 0.5 + 0.5 * std::sin(std::atan2(dy, dx) * 90 + r / 9);
            int red, green, blue;
            if (r < 260) {
                red = green = blue = 18;
            } else if (r < 900) {
                red = int(70 + 60 * fibres);
                green = int(90 + 50 * fibres);
                blue = int(60 + 40 * fibres);
            } else {
                red = 225 - int(r / 60);
                green = 205 - int(r / 60);
                blue = 200 - int(r / 60);
            }
            line[FI_RGBA_RED] = BYTE(std::clamp(red + noise(random), 0, 255));
            line[FI_RGBA_GREEN] = BYTE(std::clamp(green + noise(random), 0, 255));
            line[FI_RGBA_BLUE] = BYTE(std::clamp(blue + noise(random), 0, 255));
        }
    }
    return bitmap;
}

// A small JPEG (16 x 16, baseline or progressive) whose frame header claims width x height.
inline QByteArray JpegClaiming(int width, int height, bool progressive)
{
    FreeImageBitmap bitmap(FreeImage_Allocate(16, 16, 24));
    FIMEMORY* memory = FreeImage_OpenMemory();
    FreeImage_SaveToMemory(
        FIF_JPEG, bitmap.get(), memory, 75 | (progressive ? JPEG_PROGRESSIVE : 0));
    BYTE* data = nullptr;
    DWORD size = 0;
    FreeImage_AcquireMemory(memory, &data, &size);
    QByteArray jpeg(reinterpret_cast<const char*>(data), qsizetype(size));
    FreeImage_CloseMemory(memory);
    for (qsizetype at = 2; at + 9 < jpeg.size();) {
        if (quint8(jpeg[at + 1]) == (progressive ? 0xC2 : 0xC0)) {
            jpeg[at + 5] = char(height >> 8);
            jpeg[at + 6] = char(height);
            jpeg[at + 7] = char(width >> 8);
            jpeg[at + 8] = char(width);
            break;
        }
        at += 2 + (quint8(jpeg[at + 2]) << 8 | quint8(jpeg[at + 3]));
    }
    return jpeg;
}

// A photo that compresses well: a few colours spread smoothly over the picture (a wall, the sky,
// skin close up), with a camera's light noise when noisy; or, when document, a white page of
// dark lines of text.
inline FreeImageBitmap SmoothPhoto(int width, int height, bool noisy, bool document, unsigned seed)
{
    std::mt19937 random(seed);
    if (document) {
        FreeImageBitmap page(FreeImage_Allocate(width, height, 24));
        for (int y = 0; y < height; ++y) {
            BYTE* line = FreeImage_GetScanLine(page.get(), y);
            std::fill_n(line, width * 3, BYTE(250));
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
    FreeImageBitmap grid(FreeImage_Allocate(6, 4, 24));
    for (int y = 0; y < 4; ++y) {
        BYTE* line = FreeImage_GetScanLine(grid.get(), y);
        for (int i = 0; i < 6 * 3; ++i)
            line[i] = BYTE(90 + random() % 120);
    }
    FreeImageBitmap photo(FreeImage_Rescale(grid.get(), width, height, FILTER_BSPLINE));
    if (noisy) {
        std::uniform_int_distribution<int> noise(-2, 2);
        for (int y = 0; y < height; ++y) {
            BYTE* line = FreeImage_GetScanLine(photo.get(), y);
            for (int i = 0; i < width * 3; ++i)
                line[i] = BYTE(std::clamp(int(line[i]) + noise(random), 0, 255));
        }
    }
    return photo;
}

// A grey progressive JPEG of 4096 x 4096 whose first scan holds what its blocks need, then an
// empty scan of 34 bytes again and again up to about bytes: a flood of scans, each of which
// libjpeg goes over every block for.
inline QByteArray JpegScanFlood(qint64 bytes)
{
    FreeImageBitmap grey(FreeImage_Allocate(16, 16, 8));
    RGBQUAD* palette = FreeImage_GetPalette(grey.get());
    for (int i = 0; i < 256; ++i)
        palette[i] = { BYTE(i), BYTE(i), BYTE(i), 0 };
    FIMEMORY* memory = FreeImage_OpenMemory();
    FreeImage_SaveToMemory(FIF_JPEG, grey.get(), memory, 75 | JPEG_PROGRESSIVE);
    BYTE* data = nullptr;
    DWORD size = 0;
    FreeImage_AcquireMemory(memory, &data, &size);
    QByteArray jpeg(reinterpret_cast<const char*>(data), qsizetype(size));
    FreeImage_CloseMemory(memory);
    qsizetype scan = -1;
    for (qsizetype at = 2; at + 9 < jpeg.size() && scan < 0;) {
        const auto marker = quint8(jpeg[at + 1]);
        if (marker == 0xC2) {
            jpeg[at + 5] = char(4096 >> 8);
            jpeg[at + 6] = char(0);
            jpeg[at + 7] = char(4096 >> 8);
            jpeg[at + 8] = char(0);
        }
        if (marker == 0xDA)
            scan = at;
        else
            at += 2 + (quint8(jpeg[at + 2]) << 8 | quint8(jpeg[at + 3]));
    }
    const qsizetype last = jpeg.lastIndexOf(QByteArray("\xFF\xDA", 2));
    if (scan < 0 || last <= scan)
        return {};
    QByteArray empty = jpeg.mid(last, jpeg.size() - 2 - last);
    if (empty.size() < 34)
        empty += QByteArray(34 - empty.size(), '\0');
    const qsizetype data0 = scan + 2 + (quint8(jpeg[scan + 2]) << 8 | quint8(jpeg[scan + 3]));
    jpeg.insert(data0, QByteArray(512 * 512 / 8, '\0'));
    jpeg.chop(2);
    while (jpeg.size() + empty.size() + 2 <= bytes)
        jpeg += empty;
    return jpeg + "\xFF\xD9";
}

// The PNG png at path, its compressed data (of all its chunks) followed by 2 GB of nothing
// in its own chunk and in chunks - 1 more, all with their right CRCs: a sparse file that reads as
// the picture.
inline bool WriteSparsePng(const QString& path, const QByteArray& png, int chunks)
{
    const auto bigEndian = [](quint32 value) {
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = char(value >> (24 - 8 * i));
        return bytes;
    };
    const auto zerosCrc = [](qint64 count) {
        uLong crc = crc32(0, nullptr, 0);
        const Bytef zero = 0;
        uLong run = crc32(crc32(0, nullptr, 0), &zero, 1);
        qint64 runLength = 1;
        for (qint64 left = count; left > 0; left >>= 1) {
            if (left & 1)
                crc = crc32_combine(crc, run, runLength);
            run = crc32_combine(run, run, runLength);
            runLength *= 2;
        }
        return crc;
    };
    const qsizetype idat = png.indexOf("IDAT") - 4;
    const qsizetype end = png.indexOf("IEND") - 4;
    if (idat < 0 || end < 0)
        return false;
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
        return false;
    for (int i = 0; i < chunks; ++i) {
        const QByteArray data = i == 0 ? compressed : QByteArray();
        const QByteArray head = bigEndian(quint32(data.size() + kHole)) + "IDAT";
        uLong crc
            = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(head.constData() + 4), 4);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size()));
        crc = crc32_combine(crc, zerosCrc(kHole), kHole);
        if (file.write(head + data) != head.size() + data.size() || !file.seek(file.pos() + kHole)
            || file.write(bigEndian(quint32(crc))) != 4)
            return false;
    }
    return file.write(png.mid(end)) == png.size() - end;
}
