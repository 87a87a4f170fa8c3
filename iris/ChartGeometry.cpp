/*
 * Maps a point of the eye picture to a chart zone in two steps: GetZoneRing turns its distance
 * from the centre into ring 0..8 by comparing its share of the pupil-to-iris distance with
 * m_fRingLimit, then GetSectorZone walks that ring's sector table for the chosen eye by angle. The
 * limits start from fixed fractions and UpdateRingFractions refits them to the bowel circle.
 * RingRadii turns the same limits back into drawn radii, so lookup and drawing agree. The free
 * helpers convert between screen points and angles with y pointing up.
 */
#include "iris/ChartGeometry.h"

#include <cmath>

namespace {

// Rings without sectors: one zone over the whole circle.
constexpr std::span<const int> kNone;

// Right eye.
constexpr int kR1Bounds[] = { 30, 330 };
// The default zone of this ring in kRight is 81 as well, so angles above 330 and angles up to 30
// form one zone across 0 degrees.
constexpr int kR1Zones[] = { 81, 1 };
constexpr int kR2Bounds[] = { 60, 120, 202, 250, 260, 300 };
constexpr int kR2Zones[] = { 2, 3, 4, 5, 6, 7 };
constexpr int kR4Bounds[] = { 30, 37, 43, 45, 53, 60, 68, 87, 93, 100, 106, 113, 120, 158, 210, 230,
    240, 250, 260, 267, 277, 285, 292, 300, 345 };
constexpr int kR4Zones[] = { 9, 31, 32, 33, 34, 35, 10, 11, 12, 40, 41, 42, 13, 14, 15, 16, 17, 18,
    6, 61, 19, 20, 64, 21, 8 };
// The leading bound 0 catches only an angle of exactly 0, which gets the same zone as the sector
// up to 15.
constexpr int kR5Bounds[] = { 0, 15, 23, 30, 37, 43, 45, 53, 60, 65, 75, 80, 87, 93, 100, 106, 113,
    120, 129, 136, 142, 150, 157, 172, 180, 187, 191, 202, 207, 216, 225, 235, 240, 250, 258, 267,
    277, 285, 292, 300, 307, 320, 330, 335, 345 };
constexpr int kR5Zones[]
    = { 28, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 12, 40, 41, 42, 13, 44, 45, 46, 47, 48,
          49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 22, 23, 24, 25, 26 };
// Ring 6 reuses ring 5's bounds with its own zones; the static_asserts below keep the sizes equal.
constexpr int kR6Zones[]
    = { 67, 67, 29, 43, 83, 32, 33, 34, 35, 36, 37, 38, 39, 12, 40, 41, 42, 13, 44, 45, 46, 47, 48,
          49, 50, 51, 52, 53, 54, 55, 56, 57, 68, 59, 69, 61, 70, 63, 66, 65, 80, 23, 24, 25, 26 };

// Left eye.
constexpr int kL1Bounds[] = { 150, 210 };
constexpr int kL1Zones[] = { 1, 82 };
constexpr int kL2Bounds[] = { 60, 120, 240, 313 };
constexpr int kL2Zones[] = { 73, 3, 2, 74 };
constexpr int kL4Bounds[] = { 0, 22, 60, 67, 74, 80, 87, 93, 112, 120, 127, 135, 137, 143, 150, 195,
    240, 248, 256, 267, 273, 283, 290, 300, 305, 315, 324 };
constexpr int kL4Zones[] = { 75, 75, 14, 13, 78, 41, 40, 12, 11, 10, 35, 34, 33, 32, 31, 9, 8, 21,
    64, 20, 19, 61, 60, 59, 58, 17, 77 };
constexpr int kL5Bounds[] = { 0, 15, 30, 38, 44, 51, 60, 67, 74, 80, 87, 93, 100, 105, 115, 120,
    127, 135, 137, 143, 150, 157, 165, 180, 195, 205, 210, 221, 234, 240, 246, 248, 252, 267, 273,
    283, 290, 300, 305, 315, 324, 333, 338, 349, 353 };
constexpr int kL5Zones[]
    = { 50, 50, 48, 47, 46, 45, 44, 13, 78, 41, 40, 12, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29,
          28, 27, 26, 25, 24, 23, 22, 65, 79, 64, 63, 62, 61, 60, 59, 58, 57, 76, 55, 54, 53, 52 };
constexpr int kL6Zones[]
    = { 50, 50, 48, 47, 46, 45, 44, 13, 78, 41, 40, 12, 39, 38, 37, 36, 35, 34, 33, 32, 83, 43, 29,
          67, 27, 26, 25, 24, 23, 80, 65, 79, 64, 63, 70, 61, 69, 59, 68, 57, 76, 55, 54, 53, 52 };

// GetSectorZone reads zones[i] for each index of bounds, so each zones array must be at least as
// long as its bounds.
static_assert(std::size(kR4Bounds) == std::size(kR4Zones));
static_assert(std::size(kR5Bounds) == std::size(kR5Zones));
static_assert(std::size(kR5Bounds) == std::size(kR6Zones));
static_assert(std::size(kL4Bounds) == std::size(kL4Zones));
static_assert(std::size(kL5Bounds) == std::size(kL5Zones));
static_assert(std::size(kL5Bounds) == std::size(kL6Zones));

// Indexed by ring - 1. Rings 3, 7 and 8 have no bounds, so their default zone covers the whole
// circle.
const SectorTable kRight[kRingCount] = {
    { kR1Bounds, kR1Zones, 81 },
    { kR2Bounds, kR2Zones, 2 },
    { kNone, kNone, 84 },
    { kR4Bounds, kR4Zones, 9 },
    { kR5Bounds, kR5Zones, 27 },
    { kR5Bounds, kR6Zones, 27 },
    { kNone, kNone, 71 },
    { kNone, kNone, 72 },
};
const SectorTable kLeft[kRingCount] = {
    { kL1Bounds, kL1Zones, 1 },
    { kL2Bounds, kL2Zones, 73 },
    { kNone, kNone, 84 },
    { kL4Bounds, kL4Zones, 15 },
    { kL5Bounds, kL5Zones, 51 },
    { kL5Bounds, kL6Zones, 51 },
    { kNone, kNone, 71 },
    { kNone, kNone, 72 },
};

} // namespace

const SectorTable& GetSectorTable(bool rightEye, int ring)
{
    // Static, so the returned reference stays valid; its empty spans and kZoneOutside default make
    // an out-of-range ring give -1 without a check by the caller.
    static const SectorTable none;
    if (ring < 1 || ring > kRingCount)
        return none;
    return rightEye ? kRight[ring - 1] : kLeft[ring - 1];
}

void ChartGeometry::ResetRingFractions()
{
    // Element k - 1 is the upper limit of ring k; for example ring 1 ends at 2/55, about 0.036 of
    // the way from pupil to iris.
    m_fRingLimit = { 2.0f / 55.0f, 18.0f / 55.0f, 19.0f / 55.0f, 23.0f / 55.0f, 37.0f / 55.0f,
        46.0f / 55.0f, 50.5f / 55.0f, 55.0f / 55.0f };
}

void ChartGeometry::UpdateRingFractions(int pupilRadius, int irisRadius, int bowelRadius)
{
    // Returning here avoids dividing by a zero d.
    if (irisRadius == pupilRadius)
        return;
    const float d = static_cast<float>(irisRadius - pupilRadius);
    const float inner = static_cast<float>(bowelRadius - pupilRadius);
    const float outer = static_cast<float>(irisRadius - bowelRadius);
    // Worked example: pupil 20, bowel 38, iris 75 gives d 55, inner 18, outer 37; ring 2 ends at
    // 18/55 and ring 3 at (18 + 37/37)/55 = 19/55, exactly the start values of ResetRingFractions.
    m_fRingLimit[1] = inner / d;
    // m_fOuterShare[k - 3] belongs to ring k, whose limit sits at index k - 1; indexes 0 and 7 are
    // left as they were.
    for (int k = 3; k <= 7; ++k)
        m_fRingLimit[k - 1] = (inner + m_fOuterShare[k - 3] * outer) / d;
}

int ChartGeometry::GetZoneRing(int radius, int pupilRadius, int irisRadius) const
{
    // The pupil test comes first, so a radius inside the pupil is 0 even when the circles are not
    // set.
    if (radius < pupilRadius)
        return 0;
    if (radius > irisRadius)
        return -1;
    // The two circles coincide (or are not set yet): no ring lies between them.
    if (irisRadius <= pupilRadius)
        return -1;
    // Example: pupil 20, iris 75, radius 40 gives c = 20/55, about 0.364; with start limits it
    // lies between 19/55 and 23/55, so the loop returns ring 4.
    const float c
        = static_cast<float>(radius - pupilRadius) / static_cast<float>(irisRadius - pupilRadius);
    if (c < m_fRingLimit[0])
        return 1;
    // Each ring is the half-open interval from the previous limit; a c that fits none, such as 1.0
    // on the iris circle, falls through to -1.
    for (int k = 2; k <= kRingCount; ++k)
        if (m_fRingLimit[k - 2] <= c && c < m_fRingLimit[k - 1])
            return k;
    return -1;
}

int ChartGeometry::GetZoneId(int ring, float angle, bool rightEye)
{
    if (ring == 0)
        return kZonePupil;
    if (ring >= 1 && ring <= kRingCount)
        return GetSectorZone(ring, angle, rightEye);
    return kZoneOutside;
}

// The first bound not below the angle wins. Example: right eye, ring 2, angle 100: 100 > 60, 100
// <= 120, so zones[1] = 3; angle 310 passes every bound and gets the default 2.
int ChartGeometry::GetSectorZone(int ring, float angle, bool rightEye)
{
    if (angle < 0.0f || ring < 1 || ring > kRingCount)
        return kZoneOutside;
    const SectorTable& table = GetSectorTable(rightEye, ring);
    for (size_t i = 0; i < table.bounds.size(); ++i)
        if (angle <= static_cast<float>(table.bounds[i]))
            return table.zones[i];
    return table.defaultZone;
}

// Rings 1..7 end at pupil + the truncated share of the distance; r8 is the iris radius itself, not
// taken from the last limit. Example: pupil 20, iris 100, ring 5 limit 37/55: 80 * 0.673 = 53.8,
// truncated to 53, so r5 = 73.
std::array<int, kRingCount + 1> ChartGeometry::RingRadii(int pupilRadius, int irisRadius) const
{
    std::array<int, kRingCount + 1> radii {};
    radii[0] = pupilRadius;
    for (int k = 1; k < kRingCount; ++k)
        radii[k] = pupilRadius
            + static_cast<int>(static_cast<float>(irisRadius - pupilRadius) * m_fRingLimit[k - 1]);
    radii[kRingCount] = irisRadius;
    return radii;
}

PolarPoint PointerPolar(const QPoint& mouse, const QPoint& centre)
{
    const int dx = mouse.x() - centre.x();
    // Screen y grows downward, so it is flipped to make 90 degrees point up; a pointer 10 pixels
    // straight above the centre gives dx 0, dy 10 and angle 90.
    const int dy = centre.y() - mouse.y();
    PolarPoint polar;
    const float squared = static_cast<float>(dx * dx + dy * dy);
    polar.radius = static_cast<int>(static_cast<float>(std::sqrt(static_cast<double>(squared))));
    // Multiplying by 0.5 / pi * 360 turns radians into degrees; atan2 gives -180..180, shifted
    // below into 0..360.
    polar.angle = static_cast<float>(
        std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 0.5 / 3.14159265359 * 360.0);
    if (polar.angle < 0.0f)
        polar.angle += 360.0f;
    return polar;
}

float ChartAngle(float angle, float chartAngle)
{
    // One wrap each way suffices for an angle in 0..360 and a small chart angle. Example: angle
    // 10, chart angle 20 gives -10, wrapped to 350.
    float a = angle - chartAngle;
    if (a < 0.0f)
        a += 360.0f;
    if (a >= 360.0f)
        a -= 360.0f;
    return a;
}

QPoint PolarToPoint(int cx, int cy, float angle, int radius)
{
    if (angle < 0.0f)
        angle += 360.0f;
    else if (angle >= 360.0f)
        angle -= 360.0f;
    const float a = angle * 6.28318530718f / 360.0f;
    const float r = static_cast<float>(radius);
    // y is subtracted because the screen's y axis points down; each coordinate is truncated.
    // Example: centre (100, 100), angle 90, radius 50 gives (100, 50).
    return QPoint(cx + static_cast<int>(r * std::cos(a)), cy - static_cast<int>(r * std::sin(a)));
}

std::array<bool, kZoneCount + 1> ZonesOfEye(bool rightEye)
{
    // Index 0 stays unused by the rings, as 0 is the pupil; every default zone counts too, since
    // angles past the last bound reach it.
    std::array<bool, kZoneCount + 1> found {};
    for (int ring = 1; ring <= kRingCount; ++ring) {
        const SectorTable& table = GetSectorTable(rightEye, ring);
        for (int zone : table.zones)
            found[zone] = true;
        found[table.defaultZone] = true;
    }
    return found;
}
