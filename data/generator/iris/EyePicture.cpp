/*
 * Paints a fixed 640 x 480 eye: skin, the white between two lid curves, an iris with radial
 * fibres, the pupil and a highlight, then the lid edge. The random generator has a fixed seed, so
 * every call gives the same fibres and the same image. The clip to the lid opening is set only
 * after the white is filled, and it is lifted again before the lid edge is drawn.
 */
#include "EyePicture.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>
#include <numbers>

QImage DrawEyePicture()
{
    const int width = 640;
    const int height = 480;
    const QPointF centre(320, 240);
    const double iris = 150;
    const double pupil = 46;
    QImage picture(width, height, QImage::Format_RGB32);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    // Skin round the eye, darker towards the corners.
    QRadialGradient skin(centre, 420);
    skin.setColorAt(0, QColor(226, 180, 160));
    skin.setColorAt(1, QColor(150, 105, 90));
    p.fillRect(picture.rect(), skin);

    // The opening between the lids, and the white of the eye in it.
    QPainterPath opening;
    opening.moveTo(20, 250);
    opening.cubicTo(150, 40, 490, 40, 620, 250);
    opening.cubicTo(490, 440, 150, 440, 20, 250);
    QRadialGradient white(centre, 320);
    white.setColorAt(0, QColor(250, 248, 246));
    white.setColorAt(0.8, QColor(238, 225, 222));
    white.setColorAt(1, QColor(215, 185, 180));
    p.fillPath(opening, white);
    // From here on the iris and pupil are cut at the lids, so the 150-pixel iris never paints over
    // the skin beyond the opening.
    p.setClipPath(opening);

    // The iris: a blue-grey ground with radial fibres, a collarette and a dark rim.
    QRadialGradient ground(centre, iris);
    ground.setColorAt(0.0, QColor(150, 130, 90));
    ground.setColorAt(0.35, QColor(120, 140, 150));
    ground.setColorAt(0.9, QColor(80, 110, 135));
    ground.setColorAt(1.0, QColor(45, 60, 80));
    p.setPen(Qt::NoPen);
    p.setBrush(ground);
    p.drawEllipse(centre, iris, iris);
    // Seed 512 makes the 900 fibres the same on every run. Each fibre starts 46 to 76 pixels from
    // the centre and runs at least 40 pixels outward, but stops short of the 150 radius: a fibre
    // starting at 60 ends between 100 and 150.
    QRandomGenerator random(512);
    for (int i = 0; i < 900; ++i) {
        const double a = random.bounded(2.0 * std::numbers::pi);
        const double from = pupil + random.bounded(30.0);
        const double to = from + 40 + random.bounded(iris - from - 40);
        const int shade = 150 + random.bounded(90);
        p.setPen(QPen(QColor(shade, shade + 10 > 255 ? 255 : shade + 10, 255, 60), 1.2));
        p.drawLine(centre + QPointF(from * std::cos(a), from * std::sin(a)),
            centre + QPointF(to * std::cos(a), to * std::sin(a)));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(185, 160, 110, 170), 5, Qt::DotLine));
    p.drawEllipse(centre, pupil + 30, pupil + 28);
    p.setPen(QPen(QColor(30, 40, 55, 200), 8));
    p.drawEllipse(centre, iris - 3, iris - 3);

    // The pupil and the light's reflection.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(12, 12, 16));
    p.drawEllipse(centre, pupil, pupil);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawEllipse(centre + QPointF(38, -48), 14, 11);

    // The lids' shadow on the eye.
    p.setClipping(false);
    p.setPen(QPen(QColor(110, 70, 60), 6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(opening);
    return picture;
}
