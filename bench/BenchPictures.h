#pragma once
// Pictures the picture benchmarks make: stills that compress as a camera's do, and small files
// whose header claims a huge picture.
#include "platform/image/FreeImageBitmap.h"
#include "support/MadePictures.h"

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
