#include "core/WindowBackground.h"

#include "resources/ProgramResources.h"

#include <QPainter>
#include <system_error>
#include <utility>

void CWindowBackground::SetMode(int mode)
{
    if (mode >= Tile && mode <= Stretch && mode != m_nMode) {
        m_nMode = mode;
        DropRendered();
    }
}

void CWindowBackground::SetGradientColors(const QColor& from, const QColor& to)
{
    m_crFrom = from;
    m_crTo = to;
    DropRendered();
}

bool CWindowBackground::SetBitmap(unsigned resourceId)
{
    // Only the header is read here; the picture is decoded for the first paint.
    const QString path = ResourcePath(QStringLiteral("BITMAP"), int(resourceId));
    if (!CanReadResourcePicture(path))
        return false;
    m_bitmapId = resourceId;
    DropRendered();
    m_bitmap.SetFile(path);
    return true;
}

void CWindowBackground::DropRendered()
{
    // Waits for a drawing under way: it may be reading the bitmap.
    m_ahead = {};
    m_renderedSize = QSize();
}

void CWindowBackground::RenderAhead(const QSize& size)
{
    if (m_nMode == Tile || !HasBitmap() || size.isEmpty()) {
        m_bitmap.OpenAhead();
        return;
    }
    DropRendered();
    // The bitmap is decoded by path, once for the program: the thread does not touch m_bitmap,
    // which then finds the picture decoded.
    try {
        m_ahead = std::async(std::launch::async,
            [path = ResourcePath(QStringLiteral("BITMAP"), int(m_bitmapId)), mode = m_nMode,
                from = m_crFrom, to = m_crTo,
                size] { return Render(OpenImage(path), mode, from, to, size); });
        m_aheadSize = size;
    } catch (const std::system_error&) {
        // No thread to spare: drawn at the first paint, as without this.
    }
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
    QImage canvas;
    if (m_ahead.valid()) {
        canvas = m_ahead.get();
        if (m_aheadSize != size)
            canvas = QImage();
    }
    if (canvas.isNull())
        canvas = Render(m_bitmap.Get(), m_nMode, m_crFrom, m_crTo, size);
    m_rendered = QPixmap::fromImage(std::move(canvas));
    m_renderedSize = size;
    return m_rendered;
}

QImage CWindowBackground::Render(
    const QImage& picture, int mode, const QColor& from, const QColor& to, const QSize& size)
{
    // Drawn opaque, whatever the bitmap's format: the canvas is not cleared first.
    const QImage bitmap = picture.convertToFormat(QImage::Format_RGB32);
    QImage canvas(size, QImage::Format_RGB32);
    QPainter painter(&canvas);
    const QRect area(QPoint(0, 0), size);
    switch (mode) {
    case Tile:
        painter.drawTiledPixmap(area, QPixmap::fromImage(bitmap));
        break;
    case Gradient:
        for (int y = 0; y < size.height(); ++y) {
            painter.setPen(GradientColor(from, to, y, size.height()));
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
    return canvas;
}

bool CWindowBackground::Paint(QPainter& painter, const QRect& client)
{
    if (m_bitmap.Get().isNull() || client.isEmpty())
        return false;
    painter.drawPixmap(client.topLeft(), Rendered(client.size()));
    return true;
}
