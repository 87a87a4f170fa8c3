#include "iris/ChartPainter.h"

#include <QPainter>

#include <cmath>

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
    painter.save();
    if (pen == ChartPen::Invert)
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.setPen(PenOf(pen));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

void PaintShapes(QPainter& painter, const ChartShapes& shapes)
{
    for (const ChartCircle& circle : shapes.circles)
        PaintCircle(painter, shapes.centre, circle.radius, circle.pen);
    PaintInvertedLines(painter, shapes.lines);
}

void PaintInvertedLines(QPainter& painter, const std::vector<QLine>& lines)
{
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.setPen(PenOf(ChartPen::Invert));
    painter.drawLines(lines.data(), int(lines.size()));
    painter.restore();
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
