/*
 * Tests CMemDCExt, an off-screen buffer over a rectangle of a painter's target. Drawing uses
 * target coordinates, is clipped to the rectangle and reaches the target only when the buffer is
 * destroyed. With copy-first, the buffer starts from the target's pixels, so undrawn parts come
 * back unchanged.
 */
#include "controls/CMemDCExt.h"

#include <gtest/gtest.h>

TEST(CMemDCExt, DrawingInTargetCoordinatesLandsOnlyInItsRectangleWhenDestroyed)
{
    QImage target(40, 40, QImage::Format_ARGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    {
        CMemDCExt buffer(&painter, QRect(10, 10, 20, 20));
        ASSERT_TRUE(buffer.IsMemDC());
        buffer->fillRect(QRect(0, 0, 40, 40), Qt::blue); // clipped to the rectangle
        buffer->fillRect(QRect(12, 12, 2, 2), Qt::red);
        EXPECT_EQ(target.pixelColor(15, 15), QColor(Qt::white)); // nothing yet
    }
    // The painter is ended before pixels are read back from the target.
    painter.end();
    EXPECT_EQ(target.pixelColor(15, 15), QColor(Qt::blue));
    EXPECT_EQ(target.pixelColor(13, 13), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(30, 30), QColor(Qt::white));
}

TEST(CMemDCExt, CopyFirstKeepsTheTargetWhereNothingIsDrawn)
{
    QImage target(20, 20, QImage::Format_ARGB32);
    target.fill(QColor(0, 128, 0, 128)); // half transparent: must not be composed twice
    QPainter painter(&target);
    {
        // A null rectangle means the whole target.
        CMemDCExt buffer(&painter, QRect(), true); // the whole target
        EXPECT_EQ(buffer.Rect(), QRect(0, 0, 20, 20));
        buffer->fillRect(QRect(0, 0, 5, 5), Qt::red);
    }
    painter.end();
    EXPECT_EQ(target.pixelColor(2, 2), QColor(Qt::red));
    const QColor kept = target.pixelColor(10, 10);
    // Alpha stays 128; drawing the half-transparent pixel over itself would give about 191.
    EXPECT_EQ(kept.alpha(), 128);
    EXPECT_NEAR(kept.green(), 128, 1);
}
