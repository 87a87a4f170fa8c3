/*
 * Paints a static control in layers chosen by its window style bits. First comes a fill for the
 * SS_*RECT types, then the picture (top-left, or centered with SS_CENTERIMAGE), then the text. The
 * dialog's paint handler draws next, clipped to the control, and last a one-pixel frame for the
 * frame types. QLabel paints the text, except that an ellipsis style with no picture draws one
 * shortened line through PaintEllipsisLine. The picture is taken from the on-demand holder each
 * time the control paints.
 */
#include "platform/ui/CStatic.h"

#include "platform/text/OwnDirection.h"
#include "platform/ui/WinStyles.h"
#include "platform/ui/Window.h"

#include <QPainter>
#include <QStyle>

QString OneLineText(const QString& text)
{
    QString line = text;
    // CR LF is replaced first, so it becomes one blank and not two.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

QString EllipsisLine(const QString& text, unsigned style, const QFontMetrics& metrics, int width)
{
    const unsigned ellipsis = style & SS_ELLIPSISMASK;
    // Without an ellipsis style the line breaks stay in the text.
    if (!ellipsis)
        return text;
    // The end and word ellipsis styles both cut at the right; only SS_PATHELLIPSIS cuts in the
    // middle.
    return metrics.elidedText(
        OneLineText(text), ellipsis == SS_PATHELLIPSIS ? Qt::ElideMiddle : Qt::ElideRight, width);
}

CStatic::CStatic(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void CStatic::SetBitmap(const QPixmap& picture)
{
    m_picture = PixmapOnDemand(picture);
    update();
}

void CStatic::SetBitmapFile(const QString& path)
{
    m_picture = PixmapOnDemand(path);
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
    case SS_BLACKRECT:
        painter.fillRect(client, Qt::black);
        break;
    case SS_GRAYRECT:
        painter.fillRect(client, QColor(0x80, 0x80, 0x80));
        break;
    case SS_WHITERECT:
        painter.fillRect(client, Qt::white);
        break;
    default:
        break;
    }
    const QPixmap& picture = m_picture.Get();
    if (!picture.isNull()) {
        QPoint at(0, 0);
        if (style & SS_CENTERIMAGE)
            at = client.center() - QRect(QPoint(), picture.size()).center();
        painter.drawPixmap(at, picture);
    }
    // Ended here because QLabel::paintEvent opens its own painter, and a widget takes only one
    // active painter at a time.
    painter.end();

    // With a picture the ellipsis line is never drawn, and QLabel paints as usual.
    if ((style & SS_ELLIPSISMASK) && picture.isNull())
        PaintEllipsisLine();
    else
        QLabel::paintEvent(event);

    // Begun again so that the handler and the frame draw over the text.
    painter.begin(this);
    if (m_paint) {
        painter.save();
        // save and restore keep the handler's clip and pen from reaching the frame drawing below.
        painter.setClipRect(client);
        m_paint(painter, client);
        painter.restore();
    }
    // Shrunk by one so the right and bottom lines of a one-pixel rectangle fall inside the widget.
    const QRect edge = client.adjusted(0, 0, -1, -1);
    painter.setBrush(Qt::NoBrush);
    switch (type) {
    case SS_BLACKFRAME:
        painter.setPen(Qt::black);
        painter.drawRect(edge);
        break;
    case SS_GRAYFRAME:
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.drawRect(edge);
        break;
    case SS_WHITEFRAME:
        painter.setPen(Qt::white);
        painter.drawRect(edge);
        break;
    case SS_ETCHEDFRAME:
        // A light rectangle one pixel down and right under a mid-tone one draws an etched groove.
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(edge.adjusted(1, 1, 0, 0));
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(edge.adjusted(0, 0, -1, -1));
        break;
    default:
        break;
    }
}

void CStatic::PaintEllipsisLine()
{
    QPainter painter(this);
    drawFrame(&painter);
    // Where QLabel puts its text: inside the frame and margin, half an "x" in from a frame.
    QRect room = contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    // The inset applies only with a frame and an automatic (negative) indent. With an "x" 8 pixels
    // wide and margin 0 the inset is 4; with margin 5 it comes to -1 and nothing moves.
    if (frameWidth() && indent() < 0) {
        const int inset = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
        if (inset > 0 && (align & Qt::AlignLeft))
            room.setLeft(room.left() + inset);
        if (inset > 0 && (align & Qt::AlignRight))
            room.setRight(room.right() - inset);
    }
    // The text is cut to the room left after the insets, so the "…" lands where the text would
    // otherwise be clipped.
    const QString line = EllipsisLine(text(), GetWindowStyle(this), fontMetrics(), room.width());
    style()->drawItemText(&painter, room, OwnDirectionFlags(line, align) | Qt::TextSingleLine,
        palette(), isEnabled(), line, foregroundRole());
}
