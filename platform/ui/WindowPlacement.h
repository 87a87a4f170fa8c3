#pragma once
// Where Windows puts a window centred over another (CWnd::CenterWindow): its frame's middle on
// the other's middle, then moved into the work area of the screen, so that a window near an edge,
// or larger than its owner, still shows whole (or from its top-left corner when it is larger
// than the work area). Screen coordinates.
#include <QPoint>
#include <QRect>
#include <QSize>

// The top-left corner of the window's frame. An invalid work area leaves the window where the
// centring puts it.
QPoint CentredOver(const QRect& over, const QSize& frame, const QRect& workArea);
