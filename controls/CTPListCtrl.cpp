#include "controls/CTPListCtrl.h"

#include "controls/ListCellTip.h"

CTPListCtrl::CTPListCtrl(QWidget* parent)
    : CListCtrl(parent)
{
    // Made here, not in the initialiser list: the views already send their events while it is
    // being made, and until then ViewportEvent must find it null rather than unmade.
    m_cellTip = std::make_unique<ListCellTip>(this);
}

CTPListCtrl::~CTPListCtrl() = default;

bool CTPListCtrl::ViewportEvent(QEvent* event)
{
    return (m_cellTip && m_cellTip->ViewportEvent(event)) || CListCtrl::ViewportEvent(event);
}
