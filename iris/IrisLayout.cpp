/*
 * Integer size arithmetic for the iris dialogs; each function works from its arguments alone and
 * returns a rectangle, a size or a length.
 */
#include "iris/IrisLayout.h"

#include <cmath>

QRect FitPicture(int frameWidth, int frameHeight, int pictureWidth, int pictureHeight)
{
    if (frameWidth <= 0 || frameHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0)
        return {};
    const float frameRatio = static_cast<float>(frameHeight) / static_cast<float>(frameWidth);
    const float r = static_cast<float>(pictureHeight) / static_cast<float>(pictureWidth);
    // A smaller height-to-width ratio means the frame is relatively wider, so the height fills the
    // frame. A 400x300 frame and a 100x100 picture give w = 300 at x = 50.
    if (frameRatio < r) {
        const int w = static_cast<int>(static_cast<float>(frameHeight) / r);
        return QRect((frameWidth - w) / 2, 0, w, frameHeight);
    }
    const int h = static_cast<int>(static_cast<float>(frameWidth) * r);
    return QRect(0, (frameHeight - h) / 2, frameWidth, h);
}

QSize FrameSizeFor(int availableWidth, int availableHeight)
{
    // Dividing before multiplying keeps the width a multiple of 4. An available 1000x700 gives 233
    // * 4 = 932, which is less than 1000, so the frame is 932x700.
    const int widthFromHeight = (availableHeight / 3) * 4;
    if (widthFromHeight < availableWidth)
        return QSize(widthFromHeight, availableHeight);
    return QSize(availableWidth, (availableWidth / 4) * 3);
}

int ScaleLength(int value, double factor)
{
    // Halves round upward, also below zero: -2.5 gives -2.
    return static_cast<int>(std::floor(value * factor + 0.5));
}

QSize ComparePaneSize(const QSize& workArea, int listWidth, int captionHeight)
{
    int width = workArea.width() / 2 - listWidth;
    int height = 3 * (width / 4);
    // When two rows of panes and their captions would overflow the work area's height, the height
    // decides the size instead.
    if (2 * (height + captionHeight) > workArea.height()) {
        height = workArea.height() / 2 - captionHeight;
        width = (4 * height) / 3;
    }
    return QSize(width, height);
}
