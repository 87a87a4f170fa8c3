/*
 * Restarts a single-shot timer on each Notify, so a burst of calls runs the action once, quietMs
 * after the last.
 */
#include "platform/video/DeviceChangeDebouncer.h"

DeviceChangeDebouncer::DeviceChangeDebouncer(
    std::function<void()> action, int quietMs, QObject* parent)
    : QObject(parent)
    , m_action(std::move(action))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(quietMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_action)
            m_action();
    });
}

void DeviceChangeDebouncer::Notify()
{
    m_timer.start();
}
