#include "support/PictureFiles.h"

#include "platform/image/FreeImageBitmap.h"

#include <FreeImage.h>
#include <QFile>
#include <algorithm>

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

} // namespace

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
