#pragma once
// The one-slot mailbox through which preview frames cross from the streaming thread to the
// video window on the GUI thread. A frame posted before the last one was taken replaces it, so
// the window always paints the newest frame and a slow GUI never holds up the camera. Buffers
// are swapped, never copied, and a post never waits for the GUI thread.
#include <QObject>

#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

struct PreviewFrame
{
    // 24-bit pixels, blue green red, bottom row first, rows of width x 3 bytes.
    std::vector<unsigned char> pixels;
    int width = 0;
    int height = 0;
    std::chrono::steady_clock::time_point arrival;
};

class FrameMailbox : public QObject
{
    Q_OBJECT
public:
    explicit FrameMailbox(QObject* parent = nullptr);

    // Streaming thread: puts the frame in the slot; frame gets back a buffer to fill next (the
    // frame it replaced, or one the window has finished with).
    void Post(PreviewFrame& frame);
    // GUI thread: the newest frame in place of frame's old contents; false when none came since
    // the last take.
    bool Take(PreviewFrame& frame);

signals:
    // Emitted on the GUI thread after a post; several posts may come to one signal.
    void FrameArrived();

private:
    std::mutex m_mutex;
    PreviewFrame m_slot;
    bool m_fresh = false;
    std::atomic<bool> m_signalPending { false };
};
