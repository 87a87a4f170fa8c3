#pragma once
// An edit that shows its whole text as a tip while the pointer is over it: light yellow, in the
// edit's font, wrapped at 400 pixels. An empty edit shows none, and neither does one that hides
// what is typed.
#include <QLineEdit>
#include <memory>

class TipControl;

class CTPEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CTPEdit(QWidget* parent = nullptr);
    ~CTPEdit() override;

    const TipControl& ToolTip() const { return *m_toolTip; }

private:
    std::unique_ptr<TipControl> m_toolTip;
};
