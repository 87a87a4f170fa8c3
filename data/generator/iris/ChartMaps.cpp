/*
 * Draws the iris chart maps and writes them as PNG files. Each map is a transparent square with
 * every ring tinted, clock marks round the rim, ring circles and sector lines, and each zone
 * labelled with its name or else its number. DrawChartMap takes the ring radii from ChartGeometry
 * and each ring's sector bounds from GetSectorTable. ArcsOfRing turns those bounds into one arc
 * per run of a zone, and DrawLabel fits a label into each arc. WriteChartMaps draws eight maps,
 * one for each of the two language codes, each eye and each sex.
 */
#include "ChartMaps.h"

#include "ZoneTable.h"

#include "iris/ChartGeometry.h"
#include "iris/ZoneCatalogue.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

// Every written map is 1200 x 1200 pixels.
constexpr int kMapSize = 1200;

// One zone's run of angles in a ring, counter-clockwise from start to end (end may pass 360).
struct Arc
{
    float start;
    float end;
    int zone;
};

// Bound i ends zone i's arc, which starts at the previous bound (0 for the first), and the default
// zone runs from the last bound to 360. For example, bounds 30 and 90 with zones 5 and 7 and
// default 5 give 0-30 (5), 30-90 (7) and 90-360 (5), which merge to 30-90 (7) and 90-390 (5).
std::vector<Arc> ArcsOfRing(bool rightEye, int ring)
{
    const SectorTable& table = GetSectorTable(rightEye, ring);
    std::vector<Arc> arcs;
    float from = 0.0f;
    for (size_t i = 0; i < table.bounds.size(); ++i) {
        // A bound equal to the one before makes no arc. The first bound always makes one, even at
        // 0, and the merge below drops it when it is empty.
        const float to = static_cast<float>(table.bounds[i]);
        if (to > from || i == 0)
            arcs.push_back({ from, to, table.zones[i] });
        from = to;
    }
    arcs.push_back({ from, 360.0f, table.defaultZone });
    // Neighbours of one zone are one arc, also across 0 degrees.
    std::vector<Arc> merged;
    // Arcs of zero length are dropped unless they are the only arc.
    for (const Arc& arc : arcs) {
        if (!merged.empty() && merged.back().zone == arc.zone)
            merged.back().end = arc.end;
        else if (arc.end > arc.start || arcs.size() == 1)
            merged.push_back(arc);
    }
    // When the first and last runs share a zone, the last is extended past 360 to take in the
    // first, so the zone gets a single label.
    if (merged.size() > 1 && merged.front().zone == merged.back().zone) {
        merged.back().end = merged.front().end + 360.0f;
        merged.erase(merged.begin());
    }
    return merged;
}

// Angles run counter-clockwise from the 3 o'clock direction, and y is negated because image y
// grows downward; 90 degrees points straight up.
QPointF Polar(const QPointF& centre, double degrees, double radius)
{
    const double a = degrees * std::numbers::pi / 180.0;
    return centre + QPointF(radius * std::cos(a), -radius * std::sin(a));
}

// The ring's tints: light, so that the eye's fibres show through the map.
QColor RingTint(int ring)
{
    static const QColor tints[] = {
        QColor(250, 210, 120),
        QColor(255, 190, 140),
        QColor(200, 160, 230),
        QColor(150, 210, 250),
        QColor(170, 235, 170),
        QColor(150, 220, 210),
        QColor(230, 180, 210),
        QColor(250, 240, 160),
    };
    // Ring 1 takes the first tint, and a ninth ring would reuse it. An alpha of 70 out of 255
    // keeps the tint faint.
    QColor tint = tints[(ring - 1) % 8];
    tint.setAlpha(70);
    return tint;
}

// A label written along the arc at its middle, upright on either half of the circle.
void DrawLabel(QPainter& painter, const QPointF& centre, const Arc& arc, double inner, double outer,
    const QString& name, int number)
{
    // The middle may pass 360 for an arc that wraps, so it is reduced to 0-360 below before the
    // halves are judged.
    const double middle = (arc.start + arc.end) / 2.0;
    const double radius = (inner + outer) / 2.0;
    const double thickness = outer - inner;
    // The arc's length in pixels, measured along its middle radius.
    const double length = radius * (arc.end - arc.start) * std::numbers::pi / 180.0;

    QFont font(QStringLiteral("Liberation Sans"));
    QString text;
    // The name is tried first, then the number. The font shrinks from 22 to 10 pixels in steps of
    // 2 until the text fits 90% of both the arc's length and the ring's thickness. An empty name
    // is skipped, and if nothing fits, the zone gets no label.
    for (const QString& candidate : { name, QString::number(number) }) {
        if (candidate.isEmpty())
            continue;
        for (int pixels = 22; pixels >= 10; pixels -= 2) {
            font.setPixelSize(pixels);
            const QFontMetricsF metrics(font);
            if (metrics.horizontalAdvance(candidate) <= length * 0.9
                && metrics.height() <= thickness * 0.9) {
                text = candidate;
                break;
            }
        }
        if (!text.isEmpty())
            break;
    }
    if (text.isEmpty())
        return;

    const QPointF at = Polar(centre, middle, radius);
    // At the top (middle 90) the rotation is 0. At the bottom (middle 270) it is -180, and turning
    // it by 180 makes it 0, so the text stays upright.
    double rotation = 90.0 - middle; // tangent, reading counter-clockwise
    const double normalised = std::fmod(middle + 360.0, 360.0);
    if (normalised > 180.0)
        rotation += 180.0; // keep the lower half upright
    QPainterPath path;
    const QFontMetricsF metrics(font);
    // The text is centred horizontally on the origin and set roughly on the middle radius before
    // it is rotated into place.
    path.addText(-metrics.horizontalAdvance(text) / 2.0, metrics.ascent() / 2.0 - 1.0, font, text);
    painter.save();
    painter.translate(at);
    painter.rotate(rotation);
    // A white outline is drawn first and the dark fill over it, so labels stay readable over the
    // tints and the eye.
    painter.setPen(
        QPen(QColor(255, 255, 255, 220), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 40, 90));
    painter.drawPath(path);
    painter.restore();
}

} // namespace

QImage DrawChartMap(int size, bool rightEye, bool male, const ZoneTable* names)
{
    QImage map(size, size, QImage::Format_ARGB32_Premultiplied);
    map.fill(Qt::transparent);
    QPainter painter(&map);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(size / 2.0, size / 2.0);

    // The circles of a map W across, as the analysis dialog places them over the eye.
    const int r2 = static_cast<int>(size * 0.4);
    // At size 1200 this gives r2 = 480, r1 = 96 and rs = 216; each value is truncated to an
    // integer.
    const int r1 = static_cast<int>(r2 * 0.2);
    const int rs = static_cast<int>(r2 * 0.45);
    ChartGeometry geometry;
    // The fractions are set from these radii before RingRadii is read. radii[0] is the innermost
    // circle and radii[kRingCount] the outermost.
    geometry.UpdateRingFractions(r1, r2, rs);
    const auto radii = geometry.RingRadii(r1, r2);

    // Each annulus is two circles in one path; the path's default odd-even fill leaves the inner
    // disc empty, so only the ring itself is tinted.
    for (int ring = kRingCount; ring >= 1; --ring) {
        QPainterPath annulus;
        annulus.addEllipse(centre, radii[ring], radii[ring]);
        annulus.addEllipse(centre, radii[ring - 1], radii[ring - 1]);
        painter.fillPath(annulus, RingTint(ring));
    }

    // Clock marks round the iris: every 5 degrees, long ones on the hours.
    painter.setPen(QPen(QColor(30, 50, 90, 200), 2.0));
    QFont hours(QStringLiteral("Liberation Sans"));
    hours.setPixelSize(size / 30);
    hours.setBold(true);
    painter.setFont(hours);
    for (int degrees = 0; degrees < 360; degrees += 5) {
        const bool hour = degrees % 30 == 0;
        painter.drawLine(
            Polar(centre, degrees, r2 + 4), Polar(centre, degrees, r2 + (hour ? 26 : 12)));
        if (hour) {
            // Degree 0 gives 3 o'clock, 90 gives 12, and 180 gives (-3 + 12) % 12 = 9. At 300
            // degrees, integer division gives -7, and (-7 + 12) % 12 = 5.
            const int clock = ((90 - degrees) / 30 + 12) % 12;
            const QPointF at = Polar(centre, degrees, r2 + size / 18.0);
            painter.drawText(QRectF(at.x() - 30, at.y() - 20, 60, 40), Qt::AlignCenter,
                QString::number(clock == 0 ? 12 : clock));
        }
    }

    // Rings and sector lines.
    const QPen line(QColor(30, 50, 90, 220), 2.0);
    painter.setPen(line);
    painter.setBrush(Qt::NoBrush);
    for (int k = 0; k <= kRingCount; ++k)
        painter.drawEllipse(centre, radii[k], radii[k]);
    for (int ring = 1; ring <= kRingCount; ++ring) {
        const SectorTable& table = GetSectorTable(rightEye, ring);
        // Each sector line spans only its own ring, between that ring's inner and outer circles.
        for (int bound : table.bounds)
            painter.drawLine(
                Polar(centre, bound, radii[ring - 1]), Polar(centre, bound, radii[ring]));
    }

    for (int ring = 1; ring <= kRingCount; ++ring) {
        for (const Arc& arc : ArcsOfRing(rightEye, ring)) {
            QString name;
            if (names) {
                QString file = ZoneFileName(arc.zone, male);
                // The zone file name without its extension is the key looked up in the names
                // table.
                file.chop(4); // ".dat"
                if (const ZoneRow* row = names->Find(file))
                    name = row->name;
            }
            DrawLabel(painter, centre, arc, radii[ring - 1], radii[ring], name, arc.zone);
        }
    }
    painter.end();
    return map;
}

bool WriteChartMaps(const ZoneTable& english, const ZoneTable* chinese, const QString& mapFolder)
{
    bool ok = true;
    for (const char* code : { "E", "S" }) {
        // "S" takes the Chinese table, which may be null; in that case every label falls back to
        // the zone number.
        const ZoneTable* names = QLatin1String(code) == QLatin1String("E") ? &english : chinese;
        for (const bool right : { true, false }) {
            for (const bool male : { true, false }) {
                const QString path = mapFolder
                    + (right ? QLatin1String("/right") : QLatin1String("/left"))
                    + QLatin1String(code) + (male ? QLatin1String("M") : QLatin1String("F"))
                    + QLatin1String(".png");
                // A failed save is reported, and the remaining maps are still drawn.
                if (!DrawChartMap(kMapSize, right, male, names).save(path, "PNG")) {
                    std::fprintf(stderr, "qelovan-irisdata: cannot write %s\n", qPrintable(path));
                    ok = false;
                }
            }
        }
    }
    return ok;
}
