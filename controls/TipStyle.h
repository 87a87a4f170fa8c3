#pragma once
// The look that every tip-bearing control gives its tips.
#include "platform/tooltip/TipControl.h"

// Light yellow, wrapped at 400 pixels, in the control's font.
inline void SetCellTipStyle(TipControl& tip)
{
    tip.SetTipBkColor(QColor(255, 255, 128));
    tip.SetMaxTipWidth(400);
}

// A cell shows at most this many characters in its tip.
constexpr int kCellTipLength = 79;
