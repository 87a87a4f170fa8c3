/*
 * Gives a CListCtrl one TipControl shared by all its views' viewports. Each viewport's tip asks
 * TextAt for the cell under the pointer. The list passes every viewport event through
 * ViewportEvent, which keeps Qt's own item tips off and hides the tip when the pointer reaches
 * another cell.
 */
#include "controls/ListCellTip.h"

#include "controls/TipStyle.h"
#include "platform/ui/CListCtrl.h"

#include <QAbstractItemView>
#include <QListView>
#include <QMouseEvent>
#include <QTreeView>

ListCellTip::ListCellTip(CListCtrl* list)
    : m_list(list)
    , m_tip(std::make_unique<TipControl>())
{
    SetCellTipStyle(*m_tip);
    // Each view has its own viewport; only the one shown gets the pointer.
    list->ForEachView([this](QAbstractItemView* view) {
        QWidget* viewport = view->viewport();
        m_tip->AddTool(viewport, [this, viewport](const QPoint& pos) {
            return TextAt(m_list->ClientFromViewport(pos));
        });
    });
}

ListCellTip::~ListCellTip() = default;

QString ListCellTip::TextAt(const QPoint& client) const
{
    LVHITTESTINFO hit;
    hit.pt = client;
    m_list->SubItemHitTest(&hit);
    if (hit.iItem < 0 || hit.iSubItem < 0 || !(hit.flags & LVHT_ONITEM))
        return QString();
    // A miss of row or column gives an empty text, which shows no tip.
    return m_list->GetItemTip(hit.iItem, hit.iSubItem).left(kCellTipLength);
}

bool ListCellTip::ViewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip)
        return true; // the list's own tips are these; Qt's item tips stay off
    if (event->type() == QEvent::MouseMove) {
        LVHITTESTINFO hit;
        hit.pt = m_list->ClientFromViewport(static_cast<QMouseEvent*>(event)->position().toPoint());
        m_list->SubItemHitTest(&hit);
        if (hit.iItem != m_nLastItem || hit.iSubItem != m_nLastSubItem) {
            m_nLastItem = hit.iItem;
            m_nLastSubItem = hit.iSubItem;
            m_tip->Pop();
        }
    }
    // Returning false lets the list still handle every event except the tip requests.
    return false;
}
