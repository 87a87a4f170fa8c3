#pragma once
// The background of the main window and its pages: a bitmap drawn in one of three modes over the
// client area, on top of the window's own colour. Without a bitmap only the window's colour shows.
// The bitmap is decoded when the window is first painted: the pages are made at the start and
// shown only after a login.
#include "platform/image/OnDemand.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <future>

class QPainter;
class QRect;

class CWindowBackground
{
public:
    enum Mode { Tile = 0, Gradient = 1, Stretch = 2 };

    // 0, 1 or 2 is kept; any other value leaves the mode as it is.
    void SetMode(int mode);
    int Mode() const { return m_nMode; }
    // The colours of the gradient mode, top and bottom.
    void SetGradientColors(const QColor& from, const QColor& to);
    // Replaces the bitmap by the picture resource ":/BITMAP/<id>"; false (and the old bitmap
    // kept) when it is not a picture that can be read.
    bool SetBitmap(unsigned resourceId);
    bool HasBitmap() const { return m_bitmapId != 0; }
    // Starts decoding the bitmap and drawing it for a client area of this size on a thread of
    // their own, for a window about to be shown at that size: its first paint then takes that
    // drawing instead of making it (a tiled one is only decoded ahead).
    void RenderAhead(const QSize& size);

    // Paints the client area; false when nothing was painted (no bitmap, or one that did not
    // decode), so the window's colour must show instead. Whatever is painted is opaque and covers
    // the whole area.
    bool Paint(QPainter& painter, const QRect& client);

    // Colour of line y of a gradient over height lines, channel by channel with integer division.
    static QColor GradientColor(const QColor& from, const QColor& to, int y, int height);

private:
    // The bitmap's drawing for one client size, made once per size.
    const QPixmap& Rendered(const QSize& size);
    // The drawing of picture in mode over a client area of size; the tiled one only on the GUI
    // thread.
    static QImage Render(
        const QImage& picture, int mode, const QColor& from, const QColor& to, const QSize& size);
    // Forgets the drawing made, or being made, for the old mode, colours or bitmap.
    void DropRendered();

    int m_nMode = Tile;
    QColor m_crFrom = QColor(128, 128, 128);
    QColor m_crTo = QColor(0, 0, 0);
    unsigned m_bitmapId = 0;
    ImageOnDemand m_bitmap;
    QPixmap m_rendered;
    QSize m_renderedSize;
    std::future<QImage> m_ahead; // drawn for m_aheadSize
    QSize m_aheadSize;
};
