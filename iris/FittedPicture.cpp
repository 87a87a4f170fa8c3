#include "iris/FittedPicture.h"

#include "platform/image/ImageConversion.h"
#include "shell/PictureHelpers.h"

#include <QPainter>

bool FittedPicture::Load(const QString& path, const QSize& pane)
{
    Clear();
    bool loaded = false;
    const FreeImageBitmap bitmap = LoadImageIfAny(path, loaded);
    if (!bitmap)
        return false;
    const QImage picture = ToQImage(bitmap.get());
    const QRect place = FittedRect(QRect(QPoint(0, 0), pane), picture.size());
    if (picture.isNull() || place.isEmpty())
        return false;
    m_picture = picture.scaled(place.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_place = place;
    return true;
}

void FittedPicture::Clear()
{
    m_picture = QImage();
    m_place = QRect();
}

void FittedPicture::Draw(QPainter& painter, const QRect& pane) const
{
    painter.fillRect(pane, Qt::white);
    if (!m_picture.isNull())
        painter.drawImage(m_place.translated(pane.topLeft()), m_picture);
}
