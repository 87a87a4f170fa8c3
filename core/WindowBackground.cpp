#include "core/WindowBackground.h"

#include "resources/ProgramResources.h"

#include <QHash>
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
    // The pages share one bitmap: it is decoded once (GUI thread only).
    static QHash<unsigned, QImage> decoded;
    auto found = decoded.find(resourceId);
    if (found == decoded.end()) {
        const QImage bitmap(ResourcePath(QStringLiteral("BITMAP"), int(resourceId)));
        if (bitmap.isNull())
            return false;
        found = decoded.insert(resourceId, bitmap.convertToFormat(QImage::Format_RGB32));
    }
    m_bitmap = *found;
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
    QImage canvas(size, QImage::Format_RGB32);
    QPainter painter(&canvas);
    const QRect area(QPoint(0, 0), size);
    switch (m_nMode) {
    case Tile:
        painter.drawTiledPixmap(area, QPixmap::fromImage(m_bitmap));
        break;
    case Gradient:
        for (int y = 0; y < size.height(); ++y) {
            painter.setPen(GradientColor(m_crFrom, m_crTo, y, size.height()));
            painter.drawLine(0, y, size.width() - 1, y);
        }
        painter.drawImage(area.center() - m_bitmap.rect().center(), m_bitmap);
        break;
    default:
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(area, m_bitmap);
        break;
    }
    painter.end();
    m_rendered = QPixmap::fromImage(canvas);
    m_renderedSize = size;
    return m_rendered;
}

void CWindowBackground::Paint(QPainter& painter, const QRect& client)
{
    if (m_bitmap.isNull() || client.isEmpty())
        return;
    painter.drawPixmap(client.topLeft(), Rendered(client.size()));
}
