#pragma once
// A combo box whose drop-down list shows an item's whole text as a tooltip when the item is
// wider than the list.
#include <QComboBox>

class CXTipComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit CXTipComboBox(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
