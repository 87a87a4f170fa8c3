#pragma once
// What the hair width view draws over its picture while a line is dragged: a dotted cross-hair
// through the pointer, the measuring line from where the drag started, and the width beside the
// pointer on a dark box, which keeps it legible over any picture. The picture under it is a
// display-size copy made once, so a mouse move repaints only the strips these marks covered
// before and cover now (HairLinesRegion).
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>

class QFontMetrics;
class QPainter;

struct HairLines
{
    bool dragging = false;
    QPoint start;
    QPoint current;
    // Drawn beside the pointer while dragging; empty for none.
    QString text;
};

// Where the text stands, with the box drawn behind it: its top-left corner 10 pixels right of the
// pointer and its bottom 10 pixels above it; moved left to end 10 pixels before the area's right
// edge when it would pass it, and down to the area's top when it would pass that.
QRect HairTextRect(const QRect& area, const QPoint& current, const QSize& textSize);

// Draws the marks (nothing unless dragging), in area coordinates, with the painter's font.
void PaintHairLines(QPainter& painter, const QRect& area, const HairLines& lines);

// The whole area as the view shows it: the picture's display-size copy with the marks over it.
// Only what the painter's clip lets through is drawn.
void PaintHairView(
    QPainter& painter, const QImage& backdrop, const QRect& area, const HairLines& lines);

// Every pixel PaintHairLines may touch for these marks (empty unless dragging).
QRegion HairLinesRegion(const QRect& area, const HairLines& lines, const QFontMetrics& metrics);
