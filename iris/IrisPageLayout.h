#pragma once
// Where the iris page puts an eye's picture frame and its chart placeholder: a 4:3 frame as wide
// as half the page (less the margins) when the room between the button row and the captions
// allows, else as high as that room; the placeholder a square inside it.
#include <QRect>

struct EyeFrameLayout
{
    QRect frame;
    QRect placeholder;
};

// page: the page's rectangle in its own coordinates; buttonsBottom: the first row below the
// capture button; captionTop: the eye's caption's top row. The right eye takes the left half.
EyeFrameLayout LayoutEyeFrame(const QRect& page, int buttonsBottom, int captionTop, bool rightEye);
