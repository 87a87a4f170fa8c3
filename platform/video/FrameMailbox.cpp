#include "platform/video/FrameMailbox.h"

#include <QMetaObject>

FrameMailbox::FrameMailbox(QObject* parent)
    : QObject(parent)
{
}

void FrameMailbox::Post(PreviewFrame& frame)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        std::swap(m_slot, frame);
        m_fresh = true;
    }
    // One queued call at a time: frames that come meanwhile wait in the slot, the newest wins.
    if (!m_signalPending.exchange(true, std::memory_order_acq_rel))
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_signalPending.store(false, std::memory_order_release);
                emit FrameArrived();
            },
            Qt::QueuedConnection);
}

bool FrameMailbox::Take(PreviewFrame& frame)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_fresh)
        return false;
    std::swap(m_slot, frame);
    m_fresh = false;
    return true;
}
