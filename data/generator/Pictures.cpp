#include "Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

QImage DrawDefaultFace(bool female)
{
    QImage image(400, 300, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient backdrop(0, 0, 0, 300);
    backdrop.setColorAt(0, female ? QColor(236, 228, 240) : QColor(222, 232, 242));
    backdrop.setColorAt(1, female ? QColor(214, 200, 222) : QColor(196, 212, 228));
    p.fillRect(image.rect(), backdrop);

    const QColor skin(232, 196, 170);
    const QColor skinShade(212, 172, 146);
    const QColor hair = female ? QColor(112, 72, 48) : QColor(72, 56, 44);
    const QColor cloth = female ? QColor(150, 96, 140) : QColor(70, 96, 140);

    // Long hair falls behind the shoulders.
    if (female) {
        QPainterPath back;
        back.moveTo(140, 110);
        back.cubicTo(120, 200, 130, 250, 150, 262);
        back.lineTo(250, 262);
        back.cubicTo(270, 250, 280, 200, 260, 110);
        back.closeSubpath();
        p.fillPath(back, hair.darker(115));
    }
    // Shoulders and neck.
    QPainterPath shoulders;
    shoulders.moveTo(70, 300);
    shoulders.cubicTo(80, 245, 130, 228, 200, 228);
    shoulders.cubicTo(270, 228, 320, 245, 330, 300);
    shoulders.closeSubpath();
    p.fillPath(shoulders, cloth);
    p.setPen(Qt::NoPen);
    p.setBrush(skinShade);
    p.drawRoundedRect(QRectF(180, 180, 40, 58), 12, 12);
    // Head.
    p.setBrush(skin);
    p.drawEllipse(QRectF(148, 74, 104, 132));
    p.drawEllipse(QRectF(140, 132, 16, 26)); // ears
    p.drawEllipse(QRectF(244, 132, 16, 26));
    // Hair on top.
    QPainterPath top;
    top.moveTo(146, 138);
    top.cubicTo(140, 70, 200, 52, 230, 66);
    top.cubicTo(262, 74, 262, 110, 254, 138);
    top.cubicTo(240, 104, 200, 96, 160, 110);
    top.cubicTo(152, 118, 150, 128, 146, 138);
    p.fillPath(top, hair);
    // A calm face: eyes, brows, nose and mouth in a few strokes.
    p.setBrush(QColor(60, 48, 40));
    p.drawEllipse(QPointF(179, 140), 4.5, 3.5);
    p.drawEllipse(QPointF(221, 140), 4.5, 3.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(hair.darker(110), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(168, 128), QPointF(189, 126));
    p.drawLine(QPointF(211, 126), QPointF(232, 128));
    p.setPen(QPen(skinShade.darker(115), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(200, 146), QPointF(196, 166));
    p.drawLine(QPointF(196, 166), QPointF(204, 167));
    p.setPen(QPen(QColor(176, 104, 96), 3, Qt::SolidLine, Qt::RoundCap));
    QPainterPath mouth;
    mouth.moveTo(186, 182);
    mouth.quadTo(200, 190, 214, 182);
    p.drawPath(mouth);
    return image;
}

QImage DrawProgramIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(size / 2.0, size / 2.0);
    const double r = size * 0.46;
    // The white of the eye as a rounded badge, the iris with radial fibres, the pupil, a light.
    p.setPen(QPen(QColor(20, 70, 110), size / 32.0));
    p.setBrush(QColor(244, 248, 252));
    p.drawEllipse(c, r, r);
    QRadialGradient iris(c, r * 0.72);
    iris.setColorAt(0.0, QColor(70, 150, 120));
    iris.setColorAt(0.55, QColor(40, 120, 150));
    iris.setColorAt(1.0, QColor(20, 60, 100));
    p.setPen(Qt::NoPen);
    p.setBrush(iris);
    p.drawEllipse(c, r * 0.72, r * 0.72);
    p.setPen(QPen(QColor(200, 230, 220, 120), std::max(1.0, size / 96.0)));
    for (int i = 0; i < 36; ++i) {
        const double a = i * M_PI / 18;
        p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * r * 0.3,
            c + QPointF(std::cos(a), std::sin(a)) * r * 0.68);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(16, 20, 28));
    p.drawEllipse(c, r * 0.28, r * 0.28);
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawEllipse(c + QPointF(-r * 0.22, -r * 0.24), r * 0.1, r * 0.1);
    return image;
}

QImage DrawMainBackground()
{
    // Small: it is stretched over the window, and a smaller picture is quicker to load.
    QImage image(400, 250, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 250);
    sky.setColorAt(0, QColor(48, 132, 206));
    sky.setColorAt(0.22, QColor(110, 176, 230));
    sky.setColorAt(1, QColor(214, 234, 248));
    p.fillRect(image.rect(), sky);
    // Soft light bands across the window.
    for (int i = 0; i < 4; ++i) {
        QPainterPath band;
        const double y = 38 + i * 44;
        band.moveTo(0, y);
        band.cubicTo(125, y - 25, 262, y + 31, 400, y - 6);
        band.lineTo(400, y + 9);
        band.cubicTo(262, y + 44, 125, y - 12, 0, y + 14);
        band.closeSubpath();
        p.fillPath(band, QColor(255, 255, 255, 26));
    }
    return image;
}

QImage DrawPageBackground()
{
    QImage image(320, 192, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient paper(0, 0, 0, 192);
    paper.setColorAt(0, QColor(236, 245, 252));
    paper.setColorAt(1, QColor(208, 228, 244));
    p.fillRect(image.rect(), paper);
    // Faint concentric rings, an iris chart's echo, in the lower right.
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 6; ++i) {
        p.setPen(QPen(QColor(120, 170, 210, 40), 1.5));
        p.drawEllipse(QPointF(275, 160), 19.0 * i, 19.0 * i);
    }
    return image;
}

QImage DrawHairPlaceholder()
{
    QImage image(120, 90, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 170, 150), 2, Qt::DashLine));
    p.setBrush(QColor(238, 246, 234, 200));
    p.drawRoundedRect(QRectF(3, 3, 114, 84), 10, 10);
    // Strands of hair sweeping across, one of them crossed by a measuring line.
    const QColor strands[] = { QColor(96, 66, 40), QColor(128, 92, 56), QColor(70, 50, 34) };
    for (int i = 0; i < 3; ++i) {
        QPainterPath strand;
        strand.moveTo(16, 24 + 16 * i);
        strand.cubicTo(44, 10 + 16 * i, 72, 44 + 14 * i, 104, 26 + 16 * i);
        p.setPen(QPen(strands[i], 3.0 - 0.6 * i, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(strand);
    }
    p.setPen(QPen(QColor(200, 40, 40), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(62, 20), QPointF(58, 70));
    return image;
}

namespace {

// A digit in seven strokes, in the box at (x, y) of w x h: the generator draws no text, since
// fonts need a display connection and differ from one machine to the next.
void DrawDigit(QPainter& p, int digit, double x, double y, double w, double h)
{
    // Segments a (top), b, c (right), d (bottom), e, f (left), g (middle).
    static const char* const lit[10] = { "abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg",
        "acdefg", "abc", "abcdefg", "abcdfg" };
    const double m = y + h / 2;
    for (const char* s = lit[digit % 10]; *s; ++s) {
        switch (*s) {
        case 'a':
            p.drawLine(QPointF(x, y), QPointF(x + w, y));
            break;
        case 'b':
            p.drawLine(QPointF(x + w, y), QPointF(x + w, m));
            break;
        case 'c':
            p.drawLine(QPointF(x + w, m), QPointF(x + w, y + h));
            break;
        case 'd':
            p.drawLine(QPointF(x, y + h), QPointF(x + w, y + h));
            break;
        case 'e':
            p.drawLine(QPointF(x, m), QPointF(x, y + h));
            break;
        case 'f':
            p.drawLine(QPointF(x, y), QPointF(x, m));
            break;
        case 'g':
            p.drawLine(QPointF(x, m), QPointF(x + w, m));
            break;
        }
    }
}

} // namespace

QImage DrawCalibrationScale(double mmPerPixel)
{
    const int width = 640, height = 480;
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A bright, slightly uneven field, as a lit slide looks under a close-up camera.
    QRadialGradient field(width / 2.0, height / 2.0, width * 0.7);
    field.setColorAt(0, QColor(250, 250, 244));
    field.setColorAt(1, QColor(214, 214, 204));
    p.fillRect(image.rect(), field);

    // The scale across the middle: a mark every 0.1 mm, longer every 0.5 mm, numbered every 1 mm.
    const double step = 0.1 / mmPerPixel;
    const double y = height / 2.0;
    const int marks = int((width - 80) / step);
    const double left = (width - marks * step) / 2;
    p.setPen(QPen(QColor(30, 30, 30), 2));
    p.drawLine(QPointF(left, y), QPointF(left + marks * step, y));
    for (int i = 0; i <= marks; ++i) {
        const double x = left + i * step;
        const double length = i % 10 == 0 ? 48 : i % 5 == 0 ? 34 : 20;
        p.setPen(QPen(QColor(30, 30, 30), i % 5 == 0 ? 2.5 : 1.5, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(x, y), QPointF(x, y - length));
        if (i % 10 == 0) {
            p.setPen(QPen(QColor(30, 30, 30), 2, Qt::SolidLine, Qt::RoundCap));
            DrawDigit(p, i / 10, x - 7, y - 86, 14, 26);
        }
    }
    // A hair lying across the scale, for a look at the size of what is measured.
    QPainterPath hair;
    hair.moveTo(40, 420);
    hair.cubicTo(220, 360, 420, 330, 600, 120);
    p.setPen(QPen(QColor(90, 62, 38), 0.07 / mmPerPixel, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hair);
    return image;
}
