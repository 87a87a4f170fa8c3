#include "platform/video/VideoWindow.h"

#include <QPainter>

VideoWindow::VideoWindow(FrameMailbox* mailbox)
    : m_mailbox(mailbox)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Clicks belong to the owner's area, as they did over the preview.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    if (mailbox)
        connect(mailbox, &FrameMailbox::FrameArrived, this, &VideoWindow::TakeFrame);
}

void VideoWindow::PutOwner(QWidget* owner)
{
    if (owner == parentWidget())
        return;
    const bool visible = isVisible();
    setParent(owner);
    if (owner && visible)
        show();
}

void VideoWindow::SetWindowPosition(int left, int top, int width, int height)
{
    setGeometry(left, top, width, height);
}

void VideoWindow::PutVisible(bool visible)
{
    setVisible(visible && parentWidget());
    if (isVisible())
        lower(); // under the owner's other children, as the owner's own content is
}

void VideoWindow::TakeFrame()
{
    if (m_mailbox && m_mailbox->Take(m_frame)) {
        m_unpainted = true;
        update();
    }
}

void VideoWindow::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const int w = m_frame.width;
    const int h = m_frame.height;
    if (w <= 0 || h <= 0 || m_frame.pixels.size() < static_cast<std::size_t>(w) * h * 3) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    const QImage image(
        m_frame.pixels.data(), w, h, static_cast<qsizetype>(w) * 3, QImage::Format_BGR888);
    // The rows come bottom first: turn the painter over instead of the pixels.
    painter.translate(0, height());
    painter.scale(1, -1);
    painter.drawImage(QRect(0, 0, width(), height()), image);
    if (m_unpainted) {
        m_unpainted = false;
        ++m_paintedFrames;
        m_lastLatency = std::chrono::steady_clock::now() - m_frame.arrival;
    }
}
