#include "controls/CTPListCtrl.h"

#include "controls/ListCellTip.h"

CTPListCtrl::CTPListCtrl(QWidget* parent)
    : CListCtrl(parent)
    , m_cellTip(std::make_unique<ListCellTip>(this))
{
}

CTPListCtrl::~CTPListCtrl() = default;

bool CTPListCtrl::ViewportEvent(QEvent* event)
{
    return m_cellTip->ViewportEvent(event) || CListCtrl::ViewportEvent(event);
}
