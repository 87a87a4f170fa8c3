/*
 * Fits pictures into the two halves of the comparison area and derives the magnifier and readout
 * rectangles from the result. PlacePicture records where a picture is drawn and its scale, and
 * MagnifierAt reads that placement to map the pointer back into picture pixels, so a pane must be
 * placed before it can be magnified.
 */
#include "iris/TwinCompareLayout.h"

#include <algorithm>

PanePlacement PlacePicture(const QSize& picture, const QSize& area, bool rightPane)
{
    PanePlacement pane;
    const int halfWidth = area.width() / 2;
    if (picture.isEmpty() || halfWidth <= 0 || area.height() <= 0)
        return pane;
    pane.picture = picture;
    // For example, a 1000 x 500 picture in an 800 x 600 area has r 0.5, below 600 * 2 / 800 = 1.5.
    // It therefore fills the 400-wide half at 200 high, centred at y 200, with scale 2.5.
    const float r = float(picture.height()) / float(picture.width());
    int x, y, width, height;
    if (r > float(area.height()) * 2.0f / float(area.width())) {
        height = area.height();
        width = std::max(1, int(float(area.height()) / r));
        x = (halfWidth - width) / 2;
        y = 0;
    } else {
        width = halfWidth;
        height = std::max(1, int(float(halfWidth) * r));
        x = 0;
        y = (area.height() - height) / 2;
    }
    pane.drawn = QRect(x + (rightPane ? halfWidth : 0), y, width, height);
    pane.scale = float(picture.width()) / float(width);
    return pane;
}

std::optional<Magnifier> MagnifierAt(const QPoint& pointer, const PanePlacement& pane)
{
    if (pane.IsEmpty())
        return std::nullopt;
    const QRect& d = pane.drawn;
    Magnifier magnifier;

    // The lens follows the pointer but stays on the drawn picture (a picture narrower than the
    // lens keeps the lens's right edge on its own).
    int left = pointer.x() - kLensSize / 2;
    int top = pointer.y() - kLensSize / 2;
    if (left < d.left())
        left = d.left();
    if (left > d.left() + d.width() - kLensSize)
        left = d.left() + d.width() - kLensSize;
    if (top < d.top())
        top = d.top();
    if (top > d.top() + d.height() - kLensSize)
        top = d.top() + d.height() - kLensSize;
    magnifier.lens = QRect(left, top, kLensSize, kLensSize);

    // Three times the pane's scale, and never more than the picture holds.
    const int side = std::clamp(int(pane.scale * kLensSize / kMagnification), 1,
        std::min(pane.picture.width(), pane.picture.height()));
    const int px = int(float(pointer.x() - d.left()) * pane.scale);
    const int py = int(float(pointer.y() - d.top()) * pane.scale);
    // Centring the square on the pointer's picture point and then clamping keeps it inside the
    // picture near an edge. A pointer 10 pixels inside the left edge at scale 2.5 gives px 25 and
    // sx 0 rather than -100.
    const int sx = std::clamp(px - side / 2, 0, pane.picture.width() - side);
    const int sy = std::clamp(py - side / 2, 0, pane.picture.height() - side);
    magnifier.source = QRect(sx, sy, side, side);
    return magnifier;
}

QRect ReadoutRect(const QPoint& pointer, const QSize& text, const QRect& area)
{
    QRect box(pointer.x() + 10, pointer.y() - 10 - text.height(), text.width(), text.height());
    // The replacement keeps its top, ends exactly at the area's right edge and is 10 pixels wider
    // than the text.
    if (box.right() > area.right())
        box = QRect(
            area.right() + 1 - (text.width() + 10), box.top(), text.width() + 10, text.height());
    if (box.top() < area.top())
        box.moveTop(area.top());
    return box;
}
