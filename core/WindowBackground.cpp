#include "core/WindowBackground.h"

#include "resources/ProgramResources.h"

#include <QPainter>

void CWindowBackground::SetMode(int mode)
{
    if (mode >= Tile && mode <= Stretch && mode != m_nMode) {
        m_nMode = mode;
        m_renderedSize = QSize();
    }
}

void CWindowBackground::SetGradientColors(const QColor& from, const QColor& to)
{
    m_crFrom = from;
    m_crTo = to;
    m_renderedSize = QSize();
}

bool CWindowBackground::SetBitmap(unsigned resourceId)
{
    // Only the header is read here; the picture is decoded for the first paint.
    const QString path = ResourcePath(QStringLiteral("BITMAP"), int(resourceId));
    if (!CanReadResourcePicture(path))
        return false;
    m_bitmapId = resourceId;
    m_bitmap.SetFile(path);
    m_renderedSize = QSize();
    return true;
}

QColor CWindowBackground::GradientColor(const QColor& from, const QColor& to, int y, int height)
{
    if (height <= 0)
        return from;
    const auto channel = [y, height](int a, int b) { return a + (b - a) * y / height; };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
        channel(from.blue(), to.blue()));
}

const QPixmap& CWindowBackground::Rendered(const QSize& size)
{
    if (size == m_renderedSize)
        return m_rendered;
    // Painting a stretched picture anew on every paint would cost each repaint of the window
    // several milliseconds; the window's size changes far less often.
    // Drawn opaque, whatever the bitmap's format: the canvas is not cleared first.
    const QImage bitmap = m_bitmap.Get().convertToFormat(QImage::Format_RGB32);
    QImage canvas(size, QImage::Format_RGB32);
    QPainter painter(&canvas);
    const QRect area(QPoint(0, 0), size);
    switch (m_nMode) {
    case Tile:
        painter.drawTiledPixmap(area, QPixmap::fromImage(bitmap));
        break;
    case Gradient:
        for (int y = 0; y < size.height(); ++y) {
            painter.setPen(GradientColor(m_crFrom, m_crTo, y, size.height()));
            painter.drawLine(0, y, size.width() - 1, y);
        }
        painter.drawImage(area.center() - bitmap.rect().center(), bitmap);
        break;
    default:
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(area, bitmap);
        break;
    }
    painter.end();
    m_rendered = QPixmap::fromImage(canvas);
    m_renderedSize = size;
    return m_rendered;
}

bool CWindowBackground::Paint(QPainter& painter, const QRect& client)
{
    if (m_bitmap.Get().isNull() || client.isEmpty())
        return false;
    painter.drawPixmap(client.topLeft(), Rendered(client.size()));
    return true;
}
