/*
 * Draws the skin page's face and shoulders into a transparent ARGB image of 240 x 262 pixels,
 * which is 120 x 140 dialog units converted by kUnitX and kUnitY. Every coordinate is written in
 * dialog units and passed through At, so the shapes stay under the page's hot spots if the unit
 * sizes change. Parts are painted back to front (body, neck, ears, head, hair, brows, eyes, nose,
 * cheeks, mouth), and each later shape covers the earlier ones. The pen and brush are set again
 * before each group because QPainter keeps them from one call to the next.
 */
#include "FigureBitmap.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The page's font has 8 x 15 pixel base units: a dialog unit is 2 pixels wide and 15/8 high.
constexpr double kUnitX = 2.0;
constexpr double kUnitY = 15.0 / 8.0;

// A point given in dialog units from the drawing's top-left corner.
QPointF At(double x, double y)
{
    // Example: the chin point At(57.5, 110) is (115, 206.25) in pixels.
    return { x * kUnitX, y * kUnitY };
}

} // namespace

QImage DrawSkinFigure()
{
    // 140 units times 1.875 gives 262.5 pixels, which int truncates to 262.
    QImage image(int(120 * kUnitX), int(140 * kUnitY), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor skin(246, 222, 204);
    const QColor line(120, 82, 66);
    const QColor shadow(226, 190, 170);
    const QPen outline(line, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QPen detail(line, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    // Shoulders and chest, under the body hot spots.
    QPainterPath body(At(0, 140));
    body.lineTo(At(0, 124));
    body.cubicTo(At(4, 114), At(22, 110), At(44, 107));
    body.lineTo(At(71, 107));
    body.cubicTo(At(96, 110), At(114, 114), At(120, 124));
    body.lineTo(At(120, 140));
    body.closeSubpath();
    painter.setPen(outline);
    painter.setBrush(skin);
    painter.drawPath(body);

    // Neck.
    QPainterPath neck(At(45, 92));
    neck.lineTo(At(44, 107));
    neck.cubicTo(At(52, 113), At(63, 113), At(71, 107));
    neck.lineTo(At(70, 92));
    painter.setBrush(shadow);
    painter.drawPath(neck);

    // Collar bones.
    painter.setPen(detail);
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(At(34, 117), At(52, 119));
    painter.drawLine(At(81, 117), At(63, 119));

    // Ears.
    painter.setPen(outline);
    painter.setBrush(skin);
    // The ears are drawn before the head, so the head's fill covers their inner edges (the head's
    // side reaches x 20, inside the left ear's 13 to 23).
    painter.drawEllipse(QRectF(At(13, 52), At(23, 76)));
    painter.drawEllipse(QRectF(At(92, 52), At(102, 76)));

    // Head: forehead from y 22, eyes at y 62, chin down to y 110.
    QPainterPath head(At(57.5, 14));
    head.cubicTo(At(82, 14), At(96, 32), At(95, 60));
    head.cubicTo(At(94, 82), At(84, 104), At(57.5, 110));
    head.cubicTo(At(31, 104), At(21, 82), At(20, 60));
    head.cubicTo(At(19, 32), At(33, 14), At(57.5, 14));
    painter.drawPath(head);

    // Hair line over the top of the head.
    QPainterPath hair(At(20, 52));
    hair.cubicTo(At(17, 20), At(38, 6), At(57.5, 6));
    hair.cubicTo(At(77, 6), At(98, 20), At(95, 52));
    hair.cubicTo(At(92, 34), At(80, 24), At(57.5, 24));
    hair.cubicTo(At(35, 24), At(23, 34), At(20, 52));
    painter.setBrush(QColor(112, 78, 58));
    painter.drawPath(hair);

    // Brows.
    painter.setPen(QPen(line, 2.6, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    QPainterPath browLeft(At(30, 55));
    browLeft.quadTo(At(40, 49), At(51, 53));
    QPainterPath browRight(At(64, 53));
    browRight.quadTo(At(75, 49), At(85, 55));
    painter.drawPath(browLeft);
    painter.drawPath(browRight);

    // Eyes, their outer corners under the canthus hot spots.
    auto eye = [&painter, &detail, &line](double left, double right, double y) {
        QPainterPath shape(At(left, y));
        shape.quadTo(At((left + right) / 2, y - 6), At(right, y));
        shape.quadTo(At((left + right) / 2, y + 5), At(left, y));
        painter.setPen(detail);
        painter.setBrush(Qt::white);
        painter.drawPath(shape);
        painter.setBrush(QColor(96, 120, 104));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(At((left + right) / 2, y - 0.5), 3.2 * kUnitX, 3.2 * kUnitY);
        painter.setBrush(line);
        painter.drawEllipse(At((left + right) / 2, y - 0.5), 1.4 * kUnitX, 1.4 * kUnitY);
    };
    eye(32, 50, 62);
    eye(65, 83, 62);

    // Nose.
    painter.setPen(detail);
    painter.setBrush(Qt::NoBrush);
    QPainterPath nose(At(55, 64));
    nose.cubicTo(At(54, 75), At(50, 82), At(52, 87));
    nose.quadTo(At(57.5, 91), At(63, 87));
    nose.cubicTo(At(65, 82), At(61, 75), At(60, 64));
    painter.drawPath(nose);

    // Cheeks.
    painter.setPen(Qt::NoPen);
    // Alpha 110 lets the skin and outline show through the blush.
    painter.setBrush(QColor(236, 170, 160, 110));
    painter.drawEllipse(At(38, 82), 7 * kUnitX, 5 * kUnitY);
    painter.drawEllipse(At(77, 82), 7 * kUnitX, 5 * kUnitY);

    // Mouth.
    QPainterPath mouth(At(47, 97));
    mouth.quadTo(At(57.5, 93), At(68, 97));
    mouth.quadTo(At(57.5, 103), At(47, 97));
    painter.setPen(detail);
    painter.setBrush(QColor(212, 128, 122));
    painter.drawPath(mouth);
    return image;
}
