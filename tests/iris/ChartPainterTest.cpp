#include "iris/ChartPainter.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

TEST(ChartPainter, ChartRingsWithTheirPensAndSectorLines)
{
    ChartGeometry geometry;
    const ChartShapes shapes = ChartPrimitives(geometry, QPoint(160, 120), 26, 134, 0.0f, true);
    ASSERT_EQ(shapes.circles.size(), 9u);
    EXPECT_EQ(shapes.circles[0].pen, ChartPen::Pupil);
    EXPECT_EQ(shapes.circles[2].pen, ChartPen::Bowel);
    EXPECT_EQ(shapes.circles[8].pen, ChartPen::Iris);
    EXPECT_EQ(shapes.circles[8].radius, 134);
    EXPECT_EQ(shapes.circles[3].pen, ChartPen::Invert);
    // Right eye: 2 + 6 + 25 + 45 + 45 bounds in rings 1, 2, 4, 5 and 6.
    EXPECT_EQ(shapes.lines.size(), 2u + 6 + 25 + 45 + 45);
}

TEST(ChartPainter, RingsWithoutWidthAreLeftOut)
{
    // One pixel between pupil and iris: every inner boundary falls on the pupil.
    ChartGeometry geometry;
    const ChartShapes shapes = ChartPrimitives(geometry, QPoint(0, 0), 40, 41, 0.0f, false);
    ASSERT_EQ(shapes.circles.size(), 2u);
    EXPECT_EQ(shapes.circles[0].pen, ChartPen::Pupil);
    EXPECT_EQ(shapes.circles[1].pen, ChartPen::Iris);
    EXPECT_TRUE(shapes.lines.empty()); // the outermost ring has no sectors
}

TEST(ChartPainter, SectorLinesTurnWithTheChartAngle)
{
    ChartGeometry geometry;
    // Left eye, ring 5 ends its table at 353 degrees; with D = 10 it is drawn at 3 degrees.
    const ChartShapes shapes = ChartPrimitives(geometry, QPoint(200, 200), 20, 120, 10.0f, false);
    const QPoint outer = PolarToPoint(200, 200, 3.0f, geometry.RingRadii(20, 120)[5]);
    const bool found = std::any_of(shapes.lines.begin(), shapes.lines.end(),
        [&](const QLine& line) { return line.p2() == outer; });
    EXPECT_TRUE(found);
}

TEST(ChartPainter, AxesAndTicks)
{
    const QPoint centre(100, 80);
    const std::vector<QLine> plain = AxesPrimitives(centre, 0.0f, 200, 160);
    // Without a turn: the two rotated axes only (four halves), then the ticks.
    EXPECT_EQ(plain[0], QLine(0, 80, 100, 80));
    EXPECT_EQ(plain[1], QLine(100, 80, 200, 80));
    EXPECT_EQ(plain[2], QLine(100, 0, 100, 80));
    EXPECT_EQ(plain[3], QLine(100, 80, 100, 160));
    EXPECT_EQ(plain[4], QLine(110, 84, 110, 75)); // first tick right: short
    EXPECT_EQ(plain[8], QLine(150, 87, 150, 72)); // the fifth: long
    // Right up to twice the width, left to 0, down to twice the height, up to 0.
    EXPECT_EQ(plain.size(), 4u + 30 + 10 + 24 + 8);

    const std::vector<QLine> turned = AxesPrimitives(centre, 10.0f, 200, 160);
    const int shift = static_cast<int>(100.0f * std::tan(10.0f * 3.14159265359f / 180.0f));
    EXPECT_EQ(turned[0], QLine(0, 80 + shift, 100, 80));
    EXPECT_EQ(turned[4], QLine(0, 80, 200, 80));
    EXPECT_EQ(turned[5], QLine(100, 0, 100, 160));
    EXPECT_EQ(turned.size(), plain.size() + 2);
}

TEST(ChartPainter, InvertingPenInvertsWhatLiesBeneath)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    QPainter painter(&image);
    PaintInvertedLines(painter, { QLine(0, 10, 19, 10) });
    painter.end();
    EXPECT_EQ(QColor(image.pixel(0, 10)), QColor(245, 55, 225));
    EXPECT_EQ(QColor(image.pixel(0, 5)), QColor(10, 200, 30));
}

TEST(ChartPainter, EveryDottedLineShowsOverAnyIris)
{
    // The chart's inverting shapes and the turned axes over an iris of one colour.
    ChartGeometry geometry;
    const QPoint centre(100, 80);
    const auto chartOver = [&](QColor iris) {
        QImage image(200, 160, QImage::Format_RGB32);
        image.fill(iris);
        QPainter painter(&image);
        ChartShapes shapes = ChartPrimitives(geometry, centre, 20, 70, 10.0f, true);
        std::erase_if(
            shapes.circles, [](const ChartCircle& c) { return c.pen != ChartPen::Invert; });
        PaintShapes(painter, shapes);
        PaintInvertedLines(painter, AxesPrimitives(centre, 10.0f, 200, 160));
        return image;
    };
    // Over black the lines are white: the inverting look, and the pixels the pen covers.
    const QImage overBlack = chartOver(Qt::black);
    std::vector<QPoint> dots;
    for (int y = 0; y < overBlack.height(); ++y)
        for (int x = 0; x < overBlack.width(); ++x)
            if (overBlack.pixel(x, y) != qRgb(0, 0, 0)) {
                ASSERT_EQ(overBlack.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
                dots.emplace_back(x, y);
            }
    ASSERT_GT(dots.size(), 500u);
    const QImage overWhite = chartOver(Qt::white);
    EXPECT_TRUE(std::all_of(dots.begin(), dots.end(),
        [&](const QPoint& dot) { return overWhite.pixel(dot) == qRgb(0, 0, 0); }));

    // Every dot differs plainly from the iris under it, mid-grey included.
    const QColor irises[] = { QColor(128, 128, 128), QColor(127, 127, 127), QColor(100, 110, 120),
        QColor(150, 140, 160), QColor(10, 200, 30) };
    for (const QColor& iris : irises) {
        SCOPED_TRACE(iris.name().toStdString());
        const QImage image = chartOver(iris);
        int faint = 0;
        for (const QPoint& dot : dots) {
            const QColor seen(image.pixel(dot));
            const int step = std::max({ std::abs(seen.red() - iris.red()),
                std::abs(seen.green() - iris.green()), std::abs(seen.blue() - iris.blue()) });
            faint += step < 64 ? 1 : 0;
        }
        EXPECT_EQ(faint, 0);
    }
}

TEST(ChartPainter, AContrastCopyDrawsWhatThePenWorksOutItself)
{
    // An iris of every colour, painted on through a moved and clipped painter, so that a copy
    // laid one pixel off, or through the painter's transform twice, shows.
    QImage iris(230, 170, QImage::Format_RGB32);
    for (int y = 0; y < iris.height(); ++y)
        for (int x = 0; x < iris.width(); ++x)
            iris.setPixel(x, y, qRgb(x * 37 % 256, (x + 3 * y) % 256, y * 29 % 256));
    ChartGeometry geometry;
    const QPoint centre(110, 75);
    ChartShapes shapes = ChartPrimitives(geometry, centre, 18, 90, -12.0f, false);
    std::erase_if(shapes.circles, [](const ChartCircle& c) { return c.pen != ChartPen::Invert; });
    const std::vector<QLine> axes = AxesPrimitives(centre, -12.0f, 230, 170);
    const QImage contrast = ContrastCopy(iris);

    const std::function<void(QPainter&, const QImage&)> paintings[] = {
        [&](QPainter& p, const QImage& copy) { PaintShapes(p, shapes, copy); },
        [&](QPainter& p, const QImage& copy) { PaintInvertedLines(p, axes, copy); },
        [&](QPainter& p, const QImage& copy) {
            PaintCircle(p, centre, 40, ChartPen::Invert, copy);
        },
    };
    for (size_t i = 0; i < std::size(paintings); ++i) {
        SCOPED_TRACE(i);
        const auto paint = [&](const QImage& copy) {
            QImage image = iris.copy();
            QPainter painter(&image);
            painter.setClipRect(QRect(20, 10, 180, 140));
            painter.translate(7, -5);
            paintings[i](painter, copy);
            painter.end();
            return image;
        };
        const QImage worked = paint(QImage());
        ASSERT_NE(worked, iris);
        EXPECT_EQ(paint(contrast), worked);
    }
}

TEST(ChartPainter, ChartMapsArePremultipliedAsTheBlendingWants)
{
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(200, 100, 0, 128));
    picture.setPixel(1, 0, qRgba(200, 100, 0, 255));
    const QImage map = PremultiplyChartMap(picture);
    ASSERT_EQ(map.format(), QImage::Format_ARGB32_Premultiplied);
    const QRgb half = reinterpret_cast<const QRgb*>(map.constScanLine(0))[0];
    EXPECT_EQ(qRed(half), 100);
    EXPECT_EQ(qGreen(half), 50);
    EXPECT_EQ(qBlue(half), 0);
    EXPECT_EQ(qAlpha(half), 128);
    const QRgb opaque = reinterpret_cast<const QRgb*>(map.constScanLine(0))[1];
    EXPECT_EQ(qRed(opaque), 200);
    EXPECT_TRUE(PremultiplyChartMap(QImage()).isNull());
}

} // namespace
