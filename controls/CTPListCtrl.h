#pragma once
// A list control (report or icon view) that shows the whole text of the cell under the pointer
// as a tip.
#include "platform/ui/CListCtrl.h"

#include <memory>

class ListCellTip;

class CTPListCtrl : public CListCtrl
{
    Q_OBJECT
public:
    explicit CTPListCtrl(QWidget* parent = nullptr);
    ~CTPListCtrl() override;

    const ListCellTip& CellTip() const { return *m_cellTip; }

protected:
    bool ViewportEvent(QEvent* event) override;

private:
    std::unique_ptr<ListCellTip> m_cellTip;
};
