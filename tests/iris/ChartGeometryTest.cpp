/*
 * Tests ChartGeometry and its helpers, which turn a point on an iris chart into a ring and a zone.
 * A ring comes from the radius measured between the pupil radius and the iris radius, using ring
 * limits that a bowel-ring radius can reshape. A zone comes from that ring and an angle, looked up
 * in a per-eye, per-ring sector table of ascending bounds with a default zone after the last. The
 * remaining tests cover conversions between screen points and polar coordinates, angle wrapping
 * and the ring radii that are drawn.
 */
#include "iris/ChartGeometry.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Every bound of every table, the angle exactly on it and half a degree beyond: the bound
// belongs to its own sector, the half degree to the next one (or the default after the last).
TEST(ChartGeometry, SectorBoundsBelongToTheirSectorAndTheHalfDegreeBeyondToTheNext)
{
    // Each bound is the inclusive end of its sector; half a degree past it the next sector's zone
    // applies, or after the last bound the default zone.
    for (const bool right : { true, false }) {
        for (int ring = 1; ring <= kRingCount; ++ring) {
            const SectorTable& table = GetSectorTable(right, ring);
            for (size_t i = 0; i < table.bounds.size(); ++i) {
                SCOPED_TRACE(testing::Message() << (right ? "right" : "left") << " ring " << ring
                                                << " bound " << table.bounds[i]);
                const float bound = static_cast<float>(table.bounds[i]);
                const int next
                    = i + 1 < table.bounds.size() ? table.zones[i + 1] : table.defaultZone;
                EXPECT_EQ(ChartGeometry::GetSectorZone(ring, bound, right), table.zones[i]);
                EXPECT_EQ(ChartGeometry::GetSectorZone(ring, bound + 0.5f, right), next);
            }
        }
    }
}

TEST(ChartGeometry, SectorZonesOfTheListedCases)
{
    struct Case
    {
        bool right;
        int ring;
        float angle;
        int zone;
    };
    // For example, right ring 1: 30 still gives zone 81 and 30.5 gives zone 1; past 330 the
    // default 81 applies again. A negative angle and rings 0 and 9 give -1.
    const Case cases[] = {
        { true, 1, 30.0f, 81 },
        { true, 1, 30.5f, 1 },
        { true, 1, 330.0f, 1 },
        { true, 1, 330.5f, 81 },
        { false, 4, 0.0f, 75 },
        { false, 4, 22.0f, 75 },
        { false, 4, 324.5f, 15 },
        { true, 2, 100.0f, 3 },
        { true, 5, 359.9f, 27 },
        { false, 5, 0.0f, 50 },
        { true, 4, -0.5f, -1 },
        { true, 9, 10.0f, -1 },
        { true, 0, 10.0f, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.right << " ring " << c.ring << " at " << c.angle);
        EXPECT_EQ(ChartGeometry::GetSectorZone(c.ring, c.angle, c.right), c.zone);
    }
}

TEST(ChartGeometry, RingsWithoutSectorsAreOneZoneOnBothEyes)
{
    for (const bool right : { true, false }) {
        // Rings 3, 7 and 8 give one zone at every angle, stepped every 7.5 degrees, and the same
        // zone on both eyes.
        for (float angle = 0.0f; angle < 360.0f; angle += 7.5f) {
            EXPECT_EQ(ChartGeometry::GetZoneId(3, angle, right), 84);
            EXPECT_EQ(ChartGeometry::GetZoneId(7, angle, right), 71);
            EXPECT_EQ(ChartGeometry::GetZoneId(8, angle, right), 72);
        }
        // Ring 0 is the pupil; rings below 0 or above 8 lie outside.
        EXPECT_EQ(ChartGeometry::GetZoneId(0, 123.0f, right), kZonePupil);
        EXPECT_EQ(ChartGeometry::GetZoneId(-1, 123.0f, right), kZoneOutside);
        EXPECT_EQ(ChartGeometry::GetZoneId(9, 123.0f, right), kZoneOutside);
    }
}

TEST(ChartGeometry, EachEyeHasItsOwnZonesAndTogetherTheyCoverTheChart)
{
    const auto right = ZonesOfEye(true);
    const auto left = ZonesOfEye(false);
    // Zones are numbered from 1, so slot 0 is false for both eyes; each eye has every zone except
    // those only the other eye has.
    const std::set<int> leftOnly = { 73, 74, 75, 76, 77, 78, 79, 82 };
    const std::set<int> rightOnly = { 4, 5, 6, 7, 16, 18, 42, 49, 56, 66, 81 };
    EXPECT_FALSE(right[0]);
    EXPECT_FALSE(left[0]);
    for (int zone = 1; zone <= kZoneCount; ++zone) {
        SCOPED_TRACE(zone);
        EXPECT_EQ(right[zone], !leftOnly.count(zone));
        EXPECT_EQ(left[zone], !rightOnly.count(zone));
    }
}

TEST(ChartGeometry, TablesAscendAndStayWithinTheCircle)
{
    for (const bool right : { true, false }) {
        for (int ring = 1; ring <= kRingCount; ++ring) {
            const SectorTable& table = GetSectorTable(right, ring);
            // Bounds and zones pair up one to one, and the bounds climb strictly within [0, 360),
            // which the lookup by inclusive bound relies on.
            ASSERT_EQ(table.bounds.size(), table.zones.size());
            for (size_t i = 0; i < table.bounds.size(); ++i) {
                EXPECT_GE(table.bounds[i], 0);
                EXPECT_LT(table.bounds[i], 360);
                if (i > 0) {
                    EXPECT_GT(table.bounds[i], table.bounds[i - 1]);
                }
            }
        }
    }
}

TEST(ChartGeometry, RadiusBounds)
{
    ChartGeometry geometry;
    const int r1 = 30, r2 = 140;
    struct Case
    {
        int radius;
        int ring;
    };
    // The inner edge belongs to ring 1 and the outer edge already lies outside: 30 gives 1, 139
    // gives 8, 140 gives -1.
    const Case cases[] = { { 0, 0 }, { 29, 0 }, { 30, 1 }, { 139, 8 }, { 140, -1 }, { 141, -1 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        EXPECT_EQ(geometry.GetZoneRing(c.radius, r1, r2), c.ring);
    }
    // Each start limit opens its ring: 2, 18, 19, 23, 37, 46 and 50.5 units of 55.
    const int rings[] = { 1, 2, 3, 4, 5, 6, 7, 8 };
    // With the pupil at 0 and the iris at 55 the radius counts in units; 51 stands for the start
    // at 50.5, since 50 still falls in ring 7.
    const int units[] = { 0, 2, 18, 19, 23, 37, 46, 51 };
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(units[i]);
        EXPECT_EQ(geometry.GetZoneRing(units[i], 0, 55), rings[i]);
    }
}

TEST(ChartGeometry, CoincidingCirclesHaveNoRings)
{
    ChartGeometry geometry;
    EXPECT_EQ(geometry.GetZoneRing(0, 0, 0), kZoneOutside);
    EXPECT_EQ(geometry.GetZoneRing(40, 40, 40), kZoneOutside);
    // When the circles coincide only radii below them count, as the pupil; the radius itself is
    // already outside.
    EXPECT_EQ(geometry.GetZoneRing(39, 40, 40), 0);
    EXPECT_EQ(geometry.GetZoneRing(41, 40, 40), kZoneOutside);
    // Nothing is computed for them, so the limits stay as they were.
    const auto before = geometry.RingLimits();
    geometry.UpdateRingFractions(40, 40, 40);
    EXPECT_EQ(geometry.RingLimits(), before);
}

TEST(ChartGeometry, BowelRingStretchesRingTwoAndScalesTheOuterRings)
{
    ChartGeometry geometry;
    const auto start = geometry.RingLimits();
    // The bowel ring at 18 of 55 units gives the start values.
    geometry.UpdateRingFractions(0, 55, 18);
    for (int k = 0; k < kRingCount; ++k)
        EXPECT_NEAR(geometry.RingLimits()[k], start[k], 1e-6f) << k;

    // (65 - 10) / (120 - 10) = 0.5, so ring two now ends at half the distance, wider than at the
    // start.
    geometry.UpdateRingFractions(10, 120, 65); // bowel ring at half the distance
    const auto& f = geometry.RingLimits();
    // Ring one's limit and the last limit don't depend on the bowel ring.
    EXPECT_EQ(f[0], start[0]);
    EXPECT_EQ(f[7], start[7]);
    EXPECT_FLOAT_EQ(f[1], 0.5f);
    // Rings 3..7 share the outer half in the fixed proportions.
    for (int k = 3; k <= 7; ++k)
        EXPECT_FLOAT_EQ(f[k - 1], 0.5f + ChartGeometry::m_fOuterShare[k - 3] * 0.5f) << k;
    EXPECT_GT(f[1], start[1]);
    // Ring three, squeezed between the stretched ring two and the scaled outer rings, comes out
    // narrower.
    EXPECT_LT(f[3] - f[2], start[3] - start[2]);

    geometry.ResetRingFractions();
    EXPECT_EQ(geometry.RingLimits(), start);
}

TEST(ChartGeometry, PointerPolarMeasuresFromTheCentre)
{
    struct Case
    {
        QPoint mouse;
        int radius;
        float angle;
    };
    const QPoint centre(160, 120);
    // Screen y grows downward, so a point above the centre is at 90 degrees; (163, 124) is 3 right
    // and 4 below, radius 5 at 360 - 53.13 degrees.
    const Case cases[] = {
        { { 160, 120 }, 0, 0.0f },
        { { 160, 70 }, 50, 90.0f },
        { { 110, 120 }, 50, 180.0f },
        { { 160, 170 }, 50, 270.0f },
        { { 210, 120 }, 50, 0.0f },
        { { 163, 124 }, 5, 306.869898f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mouse.x() << "," << c.mouse.y());
        const PolarPoint polar = PointerPolar(c.mouse, centre);
        EXPECT_EQ(polar.radius, c.radius);
        EXPECT_NEAR(polar.angle, c.angle, 1e-4f);
    }
    // The radius is truncated, not rounded.
    EXPECT_EQ(PointerPolar(QPoint(120, 159), QPoint(0, 0)).radius, 199); // 199.2
}

TEST(ChartGeometry, ChartAngleWrapsOnceEachWay)
{
    // The turn is subtracted and the result brought back once into [0, 360): 5 - 10 gives 355, and
    // 355 + 10 gives 5.
    EXPECT_FLOAT_EQ(ChartAngle(5.0f, 10.0f), 355.0f);
    EXPECT_FLOAT_EQ(ChartAngle(355.0f, -10.0f), 5.0f);
    EXPECT_FLOAT_EQ(ChartAngle(100.0f, 0.0f), 100.0f);
    EXPECT_FLOAT_EQ(ChartAngle(0.0f, 22.5f), 337.5f);
}

TEST(ChartGeometry, PolarToPointTruncatesTowardTheCentre)
{
    struct Case
    {
        float angle;
        int radius;
        QPoint point;
    };
    // x = cx + r cos a and y = cy - r sin a, each truncated: at 45 degrees, radius 10, 7.07
    // becomes 7, giving (167, 113); at 363 degrees, 99.86 and 5.23 give (259, 115).
    const Case cases[] = {
        { 0.0f, 100, { 260, 120 } },
        { 90.0f, 100, { 160, 20 } },
        { 180.0f, 100, { 60, 120 } },
        { 270.0f, 100, { 160, 220 } },
        { -90.0f, 100, { 160, 220 } },
        { 450.0f, 100, { 160, 20 } },
        { 45.0f, 10, { 167, 113 } },
        { 363.0f, 100, { 259, 115 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(PolarToPoint(160, 120, c.angle, c.radius), c.point);
    }
}

TEST(ChartGeometry, RingRadiiFollowTheLimits)
{
    ChartGeometry geometry;
    // radii[0] is the pupil and radii[8] the iris; the rest lie between them at the limits'
    // fractions of the 108 pixels.
    const auto radii = geometry.RingRadii(26, 134);
    EXPECT_EQ(radii[0], 26);
    EXPECT_EQ(radii[8], 134);
    // 108 * 18 / 55 = 35.3
    EXPECT_EQ(radii[2], 26 + 35);
    // The radii never shrink outward, so no ring is drawn inside the one before it.
    for (int k = 1; k <= kRingCount; ++k)
        EXPECT_GE(radii[k], radii[k - 1]);
}

} // namespace
