/*
 * Checks the client view's display helpers: fitting a picture into an area at its own proportion,
 * premultiplying a logo's alpha, and the window background's gradient colours, mode and bitmap
 * rules and painting. The last of these includes a drawing made ahead of the paint, checked
 * against one made at the paint. Each test builds its inputs directly and compares exact
 * rectangles, pixels or strings.
 */
#include "app/ClientDisplay.h"
#include "core/ProgramTexts.h"
#include "core/WindowBackground.h"

#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(ClientDisplay, PicturesFitTheirAreaInTheirOwnProportion)
{
    struct Case
    {
        QSize picture;
        QSize area;
        QRect fitted;
    };
    // Traced through the expected rectangles: 400x300 into 132x100 is limited by width, so the
    // height is 132*300/400 = 99. 300x400 is limited by height, so the width is 75 and x =
    // (132-75)/2 = 28, the half dropped. 200x50 into 100x100 gives height 25 and y = 37. A zero
    // side on either size gives a null rectangle.
    const Case cases[] = {
        { { 400, 300 }, { 132, 100 }, { 0, 0, 132, 99 } }, // wider than tall: full width
        { { 300, 400 }, { 132, 100 }, { 28, 0, 75, 100 } }, // taller: full height, centred across
        { { 100, 100 }, { 132, 100 }, { 16, 0, 100, 100 } },
        { { 200, 50 }, { 100, 100 }, { 0, 37, 100, 25 } }, // centred down the area
        { { 0, 10 }, { 100, 100 }, {} }, // no picture
        { { 10, 10 }, { 0, 100 }, {} }, // no area
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << "x" << c.picture.height());
        // QRect equality compares all four coordinates, so a rounding difference of one pixel
        // fails the case.
        EXPECT_EQ(FitPictureRect(c.picture, c.area), c.fitted);
    }
}

TEST(ClientDisplay, LogoPixelsAreWeightedByTheirAlphaForBlending)
{
    QImage logo(2, 1, QImage::Format_ARGB32);
    logo.setPixel(0, 0, qRgba(200, 100, 50, 128));
    logo.setPixel(1, 0, qRgba(10, 20, 30, 255));
    const QImage ready = PremultiplyLogo(logo);
    ASSERT_EQ(ready.format(), QImage::Format_ARGB32_Premultiplied);
    const auto* pixels = reinterpret_cast<const QRgb*>(ready.constScanLine(0));
    // Each colour channel is scaled by alpha/255: 200*128/255 = 100.4 gives 100, 100 gives 50 and
    // 50 gives 25. A fully opaque pixel keeps its channels unchanged.
    EXPECT_EQ(pixels[0], qRgba(100, 50, 25, 128));
    EXPECT_EQ(pixels[1], qRgba(10, 20, 30, 255));

    QImage opaque(1, 1, QImage::Format_RGB888);
    opaque.fill(QColor(1, 2, 3));
    // A picture with no alpha channel comes back without one and with its colour unchanged.
    EXPECT_FALSE(PremultiplyLogo(opaque).hasAlphaChannel());
    EXPECT_EQ(PremultiplyLogo(opaque).pixel(0, 0), qRgb(1, 2, 3));
}

TEST(WindowBackground, GradientLinesStepChannelByChannel)
{
    const QColor from(45, 170, 255);
    const QColor to(80, 180, 255);
    EXPECT_EQ(CWindowBackground::GradientColor(from, to, 0, 100), from);
    EXPECT_EQ(CWindowBackground::GradientColor(from, to, 50, 100), QColor(62, 175, 255));
    EXPECT_EQ(CWindowBackground::GradientColor(from, to, 99, 100), QColor(79, 179, 255));
    // A falling channel truncates toward zero: 128 + (-128)/3 = 128 - 42 = 86, not 85.
    EXPECT_EQ(CWindowBackground::GradientColor(QColor(128, 128, 128), Qt::black, 1, 3),
        QColor(86, 86, 86));
}

TEST(WindowBackground, ModesOutsideTheThreeAreIgnoredAndAMissingBitmapIsRefused)
{
    CWindowBackground background;
    // Only the three modes 0 to 2 are taken, so after 3 and -1 the mode is still 2.
    background.SetMode(2);
    background.SetMode(3);
    background.SetMode(-1);
    EXPECT_EQ(background.Mode(), 2);
    // A bitmap that can't be loaded is refused and leaves the background without one.
    EXPECT_FALSE(background.SetBitmap(99999));
    EXPECT_FALSE(background.HasBitmap());
    EXPECT_TRUE(background.SetBitmap(147));
}

// What a background paints over a client area of the given size, from an empty canvas.
QImage Painted(CWindowBackground& background, const QSize& size)
{
    QImage canvas(size, QImage::Format_RGB32);
    // Magenta marks every pixel the background fails to cover.
    canvas.fill(Qt::magenta);
    QPainter painter(&canvas);
    EXPECT_TRUE(background.Paint(painter, QRect(QPoint(0, 0), size)));
    return canvas;
}

// A background drawn ahead for a window about to be shown paints what one drawn at the paint
// does, also when the window is painted at another size or the mode, colours or bitmap changed
// meanwhile; and the drawing is made once per size.
TEST(WindowBackground, ADrawingMadeAheadPaintsWhatTheWindowWouldPaintItself)
{
    const QSize shown(300, 200);
    struct Case
    {
        const char* name;
        int mode;
        QSize paintedAt;
        std::function<void(CWindowBackground&)> meanwhile;
    };
    const auto nothing = [](CWindowBackground&) {};
    const Case cases[] = {
        { "stretched", CWindowBackground::Stretch, shown, nothing },
        { "gradient", CWindowBackground::Gradient, shown, nothing },
        { "tiled", CWindowBackground::Tile, shown, nothing },
        { "another size", CWindowBackground::Stretch, QSize(301, 199), nothing },
        { "mode changed", CWindowBackground::Stretch, shown,
            [](CWindowBackground& b) { b.SetMode(CWindowBackground::Gradient); } },
        { "colours changed", CWindowBackground::Gradient, shown,
            [](CWindowBackground& b) { b.SetGradientColors(Qt::red, Qt::yellow); } },
        { "bitmap changed", CWindowBackground::Stretch, shown,
            [](CWindowBackground& b) { b.SetBitmap(147); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each call builds a fresh background, so the ahead and at-paint drawings share no state.
        // RenderAhead is called before the change in `meanwhile`, which the later paint must take
        // into account.
        const auto made = [&c, &shown](bool ahead, const QSize& size) {
            CWindowBackground background;
            background.SetMode(c.mode);
            background.SetGradientColors(QColor(45, 170, 255), QColor(80, 180, 255));
            EXPECT_TRUE(background.SetBitmap(142));
            if (ahead)
                background.RenderAhead(shown);
            c.meanwhile(background);
            const QImage first = Painted(background, size);
            // A second paint at the size takes the same drawing.
            EXPECT_EQ(Painted(background, size), first);
            return first;
        };
        // The "another size" case paints at 301x199 after drawing ahead at 300x200, so the drawing
        // made ahead can't simply be reused.
        const QImage ahead = made(true, c.paintedAt);
        ASSERT_EQ(ahead.size(), c.paintedAt);
        EXPECT_EQ(ahead, made(false, c.paintedAt));
        // The pixel at the origin must have been painted over the magenta.
        EXPECT_NE(ahead.pixel(0, 0), QColor(Qt::magenta).rgb());
    }
}

TEST(ProgramTexts, TheCarriedTextsDecipher)
{
    EXPECT_EQ(ProgramTitle(), QStringLiteral("Qelovan-512 Iris, Skin and Hair Analysis A"));
    EXPECT_EQ(AboutItemText(), QStringLiteral("&About Qelovan-512..."));
    EXPECT_EQ(AboutText(), QStringLiteral("Qelovan-512 Version 1.0"));
}

} // namespace
