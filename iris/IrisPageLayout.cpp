/*
 * Lays out an eye's frame from the page width and the free band between buttons and caption, then
 * places a square placeholder inside whichever frame results.
 */
#include "iris/IrisPageLayout.h"

#include <algorithm>

EyeFrameLayout LayoutEyeFrame(const QRect& page, int buttonsBottom, int captionTop, bool rightEye)
{
    const int room = page.width() - 30;
    const int frameWidth = room / 2;
    // The height is three eighths of the room, which is 4:3 of half the room. A page 830 wide
    // gives a room of 800 and a frame of 400x300.
    const int frameHeight = (room / 8) * 3;
    const int top = buttonsBottom + 5;
    const int bottom = captionTop - 5;
    const int x = page.left() + (rightEye ? 10 : frameWidth + 20);

    EyeFrameLayout layout;
    if (top + frameHeight < bottom) {
        layout.frame = QRect(x, top + (bottom - frameHeight - top) / 2, frameWidth, frameHeight);
    } else {
        // Too low for the full width: as high as the room, 4:3, centred in its half.
        const int height = std::max(0, bottom - top);
        const int width = (height / 3) * 4;
        layout.frame = QRect(x + (frameWidth - width) / 2, top, width, height);
    }
    // The square is the frame's height less 10 at the top and 10 at the bottom, centred across. A
    // frame under 20 high gives a zero-sized square.
    const int side = std::max(0, layout.frame.height() - 20);
    layout.placeholder = QRect(layout.frame.left() + (layout.frame.width() - side) / 2,
        layout.frame.top() + 10, side, side);
    return layout;
}
