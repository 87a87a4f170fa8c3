/*
 * Places the client and reference pictures side by side at 4:3 above the button row, with their
 * captions in the strip just above the button.
 */
#include "skinhair/SkinAnalysisLayout.h"

#include <algorithm>

SkinPictureLayout LayoutSkinPictures(const QRect& dialog, const QRect& button, int captionLine)
{
    const int h = button.height();
    const int captionTop = button.top() - h;
    const int captionBottom = captionTop + std::max(2 * h / 3, captionLine);
    const int room = button.top() - h - dialog.top() - 10;
    const int half = (dialog.width() - 10) / 2;
    const int widthForRoom = 4 * (room / 3);

    int width = 0;
    int height = 0;
    int side = 0;
    int down = 0;
    // Example: a dialog at 0,0 that is 810 wide, with a 30-high button at top 500. room is 460,
    // half is 400 and widthForRoom is 612, so each picture is 400x300, 80 down. They sit at x 0
    // and 410, y 85.
    if (half > widthForRoom) {
        width = widthForRoom;
        height = room;
        side = 2 * (half - widthForRoom) / 3;
    } else {
        width = half;
        height = 3 * (half / 4);
        down = (room - height) / 2;
    }
    SkinPictureLayout layout;
    const int top = dialog.top() + 5 + down;
    layout.client = QRect(dialog.left() + side, top, width, height);
    // QRect's right() is one less than left + width, as a Windows RECT's right edge is not.
    layout.reference = QRect(dialog.left() + dialog.width() - side - width, top, width, height);
    layout.clientCaption = QRect(
        QPoint(layout.client.left(), captionTop), QPoint(layout.client.right(), captionBottom - 1));
    layout.referenceCaption = QRect(QPoint(layout.reference.left(), captionTop),
        QPoint(layout.reference.right(), captionBottom - 1));
    return layout;
}
