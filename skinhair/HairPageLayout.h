#pragma once
// Where the hair page's controls stand for a page size: a column of two lists with a button
// between them on each side, and between the columns two rows of two 4:3 pictures, with the
// captions in strips above and below them; the slack goes around the pictures.
#include <QRect>
#include <QSize>
#include <array>

struct HairPageLayout
{
    std::array<QRect, 4> lists; // views 1-4: top left, top right, bottom left, bottom right
    QRect analysis; // the left column's button
    QRect remove; // the right column's button
    std::array<QRect, 4> captions; // views 1-2 above the pictures, 3-4 below
    std::array<QRect, 4> pictures;
    QSize thumbnail; // the lists' thumbnails
};

// page: the page's client size; buttonHeight: the Analysis button's height; listWidth: the
// lists' width as the dialog template lays them out.
HairPageLayout LayOutHairPage(const QSize& page, int buttonHeight, int listWidth);
