#pragma once
// Picture files for the capture tests, written with FreeImage as the program writes them.
#include "platform/image/FreeImageBitmap.h"

#include <FreeImage.h>
#include <QColor>
#include <QFile>
#include <QString>

// A w x h picture of one colour, saved in the format given (JPEG at the program's quality).
inline bool WritePicture(
    const QString& path, int w, int h, QColor colour, FREE_IMAGE_FORMAT format = FIF_JPEG)
{
    InitialiseFreeImage();
    FreeImageBitmap bitmap(FreeImage_Allocate(w, h, 24));
    if (!bitmap)
        return false;
    RGBQUAD fill {};
    fill.rgbBlue = static_cast<BYTE>(colour.blue());
    fill.rgbGreen = static_cast<BYTE>(colour.green());
    fill.rgbRed = static_cast<BYTE>(colour.red());
    FreeImage_FillBackground(bitmap.get(), &fill, 0);
    const int flags = format == FIF_JPEG ? JPEG_QUALITYSUPERB : 0;
    return FreeImage_Save(format, bitmap.get(), QFile::encodeName(path).constData(), flags);
}

// Width and height of a picture file, 0 x 0 when it does not load.
inline QSize PictureSize(const QString& path)
{
    InitialiseFreeImage();
    const QByteArray name = QFile::encodeName(path);
    const FREE_IMAGE_FORMAT format = FreeImage_GetFileType(name.constData(), 0);
    if (format == FIF_UNKNOWN)
        return {};
    FreeImageBitmap bitmap(FreeImage_Load(format, name.constData(), 0));
    if (!bitmap)
        return {};
    return QSize(static_cast<int>(FreeImage_GetWidth(bitmap.get())),
        static_cast<int>(FreeImage_GetHeight(bitmap.get())));
}
