#pragma once
// A list box that shows an item's whole text as a tooltip when the item is wider than the list.
#include <QListWidget>

class CXTipListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit CXTipListBox(QWidget* parent = nullptr);

protected:
    bool viewportEvent(QEvent* event) override;
};
