#pragma once
// The skin page's geometry, apart from its widgets: the six columns of preview, caption and
// thumbnail list, and which area a point over the figure names.
#include "skinhair/SkinAreas.h"

#include <QPoint>
#include <QRect>
#include <array>

struct SkinColumns
{
    std::array<QRect, kSkinAreaCount> preview;
    std::array<QRect, kSkinAreaCount> caption;
    std::array<QRect, kSkinAreaCount> list;
    int thumbWidth = 0;
    int thumbHeight = 0;
};

// page: the page's rectangle in its own client coordinates; firstPreview: the forehead preview's
// rectangle, whose left and top edges stay; captionHeight: the height of the area captions. The
// columns share the width right of the first preview less 10, each preview 4:3 of its column,
// the lists reaching down to 10 above the page's bottom.
SkinColumns LayoutSkinColumns(const QRect& page, const QRect& firstPreview, int captionHeight);

// The nine hot spots in the order they are tested (forehead; canthus twice; face twice; nose;
// chin; body twice) and the area each names.
inline constexpr int kSkinHotSpotCount = 9;
inline constexpr int kSkinHotSpotArea[kSkinHotSpotCount] = { kSkinForehead, kSkinCanthus,
    kSkinCanthus, kSkinFace, kSkinFace, kSkinNose, kSkinChin, kSkinBody, kSkinBody };

// The area whose hot spot holds the point, each spot with all four edges included, the first
// spot in test order winning; kNoSkinArea for none.
int SkinHotSpotArea(const std::array<QRect, kSkinHotSpotCount>& spots, const QPoint& point);
