#include "platform/xtip/CXTipComboBox.h"

#include "platform/xtip/ItemTip.h"

#include <QAbstractItemView>
#include <QHelpEvent>

CXTipComboBox::CXTipComboBox(QWidget* parent)
    : QComboBox(parent)
{
    view()->viewport()->installEventFilter(this);
}

bool CXTipComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip && watched == view()->viewport())
        return ShowClippedItemTip(view(), static_cast<QHelpEvent*>(event));
    return QComboBox::eventFilter(watched, event);
}
