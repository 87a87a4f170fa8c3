/*
 * Computes the skin page's column rectangles from the page and the first preview, and maps a point
 * to the area of the first hot spot that holds it. Both functions are pure and keep no state.
 */
#include "skinhair/SkinPageLayout.h"

SkinColumns LayoutSkinColumns(const QRect& page, const QRect& firstPreview, int captionHeight)
{
    // Right and bottom edges as Windows gives them: one past the last pixel.
    const int pageRight = page.left() + page.width();
    const int pageBottom = page.top() + page.height() - 10;
    const int width = pageRight - firstPreview.left() - 10;
    // Example: a page 800 wide at left 0 and a first preview at left 20 give width 770, column 128
    // and preview height (128/4)*3 = 96.
    const int column = width / 6;
    const int previewHeight = (column / 4) * 3;

    SkinColumns columns;
    for (int area = 0; area < kSkinAreaCount; ++area) {
        const int x = firstPreview.left() + area * column;
        const int top = firstPreview.top();
        columns.preview[area] = QRect(x, top, column, previewHeight);
        columns.caption[area] = QRect(x, top + previewHeight, column, captionHeight);
        const int listTop = top + previewHeight + captionHeight;
        columns.list[area] = QRect(x, listTop, column, pageBottom - listTop);
    }
    // With column 128 the thumbnails are int(89.6) = 89 wide and (89/4)*3 = 66 high.
    columns.thumbWidth = int(column * 0.7);
    columns.thumbHeight = (columns.thumbWidth / 4) * 3;
    return columns;
}

int SkinHotSpotArea(const std::array<QRect, kSkinHotSpotCount>& spots, const QPoint& point)
{
    for (int i = 0; i < kSkinHotSpotCount; ++i) {
        const QRect& spot = spots[size_t(i)];
        // A spot with zero width and zero height counts as unset and never matches, not even at
        // its own corner.
        if (spot.isNull())
            continue;
        // The right and bottom edges count as inside (left + width), unlike QRect::contains.
        if (point.x() >= spot.left() && point.x() <= spot.left() + spot.width()
            && point.y() >= spot.top() && point.y() <= spot.top() + spot.height())
            return kSkinHotSpotArea[i];
    }
    return kNoSkinArea;
}
