#include "iris/ChartPainter.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace {

QPen PenOf(ChartPen pen)
{
    switch (pen) {
    case ChartPen::Pupil:
        return QPen(QColor(255, 255, 0), 2, Qt::DotLine);
    case ChartPen::Bowel:
        return QPen(QColor(128, 255, 0), 2, Qt::DotLine);
    case ChartPen::Iris:
        return QPen(QColor(0, 0, 255), 2, Qt::DotLine);
    case ChartPen::Invert:
        break;
    }
    return QPen(Qt::white, 1, Qt::DotLine);
}

// Inverting moves a channel c by |255 - 2c|: when no channel moves this far the inverse looks
// like the iris beneath (grey inverted is grey), and the pen draws black or white instead.
constexpr int kVisibleStep = 96;

QRgb ContrastOf(QRgb under)
{
    const int r = qRed(under), g = qGreen(under), b = qBlue(under);
    if (std::max({ std::abs(255 - 2 * r), std::abs(255 - 2 * g), std::abs(255 - 2 * b) })
        >= kVisibleStep)
        return qRgb(255 - r, 255 - g, 255 - b);
    return qGray(under) < 128 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
}

// Draws with the inverting pen: each pixel the dotted pen covers takes ContrastOf the pixel
// beneath, once however often the shapes cross it. `reach` holds every shape (the painter's
// coordinates). A painter that is not on a picture of plain pixels gets the bare inverting
// raster operation.
void PaintInverted(
    QPainter& painter, const QRect& reach, const std::function<void(QPainter&)>& draw)
{
    QPaintDevice* device = painter.device();
    const QImage* beneath = device && device->devType() == QInternal::Image
        ? static_cast<const QImage*>(device)
        : nullptr;
    if (!beneath
        || (beneath->format() != QImage::Format_RGB32 && beneath->format() != QImage::Format_ARGB32
            && beneath->format() != QImage::Format_ARGB32_Premultiplied)) {
        painter.save();
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.setPen(PenOf(ChartPen::Invert));
        painter.setBrush(Qt::NoBrush);
        draw(painter);
        painter.restore();
        return;
    }

    // Where the pen goes, drawn as the painter would draw it in a picture of only the pixels the
    // shapes can reach; then each of those pixels coloured and laid over the picture.
    const QRect area = painter.transform().mapRect(reach).adjusted(-2, -2, 2, 2) & beneath->rect();
    if (area.isEmpty())
        return;
    QImage ink(area.size(), QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    {
        QPainter pen(&ink);
        pen.translate(-area.topLeft());
        pen.setTransform(painter.transform(), true);
        if (painter.hasClipping())
            pen.setClipPath(painter.clipPath());
        pen.setPen(QPen(Qt::black, 1, Qt::DotLine));
        pen.setBrush(Qt::NoBrush);
        draw(pen);
    }
    for (int y = 0; y < ink.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(ink.scanLine(y));
        const auto* under
            = reinterpret_cast<const QRgb*>(beneath->constScanLine(area.top() + y)) + area.left();
        for (int x = 0; x < ink.width(); ++x)
            if (line[x] != 0)
                line[x] = ContrastOf(under[x]);
    }
    painter.save();
    painter.resetTransform();
    painter.setClipping(false);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(area.topLeft(), ink);
    painter.restore();
}

QRect ReachOf(const std::vector<QLine>& lines)
{
    QRect reach;
    for (const QLine& line : lines)
        reach |= QRect(line.p1(), line.p2()).normalized();
    return reach;
}

QRect ReachOf(const QPoint& centre, int radius)
{
    return QRect(centre - QPoint(radius, radius), QSize(2 * radius + 1, 2 * radius + 1));
}

} // namespace

ChartShapes ChartPrimitives(const ChartGeometry& geometry, const QPoint& centre, int pupilRadius,
    int irisRadius, float angle, bool rightEye)
{
    ChartShapes shapes;
    shapes.centre = centre;
    const auto radii = geometry.RingRadii(pupilRadius, irisRadius);
    shapes.circles.push_back({ pupilRadius, ChartPen::Pupil });
    for (int ring = 1; ring <= kRingCount; ++ring) {
        if (radii[ring] == radii[ring - 1])
            continue;
        const ChartPen pen = ring == 2 ? ChartPen::Bowel
            : ring == kRingCount       ? ChartPen::Iris
                                       : ChartPen::Invert;
        shapes.circles.push_back({ radii[ring], pen });
        for (int bound : GetSectorTable(rightEye, ring).bounds) {
            const float at = static_cast<float>(bound) + angle;
            shapes.lines.emplace_back(PolarToPoint(centre.x(), centre.y(), at, radii[ring - 1]),
                PolarToPoint(centre.x(), centre.y(), at, radii[ring]));
        }
    }
    return shapes;
}

std::vector<QLine> AxesPrimitives(
    const QPoint& centre, float angle, int frameWidth, int frameHeight)
{
    const int cx = centre.x();
    const int cy = centre.y();
    const float t = std::tan(angle * 3.14159265359f / 180.0f);
    std::vector<QLine> lines;
    const QPoint left(0, cy + static_cast<int>(static_cast<float>(cx) * t));
    const QPoint right(frameWidth, cy - static_cast<int>(static_cast<float>(frameWidth - cx) * t));
    const QPoint top(cx - static_cast<int>(static_cast<float>(cy) * t), 0);
    const QPoint bottom(
        cx + static_cast<int>(static_cast<float>(frameHeight - cy) * t), frameHeight);
    lines.emplace_back(left, centre);
    lines.emplace_back(centre, right);
    lines.emplace_back(top, centre);
    lines.emplace_back(centre, bottom);
    if (angle != 0.0f) {
        lines.emplace_back(0, cy, frameWidth, cy);
        lines.emplace_back(cx, 0, cx, frameHeight);
    }
    // Ticks on the plain axes, every fifth one long.
    const auto tickX = [&](int x, int step) {
        const bool big = step % 5 == 0;
        lines.emplace_back(x, cy + (big ? 7 : 4), x, cy - (big ? 8 : 5));
    };
    const auto tickY = [&](int y, int step) {
        const bool big = step % 5 == 0;
        lines.emplace_back(cx + (big ? 7 : 4), y, cx - (big ? 8 : 5), y);
    };
    for (int step = 1; cx + 10 * step <= 2 * frameWidth; ++step)
        tickX(cx + 10 * step, step);
    for (int step = 1; cx - 10 * step >= 0; ++step)
        tickX(cx - 10 * step, step);
    for (int step = 1; cy + 10 * step <= 2 * frameHeight; ++step)
        tickY(cy + 10 * step, step);
    for (int step = 1; cy - 10 * step >= 0; ++step)
        tickY(cy - 10 * step, step);
    return lines;
}

void PaintCircle(QPainter& painter, const QPoint& centre, int radius, ChartPen pen)
{
    if (pen == ChartPen::Invert) {
        PaintInverted(painter, ReachOf(centre, radius),
            [&](QPainter& p) { p.drawEllipse(centre, radius, radius); });
        return;
    }
    painter.save();
    painter.setPen(PenOf(pen));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

void PaintShapes(QPainter& painter, const ChartShapes& shapes)
{
    // The coloured rings first, in their order; then every inverting ring and line at once.
    for (const ChartCircle& circle : shapes.circles)
        if (circle.pen != ChartPen::Invert)
            PaintCircle(painter, shapes.centre, circle.radius, circle.pen);
    QRect reach = ReachOf(shapes.lines);
    for (const ChartCircle& circle : shapes.circles)
        if (circle.pen == ChartPen::Invert)
            reach |= ReachOf(shapes.centre, circle.radius);
    PaintInverted(painter, reach, [&](QPainter& p) {
        for (const ChartCircle& circle : shapes.circles)
            if (circle.pen == ChartPen::Invert)
                p.drawEllipse(shapes.centre, circle.radius, circle.radius);
        p.drawLines(shapes.lines.data(), int(shapes.lines.size()));
    });
}

void PaintInvertedLines(QPainter& painter, const std::vector<QLine>& lines)
{
    PaintInverted(painter, ReachOf(lines),
        [&](QPainter& p) { p.drawLines(lines.data(), int(lines.size())); });
}

QImage PremultiplyChartMap(const QImage& picture)
{
    if (picture.isNull())
        return {};
    if (!picture.hasAlphaChannel())
        return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage map = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < map.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(map.scanLine(y));
        for (int x = 0; x < map.width(); ++x) {
            const QRgb pixel = line[x];
            const int a = qAlpha(pixel);
            if (a == 255)
                continue;
            const auto scale = [a](int c) { return (c * a + 127) / 255; };
            line[x] = qRgba(scale(qRed(pixel)), scale(qGreen(pixel)), scale(qBlue(pixel)), a);
        }
    }
    map.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    return map;
}
