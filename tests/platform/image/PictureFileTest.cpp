#include "platform/image/PictureFile.h"

#include "support/PictureFiles.h"
#include "support/TempFolder.h"

#include <FreeImage.h>
#include <QFile>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include <sys/stat.h>

namespace {

QSize SizeOf(const FreeImageBitmap& bitmap)
{
    return bitmap
        ? QSize(int(FreeImage_GetWidth(bitmap.get())), int(FreeImage_GetHeight(bitmap.get())))
        : QSize();
}

class PictureFileTest : public ::testing::Test
{
protected:
    PictureFileTest()
    {
        m_jpeg = m_dir.File(QStringLiteral("eye.jpg"));
        EXPECT_TRUE(WriteSplitJpeg(m_jpeg, 1280, 960, Qt::darkGreen, Qt::blue));
        m_png = m_dir.File(QStringLiteral("logo.png"));
        QImage png(40, 30, QImage::Format_ARGB32);
        png.fill(qRgba(200, 0, 0, 128));
        EXPECT_TRUE(png.save(m_png, "PNG"));
    }

    TempFolder m_dir;
    QString m_jpeg;
    QString m_png;
};

TEST_F(PictureFileTest, PicturesFromOutsideOpenWholeOrWithTheirFault)
{
    for (const PictureCase& c : WritePictureCases(m_dir, m_jpeg)) {
        SCOPED_TRACE(c.what);
        const OpenedPicture opened = OpenPicture(c.path, kJpegPicture);
        EXPECT_EQ(opened.fault, c.fault);
        // What could be read of a damaged picture is there to be shown, at its full size.
        const QSize whole(1280, 960);
        EXPECT_EQ(SizeOf(opened.bitmap),
            c.fault == PictureFault::None || c.fault == PictureFault::Damaged ? whole : QSize());
        EXPECT_EQ(opened.size,
            c.fault == PictureFault::TooLarge || c.fault == PictureFault::Unreadable ? QSize()
                                                                                     : whole);
        EXPECT_EQ(PictureHeaderSize(c.path, kJpegPicture).isEmpty(),
            c.fault == PictureFault::TooLarge || c.fault == PictureFault::Unreadable);
    }
}

TEST_F(PictureFileTest, OnlyPlainFilesOfTheFormatsAPlaceTakesOpen)
{
    ::mkfifo(QFile::encodeName(m_dir.File(QStringLiteral("pipe.jpg"))).constData(), 0600);
    const QString bmp = m_dir.File(QStringLiteral("still.bmp"));
    ASSERT_TRUE(QImage(m_png).convertToFormat(QImage::Format_RGB888).save(bmp, "BMP"));
    const QString jpegNamedPng = m_dir.Write(QStringLiteral("b.png"), TempFolder::Read(m_jpeg));
    const QString nameless = m_dir.Write(QStringLiteral("logo"), TempFolder::Read(m_png));
    struct Case
    {
        const char* what;
        QString path;
        PictureFormats formats;
        PictureFault fault;
        QSize size; // of what the caller gets
    };
    const Case cases[] = {
        { "a JPEG where JPEG is taken", m_jpeg, kJpegPicture, PictureFault::None, { 1280, 960 } },
        { "a JPEG where PNG is taken", m_jpeg, kPngPicture, PictureFault::Unreadable, {} },
        { "a JPEG named .png where JPEG is taken", jpegNamedPng, kJpegPicture, PictureFault::None,
            { 1280, 960 } },
        { "a PNG where PNG is taken", m_png, kPngPicture, PictureFault::None, { 40, 30 } },
        { "a PNG without an extension", nameless, kPngPicture, PictureFault::None, { 40, 30 } },
        { "a PNG cut in half", m_dir.Write(QStringLiteral("cut.png"), FirstHalf(m_png)),
            kPngPicture, PictureFault::Damaged, {} },
        { "a PNG header of 20000 x 20000",
            m_dir.Write(QStringLiteral("huge.png"), PngClaiming(20000, 20000)), kPngPicture,
            PictureFault::TooLarge, {} },
        { "a camera's BMP still", bmp, kJpegPicture | kBmpPicture, PictureFault::None, { 40, 30 } },
        { "a BMP where only JPEG is taken", bmp, kJpegPicture, PictureFault::Unreadable, {} },
        { "a pipe", m_dir.File(QStringLiteral("pipe.jpg")), kJpegPicture, PictureFault::Unreadable,
            {} },
        { "a folder", m_dir.Path(), kJpegPicture, PictureFault::Unreadable, {} },
        { "a missing file", m_dir.File(QStringLiteral("missing.jpg")), kJpegPicture,
            PictureFault::Unreadable, {} },
        { "no path", QString(), kJpegPicture, PictureFault::Unreadable, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const OpenedPicture opened = OpenPicture(c.path, c.formats);
        EXPECT_EQ(opened.fault, c.fault);
        EXPECT_EQ(SizeOf(opened.bitmap), c.size);
    }
}

TEST_F(PictureFileTest, ImagesKeepTheirTransparency)
{
    const OpenedImage png = OpenPictureImage(m_png, kPngPicture);
    ASSERT_EQ(png.fault, PictureFault::None);
    EXPECT_TRUE(png.image.hasAlphaChannel());
    EXPECT_EQ(png.image.pixel(0, 0), qRgba(200, 0, 0, 128));
    const OpenedImage jpeg = OpenPictureImage(m_jpeg, kJpegPicture);
    EXPECT_FALSE(jpeg.image.hasAlphaChannel());
    EXPECT_EQ(jpeg.image.size(), QSize(1280, 960));
    EXPECT_TRUE(OpenPictureImage(
        m_dir.Write(QStringLiteral("big.png"), PngClaiming(20000, 20000)), kPngPicture)
                    .image.isNull());
}

// The decoders' messages come through one handler for the whole process: damage met on one
// thread must not be laid at the door of a sound picture opened on another at the same time.
TEST_F(PictureFileTest, DamageIsToldToTheThreadThatMetIt)
{
    const QString cut = m_dir.Write(QStringLiteral("cut.jpg"), FirstHalf(m_jpeg));
    const QString small = m_dir.File(QStringLiteral("small.jpg"));
    ASSERT_TRUE(WriteJpeg(small, 320, 240, Qt::red));
    std::vector<int> wrong(8, 0);
    {
        std::vector<std::jthread> threads;
        for (size_t t = 0; t < wrong.size(); ++t)
            threads.emplace_back([&, t] {
                const bool damaged = t % 2 == 0;
                for (int i = 0; i < 6; ++i) {
                    const PictureFault want = damaged ? PictureFault::Damaged : PictureFault::None;
                    if (OpenPicture(damaged ? cut : small).fault != want)
                        ++wrong[t];
                }
            });
    }
    for (size_t t = 0; t < wrong.size(); ++t)
        EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

} // namespace
