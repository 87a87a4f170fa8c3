/*
 * Small helpers around CListCtrl that keep the selected and focused rows together and turn the Up
 * and Down keys into row moves.
 */
#include "register/ListRows.h"

#include <QTreeView>

int ListClientWidth(const CListCtrl& list)
{
    return list.width() - 2 * list.ReportView()->frameWidth();
}

int HighlightedRow(const CListCtrl& list)
{
    return list.GetNextItem(-1, LVNI_FOCUSED);
}

void HighlightRow(CListCtrl& list, int row)
{
    const int shown = HighlightedRow(list);
    if (row < 0 || row >= list.GetItemCount()) {
        // A row out of range clears every selection and the focus, so no row shows as highlighted.
        list.SetItemState(-1, 0, LVIS_SELECTED);
        if (shown >= 0)
            list.SetItemState(shown, 0, LVIS_FOCUSED);
        return;
    }
    // The state is set only when it would change; the row is scrolled into view either way.
    if (row != shown || !list.GetItemState(row, LVIS_SELECTED))
        list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.EnsureVisible(row, false);
}

int RowAfterKey(int row, int key, int count)
{
    if (key == Qt::Key_Up && row > 0)
        return row - 1;
    if (key == Qt::Key_Down && row < count - 1)
        return row + 1;
    return row;
}
