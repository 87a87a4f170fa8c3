/*
 * Up or Down move the shown row by one, with -1 at either end; from row -1, Down gives row 0.
 */
#include "reports/ReportListKeys.h"

#include "platform/ui/CListCtrl.h"

#include <QApplication>

std::optional<int> ArrowKeyRow(int key, const CListCtrl& list, int row)
{
    const QWidget* focus = QApplication::focusWidget();
    if ((key != Qt::Key_Up && key != Qt::Key_Down) || !focus
        || (focus != &list && !list.isAncestorOf(focus)))
        return std::nullopt;
    const int next = key == Qt::Key_Up ? row - 1 : row + 1;
    return next >= 0 && next < list.GetItemCount() ? next : -1;
}
