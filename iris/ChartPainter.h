#pragma once
// What the analysis dialog draws over the eye picture: the circles being set, the chart's rings
// and sector lines, and the crossed axes with their ticks. Each is first worked out as a list of
// shapes (which tests can read) and then painted on the frame's off-screen picture.
#include "iris/ChartGeometry.h"

#include <QColor>
#include <QImage>
#include <QLine>
#include <QPoint>

#include <vector>

class QPainter;

// How a shape is painted: the dotted 2-pixel pens of the three circles in their colours, or the
// dotted 1-pixel pen that inverts what lies beneath (inner rings, sector lines, axes, ticks).
// Where the inverse would look like the pixel beneath (near mid-grey, which inverts to grey), that
// pen draws black over the lighter and white over the darker pixels, so its dots show over any
// iris.
enum class ChartPen { Pupil, Bowel, Iris, Invert };

struct ChartCircle
{
    int radius;
    ChartPen pen;
};

struct ChartShapes
{
    QPoint centre;
    std::vector<ChartCircle> circles;
    std::vector<QLine> lines; // all with the inverting pen
};

// The chart of rings and sectors: r0 = R1 .. r8 = R2 from the ring limits; ring k is drawn only
// when it has a width; sector lines of the shown eye's tables, turned by the chart angle.
ChartShapes ChartPrimitives(const ChartGeometry& geometry, const QPoint& centre, int pupilRadius,
    int irisRadius, float angle, bool rightEye);
// The axes through the centre turned by the chart angle; without a turn the plain axes
// coincide with them and are not drawn again. Ticks every 10 pixels on the plain axes.
std::vector<QLine> AxesPrimitives(
    const QPoint& centre, float angle, int frameWidth, int frameHeight);

// What the inverting pen lays over a picture: each pixel as that pen turns it. The pen only reads
// the picture beneath, so a caller that draws its shapes over one picture many times works the
// copy out once and hands it to the painting below. A picture moved in and not shared is turned
// where it lies.
QImage ContrastCopy(QImage picture);

// Paints the circles of the setting or the chart with their pens. `contrast`, when given, is the
// ContrastCopy of what lies beneath the shapes, pixel for pixel of the painter's device; without
// it the pen works out the pixels beneath as it draws (over what the painter drew before, too).
void PaintCircle(QPainter& painter, const QPoint& centre, int radius, ChartPen pen,
    const QImage& contrast = QImage());
void PaintShapes(QPainter& painter, const ChartShapes& shapes, const QImage& contrast = QImage());
void PaintInvertedLines(
    QPainter& painter, const std::vector<QLine>& lines, const QImage& contrast = QImage());

// A chart map picture as the blending wants it: 32-bit with its colours premultiplied by their
// alpha, each byte c of a pixel with alpha a below 255 becoming (c * a + 127) / 255.
QImage PremultiplyChartMap(const QImage& picture);
