/*
 * Gives the combo box tooltips in two places. Requests on the drop-down list's viewport go to
 * ShowClippedItemTip. On the closed field, initStyleOption cuts the shown text to the field's
 * width, and event compares that cut text with the whole one to decide whether to show a tip. An
 * editable box keeps QComboBox's own drawing and tooltip handling.
 */
#include "platform/xtip/CXTipComboBox.h"

#include "platform/text/OwnDirection.h"
#include "platform/ui/CStatic.h"
#include "platform/xtip/ItemTip.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QStyleOptionComboBox>
#include <QToolTip>

CXTipComboBox::CXTipComboBox(QWidget* parent)
    : QComboBox(parent)
{
    // Tooltip requests for the list's items arrive at its viewport, not at the view itself.
    view()->viewport()->installEventFilter(this);
}

bool CXTipComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip && watched == view()->viewport())
        return ShowClippedItemTip(view(), static_cast<QHelpEvent*>(event));
    return QComboBox::eventFilter(watched, event);
}

bool CXTipComboBox::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip || isEditable())
        return QComboBox::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The field was cut short exactly when the drawn text differs from the whole text given the
    // same direction wrapping that initStyleOption applies.
    if (option.currentText != InOwnDirection(currentText())) {
        QToolTip::showText(help->globalPos(), PlainTip(currentText()), this, rect());
    } else {
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}

void CXTipComboBox::initStyleOption(QStyleOptionComboBox* option) const
{
    QComboBox::initStyleOption(option);
    if (isEditable())
        return;
    // The style draws the field's text into the field less a pixel on either side.
    const QRect field
        = style()->subControlRect(QStyle::CC_ComboBox, option, QStyle::SC_ComboBoxEditField, this);
    // The style lays the field out left to right, as the program's windows are.
    option->currentText = InOwnDirection(fontMetrics().elidedText(
        OneLineText(option->currentText), Qt::ElideRight, field.width() - 2));
}
