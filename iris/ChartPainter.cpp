#include "iris/ChartPainter.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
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
// The channels that move less: a band in the middle of 0..255.
constexpr unsigned kFaintLow = (255 - kVisibleStep) / 2 + 1;
constexpr unsigned kFaintCount = 256 - 2 * kFaintLow;
static_assert(255 - 2 * (kFaintLow - 1) >= kVisibleStep && 255 - 2 * kFaintLow < kVisibleStep);
static_assert(2 * (kFaintLow + kFaintCount - 1) - 255 < kVisibleStep
    && 2 * (kFaintLow + kFaintCount) - 255 >= kVisibleStep);

// Without branches, so that turning a whole picture runs several pixels a step.
QRgb ContrastOf(QRgb under)
{
    const unsigned r = qRed(under), g = qGreen(under), b = qBlue(under);
    // A channel below the band wraps round above it.
    const bool moves = (r - kFaintLow >= kFaintCount) | (g - kFaintLow >= kFaintCount)
        | (b - kFaintLow >= kFaintCount);
    const QRgb plain = qGray(under) < 128 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    return moves ? ~under | qRgba(0, 0, 0, 255) : plain;
}

// Turns every pixel of a picture of 32-bit pixels to ContrastOf itself.
void TurnToContrast(QImage& picture)
{
    const int width = picture.width();
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = ContrastOf(line[x]);
    }
}

// Pixels the inverting pen can read as they are.
bool HasPlainPixels(const QImage& image)
{
    const QImage::Format format = image.format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
        || format == QImage::Format_ARGB32_Premultiplied;
}

// The picture a painter draws on when its pixels are plain, or none.
const QImage* PlainPixels(const QPaintDevice* device)
{
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    const auto* image = static_cast<const QImage*>(device);
    return HasPlainPixels(*image) ? image : nullptr;
}

// Draws with the inverting pen: each pixel the dotted pen covers takes the pixel of `contrast`
// that lies on it, the copy's corner on the device's pixel `corner`. As every pixel is laid from
// the copy, never from what the shapes drew before, a pixel is inverted once however often the
// shapes cross it. The texture is tied to the device's pixels, whatever the painter's transform
// and the device's pixel ratio.
void DrawWithContrast(QPainter& painter, const QImage& contrast, const QPoint& corner,
    const std::function<void(QPainter&)>& draw)
{
    QBrush texture(contrast);
    texture.setTransform(
        QTransform::fromTranslate(corner.x(), corner.y()) * painter.deviceTransform().inverted());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(QPen(texture, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    draw(painter);
    painter.restore();
}

// The inverting pen with the contrast copy of the picture beneath when the caller keeps one;
// otherwise the copy is worked out here for the pixels the shapes can reach (`reach`, in the
// painter's coordinates). A painter that is not on a picture of plain pixels gets the bare
// inverting raster operation.
void PaintInverted(QPainter& painter, const QRect& reach, const QImage& contrast,
    const std::function<void(QPainter&)>& draw)
{
    if (!contrast.isNull()) {
        DrawWithContrast(painter, contrast, QPoint(0, 0), draw);
        return;
    }
    const QImage* beneath = PlainPixels(painter.device());
    if (!beneath) {
        painter.save();
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.setPen(PenOf(ChartPen::Invert));
        painter.setBrush(Qt::NoBrush);
        draw(painter);
        painter.restore();
        return;
    }
    const QRect area
        = painter.deviceTransform().mapRect(reach).adjusted(-2, -2, 2, 2) & beneath->rect();
    if (area.isEmpty())
        return;
    QImage reached = beneath->copy(area);
    TurnToContrast(reached);
    DrawWithContrast(painter, reached, area.topLeft(), draw);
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

QImage ContrastCopy(QImage picture)
{
    if (!picture.isNull() && !HasPlainPixels(picture))
        picture = picture.convertToFormat(QImage::Format_RGB32);
    TurnToContrast(picture);
    return picture;
}

void PaintCircle(
    QPainter& painter, const QPoint& centre, int radius, ChartPen pen, const QImage& contrast)
{
    if (pen == ChartPen::Invert) {
        PaintInverted(painter, ReachOf(centre, radius), contrast,
            [&](QPainter& p) { p.drawEllipse(centre, radius, radius); });
        return;
    }
    painter.save();
    painter.setPen(PenOf(pen));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

void PaintShapes(QPainter& painter, const ChartShapes& shapes, const QImage& contrast)
{
    // The coloured rings first, in their order; then every inverting ring and line at once.
    for (const ChartCircle& circle : shapes.circles)
        if (circle.pen != ChartPen::Invert)
            PaintCircle(painter, shapes.centre, circle.radius, circle.pen);
    QRect reach = ReachOf(shapes.lines);
    for (const ChartCircle& circle : shapes.circles)
        if (circle.pen == ChartPen::Invert)
            reach |= ReachOf(shapes.centre, circle.radius);
    PaintInverted(painter, reach, contrast, [&](QPainter& p) {
        for (const ChartCircle& circle : shapes.circles)
            if (circle.pen == ChartPen::Invert)
                p.drawEllipse(shapes.centre, circle.radius, circle.radius);
        p.drawLines(shapes.lines.data(), int(shapes.lines.size()));
    });
}

void PaintInvertedLines(QPainter& painter, const std::vector<QLine>& lines, const QImage& contrast)
{
    PaintInverted(painter, ReachOf(lines), contrast,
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
