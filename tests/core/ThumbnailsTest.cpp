#include "core/Thumbnails.h"

#include "support/PictureFiles.h"
#include "support/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

bool Near(QRgb a, QColor b)
{
    return std::abs(qRed(a) - b.red()) <= 8 && std::abs(qGreen(a) - b.green()) <= 8
        && std::abs(qBlue(a) - b.blue()) <= 8;
}

class ThumbnailsTest : public ::testing::Test
{
protected:
    ThumbnailsTest() { ClearThumbnailCache(); }
    TempFolder m_dir;
};

TEST_F(ThumbnailsTest, PictureOfAnyDepthIsSqueezedOverTheWholeTile)
{
    const QString colour = m_dir.File(QStringLiteral("colour.jpg"));
    const QString grey = m_dir.File(QStringLiteral("grey.jpg"));
    const QString small = m_dir.File(QStringLiteral("small.jpg"));
    const QString wide = m_dir.File(QStringLiteral("wide.jpg"));
    ASSERT_TRUE(WriteJpeg(colour, 1600, 1200, QColor(200, 40, 30)));
    ASSERT_TRUE(WriteGreyJpeg(grey, 640, 480, 90));
    ASSERT_TRUE(WriteJpeg(small, 40, 30, QColor(20, 160, 60)));
    // Twice as wide as the tile's aspect: squeezed, both halves still cover half the tile each.
    ASSERT_TRUE(WriteSplitJpeg(wide, 2400, 900, Qt::blue, Qt::yellow));

    struct Case
    {
        const QString& path;
        QColor topLeft;
        QColor bottomRight;
    };
    const Case cases[] = {
        { colour, QColor(200, 40, 30), QColor(200, 40, 30) },
        { grey, QColor(90, 90, 90), QColor(90, 90, 90) },
        { small, QColor(20, 160, 60), QColor(20, 160, 60) },
        { wide, Qt::blue, Qt::yellow },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QImage thumbnail = MakeThumbnail(c.path, 120, 90);
        ASSERT_EQ(thumbnail.size(), QSize(120, 90));
        EXPECT_TRUE(Near(thumbnail.pixel(2, 2), c.topLeft));
        EXPECT_TRUE(Near(thumbnail.pixel(117, 87), c.bottomRight));
    }
}

TEST_F(ThumbnailsTest, WhatDoesNotLoadGivesNoThumbnail)
{
    const QString corrupt = m_dir.Write(QStringLiteral("corrupt.jpg"), "\xFF\xD8 not a picture");
    const QString unknown = m_dir.Write(QStringLiteral("notes.txt"), "text");
    const QString folder = m_dir.Path();
    const QStringList paths { corrupt, unknown, m_dir.File(QStringLiteral("missing.jpg")), folder,
        QString() };
    for (const QImage& thumbnail : MakeThumbnails(paths, 120, 90))
        EXPECT_TRUE(thumbnail.isNull());
    EXPECT_TRUE(MakeThumbnail(corrupt, 0, 90).isNull());
}

TEST_F(ThumbnailsTest, PicturesFromOutsideAreShownAsTheyOpen)
{
    const QString whole = m_dir.File(QStringLiteral("whole.jpg"));
    const QColor colour(200, 40, 30);
    ASSERT_TRUE(WriteJpeg(whole, 1280, 960, colour));
    const std::vector<PictureCase> cases = WritePictureCases(m_dir, whole);
    QStringList paths;
    for (const PictureCase& c : cases)
        paths << c.path;
    const std::vector<QImage> thumbnails = MakeThumbnails(paths, 120, 90);
    for (size_t i = 0; i < cases.size(); ++i) {
        const PictureCase& c = cases[i];
        SCOPED_TRACE(c.what);
        // A damaged picture shows what could be read of it; one too large is not decoded at all
        // (a reduced decode of 30000 x 30000 would still take 42 MB of grey).
        const bool shown = c.fault == PictureFault::None || c.fault == PictureFault::Damaged;
        ASSERT_EQ(!thumbnails[i].isNull(), shown);
        if (shown) {
            EXPECT_TRUE(Near(thumbnails[i].pixel(60, 5), colour));
        }
    }
}

// Photos that compress well, progressive ones with all their coefficients, have thumbnails as
// any other.
TEST_F(ThumbnailsTest, OrdinaryPhotosHaveTheirThumbnails)
{
    const std::vector<OrdinaryPhoto> photos = WriteOrdinaryPhotos(m_dir, 2);
    ASSERT_EQ(photos.size(), 2u);
    const std::vector<QImage> thumbnails
        = MakeThumbnails({ photos[0].path, photos[1].path }, 120, 90);
    for (size_t i = 0; i < photos.size(); ++i) {
        SCOPED_TRACE(photos[i].what);
        EXPECT_EQ(thumbnails[i].size(), QSize(120, 90));
    }
}

// Pictures whose headers claim more than the pixels decoded at once are decoded one at a time,
// and each still gets its thumbnail.
TEST_F(ThumbnailsTest, PicturesAboveTheMemoryBudgetAreStillAllShown)
{
    QStringList paths;
    for (int i = 0; i < 3; ++i)
        paths << m_dir.Write(
            QStringLiteral("big%1.jpg").arg(i), JpegClaiming(12000, 12000, false, true));
    paths << m_dir.File(QStringLiteral("small.jpg"));
    ASSERT_TRUE(WriteJpeg(paths.back(), 320, 240, Qt::red));
    for (const QImage& thumbnail : MakeThumbnails(paths, 120, 90))
        EXPECT_EQ(thumbnail.size(), QSize(120, 90));
}

// Each decode is weighed by its header before it runs, at the memory of its reduced decode, and
// what the decodes hold at once is counted against the budget; nothing is held once they end.
TEST_F(ThumbnailsTest, DecodesAreCountedAgainstTheBudgetWhileTheyRun)
{
    TakeThumbnailDecodePeak();
    QStringList paths;
    for (int i = 0; i < 4; ++i) {
        paths << m_dir.File(QStringLiteral("still%1.jpg").arg(i));
        ASSERT_TRUE(WriteJpeg(paths.back(), 1600, 1200, Qt::red));
    }
    for (const QImage& thumbnail : MakeThumbnails(paths, 120, 90))
        EXPECT_FALSE(thumbnail.isNull());
    // The eighth that still covers 120 x 90: 200 x 150 in colour.
    const qint64 one = PictureDecodeBytes(paths[0], kJpegPicture, 120);
    EXPECT_EQ(one, 200 * 150 * 3);
    const qint64 peak = TakeThumbnailDecodePeak();
    EXPECT_GE(peak, one);
    EXPECT_LE(peak, 4 * one);
    EXPECT_EQ(TakeThumbnailDecodePeak(), 0);
}

TEST_F(ThumbnailsTest, CacheServesAnUnchangedFileAndNoticesAChangedOne)
{
    const QString red = m_dir.File(QStringLiteral("a.jpg"));
    const QString green = m_dir.File(QStringLiteral("b.jpg"));
    ASSERT_TRUE(WriteJpeg(red, 320, 240, Qt::red));
    ASSERT_TRUE(WriteJpeg(green, 320, 240, Qt::green));
    ASSERT_TRUE(Near(MakeThumbnail(red, 120, 90).pixel(5, 5), Qt::red));

    // Green bytes poured into the red file in place, then size, time and inode put back as they
    // were: only a cached thumbnail can still be red.
    struct stat before;
    ASSERT_EQ(::stat(QFile::encodeName(red).constData(), &before), 0);
    QByteArray bytes = TempFolder::Read(green);
    bytes.resize(qsizetype(before.st_size), '\0');
    {
        QFile file(red);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write(bytes);
    }
    const timespec times[2] = { before.st_atim, before.st_mtim };
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(red).constData(), times, 0), 0);
    EXPECT_TRUE(Near(MakeThumbnail(red, 120, 90).pixel(5, 5), Qt::red));
    // Another size is another thumbnail.
    EXPECT_TRUE(Near(MakeThumbnail(red, 60, 45).pixel(5, 5), Qt::green));

    // A newer time is a changed file.
    const timespec later[2] = { before.st_atim, { before.st_mtim.tv_sec + 5, 0 } };
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(red).constData(), later, 0), 0);
    EXPECT_TRUE(Near(MakeThumbnail(red, 120, 90).pixel(5, 5), Qt::green));
}

} // namespace
