#pragma once
// The analysis chart laid over an eye: eight rings between the pupil circle and the iris circle,
// and the sectors of each ring, one set of tables per eye. A point of the picture frame becomes a
// ring by its distance from the eye's centre, then a zone by its angle. The analysis dialog, its
// drawing and the chart map generator all read the same tables, so what is drawn is what is named.
//
// Angles are degrees counter-clockwise from 3 o'clock (0 right, 90 up, 180 left, 270 down), with
// the screen's y axis pointing down. Radii and coordinates are whole pixels of the picture frame.
#include <QPoint>

#include <array>
#include <span>

// Zone ids: 0 the pupil, 1..84 the chart's zones, -1 outside the chart.
inline constexpr int kZonePupil = 0;
inline constexpr int kZoneOutside = -1;
inline constexpr int kZoneCount = 84;
inline constexpr int kRingCount = 8;

// One ring's sectors for one eye: the sector ending at bounds[i] (inclusive) is zones[i]; angles
// above the last bound (every angle when there is none) are the default zone.
struct SectorTable
{
    std::span<const int> bounds;
    std::span<const int> zones;
    int defaultZone = kZoneOutside;
};

// The table of ring 1..8 of the right or the left eye.
const SectorTable& GetSectorTable(bool rightEye, int ring);

class ChartGeometry
{
public:
    // Where rings 3 to 7 end, as shares of the distance from the bowel ring to the iris edge.
    static constexpr std::array<float, 5> m_fOuterShare
        = { 1.0f / 37.0f, 5.0f / 37.0f, 19.0f / 37.0f, 28.0f / 37.0f, 32.5f / 37.0f };

    ChartGeometry() { ResetRingFractions(); }

    // The start values: rings ending at 2, 18, 19, 23, 37, 46, 50.5 and 55 units from the pupil
    // edge (0) to the iris edge (55); ring 2 ends at the bowel ring.
    void ResetRingFractions();
    // Stretches ring 2 to the bowel ring and fits rings 3..7 into the rest in their fixed shares;
    // rings 1 and 8 keep their limits. Nothing changes while the two circles coincide.
    void UpdateRingFractions(int pupilRadius, int irisRadius, int bowelRadius);

    // 0 pupil, 1..8 ring, -1 outside (the iris circle itself counts as outside).
    int GetZoneRing(int radius, int pupilRadius, int irisRadius) const;
    // Ring 0 is the pupil; rings 1..8 go through their sector tables; anything else is outside.
    static int GetZoneId(int ring, float angle, bool rightEye);
    // The zone of a chart angle in ring 1..8 of one eye; -1 for a negative angle.
    static int GetSectorZone(int ring, float angle, bool rightEye);

    // f1..f8, the upper limits of rings 1..8 as fractions of the pupil-to-iris distance.
    const std::array<float, kRingCount>& RingLimits() const { return m_fRingLimit; }
    // Radius r0..r8 of the ring boundaries as drawn: r0 the pupil, r8 the iris circle.
    std::array<int, kRingCount + 1> RingRadii(int pupilRadius, int irisRadius) const;

private:
    std::array<float, kRingCount> m_fRingLimit {};
};

// The pointer's distance from the centre (truncated) and its angle in [0, 360], as the hover
// timer measures them.
struct PolarPoint
{
    int radius = 0;
    float angle = 0.0f;
};
PolarPoint PointerPolar(const QPoint& mouse, const QPoint& centre);

// The pointer's angle turned into the chart's own: the chart angle D taken away, wrapped once
// each way (D stays within +-22.5 degrees).
float ChartAngle(float angle, float chartAngle);

// The point at an angle and radius from a centre, the angle wrapped into 0..360 first.
QPoint PolarToPoint(int cx, int cy, float angle, int radius);

// Every zone id 1..84 that the tables of one eye can give.
std::array<bool, kZoneCount + 1> ZonesOfEye(bool rightEye);
