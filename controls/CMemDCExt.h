#pragma once
// A drawing buffer over a rectangle of a target: drawing goes into the buffer in the target's
// own coordinates and lands on the target in one piece when the buffer is destroyed. The buffer
// starts with the target's pixels when asked to and the target is a picture; otherwise it starts
// transparent, so what is not drawn leaves the target as it was. A printer is drawn on directly.
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <memory>

class CMemDCExt
{
public:
    // An empty rectangle means the target's clip box (or its whole window without clipping).
    explicit CMemDCExt(QPainter* target, const QRect& rect = QRect(), bool copyFirst = false);
    virtual ~CMemDCExt();
    CMemDCExt(const CMemDCExt&) = delete;
    CMemDCExt& operator=(const CMemDCExt&) = delete;

    QPainter* Painter() { return m_bMemDC ? m_painter.get() : m_target; }
    QPainter* operator->() { return Painter(); }
    QPainter& operator*() { return *Painter(); }

    const QRect& Rect() const { return m_rect; }
    bool IsMemDC() const { return m_bMemDC; }

private:
    QPixmap m_bitmap;
    std::unique_ptr<QPainter> m_painter;
    QPainter* m_target;
    QRect m_rect;
    bool m_bMemDC = false;
    bool m_copied = false;
};
