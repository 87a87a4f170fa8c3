#include "platform/ui/CStatic.h"

#include "platform/ui/Window.h"
#include "platform/ui/WinStyles.h"

#include <QPainter>

CStatic::CStatic(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void CStatic::SetBitmap(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

void CStatic::SetPaintHandler(PaintHandler handler)
{
    m_paint = std::move(handler);
    update();
}

void CStatic::paintEvent(QPaintEvent* event)
{
    const unsigned style = GetWindowStyle(this);
    const unsigned type = style & SS_TYPEMASK;
    QPainter painter(this);
    const QRect client = rect();
    switch (type) {
    case SS_BLACKRECT: painter.fillRect(client, Qt::black); break;
    case SS_GRAYRECT: painter.fillRect(client, QColor(0x80, 0x80, 0x80)); break;
    case SS_WHITERECT: painter.fillRect(client, Qt::white); break;
    default: break;
    }
    if (!m_picture.isNull()) {
        QPoint at(0, 0);
        if (style & SS_CENTERIMAGE)
            at = client.center() - QRect(QPoint(), m_picture.size()).center();
        painter.drawPixmap(at, m_picture);
    }
    painter.end();

    QLabel::paintEvent(event);

    painter.begin(this);
    if (m_paint) {
        painter.save();
        painter.setClipRect(client);
        m_paint(painter, client);
        painter.restore();
    }
    const QRect edge = client.adjusted(0, 0, -1, -1);
    painter.setBrush(Qt::NoBrush);
    switch (type) {
    case SS_BLACKFRAME: painter.setPen(Qt::black); painter.drawRect(edge); break;
    case SS_GRAYFRAME: painter.setPen(QColor(0x80, 0x80, 0x80)); painter.drawRect(edge); break;
    case SS_WHITEFRAME: painter.setPen(Qt::white); painter.drawRect(edge); break;
    case SS_ETCHEDFRAME:
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(edge.adjusted(1, 1, 0, 0));
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(edge.adjusted(0, 0, -1, -1));
        break;
    default: break;
    }
}
