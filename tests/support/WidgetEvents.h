#pragma once
// Pointer events sent straight to a widget, so widget tests need neither a real pointer nor a
// window manager.
#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>

inline void SendMouse(
    QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButton button = Qt::NoButton)
{
    const Qt::MouseButtons buttons
        = type == QEvent::MouseButtonRelease || button == Qt::NoButton ? Qt::NoButton : button;
    QMouseEvent event(
        type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void SendEnter(QWidget* widget, const QPoint& pos)
{
    QEnterEvent event { QPointF(pos), QPointF(pos), QPointF(widget->mapToGlobal(pos)) };
    QApplication::sendEvent(widget, &event);
}

inline void SendLeave(QWidget* widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}
