/*
 * Places the hair page's controls: two list columns, then four 4:3 pictures sized by whichever of
 * the free width or height is tighter.
 */
#include "skinhair/HairPageLayout.h"

HairPageLayout LayOutHairPage(const QSize& page, int buttonHeight, int listWidth)
{
    const int dw = page.width(), dh = page.height(), bh = buttonHeight, lw = listWidth;
    const int hl = (dh - bh) / 2;
    const int ch = 2 * bh / 3;
    const int pwMax = dw / 2 - lw;
    const int phMax = dh / 2 - ch;
    int pw = 0, ph = 0, g = 0, vs = 0;
    // Example: a 1000x700 page, 30-pixel buttons and 200-pixel lists give pwMax 300 and phMax 330.
    // 330 is not below 225, so the pictures are 300x225 and vs is 105. The strips are 125 high,
    // and the pictures start at rows 125 and 350.
    if (phMax < (pwMax / 4) * 3) {
        pw = (phMax / 3) * 4;
        ph = phMax;
        g = pwMax - pw;
    } else {
        pw = pwMax;
        ph = (pwMax / 4) * 3;
        vs = phMax - ph;
    }

    HairPageLayout layout;
    const int right = dw - lw;
    const int lower = hl + bh;
    layout.lists = { QRect(0, 0, lw, hl), QRect(right, 0, lw, hl), QRect(0, lower, lw, dh - lower),
        QRect(right, lower, lw, dh - lower) };
    layout.analysis = QRect(0, hl, lw, bh);
    layout.remove = QRect(right, hl, lw, bh);

    const int x1 = lw + g, x2 = x1 + pw;
    const int strip = vs + ch;
    layout.captions = { QRect(x1, 0, pw, strip), QRect(x2, 0, pw, strip),
        QRect(x1, dh - strip, pw, strip), QRect(x2, dh - strip, pw, strip) };
    layout.pictures = { QRect(x1, strip, pw, ph), QRect(x2, strip, pw, ph),
        QRect(x1, strip + ph, pw, ph), QRect(x2, strip + ph, pw, ph) };
    const int thumbWidth = static_cast<int>(0.7 * lw);
    layout.thumbnail = QSize(thumbWidth, (thumbWidth / 4) * 3);
    return layout;
}
