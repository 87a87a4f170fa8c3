#pragma once
// The cell tip of the tip lists: the text of the cell under the pointer (at most 79 characters),
// in a light-yellow tip at most 400 pixels wide; none over empty space or an empty cell. A new
// cell under the pointer takes the tip away until the pointer rests again.
#include <memory>

class CListCtrl;
class QEvent;
class QPoint;
class QString;
class TipControl;

class ListCellTip
{
public:
    explicit ListCellTip(CListCtrl* list);
    ~ListCellTip();

    // Fed with every event of the list's viewport; true when the event is consumed.
    bool ViewportEvent(QEvent* event);
    // The cell's tip text at a client point of the list (CListCtrl::GetItemTip: the item's own
    // tip where one is set, else the cell's text), as the tip shows it.
    QString TextAt(const QPoint& client) const;
    const TipControl& Tip() const { return *m_tip; }
    TipControl& Tip() { return *m_tip; }

private:
    CListCtrl* m_list;
    std::unique_ptr<TipControl> m_tip;
    int m_nLastItem = -1;
    int m_nLastSubItem = -1;
};
