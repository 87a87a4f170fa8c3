/*
 * Sends each tooltip request on the list's viewport to ShowClippedItemTip and leaves every other
 * viewport event to QListWidget.
 */
#include "platform/xtip/CXTipListBox.h"

#include "platform/xtip/ItemTip.h"

#include <QHelpEvent>

CXTipListBox::CXTipListBox(QWidget* parent)
    : QListWidget(parent)
{
}

bool CXTipListBox::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip)
        return ShowClippedItemTip(this, static_cast<QHelpEvent*>(event));
    return QListWidget::viewportEvent(event);
}
