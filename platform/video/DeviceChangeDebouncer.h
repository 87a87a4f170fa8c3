#pragma once
// Turns the burst of device events that one camera makes when it is plugged in or out (its
// video, metadata and input nodes, one after the other) into one call, made once the events
// have been quiet for a while. GUI thread.
#include <QObject>
#include <QTimer>

#include <functional>

class DeviceChangeDebouncer : public QObject
{
    Q_OBJECT
public:
    explicit DeviceChangeDebouncer(
        std::function<void()> action, int quietMs = 600, QObject* parent = nullptr);

    // One device event: the action runs quietMs after the last of a burst.
    void Notify();
    bool IsPending() const { return m_timer.isActive(); }

private:
    std::function<void()> m_action;
    QTimer m_timer;
};
