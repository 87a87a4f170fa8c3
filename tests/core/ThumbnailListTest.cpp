/*
 * Checks FillThumbnailList, which puts an item for each readable picture into a CListCtrl and an
 * image for each name into a CImageList. Each item is placed along a row or a column by its index
 * among the names. The fixture clears the thumbnail cache, attaches the image list to the list
 * control and keeps the folder with its trailing '/'. Picture writes a 160 by 120 JPEG of one
 * colour.
 */
#include "core/ThumbnailList.h"

#include "core/Thumbnails.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/CListCtrl.h"
#include "support/PictureFiles.h"
#include "support/TempFolder.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class ThumbnailListTest : public ::testing::Test
{
protected:
    ThumbnailListTest()
    {
        // The cache is cleared, so no thumbnail from an earlier test is served here.
        ClearThumbnailCache();
        m_images.Create(120, 90, ILC_COLOR24, 0, 1);
        m_list.SetImageList(&m_images, LVSIL_NORMAL);
        m_folder = m_dir.Path() + QLatin1Char('/');
    }

    void Picture(const char* name, QColor colour = Qt::gray)
    {
        ASSERT_TRUE(WriteJpeg(m_folder + QLatin1String(name), 160, 120, colour));
    }

    QPoint Position(int item) const
    {
        QPoint point;
        EXPECT_TRUE(m_list.GetItemPosition(item, &point));
        return point;
    }

    TempFolder m_dir;
    QString m_folder;
    CListCtrl m_list;
    CImageList m_images;
};

TEST_F(ThumbnailListTest, ItemsStandAtTheirPlacesInARowOrAColumn)
{
    Picture("right3.jpg");
    Picture("right2.jpg");
    Picture("right1.jpg");
    const QStringList names { "right3.jpg", "right2.jpg", "right1.jpg" };

    FillThumbnailList(m_folder, names, m_list, m_images, 50, 120, 90, 0, ThumbnailDirection::Row);
    ASSERT_EQ(m_list.GetItemCount(), 3);
    EXPECT_EQ(m_images.GetImageCount(), 3);
    // In a row each step is the tile width plus the 50 passed in: 120 + 50 = 170, giving 20, 190
    // and 360.
    const QPoint row[] = { { 20, 0 }, { 190, 0 }, { 360, 0 } };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Position(i), row[i]);
        EXPECT_EQ(m_list.GetItemText(i, 0), names[i]);
        // When every picture loads, each item's image index equals its own index.
        EXPECT_EQ(m_list.GetItemImage(i), i);
    }

    // Filling again replaces what was there.
    FillThumbnailList(
        m_folder, names, m_list, m_images, 60, 120, 90, 0, ThumbnailDirection::Column);
    ASSERT_EQ(m_list.GetItemCount(), 3);
    EXPECT_EQ(m_images.GetImageCount(), 3);
    // In a column each step is the tile height plus the 60 passed in: 90 + 60 = 150, giving 20,
    // 170 and 320.
    const QPoint column[] = { { 0, 20 }, { 0, 170 }, { 0, 320 } };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Position(i), column[i]);
}

TEST_F(ThumbnailListTest, MissingOrCorruptFileKeepsItsPlaceAndNoItemPointsAtIt)
{
    Picture("left3.jpg", Qt::red);
    Picture("left1.jpg", Qt::blue);
    // A damaged picture. The loop repeats the test with the middle name missing altogether.
    m_dir.Write(QStringLiteral("left2.jpg"), "\xFF\xD8 damaged");
    for (const char* middle : { "left2.jpg", "gone.jpg" }) {
        SCOPED_TRACE(middle);
        const QStringList names { "left3.jpg", QLatin1String(middle), "left1.jpg" };
        FillThumbnailList(
            m_folder, names, m_list, m_images, 50, 120, 90, 0, ThumbnailDirection::Row);
        // The unreadable middle name still takes an image slot, left null, but gets no item. That
        // leaves three images and two items.
        ASSERT_EQ(m_list.GetItemCount(), 2);
        ASSERT_EQ(m_images.GetImageCount(), 3);
        EXPECT_TRUE(m_images.GetImage(1).isNull());
        EXPECT_FALSE(m_images.GetImage(2).isNull());
        // The last picture keeps the third place and its own image, and its item names it.
        EXPECT_EQ(Position(1), QPoint(360, 0));
        EXPECT_EQ(m_list.GetItemImage(1), 2);
        EXPECT_EQ(ThumbnailPath(m_folder, m_list, 1), m_folder + QStringLiteral("left1.jpg"));
        EXPECT_EQ(ThumbnailPath(m_folder, m_list, 0), m_folder + QStringLiteral("left3.jpg"));
        // Only two items exist, so index 2 gives an empty path.
        EXPECT_EQ(ThumbnailPath(m_folder, m_list, 2), QString());
    }
}

// A picture that takes long to decode (one of scans just within what a picture may give
// libjpeg, about a second) does not hold the window: the list has its items at once, the other
// thumbnails in, and its own fills in when it is made. A fill that another replaces meanwhile
// puts nothing into the list.
TEST_F(ThumbnailListTest, ASlowPictureFillsInWhileTheWindowGoesOn)
{
    Picture("right2.jpg");
    m_dir.Write(QStringLiteral("right1.jpg"), JpegScanFlood(381));
    const QStringList names { "right2.jpg", "right1.jpg" };
    FillThumbnailList(m_folder, names, m_list, m_images, 50, 120, 90, 0, ThumbnailDirection::Row);
    EXPECT_EQ(m_list.GetItemCount(), 2);
    // Right after the fill, the ordinary picture has its image while the slow one is still null
    // and pending.
    EXPECT_FALSE(m_images.GetImage(0).isNull());
    EXPECT_TRUE(m_images.GetImage(1).isNull());
    EXPECT_TRUE(ThumbnailsPending(m_list));
    // QTest::qWaitFor runs the event loop while it waits, which is how the late thumbnail reaches
    // the list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ThumbnailsPending(m_list); }, 60000));
    EXPECT_FALSE(m_images.GetImage(1).isNull());
    EXPECT_EQ(m_list.GetItemCount(), 2);

    // The cache is cleared, so the slow picture must be decoded again.
    ClearThumbnailCache();
    FillThumbnailList(m_folder, names, m_list, m_images, 50, 120, 90, 0, ThumbnailDirection::Row);
    // This fill replaces the previous one while its slow decode is still running.
    FillThumbnailList(
        m_folder, { "right2.jpg" }, m_list, m_images, 50, 120, 90, 0, ThumbnailDirection::Row);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ThumbnailsPending(m_list); }, 60000));
    // The extra 50 ms let any late result of the replaced fill arrive. It must not add an item or
    // an image.
    QTest::qWait(50);
    EXPECT_EQ(m_list.GetItemCount(), 1);
    EXPECT_EQ(m_images.GetImageCount(), 1);
}

TEST_F(ThumbnailListTest, NoNamesLeaveTheListAsItWas)
{
    Picture("a.jpg");
    FillThumbnailList(
        m_folder, { "a.jpg" }, m_list, m_images, 50, 120, 90, 0, ThumbnailDirection::Row);
    // An empty name list leaves the earlier item and image in place.
    FillThumbnailList(m_folder, {}, m_list, m_images, 50, 120, 90, 0, ThumbnailDirection::Row);
    EXPECT_EQ(m_list.GetItemCount(), 1);
    EXPECT_EQ(m_images.GetImageCount(), 1);
}

} // namespace
