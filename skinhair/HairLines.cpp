#include "skinhair/HairLines.h"

#include "platform/text/OwnDirection.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

namespace {

constexpr int kTextOffset = 10;
constexpr int kLineWidth = 3;
// The width text is yellow on a dark box of its own, so it reads over a white picture as well as
// over a black one, while the picture still shows through the box.
constexpr int kTextPadding = 3;
const QColor kTextColour(Qt::yellow);
const QColor kTextBox(0, 0, 0, 180);

// The box behind the width text: the text with its padding all round.
QRect TextBox(const QRect& area, const HairLines& lines, const QFontMetrics& metrics)
{
    const QSize text(metrics.horizontalAdvance(lines.text), metrics.height());
    return HairTextRect(area, lines.current, text + QSize(2 * kTextPadding, 2 * kTextPadding));
}

} // namespace

QRect HairTextRect(const QRect& area, const QPoint& current, const QSize& textSize)
{
    QRect text(
        QPoint(current.x() + kTextOffset, current.y() - kTextOffset - textSize.height()), textSize);
    if (text.right() > area.right())
        text.moveRight(area.right() - kTextOffset);
    if (text.top() < area.top())
        text.moveTop(area.top());
    return text;
}

void PaintHairLines(QPainter& painter, const QRect& area, const HairLines& lines)
{
    if (!lines.dragging)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::red, 1, Qt::DotLine));
    painter.drawLine(area.left(), lines.current.y(), area.right(), lines.current.y());
    painter.drawLine(lines.current.x(), area.top(), lines.current.x(), area.bottom());
    painter.setPen(QPen(Qt::red, kLineWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(lines.start, lines.current);
    if (!lines.text.isEmpty()) {
        const QRect box = TextBox(area, lines, painter.fontMetrics());
        painter.fillRect(box, kTextBox);
        painter.setPen(kTextColour);
        // In its own direction: an Arabic reading in pixels shows its number at its right.
        painter.drawText(box.adjusted(kTextPadding, kTextPadding, -kTextPadding, -kTextPadding),
            OwnDirectionFlags(lines.text, Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine,
            lines.text);
    }
    painter.restore();
}

void PaintHairView(
    QPainter& painter, const QImage& backdrop, const QRect& area, const HairLines& lines)
{
    painter.drawImage(area.topLeft(), backdrop);
    PaintHairLines(painter, area, lines);
}

QRegion HairLinesRegion(const QRect& area, const HairLines& lines, const QFontMetrics& metrics)
{
    if (!lines.dragging)
        return {};
    QRegion region;
    region += QRect(area.left(), lines.current.y(), area.width(), 1);
    region += QRect(lines.current.x(), area.top(), 1, area.height());
    // The thick line's caps and the text's glyphs may reach a little past their boxes.
    region += QRect(lines.start, lines.current)
                  .normalized()
                  .adjusted(-kLineWidth, -kLineWidth, kLineWidth, kLineWidth);
    if (!lines.text.isEmpty())
        region += TextBox(area, lines, metrics).adjusted(-2, -2, 2, 2);
    return region.intersected(area);
}
