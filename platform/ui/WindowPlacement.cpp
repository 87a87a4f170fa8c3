#include "platform/ui/WindowPlacement.h"

#include <algorithm>

QPoint CentredOver(const QRect& over, const QSize& frame, const QRect& workArea)
{
    // As Windows computes it from rectangles whose right and bottom lie outside them.
    QPoint at((2 * over.left() + over.width()) / 2 - frame.width() / 2,
        (2 * over.top() + over.height()) / 2 - frame.height() / 2);
    if (!workArea.isValid())
        return at;
    at.setX(std::max(workArea.left(), std::min(at.x(), workArea.right() + 1 - frame.width())));
    at.setY(std::max(workArea.top(), std::min(at.y(), workArea.bottom() + 1 - frame.height())));
    return at;
}
