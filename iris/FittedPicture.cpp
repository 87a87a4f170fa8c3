/*
 * Load decodes a picture once, sized to cover the largest screen. Draw fills the pane white and
 * paints the picture fitted, reusing a scaled copy held in mutable members until the fitted
 * rectangle changes. Clear drops the picture and that copy together.
 */
#include "iris/FittedPicture.h"

#include "core/PictureHelpers.h"
#include "platform/image/ImageConversion.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

bool FittedPicture::Load(const QString& path, PictureFault* fault)
{
    Clear();
    // A pane is never larger than the largest screen: a JPEG is decoded at the eighth, quarter
    // or half that still covers that, not whole.
    QSize screen;
    for (const QScreen* each : QGuiApplication::screens())
        screen = screen.expandedTo(each->size() * each->devicePixelRatio());
    const OpenedPicture opened
        = OpenPictureToFit(path, screen.isEmpty() ? QSize(1920, 1080) : screen);
    if (fault)
        *fault = opened.fault;
    if (opened.bitmap)
        m_picture = ToQImage(opened.bitmap.get());
    return !m_picture.isNull();
}

void FittedPicture::Clear()
{
    m_picture = QImage();
    m_scaled = QImage();
    m_place = QRect();
}

void FittedPicture::Draw(QPainter& painter, const QRect& pane) const
{
    painter.fillRect(pane, Qt::white);
    if (m_picture.isNull())
        return;
    const QRect place = FittedRect(QRect(QPoint(0, 0), pane.size()), m_picture.size());
    if (place.isEmpty())
        return;
    // The cached copy is keyed on the rectangle within the pane, so moving the pane reuses it and
    // only a change of size rescales.
    if (place != m_place) {
        m_scaled = m_picture.scaled(place.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_place = place;
    }
    painter.drawImage(place.translated(pane.topLeft()), m_scaled);
}
