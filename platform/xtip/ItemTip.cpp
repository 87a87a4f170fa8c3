/*
 * Decides whether an item's display text is wider than the room it has in a view. When it is, the
 * text is shown as an escaped, unwrapped rich-text tooltip tied to the item's rectangle.
 */
#include "platform/xtip/ItemTip.h"

#include "platform/tooltip/HtmlEscape.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

namespace {

bool IsClipped(const QAbstractItemView* view, const QModelIndex& index)
{
    if (!index.isValid())
        return false;
    const QString text = index.data(Qt::DisplayRole).toString();
    // The room is the part of the item's rectangle that is visible in the viewport, less the focus
    // frame margin plus one pixel on each side. For example, a 200-pixel item with a 2-pixel
    // margin leaves 194.
    const int room = view->visualRect(index).intersected(view->viewport()->rect()).width()
        - 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    return !text.isEmpty() && view->fontMetrics().horizontalAdvance(text) > room;
}

} // namespace

// Items are names (logins, cameras) that may look like markup; the tip shows them as typed, on
// one line, as a plain tip would.
QString PlainTip(const QString& text)
{
    return QLatin1String("<p style='white-space:pre'>") + HtmlEscapeLines(text)
        + QLatin1String("</p>");
}

bool IsItemTextClipped(const QAbstractItemView* view, int row)
{
    return view && view->model()
        && IsClipped(view, view->model()->index(row, 0, view->rootIndex()));
}

bool ShowClippedItemTip(QAbstractItemView* view, QHelpEvent* event)
{
    const QModelIndex index = view->indexAt(event->pos());
    if (IsClipped(view, index)) {
        QToolTip::showText(event->globalPos(), PlainTip(index.data(Qt::DisplayRole).toString()),
            view->viewport(), view->visualRect(index));
    } else {
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}
