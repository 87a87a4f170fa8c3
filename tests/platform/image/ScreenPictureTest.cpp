/*
 * Tests ScreenPicture, which decodes a JPEG at the smallest reduced size that covers the box it
 * will be shown in. It then reports both the size it holds and the picture's full size. The
 * fixture writes a 1600 x 1200 JPEG in two colours, and the tests check pixels on each side. They
 * also cover decoding again when a larger view is asked for, keeping the held copy when the file
 * changes, and failing to open.
 */
#include "platform/image/ScreenPicture.h"

#include "support/PictureFiles.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// JPEG keeps a plain colour near enough.
bool Near(QRgb pixel, QColor colour)
{
    // Each channel may differ by up to 23 levels from the colour written.
    return std::abs(qRed(pixel) - colour.red()) < 24
        && std::abs(qGreen(pixel) - colour.green()) < 24
        && std::abs(qBlue(pixel) - colour.blue()) < 24;
}

class ScreenPictureTest : public ::testing::Test
{
protected:
    ScreenPictureTest()
    {
        m_jpeg = m_dir.File(QStringLiteral("eye.jpg"));
        EXPECT_TRUE(WriteSplitJpeg(m_jpeg, 1600, 1200, Qt::darkGreen, Qt::blue));
    }

    TempFolder m_dir;
    QString m_jpeg;
};

TEST_F(ScreenPictureTest, AJpegIsHeldNoLargerThanItsLargestPlace)
{
    const QString png = m_dir.File(QStringLiteral("eye.png"));
    QImage(800, 600, QImage::Format_RGB32).save(png, "PNG");
    struct Case
    {
        const char* what;
        QString path;
        QSize box;
        QSize held;
    };
    // The box is fitted to 1600 x 1200 and rounded up to an eighth, quarter, half or whole: 900 x
    // 150 fits as 200 x 150 (an eighth), 201 x 151 exceeds an eighth so takes 400 x 300, and 1000
    // x 700 fits as 933 x 700, beyond a half's 800 x 600.
    const Case cases[] = {
        { "an eighth covers 200 x 150", m_jpeg, { 200, 150 }, { 200, 150 } },
        { "a wide box: the height decides", m_jpeg, { 900, 150 }, { 200, 150 } },
        { "one pixel more takes a quarter", m_jpeg, { 201, 151 }, { 400, 300 } },
        { "more than a half takes the whole", m_jpeg, { 1000, 700 }, { 1600, 1200 } },
        { "no box: the whole", m_jpeg, {}, { 1600, 1200 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenPicture picture;
        ASSERT_TRUE(picture.Open(c.path, c.box));
        EXPECT_EQ(picture.HeldSize(), c.held);
        // The full size is reported whatever reduced size is held.
        EXPECT_EQ(picture.Size(), QSize(1600, 1200));
    }
    // The eyes shown are JPEG pictures: a PNG under an eye's name holds nothing.
    const QString pngNamedJpeg = m_dir.Write(QStringLiteral("png.jpg"), TempFolder::Read(png));
    EXPECT_FALSE(ScreenPicture().Open(pngNamedJpeg, { 100, 75 }));
}

TEST_F(ScreenPictureTest, ShownLargerThanHeldItIsDecodedAgain)
{
    ScreenPicture picture;
    ASSERT_TRUE(picture.Open(m_jpeg, QSize(200, 150)));
    const QImage small = picture.Scaled(QSize(100, 75));
    EXPECT_EQ(small.size(), QSize(100, 75));
    EXPECT_TRUE(Near(small.pixel(10, 40), Qt::darkGreen));
    EXPECT_TRUE(Near(small.pixel(90, 40), Qt::blue));
    EXPECT_EQ(picture.HeldSize(), QSize(200, 150));

    const QImage large = picture.Scaled(QSize(640, 480));
    EXPECT_EQ(large.size(), QSize(640, 480));
    // 640 x 480 exceeds the held 200 x 150, so the half, 800 x 600, is decoded as the smallest
    // step covering it.
    EXPECT_EQ(picture.HeldSize(), QSize(800, 600));
    EXPECT_TRUE(Near(large.pixel(300, 240), Qt::darkGreen));
    EXPECT_TRUE(Near(large.pixel(340, 240), Qt::blue));
}

TEST_F(ScreenPictureTest, AFileGoneOrReplacedLeavesWhatIsHeld)
{
    for (const bool replaced : { false, true }) {
        SCOPED_TRACE(replaced ? "replaced by another picture" : "gone");
        ScreenPicture picture;
        ASSERT_TRUE(picture.Open(m_jpeg, QSize(200, 150)));
        if (replaced)
            ASSERT_TRUE(WriteJpeg(m_jpeg, 1200, 1200, Qt::red));
        else
            ASSERT_TRUE(QFile::remove(m_jpeg));
        const QImage shown = picture.Scaled(QSize(640, 480));
        EXPECT_EQ(shown.size(), QSize(640, 480));
        // Green, not the replacement's red, shows the held copy was scaled rather than the file
        // read again.
        EXPECT_TRUE(Near(shown.pixel(10, 240), Qt::darkGreen));
        EXPECT_EQ(picture.HeldSize(), QSize(200, 150));
        EXPECT_EQ(picture.Size(), QSize(1600, 1200));
        // The file is removed and rewritten so the next pass starts from the two-colour picture.
        QFile::remove(m_jpeg);
        ASSERT_TRUE(WriteSplitJpeg(m_jpeg, 1600, 1200, Qt::darkGreen, Qt::blue));
    }
}

TEST_F(ScreenPictureTest, NothingOpenedShowsNothing)
{
    ScreenPicture picture;
    EXPECT_FALSE(picture.Open(m_dir.File(QStringLiteral("missing.jpg")), QSize(200, 150)));
    EXPECT_TRUE(picture.IsNull());
    EXPECT_TRUE(picture.Size().isEmpty());
    EXPECT_TRUE(picture.Scaled(QSize(100, 75)).isNull());
    ASSERT_TRUE(picture.Open(m_jpeg, QSize(200, 150)));
    // An empty target size gives a null image even once a picture is open.
    EXPECT_TRUE(picture.Scaled(QSize()).isNull());
}

} // namespace
