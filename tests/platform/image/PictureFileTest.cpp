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

TEST_F(PictureFileTest, EachFileIsOpenedWholeOrWithItsFault)
{
    ::mkfifo(QFile::encodeName(m_dir.File(QStringLiteral("pipe.jpg"))).constData(), 0600);
    QFile::copy(m_jpeg, m_dir.File(QStringLiteral("eye.unknown")));
    struct Case
    {
        const char* what;
        QString path;
        PictureFault fault;
        QSize size; // of what the caller gets
    };
    const Case cases[] = {
        { "a sound picture", m_jpeg, PictureFault::None, { 1280, 960 } },
        { "a header of 30000 x 30000",
            m_dir.Write(QStringLiteral("huge.jpg"), JpegClaiming(30000, 30000)),
            PictureFault::TooLarge, {} },
        { "a PNG header of 20000 x 20000",
            m_dir.Write(QStringLiteral("huge.png"), PngClaiming(20000, 20000)),
            PictureFault::TooLarge, {} },
        { "a JPEG cut in half", m_dir.Write(QStringLiteral("cut.jpg"), FirstHalf(m_jpeg)),
            PictureFault::Damaged, { 1280, 960 } },
        { "a PNG cut in half", m_dir.Write(QStringLiteral("cut.png"), FirstHalf(m_png)),
            PictureFault::Damaged, {} },
        { "a 0-byte file", m_dir.Write(QStringLiteral("empty.jpg"), {}), PictureFault::Unreadable,
            {} },
        { "a PNG named .jpg", m_dir.Write(QStringLiteral("png.jpg"), TempFolder::Read(m_png)),
            PictureFault::None, { 40, 30 } },
        { "text named .jpg", m_dir.Write(QStringLiteral("notes.jpg"), "no picture"),
            PictureFault::Unreadable, {} },
        { "a picture under a name of no picture format", m_dir.File(QStringLiteral("eye.unknown")),
            PictureFault::Unreadable, {} },
        { "a pipe", m_dir.File(QStringLiteral("pipe.jpg")), PictureFault::Unreadable, {} },
        { "a folder", m_dir.Path(), PictureFault::Unreadable, {} },
        { "a missing file", m_dir.File(QStringLiteral("missing.jpg")), PictureFault::Unreadable,
            {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const OpenedPicture opened = OpenPicture(c.path);
        EXPECT_EQ(opened.fault, c.fault);
        EXPECT_EQ(SizeOf(opened.bitmap), c.size);
    }
}

TEST_F(PictureFileTest, AnAskedFormatIsTheContentsWhateverTheName)
{
    const QString jpegNamedPng = m_dir.Write(QStringLiteral("b.png"), TempFolder::Read(m_jpeg));
    const QString pngNamedJpeg = m_dir.Write(QStringLiteral("c.jpg"), TempFolder::Read(m_png));
    const QString nameless = m_dir.Write(QStringLiteral("logo"), TempFolder::Read(m_png));
    EXPECT_EQ(OpenPicture(jpegNamedPng, FIF_PNG).fault, PictureFault::Unreadable);
    EXPECT_EQ(OpenPicture(pngNamedJpeg, FIF_JPEG).fault, PictureFault::Unreadable);
    EXPECT_EQ(OpenPicture(jpegNamedPng, FIF_JPEG).fault, PictureFault::None);
    EXPECT_EQ(OpenPicture(nameless, FIF_PNG).fault, PictureFault::None);
    EXPECT_EQ(OpenPicture(nameless).fault, PictureFault::Unreadable);
}

TEST_F(PictureFileTest, ImagesKeepTheirTransparency)
{
    const OpenedImage png = OpenPictureImage(m_png);
    ASSERT_EQ(png.fault, PictureFault::None);
    EXPECT_TRUE(png.image.hasAlphaChannel());
    EXPECT_EQ(png.image.pixel(0, 0), qRgba(200, 0, 0, 128));
    const OpenedImage jpeg = OpenPictureImage(m_jpeg);
    EXPECT_FALSE(jpeg.image.hasAlphaChannel());
    EXPECT_EQ(jpeg.image.size(), QSize(1280, 960));
    EXPECT_TRUE(OpenPictureImage(m_dir.Write(QStringLiteral("big.png"), PngClaiming(20000, 20000)))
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
