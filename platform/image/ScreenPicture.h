#pragma once
// A picture file held for showing on screen, no larger than it is shown. A camera's picture is
// many times the size of the place it is drawn in, and held whole it takes 3 bytes a pixel (36 MB
// for 12 megapixels), so a JPEG is decoded at the eighth, quarter or half that still covers the
// largest place it may be shown in, and decoded again, larger, only when it is shown larger than
// what is held. Only JPEG pictures open here, as the eyes are. The picture's own size is kept:
// places are fitted to it, whatever is held.
#include "platform/image/FreeImageBitmap.h"

#include <QImage>
#include <QSize>
#include <QString>

class ScreenPicture
{
public:
    // Opens path by the rule of OpenPicture (platform/image/PictureFile.h) for showing fitted
    // into box at most; an empty box holds the whole picture. False, holding nothing, when
    // nothing could be read; a damaged picture holds what could be read of it.
    bool Open(const QString& path, QSize box);
    void Clear();
    bool IsNull() const { return !m_bitmap; }

    // The picture's own size, as its file gives it; empty when nothing is held.
    QSize Size() const { return m_size; }
    // What is held: the whole picture, or a JPEG's eighth, quarter or half.
    QSize HeldSize() const;

    // The picture stretched to size by the nearest pixel of what is held (ToQImageScaled). Asked
    // for more than what is held covers, the file is decoded again for size first; when it no
    // longer opens as the same picture, what is held is stretched. Null for an empty size or
    // when nothing is held.
    QImage Scaled(QSize size);

private:
    QString m_path;
    QSize m_size;
    FreeImageBitmap m_bitmap;
};
