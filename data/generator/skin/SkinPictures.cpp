/*
 * Renders synthetic close-up skin pictures from a text table of looks. ReadPictureTable turns each
 * line into a SkinLook (file name, base tone, and amounts from 0 to 1 keyed by the names in
 * SkinFeatures). DrawSkinPicture hands one look to Painter, which fills the base tone from three
 * layers of ValueNoise and then paints each feature in a fixed order, later layers over earlier
 * ones. All randomness comes from one mt19937 seeded from the file name, so the order of Uniform
 * calls is part of the output: adding or moving a call changes every later feature. An absent
 * feature reads as 0, and at 0 nothing is drawn but the base and the vignette.
 */
#include "SkinPictures.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

namespace {

// FNV-1a: a seed from the file name, the same on every machine.
quint32 Seed(const QString& text)
{
    // Each UTF-16 code unit is xored in and then multiplied, with quint32 arithmetic wrapping
    // modulo 2^32.
    quint32 hash = 2166136261u;
    for (const QChar c : text) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return hash;
}

// Smooth value noise on a grid of the given cell size, values in 0 .. 1.
class ValueNoise
{
public:
    // The grid has int(width / cell) + 2 columns, so any x up to width has a right neighbour.
    // Example: width 640, cell 90 gives int(7.1) + 2 = 9 columns; x 639 gives gx 7.1 and uses
    // columns 7 and 8. Construction draws columns × rows numbers from the shared generator, so the
    // order in which noises are built matters.
    ValueNoise(std::mt19937& random, int width, int height, double cell)
        : m_cell(cell)
        , m_columns(int(width / cell) + 2)
        , m_rows(int(height / cell) + 2)
    {
        std::uniform_real_distribution<double> unit(0, 1);
        m_values.resize(size_t(m_columns) * size_t(m_rows));
        for (double& value : m_values)
            value = unit(random);
    }

    // Blends the four grid values around the point bilinearly, with smoothstep weights. The index
    // is clamped to size - 2 so that ix + 1 stays inside the grid. For points in 0 to width and 0
    // to height the result stays within 0 to 1.
    double At(double x, double y) const
    {
        const double gx = x / m_cell;
        const double gy = y / m_cell;
        const int ix = std::clamp(int(gx), 0, m_columns - 2);
        const int iy = std::clamp(int(gy), 0, m_rows - 2);
        const double fx = Smooth(gx - ix);
        const double fy = Smooth(gy - iy);
        const double top = Lerp(Value(ix, iy), Value(ix + 1, iy), fx);
        const double bottom = Lerp(Value(ix, iy + 1), Value(ix + 1, iy + 1), fx);
        return Lerp(top, bottom, fy);
    }

private:
    // 3t² − 2t³ is 0 at 0 and 1 at 1 with zero slope at both ends, so cell borders show no crease;
    // t = 0.5 gives 0.5.
    static double Smooth(double t) { return t * t * (3 - 2 * t); }
    static double Lerp(double a, double b, double t) { return a + (b - a) * t; }
    double Value(int x, int y) const { return m_values[size_t(y) * size_t(m_columns) + size_t(x)]; }

    double m_cell;
    int m_columns;
    int m_rows;
    std::vector<double> m_values;
};

// Each channel is scaled and clamped, so a factor above 1 lightens up to white. Example: (200,
// 150, 120) times 1.1 gives (220, 165, 132), while times 1.5 clamps red from 300 to 255.
QColor Shade(const QColor& colour, double factor, int alpha = 255)
{
    return QColor(std::clamp(int(colour.red() * factor), 0, 255),
        std::clamp(int(colour.green() * factor), 0, 255),
        std::clamp(int(colour.blue() * factor), 0, 255), alpha);
}

// Fades from inner at the centre to outer at the rim, with no outline; an outer colour with alpha
// 0 gives a soft-edged blob. It leaves the pen as NoPen, and Blackheads relies on that for its
// core.
void SoftDot(
    QPainter& painter, QPointF centre, double radius, const QColor& inner, const QColor& outer)
{
    QRadialGradient gradient(centre, radius);
    gradient.setColorAt(0, inner);
    gradient.setColorAt(1, outer);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(centre, radius, radius);
}

class Painter
{
public:
    // m_look is held by reference, so the SkinLook must outlive the Painter. Format_RGB32 has no
    // alpha, and Base writes every pixel before anything reads them.
    Painter(const SkinLook& look, int width, int height)
        : m_look(look)
        , m_width(width)
        , m_height(height)
        , m_random(Seed(look.file))
        , m_image(width, height, QImage::Format_RGB32)
    {
    }

    // Base runs before the QPainter is opened because it writes the scan lines directly. The order
    // of the passes below fixes both which features overlap which and how the random sequence is
    // used.
    QImage Draw()
    {
        Base();
        QPainter painter(&m_image);
        painter.setRenderHint(QPainter::Antialiasing);
        Redness(painter);
        DarkCircle(painter);
        Stretch(painter);
        Capillaries(painter);
        Pigment(painter);
        Pores(painter, Amount("pores"), 1.6, 0.72);
        Pores(painter, Amount("openpores"), 3.2, 0.62);
        Blackheads(painter);
        Lines(painter);
        CrowsFeet(painter);
        EyeCorner(painter);
        Flakes(painter);
        Bumps(painter);
        Acne(painter);
        Milia(painter);
        Scars(painter);
        Hair(painter);
        Shine(painter);
        Vignette(painter);
        return m_image;
    }

private:
    // A feature missing from the look reads as 0.
    double Amount(const char* name) const { return m_look.amount.value(QLatin1String(name), 0); }
    double Uniform(double low, double high)
    {
        return std::uniform_real_distribution<double>(low, high)(m_random);
    }
    QPointF AnyPoint() { return { Uniform(0, m_width), Uniform(0, m_height) }; }
    // The amount is scaled by the largest count and rounded. Example: 0.5 × 14 gives 7 blobs, and
    // 0.3 × 7 = 2.1 gives 2 strokes.
    int Count(double amount, double most) { return int(std::lround(amount * most)); }

    // The tone with a slow mottle and a fine grain.
    void Base()
    {
        ValueNoise slow(m_random, m_width, m_height, 90);
        ValueNoise medium(m_random, m_width, m_height, 24);
        // The three noises must be built in this order, since each one takes its grid values from
        // m_random in turn.
        ValueNoise fine(m_random, m_width, m_height, 3);
        const double mottle = 0.04 + 0.12 * Amount("mottle");
        const double grain = 0.03 + 0.05 * Amount("rough");
        const double dull = 1.0 - 0.12 * Amount("dull");
        for (int y = 0; y < m_height; ++y) {
            // The cast is valid because Format_RGB32 stores one 32-bit QRgb per pixel.
            auto* line = reinterpret_cast<QRgb*>(m_image.scanLine(y));
            for (int x = 0; x < m_width; ++x) {
                // Slow noise moves the light by ±mottle, medium noise by ±mottle/4 and fine noise
                // by ±grain/2, and the total is scaled by dull. With every amount 0: mottle 0.04
                // and grain 0.03 give a light factor of 0.935 to 1.065.
                const double light = dull
                    * (1 + mottle * (slow.At(x, y) - 0.5) * 2
                        + 0.5 * mottle * (medium.At(x, y) - 0.5) + grain * (fine.At(x, y) - 0.5));
                line[x] = Shade(m_look.tone, light).rgb();
            }
        }
    }

    void Redness(QPainter& painter)
    {
        const double amount = Amount("redness");
        // The amount sets both the count and the strength: at 1 there are 14 blobs at alpha 70,
        // and at 0.5 there are 7 at alpha 35.
        for (int i = 0; i < Count(amount, 14); ++i)
            SoftDot(painter, AnyPoint(), Uniform(60, 150), QColor(205, 70, 70, int(70 * amount)),
                QColor(205, 70, 70, 0));
    }

    void DarkCircle(QPainter& painter)
    {
        const double amount = Amount("darkcircle");
        if (amount <= 0)
            return;
        // The band runs from 30% of the height to the bottom; its 0.5 stop falls at 65% of the
        // height, where it is darkest. Above 30% the gradient pads with its first, clear stop.
        QLinearGradient band(0, m_height * 0.3, 0, m_height);
        band.setColorAt(0, QColor(95, 62, 88, 0));
        band.setColorAt(0.5, QColor(95, 62, 88, int(110 * amount)));
        band.setColorAt(1, QColor(95, 62, 88, int(50 * amount)));
        painter.fillRect(m_image.rect(), band);
    }

    void Stretch(QPainter& painter)
    {
        const double amount = Amount("stretch");
        for (int i = 0; i < Count(amount, 7); ++i) {
            const double x = Uniform(30, m_width - 30);
            const double tilt = Uniform(-0.35, 0.35);
            QPainterPath path(QPointF(x, -10));
            for (double y = 0; y <= m_height + 10; y += 30)
                path.lineTo(x + tilt * y + 6 * std::sin(y / 40 + i), y);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(
                QPen(QColor(238, 205, 205, 170), Uniform(7, 14), Qt::SolidLine, Qt::RoundCap));
            painter.drawPath(path);
            painter.setPen(QPen(QColor(190, 120, 130, 70), 1.5));
            painter.drawPath(path.translated(4, 0));
        }
    }

    void Capillaries(QPainter& painter)
    {
        const double amount = Amount("capillaries");
        painter.setBrush(Qt::NoBrush);
        for (int i = 0; i < Count(amount, 12); ++i) {
            QPointF point = AnyPoint();
            // Each vessel is a random walk of 40 steps of 5 pixels, turning by at most 0.5 radian
            // per step.
            double angle = Uniform(0, 2 * M_PI);
            QPainterPath path(point);
            for (int step = 0; step < 40; ++step) {
                angle += Uniform(-0.5, 0.5);
                point += QPointF(std::cos(angle) * 5, std::sin(angle) * 5);
                path.lineTo(point);
            }
            painter.setPen(QPen(QColor(185, 35, 45, 150), Uniform(0.8, 1.6)));
            painter.drawPath(path);
        }
    }

    void Pigment(QPainter& painter)
    {
        const double amount = Amount("pigment");
        for (int i = 0; i < Count(amount, 18); ++i) {
            const QPointF centre = AnyPoint();
            // Four overlapping blobs lie within 0.4 × size of a shared centre, so each spot looks
            // irregular.
            const double size = Uniform(8, 34);
            for (int part = 0; part < 4; ++part)
                SoftDot(painter, centre + QPointF(Uniform(-size, size), Uniform(-size, size)) * 0.4,
                    size * Uniform(0.5, 1.0), QColor(120, 70, 40, 110), QColor(120, 70, 40, 0));
        }
    }

    // This pass is called twice, for fine and for open pores. Dots are the tone darkened by depth,
    // fading from alpha 150 to clear. Example: amount 0.5 with size 1.6 gives 800 dots of radius
    // 1.12 to 2.24.
    void Pores(QPainter& painter, double amount, double size, double depth)
    {
        const QColor dark = Shade(m_look.tone, depth, 150);
        const QColor clear = Shade(m_look.tone, depth, 0);
        for (int i = 0; i < Count(amount, 1600); ++i)
            SoftDot(painter, AnyPoint(), size * Uniform(0.7, 1.4), dark, clear);
    }

    void Blackheads(QPainter& painter)
    {
        for (int i = 0; i < Count(Amount("blackheads"), 220); ++i) {
            const QPointF centre = AnyPoint();
            const double radius = Uniform(1.5, 3.5);
            // A halo of 2.2 × radius is drawn first, then a dark core. The core's ellipse has no
            // pen because SoftDot left it as NoPen.
            SoftDot(painter, centre, radius * 2.2, Shade(m_look.tone, 0.85, 120),
                Shade(m_look.tone, 0.85, 0));
            painter.setBrush(QColor(45, 35, 30, 220));
            painter.drawEllipse(centre, radius, radius);
        }
    }

    // Creases across the picture: a dark groove with light skin just below it.
    void Lines(QPainter& painter)
    {
        const double amount = Amount("lines");
        const double depth = Amount("deep");
        const int count = Count(amount, 6);
        painter.setBrush(Qt::NoBrush);
        for (int i = 0; i < count; ++i) {
            // Spreads count creases evenly down the picture: with count 3 and height 480 they sit
            // near y 120, 240 and 360, each moved by up to 12. Because start ranges from −20 to
            // 80, some creases begin inside the picture; every path runs to width + 20 in 12-pixel
            // steps.
            const double y0 = (i + 1) * m_height / double(count + 1) + Uniform(-12, 12);
            const double wave = Uniform(6, 18);
            const double phase = Uniform(0, 6);
            const double start = Uniform(-20, 80);
            QPainterPath path(QPointF(start, y0 + wave * std::sin(start / 120 + phase)));
            for (double x = start + 12; x <= m_width + 20; x += 12)
                path.lineTo(x, y0 + wave * std::sin(x / 120 + phase));
            // The depth comes from "deep", independent of how many creases "lines" asks for.
            Crease(painter, path, depth);
        }
    }

    // A fold of the skin: a soft shadow, the groove, and lighter skin along its lower edge.
    void Crease(QPainter& painter, const QPainterPath& path, double depth)
    {
        painter.setBrush(Qt::NoBrush);
        // Three strokes are drawn in turn: a wide faint shadow, a lighter stroke shifted down as
        // the lit lower edge, and last the narrow dark groove on top. Example: at depth 0 they are
        // 7 px at alpha 35, 2 px at +2.5, and 1.2 px at alpha 120; at depth 1 they are 15 px at
        // alpha 65, 5 px at +4.5, and 3.2 px at alpha 200.
        painter.setPen(QPen(Shade(m_look.tone, 0.7, 35 + int(30 * depth)), 7 + 8 * depth,
            Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(path);
        painter.setPen(
            QPen(Shade(m_look.tone, 1.1, 110), 2 + 3 * depth, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(path.translated(0, 2.5 + 2 * depth));
        painter.setPen(QPen(Shade(m_look.tone, 0.62, 120 + int(80 * depth)), 1.2 + 2 * depth,
            Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(path);
    }

    // Lines fanning out from the corner of the eye at the left edge.
    void CrowsFeet(QPainter& painter)
    {
        const double amount = Amount("crowsfeet");
        // The corner sits at the same height (0.42 of the height) as EyeCorner's eye. Lines start
        // 60 pixels to its right, just past the eye's tip at x 95, and fan out within ±0.55
        // radian. Here the crease depth is the crowsfeet amount itself.
        const QPointF corner(40, m_height * 0.42);
        painter.setBrush(Qt::NoBrush);
        for (int i = 0; i < Count(amount, 9); ++i) {
            const double angle = Uniform(-0.55, 0.55);
            const double length = Uniform(150, 330);
            QPainterPath path(corner + QPointF(60, 0));
            const QPointF end
                = corner + QPointF(std::cos(angle) * length, std::sin(angle) * length);
            path.quadTo((corner + end) / 2 + QPointF(0, Uniform(-20, 20)), end);
            Crease(painter, path, amount);
        }
    }

    // The outer corner of an eye at the left edge, with lashes.
    void EyeCorner(QPainter& painter)
    {
        // The "eye" amount only switches the eye on; its size and place are fixed.
        if (Amount("eye") <= 0)
            return;
        const double cy = m_height * 0.42;
        QPainterPath eye(QPointF(-20, cy - 50));
        eye.quadTo(QPointF(70, cy - 40), QPointF(95, cy));
        eye.quadTo(QPointF(60, cy + 40), QPointF(-20, cy + 45));
        eye.closeSubpath();
        painter.setPen(QPen(Shade(m_look.tone, 0.45), 4));
        painter.setBrush(QColor(245, 240, 236));
        painter.drawPath(eye);
        SoftDot(painter, QPointF(-5, cy), 48, QColor(70, 95, 80), QColor(40, 60, 50));
        painter.setBrush(QColor(20, 20, 20));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(-25, cy), 24, 24);
        painter.setPen(QPen(QColor(35, 25, 20), 2, Qt::SolidLine, Qt::RoundCap));
        // Twelve lash roots follow a parabola from (−20, cy − 50) to (90, cy), each lash tilted up
        // and to the right. Example: at t = 1 the root is (90, cy) and the tip is (108, cy − 14).
        for (int i = 0; i < 12; ++i) {
            const double t = i / 11.0;
            const QPointF root(-20 + t * 110, cy - 50 + t * t * 50);
            painter.drawLine(root, root + QPointF(10 + 8 * t, -20 + 6 * t));
        }
    }

    void Flakes(QPainter& painter)
    {
        // Each flake is a hexagon whose corner angles and radii are jittered, filled lighter than
        // the tone with a darker rim. The cracks that follow are five-step random walks of up to
        // ±14 pixels per step.
        const double amount = Amount("flakes");
        for (int i = 0; i < Count(amount, 90); ++i) {
            const QPointF centre = AnyPoint();
            const double size = Uniform(4, 14);
            QPolygonF flake;
            for (int corner = 0; corner < 6; ++corner) {
                const double angle = corner * M_PI / 3 + Uniform(-0.4, 0.4);
                flake << centre
                        + QPointF(std::cos(angle), std::sin(angle)) * size * Uniform(0.5, 1.2);
            }
            painter.setPen(QPen(Shade(m_look.tone, 0.82, 110), 1));
            painter.setBrush(Shade(m_look.tone, 1.1, 160));
            painter.drawPolygon(flake);
        }
        // Fine cracks of dry skin.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Shade(m_look.tone, 0.8, 90), 0.8));
        for (int i = 0; i < Count(amount, 70); ++i) {
            QPointF point = AnyPoint();
            QPainterPath path(point);
            for (int step = 0; step < 5; ++step) {
                point += QPointF(Uniform(-14, 14), Uniform(-14, 14));
                path.lineTo(point);
            }
            painter.drawPath(path);
        }
    }

    void Bumps(QPainter& painter)
    {
        // A reddish halo of twice the radius, plus a small highlight offset up and to the left,
        // makes each bump look raised.
        for (int i = 0; i < Count(Amount("bumps"), 260); ++i) {
            const QPointF centre = AnyPoint();
            const double radius = Uniform(2.5, 5);
            SoftDot(
                painter, centre, radius * 2, QColor(200, 110, 110, 120), QColor(200, 110, 110, 0));
            SoftDot(painter, centre - QPointF(1, 1), radius * 0.6, QColor(255, 245, 240, 170),
                QColor(255, 245, 240, 0));
        }
    }

    void Acne(QPainter& painter)
    {
        // Each spot has an inflamed halo, a core, a pale head on about half of the spots, and a
        // white glint up and to the left.
        for (int i = 0; i < Count(Amount("acne"), 16); ++i) {
            const QPointF centre = AnyPoint();
            const double radius = Uniform(9, 20);
            SoftDot(
                painter, centre, radius * 1.8, QColor(200, 60, 60, 150), QColor(200, 60, 60, 0));
            SoftDot(
                painter, centre, radius * 0.8, QColor(215, 85, 80, 220), QColor(205, 75, 70, 60));
            // This draw happens for every spot whatever its result, so the random sequence stays
            // the same length.
            if (Uniform(0, 1) < 0.5)
                SoftDot(painter, centre, radius * 0.35, QColor(250, 240, 200, 240),
                    QColor(245, 225, 180, 0));
            SoftDot(painter, centre - QPointF(radius * 0.3, radius * 0.3), radius * 0.25,
                QColor(255, 255, 255, 120), QColor(255, 255, 255, 0));
        }
    }

    void Milia(QPainter& painter)
    {
        for (int i = 0; i < Count(Amount("milia"), 30); ++i)
            SoftDot(painter, AnyPoint(), Uniform(2.5, 4.5), QColor(255, 252, 235, 240),
                QColor(245, 235, 210, 0));
    }

    void Scars(QPainter& painter)
    {
        // A dark rim with a lighter centre shifted down and to the right gives a pitted, healed
        // look.
        for (int i = 0; i < Count(Amount("scars"), 40); ++i) {
            const QPointF centre = AnyPoint();
            const double radius = Uniform(3, 9);
            SoftDot(painter, centre, radius * 1.6, Shade(m_look.tone, 0.75, 130),
                Shade(m_look.tone, 0.75, 0));
            SoftDot(painter, centre + QPointF(radius * 0.2, radius * 0.2), radius * 0.8,
                Shade(m_look.tone, 1.08, 200), Shade(m_look.tone, 1.0, 0));
        }
    }

    void Hair(QPainter& painter)
    {
        const double amount = Amount("hair");
        // The shared direction is drawn before the loop, even when the amount is 0, so every
        // picture uses up one random number here. The angle, 0.9 to 1.3 radians, points down and
        // to the right because y grows downward; each hair varies by ±0.25, and its control point
        // is pushed 3 pixels right so it curves slightly.
        const double angle = Uniform(0.9, 1.3);
        for (int i = 0; i < Count(amount, 260); ++i) {
            const QPointF root = AnyPoint();
            const double length = Uniform(10, 26);
            const double a = angle + Uniform(-0.25, 0.25);
            QPainterPath path(root);
            path.quadTo(root + QPointF(std::cos(a) * length * 0.5 + 3, std::sin(a) * length * 0.5),
                root + QPointF(std::cos(a) * length, std::sin(a) * length));
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(QColor(80, 60, 45, 150), 0.9));
            painter.drawPath(path);
        }
    }

    void Shine(QPainter& painter)
    {
        const double amount = Amount("shine");
        // A few broad sheens have alpha scaled by the amount (90 at amount 1), followed by up to
        // 300 small glints.
        for (int i = 0; i < Count(amount, 5); ++i)
            SoftDot(painter, AnyPoint(), Uniform(50, 110), QColor(255, 255, 250, int(90 * amount)),
                QColor(255, 255, 250, 0));
        // Many small glints where oil sits in the pores.
        for (int i = 0; i < Count(amount, 300); ++i)
            SoftDot(painter, AnyPoint(), Uniform(1, 2.5), QColor(255, 255, 255, 150),
                QColor(255, 255, 255, 0));
    }

    // A close-up lens darkens its edges a little.
    void Vignette(QPainter& painter)
    {
        // The gradient's radius is 0.72 of the width. It is clear within 55% of that radius and
        // reaches alpha 90 at the radius, then pads outward. Example: width 640 gives a radius of
        // 460.8, clear within about 253 pixels of the centre.
        QRadialGradient gradient(QPointF(m_width / 2.0, m_height / 2.0), m_width * 0.72);
        gradient.setColorAt(0.55, QColor(0, 0, 0, 0));
        gradient.setColorAt(1, QColor(0, 0, 0, 90));
        painter.fillRect(m_image.rect(), gradient);
    }

    const SkinLook& m_look;
    int m_width;
    int m_height;
    std::mt19937 m_random;
    QImage m_image;
};

} // namespace

// These are the only names ReadPictureTable accepts. The static list is built once on first use.
const QStringList& SkinFeatures()
{
    static const QStringList features = {
        QStringLiteral("mottle"),
        QStringLiteral("rough"),
        QStringLiteral("dull"),
        QStringLiteral("redness"),
        QStringLiteral("darkcircle"),
        QStringLiteral("stretch"),
        QStringLiteral("capillaries"),
        QStringLiteral("pigment"),
        QStringLiteral("pores"),
        QStringLiteral("openpores"),
        QStringLiteral("blackheads"),
        QStringLiteral("lines"),
        QStringLiteral("deep"),
        QStringLiteral("crowsfeet"),
        QStringLiteral("eye"),
        QStringLiteral("flakes"),
        QStringLiteral("bumps"),
        QStringLiteral("acne"),
        QStringLiteral("milia"),
        QStringLiteral("scars"),
        QStringLiteral("hair"),
        QStringLiteral("shine"),
    };
    return features;
}

// Each line holds a file name, an R,G,B tone and name=amount fields; '#' starts a comment and
// blank lines are skipped. Any bad line fails the whole read, returning an empty list with ok
// false and the line number on stderr. An empty table gives ok true and no looks.
std::vector<SkinLook> ReadPictureTable(const QString& path, bool& ok)
{
    ok = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "qelovan-skindata: cannot read %s\n", qPrintable(path));
        return {};
    }
    std::vector<SkinLook> looks;
    QTextStream in(&file);
    for (int number = 1; !in.atEnd(); ++number) {
        const QString line = in.readLine().section(QLatin1Char('#'), 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A line with only a name yields an empty second field; splitting it gives one element, so
        // the line is rejected.
        const QStringList rgb = fields.value(1).split(QLatin1Char(','));
        SkinLook look;
        look.file = fields[0];
        bool good = rgb.size() == 3 && !look.file.contains(QLatin1String(".."));
        if (good)
            look.tone = QColor(rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt());
        // Every field needs a known name and a number from 0 to 1. A field without '=' has no
        // number and is rejected, and a repeated name replaces the earlier amount.
        for (const QString& field : fields.mid(2)) {
            const QString name = field.section(QLatin1Char('='), 0, 0);
            // This flag hides the line counter only inside the loop, so the message below still
            // prints the line number.
            bool number = false;
            const double amount = field.section(QLatin1Char('='), 1).toDouble(&number);
            good = good && number && SkinFeatures().contains(name) && amount >= 0 && amount <= 1;
            look.amount.insert(name, amount);
        }
        if (!good) {
            std::fprintf(
                stderr, "%s:%d: not understood: %s\n", qPrintable(path), number, qPrintable(line));
            return {};
        }
        looks.push_back(look);
    }
    ok = true;
    return looks;
}

// A new Painter is made for each call, so every picture restarts from its own seed and depends
// only on the look and the size.
QImage DrawSkinPicture(const SkinLook& look, int width, int height)
{
    return Painter(look, width, height).Draw();
}
