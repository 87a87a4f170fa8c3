#pragma once
// A combo box whose drop-down list shows an item's whole text as a tooltip when the item is
// wider than the list. Its field shows the chosen text on one line (a line break as a blank), cut
// short with "…" when the field is too narrow for it, and then the whole text as a tooltip; the
// text in its own direction (platform/text/OwnDirection.h).
#include <QComboBox>

class CXTipComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit CXTipComboBox(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void initStyleOption(QStyleOptionComboBox* option) const override;
};
