/*
 * Draws the program's generated pictures with QPainter: iris chart placeholders with a mark in the
 * pupil, product pictures, a logo, and eye photographs made from an EyeLook. Each function paints
 * on a fresh QImage of fixed or given size and returns it. They share only small helpers: Polar
 * turns an angle in degrees into a point, DrawStrokes maps unit-box letter strokes into a
 * rectangle, and SoftenWithNoise blurs a finished 32-bit image. DrawEye draws in a 640 x 480 plan
 * scaled to the requested size and seeds its random generator from the look, so the same look
 * gives the same pixels.
 */
#include "IrisPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Angles run counter-clockwise from three o'clock, with the sine negated because screen y grows
// downwards; so Polar((200, 200), 52, 90) is (200, 148), straight above the centre.
QPointF Polar(const QPointF& centre, double radius, double degrees)
{
    const double a = degrees * kPi / 180.0;
    return centre + QPointF(std::cos(a) * radius, -std::sin(a) * radius);
}

// Strokes of a mark in a unit box, mapped into box (the paths, not the painter, so the pen
// keeps its width).
void DrawStrokes(QPainter& p, const QRectF& box, const std::vector<QPainterPath>& strokes)
{
    // Translate then scale puts a unit point (u, v) at (left + u * width, top + v * height); with
    // the box (174, 172, 52, 56), the point (0.5, 0.5) lands on (200, 200).
    QTransform toBox;
    toBox.translate(box.left(), box.top());
    toBox.scale(box.width(), box.height());
    for (const QPainterPath& stroke : strokes)
        p.drawPath(toBox.map(stroke));
}

QPainterPath Line(double x1, double y1, double x2, double y2)
{
    QPainterPath path;
    path.moveTo(x1, y1);
    path.lineTo(x2, y2);
    return path;
}

// Three strokes in the unit box: the stem down the left, the bowl from the stem's top round to its
// middle at y 0.5, and the leg from inside the bowl to the lower right.
std::vector<QPainterPath> LatinR()
{
    QPainterPath bowl;
    bowl.moveTo(0.2, 0.05);
    bowl.lineTo(0.55, 0.05);
    bowl.cubicTo(0.88, 0.05, 0.88, 0.5, 0.55, 0.5);
    bowl.lineTo(0.2, 0.5);
    return { Line(0.2, 0.05, 0.2, 0.95), bowl, Line(0.48, 0.5, 0.82, 0.95) };
}

// Two strokes meeting at the stem's foot, (0.28, 0.95).
std::vector<QPainterPath> LatinL()
{
    return { Line(0.28, 0.05, 0.28, 0.95), Line(0.28, 0.95, 0.78, 0.95) };
}

// The falling stroke that both characters begin with, from the top towards the lower left.
QPainterPath Falling(double fromX)
{
    // Ends at (0.05, 0.95) whatever fromX is, so only the stroke's top moves between its two
    // callers, 0.52 and 0.42.
    QPainterPath path;
    path.moveTo(fromX, 0.05);
    path.cubicTo(fromX - 0.05, 0.45, 0.3, 0.75, 0.05, 0.95);
    return path;
}

std::vector<QPainterPath> ChineseRight()
{
    QPainterPath mouth;
    mouth.addRect(QRectF(0.38, 0.56, 0.46, 0.36));
    return { Falling(0.52), Line(0.06, 0.3, 0.94, 0.3), mouth };
}

// Five strokes: the same horizontal and falling stroke as the other character, a short horizontal,
// a vertical from its middle at x 0.63 down to y 0.92, and a long base line.
std::vector<QPainterPath> ChineseLeft()
{
    return { Line(0.06, 0.3, 0.94, 0.3), Falling(0.42), Line(0.4, 0.56, 0.86, 0.56),
        Line(0.63, 0.56, 0.63, 0.92), Line(0.3, 0.92, 0.96, 0.92) };
}

// The lens: a 3 x 3 mean; the sensor: +-1.5 levels.
void SoftenWithNoise(QImage& image, QRandomGenerator& random)
{
    // Means are read from this untouched copy, so each uses the original neighbours and not pixels
    // already softened on the row above.
    const QImage sharp = image.copy();
    // The outermost rows and columns are skipped because their 3 x 3 window would leave the image;
    // they keep their sharp values.
    for (int y = 1; y + 1 < image.height(); ++y) {
        // Reading scan lines as QRgb needs a 32-bit pixel format, such as the Format_RGB32 that
        // DrawEye makes.
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        const QRgb* rows[3] = { reinterpret_cast<const QRgb*>(sharp.constScanLine(y - 1)),
            reinterpret_cast<const QRgb*>(sharp.constScanLine(y)),
            reinterpret_cast<const QRgb*>(sharp.constScanLine(y + 1)) };
        for (int x = 1; x + 1 < image.width(); ++x) {
            int r = 0, g = 0, b = 0;
            for (const QRgb* row : rows)
                for (int d = -1; d <= 1; ++d) {
                    r += qRed(row[x + d]);
                    g += qGreen(row[x + d]);
                    b += qBlue(row[x + d]);
                }
            // generateDouble lies in [0, 1), so this value lies in [-1.5, 1.5) and rounds to -1, 0
            // or 1, or to -2 only for an exact 0; one value goes to all three channels, so the
            // noise shifts brightness without tinting.
            const int n = int(std::lround(random.generateDouble() * 3.0 - 1.5));
            // Integer division truncates the mean: nine values summing to 2000 give 222; the clamp
            // keeps a channel that the noise pushes past 0 or 255 from wrapping.
            out[x] = qRgb(std::clamp(r / 9 + n, 0, 255), std::clamp(g / 9 + n, 0, 255),
                std::clamp(b / 9 + n, 0, 255));
        }
    }
}

} // namespace

QImage DrawChartPlaceholder(bool rightEye, bool chineseMark)
{
    // The chart is centred at (200, 200): the rim's radius 186 plus the longest tick, 10, reaches
    // 196, inside the picture.
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(QColor(250, 252, 253));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(200, 200);
    const double outer = 186, pupil = 52, collarette = 96;

    // Twelve sectors, alternately tinted, the right and the left chart mirrored.
    for (int s = 0; s < 12; ++s) {
        QPainterPath sector;
        // Qt's arc angles run counter-clockwise from three o'clock; sector 0 spans 0 to 30 degrees
        // on the right chart and 150 to 180 on the left, its mirror across the vertical axis.
        const double from = rightEye ? s * 30.0 : 180.0 - (s + 1) * 30.0;
        sector.moveTo(c);
        sector.arcTo(QRectF(c.x() - outer, c.y() - outer, 2 * outer, 2 * outer), from, 30);
        sector.closeSubpath();
        p.fillPath(sector, s % 2 ? QColor(222, 236, 244) : QColor(236, 244, 240));
    }
    p.setBrush(Qt::NoBrush);
    // Rings: the rim, the outer zones, the collarette (dashed) and the pupil's edge.
    p.setPen(QPen(QColor(60, 96, 128), 3));
    p.drawEllipse(c, outer, outer);
    p.setPen(QPen(QColor(110, 140, 160), 1.2));
    for (double r : { 160.0, 134.0, 116.0 })
        p.drawEllipse(c, r, r);
    p.setPen(QPen(QColor(150, 100, 60), 2, Qt::DashLine));
    p.drawEllipse(c, collarette, collarette);
    p.setPen(QPen(QColor(110, 140, 160), 1.2));
    // Twelve spokes on the sector borders, from the pupil's edge to the rim.
    for (int s = 0; s < 12; ++s)
        p.drawLine(Polar(c, pupil, s * 30.0), Polar(c, outer, s * 30.0));
    // Minute ticks round the rim.
    p.setPen(QPen(QColor(60, 96, 128), 1.5));
    for (int t = 0; t < 60; ++t)
        p.drawLine(Polar(c, outer, t * 6.0), Polar(c, outer + (t % 5 ? 5 : 10), t * 6.0));

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(38, 48, 60));
    p.drawEllipse(c, pupil, pupil);
    // The mark takes the background colour, so it shows light on the dark pupil; its pen is 5 wide
    // for the Chinese mark and 7 for the Latin one.
    p.setPen(QPen(
        QColor(250, 252, 253), chineseMark ? 5 : 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // 52 x 56 centred on the pupil: its corners are about 38 from the centre, inside the pupil's
    // radius of 52.
    const QRectF box(c.x() - 26, c.y() - 28, 52, 56);
    if (chineseMark)
        DrawStrokes(p, box, rightEye ? ChineseRight() : ChineseLeft());
    else
        DrawStrokes(p, box, rightEye ? LatinR() : LatinL());
    return image;
}

// Kinds 0, 1 and 2 choose the bottle, the jar and the tea pack; any other value, negative ones
// included, draws the tube.
QImage DrawProductPicture(int kind)
{
    QImage image(160, 200, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, 200);
    back.setColorAt(0, QColor(248, 250, 246));
    back.setColorAt(1, QColor(226, 234, 224));
    p.fillRect(image.rect(), back);
    // Shapes are filled only, without outline, until a case sets a pen.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 28));
    p.drawEllipse(QRectF(30, 178, 100, 14)); // shadow

    switch (kind) {
    case 0: { // dropper bottle of amber glass with a black bulb
        QLinearGradient glass(40, 0, 120, 0);
        glass.setColorAt(0, QColor(150, 80, 20));
        glass.setColorAt(0.35, QColor(214, 140, 60));
        glass.setColorAt(1, QColor(120, 60, 16));
        p.setBrush(glass);
        p.drawRoundedRect(QRectF(44, 82, 72, 100), 14, 14);
        p.drawRect(QRectF(64, 66, 32, 20));
        p.setBrush(QColor(40, 40, 44));
        p.drawRoundedRect(QRectF(60, 50, 40, 20), 4, 4);
        p.drawRoundedRect(QRectF(68, 14, 24, 40), 12, 12);
        p.setBrush(QColor(240, 236, 220));
        p.drawRoundedRect(QRectF(52, 112, 56, 46), 4, 4);
        p.setBrush(QColor(80, 140, 90));
        p.drawEllipse(QPointF(80, 135), 12, 12);
        break;
    }
    case 1: { // white jar with green lid and capsules in front
        p.setBrush(QColor(250, 250, 250));
        p.drawRoundedRect(QRectF(36, 74, 88, 104), 10, 10);
        p.setBrush(QColor(60, 140, 90));
        p.drawRoundedRect(QRectF(32, 52, 96, 26), 6, 6);
        p.setBrush(QColor(210, 232, 214));
        p.drawRect(QRectF(36, 104, 88, 44));
        for (int i = 0; i < 3; ++i) {
            // save and restore keep each capsule's turn from adding to the next: capsule i stands
            // at x 48 + 30i, y 186 or 182, turned -20, -2 and 16 degrees.
            p.save();
            p.translate(48 + i * 30, 186 - (i % 2) * 4);
            p.rotate(-20 + i * 18);
            p.setBrush(QColor(230, 180, 60));
            p.drawRoundedRect(QRectF(-12, -5, 24, 10), 5, 5);
            p.restore();
        }
        break;
    }
    case 2: { // tea pack with a leaf
        p.setBrush(QColor(120, 160, 70));
        QPainterPath pack;
        pack.moveTo(38, 40);
        pack.lineTo(122, 40);
        pack.lineTo(128, 182);
        pack.lineTo(32, 182);
        pack.closeSubpath();
        p.drawPath(pack);
        p.setBrush(QColor(90, 130, 50));
        p.drawRect(QRectF(38, 28, 84, 14));
        p.setBrush(QColor(236, 244, 220));
        QPainterPath leaf;
        leaf.moveTo(80, 76);
        leaf.cubicTo(118, 92, 112, 140, 80, 156);
        leaf.cubicTo(48, 140, 42, 92, 80, 76);
        p.drawPath(leaf);
        p.setPen(QPen(QColor(120, 160, 70), 2));
        p.drawLine(QPointF(80, 84), QPointF(80, 150));
        break;
    }
    default: { // tube of balm
        // The tube is drawn about its own centre at (80, 110) and turned 24 degrees
        // counter-clockwise on screen; restore undoes this before the image is returned.
        p.save();
        p.translate(80, 110);
        p.rotate(-24);
        QLinearGradient tube(0, -26, 0, 26);
        tube.setColorAt(0, QColor(230, 236, 244));
        tube.setColorAt(0.5, QColor(255, 255, 255));
        tube.setColorAt(1, QColor(190, 200, 214));
        p.setBrush(tube);
        QPainterPath body;
        body.moveTo(-70, -24);
        body.lineTo(40, -26);
        body.lineTo(40, 26);
        body.lineTo(-70, 24);
        body.closeSubpath();
        p.drawPath(body);
        p.setBrush(QColor(70, 110, 170));
        p.drawRect(QRectF(-74, -26, 8, 52));
        p.drawRoundedRect(QRectF(40, -16, 30, 32), 4, 4);
        p.setBrush(QColor(70, 110, 170, 90));
        p.drawRect(QRectF(-40, -12, 60, 24));
        p.restore();
        break;
    }
    }
    return image;
}

QImage DrawDatabaseLogo()
{
    // ARGB32 filled transparent, so everything outside the rounded rectangle stays see-through.
    QImage image(270, 100, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, 100);
    fill.setColorAt(0, QColor(70, 150, 90));
    fill.setColorAt(1, QColor(36, 100, 60));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(4, 8, 262, 84), 20, 20);
    // Three leaves on a stem, and wave lines beside them.
    p.setBrush(QColor(240, 248, 236));
    for (int i = 0; i < 3; ++i) {
        p.save();
        // Each leaf turns about the stem's base at (60, 74) by -50, 0 and 50 degrees; save and
        // restore keep the turns from adding up.
        p.translate(60, 74);
        p.rotate(-50 + i * 50);
        QPainterPath leaf;
        leaf.moveTo(0, 0);
        leaf.cubicTo(14, -14, 12, -40, 0, -54);
        leaf.cubicTo(-12, -40, -14, -14, 0, 0);
        p.drawPath(leaf);
        p.restore();
    }
    p.setPen(QPen(QColor(240, 248, 236), 5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        QPainterPath wave;
        const double y = 34 + i * 16;
        wave.moveTo(116, y);
        // Four segments of 34 pixels carry each wave from x 116 to 252, on the lines y 34, 50 and
        // 66.
        for (int k = 0; k < 4; ++k)
            wave.cubicTo(126 + k * 34, y - 10, 136 + k * 34, y + 10, 150 + k * 34, y);
        p.drawPath(wave);
    }
    return image;
}

// Coordinates below are in a 640 x 480 plan that the painter's scale maps onto size; only pen
// widths divided by s are fixed in picture pixels.
QImage DrawEye(const EyeLook& look, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    // A close-up's lens softens every edge afterwards; antialiasing its thousands of strokes at a
    // camera's size would cost seconds more.
    p.setRenderHint(QPainter::Antialiasing, !look.closeUp);
    // One plan pixel is s picture pixels; the close-up's details are widths in picture pixels.
    const double s = size.width() / 640.0;
    // The vertical factor is separate, so a size that is not 4 by 3 stretches the plan, while s
    // stays the horizontal factor.
    p.scale(s, size.height() / 480.0);
    // Skin round the eye, then the white of the eye as an almond.
    p.fillRect(QRect(0, 0, 640, 480), QColor(212, 168, 140));
    QPainterPath almond;
    almond.moveTo(20, 240);
    almond.cubicTo(160, 40, 480, 40, 620, 240);
    almond.cubicTo(480, 440, 160, 440, 20, 240);
    QRadialGradient white(QPointF(320, 240), 320);
    white.setColorAt(0, QColor(248, 244, 240));
    white.setColorAt(1, QColor(220, 200, 196));
    p.fillPath(almond, white);
    // Everything up to the lid is clipped to the almond, so vessels, iris and marks never spill
    // onto the skin.
    p.setClipPath(almond);

    const QPointF c(320, 240);
    const double rim = 170, pupil = 48;
    // The same eye for the same look, always.
    QRandomGenerator random(quint32(look.feature * 7919 + look.iris.rgb()));
    if (look.closeUp) {
        // Vessels in the white, from the iris's rim outwards, under the iris.
        for (int i = 0; i < 30; ++i) {
            const double a = random.bounded(360.0);
            QPainterPath vessel;
            vessel.moveTo(Polar(c, rim + 5, a));
            vessel.cubicTo(Polar(c, 200 + random.bounded(40.0), a + random.bounded(20.0) - 10),
                Polar(c, 230 + random.bounded(40.0), a + random.bounded(20.0) - 10),
                Polar(c, 260 + random.bounded(60.0), a + random.bounded(30.0) - 15));
            // Dividing by s fixes the width at 2 to 6 picture pixels at any size: at 1280 wide s
            // is 2, the plan width 1 to 3, scaled back to 2 to 6.
            p.setPen(QPen(QColor(190, 60, 60, 120), (1.0 + random.bounded(2.0)) * 2 / s));
            p.drawPath(vessel);
        }
    }
    QRadialGradient iris(c, rim);
    iris.setColorAt(0, look.iris.lighter(150));
    iris.setColorAt(0.6, look.iris);
    iris.setColorAt(1, look.iris.darker(170));
    p.setPen(Qt::NoPen);
    p.setBrush(iris);
    p.drawEllipse(c, rim, rim);
    // Fibres: fine radial strokes of varying length and shade.
    for (int i = 0; i < 540; ++i) {
        const double a = random.bounded(360.0);
        const double from = pupil + random.bounded(20.0);
        const double to = rim - random.bounded(40.0);
        const bool light = random.bounded(2) == 0;
        p.setPen(QPen(
            light ? QColor(255, 255, 255, 50) : QColor(0, 0, 0, 40), 0.8 + random.bounded(1.2)));
        p.drawLine(Polar(c, from, a), Polar(c, to, a));
    }
    p.setBrush(Qt::NoBrush);
    if (look.closeUp) {
        // The fibres and contraction rings that a camera sees finer than a drawing shows them.
        for (int i = 0; i < 6000; ++i) {
            const double a = random.bounded(360.0);
            const double from = pupil + random.bounded(30.0), to = rim - random.bounded(60.0);
            const bool light = random.bounded(2) == 0;
            p.setPen(QPen(light ? QColor(255, 255, 255, 60) : QColor(0, 0, 0, 50),
                (1.0 + random.bounded(3.0)) * 2 / s));
            p.drawLine(Polar(c, from, a), Polar(c, to, a));
        }
        // Fourteen rings at radii 100 to 165 in steps of 5, their widths cycling through 2, 3 and
        // 4 picture pixels.
        for (int k = 0; k < 14; ++k) {
            p.setPen(QPen(look.iris.darker(150), (2.0 + k % 3) / s));
            p.drawEllipse(c, 100.0 + k * 5, 100.0 + k * 5);
        }
    }
    p.setPen(QPen(look.iris.darker(130), 3));
    p.drawEllipse(c, 88.0, 92.0); // collarette

    // Features 1 to 6 add one mark; 0 and any other value add none. Marks come before the pupil,
    // which covers whatever reaches inside it.
    switch (look.feature) {
    case 1: { // lacuna: a closed, leaf-shaped gap in the fibres at about seven o'clock
        QPainterPath gap;
        // With Polar's counter-clockwise angles, 230 degrees lies below and left of the centre.
        const QPointF a = Polar(c, 100, 230), b = Polar(c, 150, 236);
        gap.moveTo(a);
        gap.cubicTo(Polar(c, 120, 222), Polar(c, 145, 226), b);
        gap.cubicTo(Polar(c, 140, 246), Polar(c, 115, 242), a);
        p.setPen(QPen(look.iris.darker(200), 2.5));
        p.setBrush(look.iris.darker(140));
        p.drawPath(gap);
        break;
    }
    case 2: // white ring near the rim
        // The 12-wide pen at radius 156 covers radii 150 to 162.
        p.setPen(QPen(QColor(250, 250, 250, 170), 12));
        p.drawEllipse(c, rim - 14, rim - 14);
        break;
    case 3: // dark spots
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 40, 20));
        for (const auto& [r, a, spot] : { std::tuple { 120.0, 40.0, 9.0 }, { 140.0, 110.0, 7.0 },
                 { 104.0, 300.0, 11.0 }, { 150.0, 200.0, 6.0 } })
            p.drawEllipse(Polar(c, r, a), spot, spot);
        break;
    case 4: // radial furrows from the pupil towards the rim
        p.setPen(QPen(look.iris.darker(220), 4, Qt::SolidLine, Qt::RoundCap));
        for (double a : { 20.0, 95.0, 160.0, 250.0, 330.0 })
            p.drawLine(Polar(c, pupil + 10, a), Polar(c, rim - 20, a + 6));
        break;
    case 5: { // a dense brown patch between eleven and one o'clock
        QPainterPath patch;
        patch.moveTo(Polar(c, 96, 70));
        // arcTo first draws a line from the point at radius 96 to the arc's start at radius 160,
        // so the patch is the band between those radii from 70 to 110 degrees, across the top.
        patch.arcTo(QRectF(c.x() - 160, c.y() - 160, 320, 320), 70, 40);
        patch.lineTo(Polar(c, 96, 110));
        patch.closeSubpath();
        p.fillPath(patch, QColor(120, 70, 30, 170));
        break;
    }
    case 6: // contraction rings
        p.setPen(QPen(look.iris.darker(180), 2));
        for (double r : { 118.0, 134.0, 150.0 })
            p.drawEllipse(c, r, r);
        break;
    default:
        break;
    }

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(14, 16, 20));
    p.drawEllipse(c, pupil, pupil);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawEllipse(c + QPointF(-60, -70), 16, 12); // light of the lamp
    // Clipping ends here so the lid's stroke shows its full width on both sides of the almond's
    // edge.
    p.setClipping(false);
    // The lid's edge.
    p.setPen(QPen(QColor(120, 80, 64), 6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(almond);
    // The painter is ended so every stroke is in the pixels before SoftenWithNoise reads and
    // rewrites them directly.
    p.end();
    if (look.closeUp)
        SoftenWithNoise(image, random);
    return image;
}
