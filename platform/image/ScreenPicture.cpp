/*
 * Holds a picture file decoded no larger than needed, with its path and the picture's own size:
 * Open fills all three, and Scaled decodes the file again, larger, when a requested size exceeds
 * what is held.
 */
#include "platform/image/ScreenPicture.h"

#include "platform/image/ImageConversion.h"
#include "platform/image/PictureFile.h"

#include <FreeImage.h>
#include <algorithm>

bool ScreenPicture::Open(const QString& path, QSize box)
{
    // Cleared first, so a failed open leaves nothing held.
    Clear();
    OpenedPicture opened = OpenPictureToFit(path, box);
    if (!opened.bitmap)
        return false;
    m_path = path;
    m_size = opened.size;
    m_bitmap = std::move(opened.bitmap);
    return true;
}

void ScreenPicture::Clear()
{
    m_path.clear();
    m_size = QSize();
    m_bitmap.reset();
}

QSize ScreenPicture::HeldSize() const
{
    return m_bitmap
        ? QSize(int(FreeImage_GetWidth(m_bitmap.get())), int(FreeImage_GetHeight(m_bitmap.get())))
        : QSize();
}

QImage ScreenPicture::Scaled(QSize size)
{
    if (!m_bitmap || size.isEmpty())
        return {};
    const QSize held = HeldSize();
    // Held smaller than the picture means reduced, so decoding again can add pixels. Example:
    // 4000x3000 held as 1000x750 and asked for 1200x900 reopens with 1200, the longer side.
    if (held != m_size && (size.width() > held.width() || size.height() > held.height())) {
        OpenedPicture larger
            = OpenPicture(m_path, kJpegPicture, std::max(size.width(), size.height()));
        // A file replaced meanwhile by another picture would not fit the place fitted to this.
        if (larger.bitmap && larger.size == m_size)
            m_bitmap = std::move(larger.bitmap);
    }
    return ToQImageScaled(m_bitmap.get(), size);
}
