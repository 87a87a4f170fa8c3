/*
 * Redirects drawing into an offscreen pixmap sized to the rectangle in device pixels. The pixmap's
 * painter is translated so callers keep target coordinates. The destructor ends that painter and
 * draws the pixmap onto the target at the rectangle's corner. With no device, an empty rectangle
 * or a printer, m_bMemDC stays false and Painter() returns the target itself.
 */
#include "controls/CMemDCExt.h"

#include <QImage>
#include <QPaintDevice>

CMemDCExt::CMemDCExt(QPainter* target, const QRect& rect, bool copyFirst)
    : m_target(target)
    , m_rect(rect)
{
    QPaintDevice* device = target ? target->device() : nullptr;
    if (!device)
        return;
    if (m_rect.isEmpty())
        m_rect
            = target->hasClipping() ? target->clipBoundingRect().toAlignedRect() : target->window();
    if (device->devType() == QInternal::Printer || m_rect.isEmpty())
        return;

    m_bMemDC = true;
    const qreal ratio = device->devicePixelRatioF();
    m_bitmap = QPixmap(m_rect.size() * ratio);
    m_bitmap.setDevicePixelRatio(ratio);
    m_bitmap.fill(Qt::transparent);
    if (copyFirst) {
        // Only pictures can be read back; a window's pixels are composed over instead.
        const QRect source = target->deviceTransform().mapRect(m_rect);
        if (device->devType() == QInternal::Image) {
            m_bitmap.convertFromImage(static_cast<QImage*>(device)->copy(source));
            m_copied = true;
        } else if (device->devType() == QInternal::Pixmap) {
            m_bitmap = static_cast<QPixmap*>(device)->copy(source);
            m_copied = true;
        }
        // copy() replaces the pixmap, so the ratio is set again.
        m_bitmap.setDevicePixelRatio(ratio);
    }
    m_painter = std::make_unique<QPainter>(&m_bitmap);
    m_painter->translate(-m_rect.topLeft());
}

CMemDCExt::~CMemDCExt()
{
    if (!m_bMemDC)
        return;
    m_painter->end();
    m_target->save();
    // A copied buffer replaces the target's pixels exactly; an uncopied one starts transparent and
    // is composed over the target in the default mode.
    if (m_copied)
        m_target->setCompositionMode(QPainter::CompositionMode_Source);
    m_target->drawPixmap(m_rect.topLeft(), m_bitmap);
    m_target->restore();
}
