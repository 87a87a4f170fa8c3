#pragma once
// Where the two-picture comparison draws: each pane's picture in its half of the picture area,
// the magnifier's lens and the picture square it shows, and the colour readout's box. All in
// the picture area's coordinates.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

struct PanePlacement
{
    QRect drawn; // where the picture is drawn; empty for an empty pane
    QSize picture; // the picture's own size
    float scale = 1.0f; // picture pixels per screen pixel

    bool IsEmpty() const { return drawn.isEmpty(); }
};

// A picture placed in the left or the right half of an area: as high as the area when it is
// relatively taller than the half (the ratios compared in floating point), else as wide as the
// half; centred the other way. The right pane's x is counted from the area's left edge.
PanePlacement PlacePicture(const QSize& picture, const QSize& area, bool rightPane);

// The magnifier's 300 x 300 lens and the square of the picture it shows at three times the
// pane's scale.
inline constexpr int kLensSize = 300;
inline constexpr int kMagnification = 3;
struct Magnifier
{
    QRect lens; // area coordinates, kept on the drawn picture
    QRect source; // picture coordinates, kept inside the picture
};
// The magnifier for the pointer over a pane; none for an empty pane.
std::optional<Magnifier> MagnifierAt(const QPoint& pointer, const PanePlacement& pane);

// The readout's box for a text of that size: 10 pixels right of the pointer and ending 10
// pixels above it, moved left of the pointer where it would pass the area's right edge and
// down to the area's top where it would rise above it.
QRect ReadoutRect(const QPoint& pointer, const QSize& text, const QRect& area);
