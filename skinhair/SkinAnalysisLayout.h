#pragma once
// Where the skin analysis puts its two picture boxes and their captions: side by side in the
// room above the row of buttons, each 4:3, as large as that room allows.
#include <QRect>

struct SkinPictureLayout
{
    QRect client; // the client's picture
    QRect reference; // the reference picture
    QRect clientCaption; // the client picture's file name
    QRect referenceCaption; // the reference entry's text
};

// dialog: the dialog's rectangle in its client coordinates; button: the "3D" button's rectangle,
// the top of the row of buttons; captionLine: the height a caption's line needs, which the
// captions get when two thirds of the button's height are less.
SkinPictureLayout LayoutSkinPictures(const QRect& dialog, const QRect& button, int captionLine = 0);
