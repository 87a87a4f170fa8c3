#include "support/PictureFiles.h"

#include "platform/image/FreeImageBitmap.h"

#include <FreeImage.h>
#include <QFile>
#include <algorithm>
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

QByteArray Encoded(FREE_IMAGE_FORMAT format, int width, int height)
{
    InitialiseFreeImage();
    FreeImageBitmap bitmap(FreeImage_Allocate(width, height, 24));
    FillColumns(bitmap.get(), 0, width, Qt::gray);
    FIMEMORY* memory = FreeImage_OpenMemory();
    QByteArray bytes;
    BYTE* data = nullptr;
    DWORD size = 0;
    if (FreeImage_SaveToMemory(format, bitmap.get(), memory, 0)
        && FreeImage_AcquireMemory(memory, &data, &size))
        bytes = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    FreeImage_CloseMemory(memory);
    return bytes;
}

void PutBigEndian(QByteArray& bytes, qsizetype at, quint32 value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes[at + i] = char((value >> (8 * (count - 1 - i))) & 0xFF);
}

} // namespace

QByteArray JpegClaiming(int width, int height)
{
    QByteArray bytes = Encoded(FIF_JPEG, 16, 16);
    // Segments follow the start marker FF D8, each FF, its kind and a two-byte length; the frame
    // header (FF C0) holds the precision, then the height and width.
    for (qsizetype at = 2; at + 9 < bytes.size();) {
        const auto kind = quint8(bytes[at + 1]);
        if (kind == 0xC0) {
            PutBigEndian(bytes, at + 5, quint32(height), 2);
            PutBigEndian(bytes, at + 7, quint32(width), 2);
            return bytes;
        }
        at += 2 + (quint8(bytes[at + 2]) << 8 | quint8(bytes[at + 3]));
    }
    return {};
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
