#pragma once
// Work that the start leaves until the main window is on the screen: a call made once, as soon as
// the window's first paint has been flushed to it, so that the first paint does not wait for it.
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

class AfterFirstPaint : public QObject
{
public:
    // Lives as long as the window; call is not made if the window goes before it is painted.
    static void Call(QWidget* window, std::function<void()> call)
    {
        new AfterFirstPaint(window, std::move(call));
    }

protected:
    // A call posted from within the paint runs after the whole pass of paints has been flushed.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_call) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, std::exchange(m_call, nullptr));
        }
        return false;
    }

private:
    AfterFirstPaint(QWidget* window, std::function<void()> call)
        : QObject(window)
        , m_call(std::move(call))
    {
        window->installEventFilter(this);
    }

    std::function<void()> m_call;
};
