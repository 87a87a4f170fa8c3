#include "controls/CTPEdit.h"

#include "controls/TipStyle.h"
#include "platform/tooltip/TipControl.h"

CTPEdit::CTPEdit(QWidget* parent)
    : QLineEdit(parent)
    , m_toolTip(std::make_unique<TipControl>())
{
    SetCellTipStyle(*m_toolTip);
    // The text is read each time the tip is due, so it always shows the present text.
    m_toolTip->AddTool(this,
        [this](const QPoint&) { return echoMode() == QLineEdit::Normal ? text() : QString(); });
}

CTPEdit::~CTPEdit() = default;
