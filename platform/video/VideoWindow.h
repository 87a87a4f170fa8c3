#pragma once
// The preview window: a child of its owner window that paints the newest frame of the mailbox
// stretched over its own rectangle. The capture engine places it, also partly outside its owner
// for a magnified preview; the owner clips it.
#include <QWidget>

#include "platform/video/FrameMailbox.h"

#include <QPointer>
#include <chrono>

class VideoWindow : public QWidget
{
    Q_OBJECT
public:
    explicit VideoWindow(FrameMailbox* mailbox);

    // put_Owner: makes owner the parent window (null: none, hidden).
    void PutOwner(QWidget* owner);
    QWidget* Owner() const { return parentWidget(); }
    // Place in the owner's client coordinates.
    void SetWindowPosition(int left, int top, int width, int height);
    void PutVisible(bool visible);

    // Time from a frame's arrival from the camera to its first paint, for the last frame painted.
    std::chrono::steady_clock::duration LastLatency() const { return m_lastLatency; }
    int PaintedFrames() const { return m_paintedFrames; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void TakeFrame();

    QPointer<FrameMailbox> m_mailbox;
    PreviewFrame m_frame;
    bool m_unpainted = false;
    int m_paintedFrames = 0;
    std::chrono::steady_clock::duration m_lastLatency {};
};
