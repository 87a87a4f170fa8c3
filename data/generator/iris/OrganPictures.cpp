/*
 * Draws the organ pictures as 200 x 250 JPEGs: a grey figure, either a front body or a
 * right-facing head, with one organ painted over it in translucent red. A static map from picture
 * name to view and drawing function holds every organ. DrawOrganPicture looks a name up, takes the
 * figure's sex from the name, and paints the figure and then the organ; WriteOrganPictures does
 * this for each file name the zone catalogue gives. The small path helpers build closed shapes
 * that can be united or filled, and Organ wraps the painter so each drawing function only supplies
 * coordinates.
 */
#include "OrganPictures.h"

#include "iris/ChartGeometry.h"
#include "iris/ZoneCatalogue.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QSet>
#include <cstdio>
#include <functional>
#include <map>

namespace {

// Every picture is drawn on a 200 x 250 canvas: a body seen from the front, or a head seen from
// its right side (facing right), with the organ in colour on the grey figure. The figure's right
// is the picture's left, as when facing the client.
constexpr int kWidth = 200;
constexpr int kHeight = 250;

enum class Figure { Neutral, Male, Female };
enum class View { Body, Head };

const QColor kSkin(238, 230, 222);
const QColor kOutline(125, 115, 105);
// Alpha 215 of 255 lets the figure's outline show faintly through the organ.
const QColor kOrgan(205, 70, 60, 215);
const QColor kOrganLine(120, 28, 24);

// Turns a polyline into the filled outline of its stroke at the given width, with round ends and
// joints. A limb or tube thus becomes an area that can be united with other paths or filled like
// any other shape.
QPainterPath Limb(std::initializer_list<QPointF> points, double width)
{
    QPainterPath line;
    bool first = true;
    for (const QPointF& p : points) {
        if (first)
            line.moveTo(p);
        else
            line.lineTo(p);
        first = false;
    }
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(line);
}

// The points become one closed outline; closeSubpath joins the last point back to the first, so
// the outline stroke also draws that edge.
QPainterPath Polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

QPainterPath Ellipse(double x, double y, double w, double h)
{
    QPainterPath path;
    path.addEllipse(QRectF(x, y, w, h));
    return path;
}

// Builds the body as one outline: a head ellipse, the neck, a torso polygon symmetric about x =
// 100, two arms and two legs. All parts are united, so the figure is stroked only along its outer
// edge, with no seams where parts overlap. Half widths differ by sex: for Male the shoulders are
// 46, so the torso's top corners lie at x 60 and 140, and the arms (arm = 40) start at the same x.
QPainterPath BodySilhouette(Figure figure)
{
    const bool male = figure == Figure::Male;
    const bool female = figure == Figure::Female;
    const double shoulder = male ? 46 : female ? 38 : 42; // half width at the shoulders
    const double waist = female ? 22 : 26;
    const double hip = female ? 34 : male ? 28 : 30;
    QPainterPath body;
    body.addEllipse(QPointF(100, 26), 16, 19);
    body.addRect(QRectF(92, 40, 16, 18));
    // The points run from the left shoulder top, across to the right, down the picture's right
    // side to the crotch at (100, 180), and back up the left. Waist and hip half widths set the
    // pinch at y 140 and the widest point at y 164.
    body = body.united(Polygon({ { 100 - shoulder + 6, 56 }, { 100 + shoulder - 6, 56 },
        { 100 + shoulder, 66 }, { 100 + waist + 4, 110 }, { 100 + waist, 140 }, { 100 + hip, 164 },
        { 100 + hip - 2, 176 }, { 100, 180 }, { 100 - hip + 2, 176 }, { 100 - hip, 164 },
        { 100 - waist, 140 }, { 100 - waist - 4, 110 }, { 100 - shoulder, 66 } }));
    const double arm = shoulder - 6;
    body = body.united(
        Limb({ { 100 - arm, 64 }, { 100 - arm - 10, 112 }, { 100 - arm - 14, 160 } }, 13));
    body = body.united(
        Limb({ { 100 + arm, 64 }, { 100 + arm + 10, 112 }, { 100 + arm + 14, 160 } }, 13));
    // Legs start 13 pixels inside the hips and end 16 pixels either side of the centre at y 240,
    // 10 short of the canvas bottom.
    body = body.united(Limb({ { 100 - hip + 13, 170 }, { 100 - 17, 208 }, { 100 - 16, 240 } }, 21));
    body = body.united(Limb({ { 100 + hip - 13, 170 }, { 100 + 17, 208 }, { 100 + 16, 240 } }, 21));
    // Female figures add two breast ellipses, united so they merge into the torso outline.
    if (female) {
        body = body.united(Ellipse(79, 80, 19, 17));
        body = body.united(Ellipse(102, 80, 19, 17));
    }
    return body.simplified();
}

// Outlines the head in profile facing right. It starts at the back of the neck on the canvas
// bottom, goes up over the skull and down the face through short straight segments on the right
// edge, then returns to the front of the neck at y 250.
QPainterPath HeadSilhouette()
{
    QPainterPath head;
    head.moveTo(82, 250);
    head.cubicTo(80, 220, 70, 205, 52, 180);
    head.cubicTo(35, 150, 30, 95, 50, 60);
    head.cubicTo(70, 25, 120, 12, 150, 35);
    head.cubicTo(162, 48, 168, 70, 168, 95);
    head.lineTo(182, 128);
    head.lineTo(169, 137);
    head.lineTo(173, 150);
    head.lineTo(167, 156);
    head.lineTo(171, 163);
    head.cubicTo(170, 180, 166, 188, 150, 194);
    head.cubicTo(138, 198, 132, 205, 130, 215);
    head.lineTo(128, 250);
    head.closeSubpath();
    return head;
}

// Paints the grey figure for a view. Body gets the silhouette. Head gets the profile, a faint ear,
// a dashed brain outline, and hair whose shape depends on the sex; Neutral gets no hair.
void DrawFigure(QPainter& p, View view, Figure figure)
{
    p.setPen(QPen(kOutline, 1.6));
    p.setBrush(kSkin);
    if (view == View::Body) {
        p.drawPath(BodySilhouette(figure));
        return;
    }
    p.drawPath(HeadSilhouette());
    // The ear and the outline of the brain, faint.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(86, 100, 16, 28));
    p.setPen(QPen(QColor(190, 180, 170), 1.2, Qt::DashLine));
    p.drawEllipse(QRectF(50, 32, 112, 92));
    // The solid pen is restored after the dashed brain line so the hair is outlined like the head.
    p.setPen(QPen(kOutline, 1.6));
    if (figure == Figure::Female) {
        QPainterPath hair;
        hair.moveTo(150, 35);
        hair.cubicTo(110, 10, 55, 25, 42, 80);
        hair.cubicTo(30, 140, 45, 190, 62, 215);
        hair.cubicTo(58, 170, 60, 120, 80, 80);
        hair.cubicTo(100, 50, 130, 40, 150, 35);
        p.setBrush(QColor(150, 120, 95));
        p.drawPath(hair);
    } else if (figure == Figure::Male) {
        QPainterPath hair;
        hair.moveTo(150, 35);
        hair.cubicTo(110, 12, 60, 22, 48, 68);
        hair.cubicTo(55, 58, 80, 45, 150, 35);
        p.setBrush(QColor(110, 90, 75));
        p.drawPath(hair);
    }
}

// The organ drawn over the figure.
struct Organ
{
    // The painter that drew the figure; the organ goes on top of it, so an Organ must not outlive
    // that painter.
    QPainter& p;
    // Pen and brush are set on every call, so nothing the figure left on the painter colours the
    // organ.
    void Fill(const QPainterPath& path) const
    {
        p.setPen(QPen(kOrganLine, 1.4));
        p.setBrush(kOrgan);
        p.drawPath(path);
    }
    // This member hides the free Ellipse, so the lambdas write ::Ellipse to get a bare path. For
    // example, o.Fill(::Ellipse(76, 108, 48, 24)) draws the same as o.Ellipse(76, 108, 48, 24).
    void Ellipse(double x, double y, double w, double h) const { Fill(::Ellipse(x, y, w, h)); }
    // A circle given by centre and radius: Dot(100, 116, 3.5) becomes the box (96.5, 112.5, 7, 7).
    void Dot(double x, double y, double r) const { Ellipse(x - r, y - r, 2 * r, 2 * r); }
    void Line(std::initializer_list<QPointF> points, double width) const
    {
        Fill(Limb(points, width));
    }
    void Shape(std::initializer_list<QPointF> points) const { Fill(Polygon(points)); }
};

using Draw = std::function<void(const Organ&)>;

// A picture's figure view together with the code that paints its organ over that figure.
struct Picture
{
    View view;
    Draw draw;
};

// Maps every drawable organ to the name its file carries without extension. The map is a
// function-local static, built on first use and shared afterwards. A name missing here makes
// DrawOrganPicture return a null image, and WriteOrganPictures then reports the file. Names ending
// in male or female, and o53m, o53f, o58 and o68, also choose the figure's sex through FigureOf.
const std::map<QString, Picture>& Pictures()
{
    using V = View;
    static const std::map<QString, Picture> pictures = {
        // The digestive tract.
        { "o1",
            { V::Body,
                [](const Organ& o) {
                    o.Shape({ { 104, 110 }, { 122, 112 }, { 126, 124 }, { 116, 132 }, { 102, 128 },
                        { 98, 122 } });
                } } },
        { "o2",
            { V::Body,
                [](const Organ& o) {
                    // Six ellipses in three columns 10 apart and two rows 11 apart, with top-left
                    // corners from (86, 136) to (106, 147).
                    for (int i = 0; i < 3; ++i)
                        for (int j = 0; j < 2; ++j)
                            o.Ellipse(86 + i * 10, 136 + j * 11, 11, 10);
                } } },
        { "o3",
            { V::Body,
                [](const Organ& o) {
                    o.Line({ { 80, 132 }, { 120, 132 } }, 6);
                } } },
        { "o4",
            { V::Body,
                [](const Organ& o) {
                    o.Line({ { 80, 160 }, { 80, 132 } }, 6);
                } } },
        { "o5", { V::Body, [](const Organ& o) { o.Ellipse(75, 157, 11, 11); } } },
        { "o6",
            { V::Body,
                [](const Organ& o) {
                    o.Line({ { 81, 166 }, { 85, 175 } }, 3.5);
                } } },
        { "o7",
            { V::Body,
                [](const Organ& o) {
                    o.Line({ { 96, 156 }, { 88, 160 }, { 82, 160 } }, 5);
                } } },
        { "o8",
            { V::Body,
                [](const Organ& o) {
                    // The inner rectangle sits 4 pixels inside the outer one on each side, so
                    // subtracting it leaves a 4-pixel frame and the area inside stays unpainted.
                    QPainterPath cavity;
                    cavity.addRoundedRect(QRectF(74, 108, 52, 66), 14, 14);
                    QPainterPath inner;
                    inner.addRoundedRect(QRectF(78, 112, 44, 58), 11, 11);
                    o.Fill(cavity.subtracted(inner));
                } } },
        { "o9",
            { V::Body,
                [](const Organ& o) {
                    o.Line({ { 100, 46 }, { 100, 76 } }, 6);
                } } },
        { "o15",
            { V::Body,
                [](const Organ& o) {
                    // A trunk from y 72 to 78 splits into a left and a right branch, each with a
                    // shorter side branch from its bend at y 88.
                    o.Line({ { 100, 72 }, { 100, 78 }, { 88, 88 }, { 82, 100 } }, 3.5);
                    o.Line({ { 100, 78 }, { 112, 88 }, { 118, 100 } }, 3.5);
                    o.Line({ { 88, 88 }, { 92, 100 } }, 2.5);
                    o.Line({ { 112, 88 }, { 108, 100 } }, 2.5);
                } } },
        { "o16", { V::Body, [](const Organ& o) { o.Ellipse(88, 118, 8, 11); } } },
        { "o17", { V::Body, [](const Organ& o) { o.Fill(::Ellipse(76, 108, 48, 24)); } } },
        { "o18",
            { V::Body,
                [](const Organ& o) {
                    o.Shape({ { 86, 126 }, { 104, 122 }, { 120, 118 }, { 122, 123 }, { 106, 129 },
                        { 88, 132 } });
                } } },
        { "o22male",
            { V::Body,
                [](const Organ& o) {
                    o.Line({ { 100, 160 }, { 100, 176 } }, 6);
                } } },
        { "o22female",
            { V::Body,
                [](const Organ& o) {
                    o.Line({ { 100, 160 }, { 100, 176 } }, 6);
                } } },
        { "o23male", { V::Body, [](const Organ& o) { o.Fill(::Ellipse(78, 142, 44, 26)); } } },
        { "o23female", { V::Body, [](const Organ& o) { o.Fill(::Ellipse(76, 142, 48, 28)); } } },
        { "o27",
            { V::Body,
                [](const Organ& o) {
                    o.Line({ { 103, 46 }, { 104, 80 }, { 108, 110 } }, 4.5);
                } } },
        { "o56",
            { V::Body,
                [](const Organ& o) {
                    o.Shape({ { 74, 106 }, { 106, 108 }, { 100, 118 }, { 88, 124 }, { 76, 124 } });
                } } },
        { "o57",
            { V::Body,
                [](const Organ& o) {
                    // Eight spokes of length 9 at 45-degree steps round (100, 116), with a dot
                    // drawn last over their common start.
                    for (int a = 0; a < 360; a += 45)
                        o.Line({ { 100, 116 },
                                   QPointF(100, 116)
                                       + QPointF(9 * std::cos(a * 3.14159 / 180),
                                           9 * std::sin(a * 3.14159 / 180)) },
                            2.5);
                    o.Dot(100, 116, 3.5);
                } } },
        { "o73",
            { V::Body,
                [](const Organ& o) {
                    o.Line({ { 120, 132 }, { 120, 160 } }, 6);
                } } },
        { "o74",
            { V::Body,
                [](const Organ& o) {
                    o.Line({ { 120, 160 }, { 116, 168 }, { 106, 164 }, { 101, 168 } }, 5.5);
                } } },
        { "o76", { V::Body, [](const Organ& o) { o.Ellipse(121, 104, 10, 16); } } },
        { "o81",
            { V::Body,
                [](const Organ& o) {
                    o.Line({ { 104, 126 }, { 96, 126 } }, 6);
                } } },
        { "o82",
            { V::Body,
                [](const Organ& o) {
                    o.Line({ { 107, 104 }, { 109, 112 } }, 6);
                } } },
        // Chest.
        { "o26", { V::Body, [](const Organ& o) { o.Fill(::Ellipse(96, 66, 8, 42)); } } },
        { "o48",
            { V::Body,
                [](const Organ& o) {
                    o.Ellipse(76, 68, 21, 42);
                    o.Ellipse(103, 68, 21, 42);
                } } },
        { "o51",
            { V::Body,
                [](const Organ& o) {
                    // Five pairs of bent strokes mirrored about x = 100, 8 pixels apart from y 72
                    // to 104.
                    for (int i = 0; i < 5; ++i) {
                        const double y = 72 + i * 8;
                        o.Line({ { 78, y + 4 }, { 90, y }, { 96, y + 2 } }, 2.2);
                        o.Line({ { 122, y + 4 }, { 110, y }, { 104, y + 2 } }, 2.2);
                    }
                } } },
        { "o53m",
            { V::Body,
                [](const Organ& o) {
                    o.Ellipse(78, 80, 18, 12);
                    o.Ellipse(104, 80, 18, 12);
                } } },
        { "o53f",
            { V::Body,
                [](const Organ& o) {
                    o.Ellipse(80, 81, 17, 15);
                    o.Ellipse(103, 81, 17, 15);
                } } },
        { "o55",
            { V::Body,
                [](const Organ& o) {
                    // The quadratic curve bends upward between its ends at x 72 and 128. A stroker
                    // turns it into a 4-pixel band so that Fill paints it as an area.
                    QPainterPath arc;
                    arc.moveTo(72, 114);
                    arc.quadTo(100, 94, 128, 114);
                    QPainterPathStroker s;
                    s.setWidth(4);
                    s.setCapStyle(Qt::RoundCap);
                    o.Fill(s.createStroke(arc));
                } } },
        { "o75",
            { V::Body,
                [](const Organ& o) {
                    // Four cubic curves start and end at (106, 106), so the outline closes without
                    // closeSubpath.
                    QPainterPath heart;
                    heart.moveTo(106, 106);
                    heart.cubicTo(96, 98, 98, 88, 104, 88);
                    heart.cubicTo(108, 88, 110, 92, 110, 94);
                    heart.cubicTo(112, 88, 122, 88, 120, 96);
                    heart.cubicTo(118, 102, 110, 104, 106, 106);
                    o.Fill(heart);
                } } },
        // Kidneys and urinary tract.
        { "o19",
            { V::Body,
                [](const Organ& o) {
                    o.Ellipse(80, 122, 11, 18);
                    o.Ellipse(109, 122, 11, 18);
                } } },
        { "o20", { V::Body, [](const Organ& o) { o.Ellipse(97, 168, 6, 6); } } },
        { "o61",
            { V::Body,
                [](const Organ& o) {
                    o.Shape({ { 80, 122 }, { 86, 114 }, { 91, 122 } });
                    o.Shape({ { 109, 122 }, { 114, 114 }, { 120, 122 } });
                } } },
        { "o63male", { V::Body, [](const Organ& o) { o.Ellipse(91, 156, 18, 13); } } },
        { "o63female", { V::Body, [](const Organ& o) { o.Ellipse(90, 158, 20, 12); } } },
        // Pelvis and sex organs.
        { "o21male", { V::Body, [](const Organ& o) { o.Ellipse(95, 169, 10, 8); } } },
        { "o21female",
            { V::Body,
                [](const Organ& o) {
                    o.Shape({ { 92, 144 }, { 108, 144 }, { 104, 158 }, { 96, 158 } });
                } } },
        { "o58",
            { V::Body,
                [](const Organ& o) {
                    o.Ellipse(92, 178, 7, 9);
                    o.Ellipse(101, 178, 7, 9);
                } } },
        { "o68",
            { V::Body,
                [](const Organ& o) {
                    o.Ellipse(83, 146, 9, 7);
                    o.Ellipse(108, 146, 9, 7);
                } } },
        { "o59",
            { V::Body,
                [](const Organ& o) {
                    o.Shape({ { 72, 148 }, { 128, 148 }, { 120, 172 }, { 106, 166 }, { 94, 166 },
                        { 80, 172 } });
                } } },
        { "o60",
            { V::Body,
                [](const Organ& o) {
                    o.Dot(76, 168, 6);
                    o.Dot(124, 168, 6);
                } } },
        { "o65male",
            { V::Body,
                [](const Organ& o) {
                    o.Line({ { 80, 164 }, { 96, 178 } }, 3.5);
                    o.Line({ { 120, 164 }, { 104, 178 } }, 3.5);
                    o.Ellipse(95, 174, 10, 10);
                } } },
        { "o65female",
            { V::Body,
                [](const Organ& o) {
                    o.Line({ { 80, 164 }, { 96, 178 } }, 3.5);
                    o.Line({ { 120, 164 }, { 104, 178 } }, 3.5);
                    o.Ellipse(96, 172, 8, 9);
                } } },
        { "o79",
            { V::Body,
                [](const Organ& o) {
                    o.Line({ { 84, 156 }, { 94, 166 } }, 3.5);
                    o.Line({ { 116, 156 }, { 106, 166 } }, 3.5);
                } } },
        // Limbs, lymph, skin, nerves.
        { "o47",
            { V::Body,
                [](const Organ& o) {
                    o.Dot(62, 64, 8);
                    o.Dot(138, 64, 8);
                } } },
        { "o52",
            { V::Body,
                [](const Organ& o) {
                    o.Ellipse(62, 74, 11, 12);
                    o.Ellipse(127, 74, 11, 12);
                } } },
        { "o54",
            { V::Body,
                [](const Organ& o) {
                    o.Line({ { 64, 66 }, { 54, 112 }, { 50, 160 } }, 9);
                } } },
        { "o67", { V::Head, [](const Organ& o) { o.Ellipse(134, 158, 10, 12); } } },
        { "o71",
            { V::Body,
                [](const Organ& o) {
                    // Six dots at fixed points; four of them also start the thin lines drawn down
                    // the arms and legs.
                    for (const QPointF& p : { QPointF(64, 78), QPointF(136, 78), QPointF(84, 168),
                             QPointF(116, 168), QPointF(92, 52), QPointF(108, 52) })
                        o.Dot(p.x(), p.y(), 4);
                    o.Line({ { 64, 78 }, { 54, 150 } }, 2);
                    o.Line({ { 136, 78 }, { 146, 150 } }, 2);
                    o.Line({ { 84, 168 }, { 84, 236 } }, 2);
                    o.Line({ { 116, 168 }, { 116, 236 } }, 2);
                } } },
        { "o72",
            { V::Body,
                [](const Organ& o) {
                    // Strokes the neutral body's own outline 4 pixels wide, so the red band traces
                    // the figure's edge; FigureOf also gives Neutral for this name.
                    QPainterPathStroker s;
                    s.setWidth(4);
                    o.Fill(s.createStroke(BodySilhouette(Figure::Neutral)));
                } } },
        { "o84",
            { V::Body,
                [](const Organ& o) {
                    // A line down the middle from y 30 to 160, six pairs of branches 16 pixels
                    // apart from y 62 to 142, and a dot on the head's centre drawn last.
                    o.Line({ { 100, 30 }, { 100, 160 } }, 3.5);
                    for (int i = 0; i < 6; ++i) {
                        const double y = 62 + i * 16;
                        o.Line({ { 100, y }, { 84, y + 6 } }, 1.8);
                        o.Line({ { 100, y }, { 116, y + 6 } }, 1.8);
                    }
                    o.Dot(100, 26, 8);
                } } },
        // The head.
        { "o10", { V::Head, [](const Organ& o) { o.Dot(112, 110, 5); } } },
        { "o11", { V::Head, [](const Organ& o) { o.Ellipse(103, 94, 16, 11); } } },
        { "o12",
            { V::Head,
                [](const Organ& o) {
                    // A 7-pixel band along an arc over the top of the skull.
                    QPainterPath arc;
                    arc.moveTo(70, 38);
                    arc.quadTo(105, 12, 140, 36);
                    QPainterPathStroker s;
                    s.setWidth(7);
                    s.setCapStyle(Qt::RoundCap);
                    o.Fill(s.createStroke(arc));
                } } },
        { "o13", { V::Head, [](const Organ& o) { o.Ellipse(58, 104, 36, 22); } } },
        { "o14male",
            { V::Head,
                [](const Organ& o) {
                    o.Fill(Polygon({ { 84, 200 }, { 128, 200 }, { 128, 248 }, { 84, 248 } }));
                    o.Line({ { 90, 150 }, { 94, 248 } }, 5);
                } } },
        { "o14female",
            { V::Head,
                [](const Organ& o) {
                    o.Fill(Polygon({ { 84, 200 }, { 128, 200 }, { 128, 248 }, { 84, 248 } }));
                    o.Line({ { 90, 150 }, { 94, 248 } }, 5);
                } } },
        { "o28", { V::Head, [](const Organ& o) { o.Ellipse(122, 196, 14, 22); } } },
        { "o29", { V::Head, [](const Organ& o) { o.Ellipse(140, 146, 28, 11); } } },
        { "o30",
            { V::Head,
                [](const Organ& o) {
                    o.Line({ { 126, 140 }, { 168, 146 } }, 5);
                    // Five dots 6 pixels apart below the line, from x 140 to 164.
                    for (int i = 0; i < 5; ++i)
                        o.Dot(140 + i * 6, 148, 2);
                } } },
        { "o31",
            { V::Head,
                [](const Organ& o) {
                    o.Shape({ { 166, 104 }, { 182, 128 }, { 168, 137 }, { 160, 130 } });
                } } },
        { "o32", { V::Head, [](const Organ& o) { o.Ellipse(144, 90, 16, 12); } } },
        { "o33",
            { V::Head,
                [](const Organ& o) {
                    o.Ellipse(146, 92, 10, 8);
                    o.Line({ { 146, 96 }, { 114, 104 } }, 3);
                } } },
        { "o34", { V::Head, [](const Organ& o) { o.Fill(::Ellipse(138, 46, 28, 34)); } } },
        { "o35",
            { V::Head,
                [](const Organ& o) {
                    o.Line({ { 142, 84 }, { 154, 80 }, { 166, 84 } }, 4);
                } } },
        { "o36", { V::Head, [](const Organ& o) { o.Fill(::Ellipse(116, 38, 44, 58)); } } },
        { "o37", { V::Head, [](const Organ& o) { o.Ellipse(116, 86, 20, 13); } } },
        { "o38",
            { V::Head,
                [](const Organ& o) {
                    o.Line({ { 110, 34 }, { 104, 62 }, { 100, 88 } }, 8);
                } } },
        { "o39",
            { V::Head,
                [](const Organ& o) {
                    o.Line({ { 96, 33 }, { 90, 62 }, { 86, 88 } }, 8);
                } } },
        { "o40", { V::Head, [](const Organ& o) { o.Fill(::Ellipse(68, 34, 42, 40)); } } },
        { "o41", { V::Head, [](const Organ& o) { o.Fill(::Ellipse(84, 80, 48, 26)); } } },
        { "o42", { V::Head, [](const Organ& o) { o.Fill(::Ellipse(50, 56, 30, 46)); } } },
        { "o78", { V::Head, [](const Organ& o) { o.Fill(::Ellipse(50, 56, 30, 46)); } } },
        { "o43", { V::Head, [](const Organ& o) { o.Dot(112, 142, 6); } } },
        { "o44", { V::Head, [](const Organ& o) { o.Fill(::Ellipse(118, 74, 26, 22)); } } },
        { "o45", { V::Head, [](const Organ& o) { o.Ellipse(86, 100, 16, 28); } } },
        { "o83",
            { V::Head,
                [](const Organ& o) {
                    o.Ellipse(146, 64, 14, 12);
                    o.Ellipse(140, 108, 18, 14);
                } } },
    };
    return pictures;
}

// The figure a picture is drawn on: the sex its name says, else neither.
Figure FigureOf(const QString& name)
{
    // Female is tested first because every name ending in female also ends in male; otherwise
    // o22female would become Male.
    if (name.endsWith(QLatin1String("female")) || name == QLatin1String("o53f")
        || name == QLatin1String("o68"))
        return Figure::Female;
    if (name.endsWith(QLatin1String("male")) || name == QLatin1String("o53m")
        || name == QLatin1String("o58"))
        return Figure::Male;
    return Figure::Neutral;
}

} // namespace

// Finds the name, then paints on a white canvas: the figure first and the organ over it, so the
// organ stays on top.
QImage DrawOrganPicture(const QString& name)
{
    const auto found = Pictures().find(name);
    // Comparing with end() from a second call works because Pictures() always returns the same
    // static map.
    if (found == Pictures().end())
        return {};
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawFigure(painter, found->second.view, FigureOf(name));
    found->second.draw(Organ { painter });
    return picture;
}

// Asks the catalogue for each zone's file name for both sexes, and the set drops duplicates. Zones
// sharing a picture, or a zone whose name is the same for both sexes, give a single entry. Sorting
// fixes the writing order from run to run.
QStringList OrganPictureNames()
{
    QSet<QString> names;
    for (int zone = 1; zone <= kZoneCount; ++zone)
        for (const bool male : { true, false })
            names.insert(OrganPictureName(zone, male));
    QStringList list(names.begin(), names.end());
    list.sort();
    return list;
}

bool WriteOrganPictures(const QString& organFolder)
{
    bool ok = true;
    for (const QString& file : OrganPictureNames()) {
        QString name = file;
        // Drops the last four characters to get the map key: o14female.jpg becomes o14female.
        // Every name must therefore carry a four-character extension.
        name.chop(4); // ".jpg"
        const QImage picture = DrawOrganPicture(name);
        const QString path = organFolder + QLatin1Char('/') + file;
        // A null picture means the name has no drawing. It is reported like a failed save and the
        // loop goes on, so the other files are still written and only the result turns false. JPEG
        // quality is 92.
        if (picture.isNull() || !picture.save(path, "JPEG", 92)) {
            std::fprintf(stderr, "qelovan-irisdata: cannot draw or write %s\n", qPrintable(path));
            ok = false;
        }
    }
    return ok;
}
