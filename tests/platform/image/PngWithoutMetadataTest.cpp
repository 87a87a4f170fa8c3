#include "platform/image/PngWithoutMetadata.h"

#include "support/PictureFiles.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct CloseFile
{
    void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, CloseFile>;

File OpenFile(const QString& path)
{
    return File(std::fopen(QFile::encodeName(path).constData(), "rb"));
}

// The filtered stream up to its end, or up to one byte more than limit, read in pieces of an
// odd size.
QByteArray ReadAll(PngWithoutMetadata& stream, qsizetype limit)
{
    QByteArray bytes;
    char piece[1000];
    while (bytes.size() <= limit) {
        const std::size_t got = stream.Read(reinterpret_cast<unsigned char*>(piece), 1000);
        if (got == 0)
            break;
        bytes.append(piece, qsizetype(got));
    }
    return bytes;
}

// A chunk of metadata that lies inside the file is still never read: in a sparse file its
// 2 GB of nothing would cost libpng 2 GB and seconds to read.
TEST(PngWithoutMetadata, MetadataChunksArePassedOverUnread)
{
    TempFolder folder;
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(qRgba(200, 0, 0, 128));
    const QString logo = folder.File(QStringLiteral("logo.png"));
    ASSERT_TRUE(image.save(logo, "PNG"));
    // A gamma chunk says how the pixels look, and is kept.
    const QByteArray sound
        = WithChunk(TempFolder::Read(logo), "gAMA", QByteArray("\0\0\xB1\x8F", 4));
    ASSERT_FALSE(sound.isEmpty());

    // The text chunk claims 2 GB and holds them, as a hole of the file.
    constexpr qint64 kHuge = 0x7FFFFF00;
    const QByteArray withText = WithChunk(sound, "tEXt", QByteArray(), kHuge);
    constexpr qsizetype kTextAt = 8 + 25;
    const QString path = folder.File(QStringLiteral("sparse.png"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(withText.left(kTextAt + 8)), kTextAt + 8);
        ASSERT_TRUE(file.seek(kTextAt + 8 + kHuge + 4));
        ASSERT_EQ(file.write(withText.mid(kTextAt + 12) + "bytes after the end"),
            withText.size() - kTextAt - 12 + 19);
    }

    const File file = OpenFile(path);
    ASSERT_TRUE(file);
    PngWithoutMetadata walk(file.get());
    QSize size;
    EXPECT_EQ(walk.Walk(&size), PngWithoutMetadata::Layout::Sound);
    EXPECT_EQ(size, QSize(40, 30));
    // Qt writes the resolution as a pHYs chunk, metadata too.
    QByteArray passedOn = sound;
    const qsizetype resolution = passedOn.indexOf("pHYs") - 4;
    ASSERT_GT(resolution, 0);
    passedOn.remove(resolution, 12 + 9);
    PngWithoutMetadata stream(file.get());
    ASSERT_EQ(ReadAll(stream, passedOn.size()), passedOn);
    EXPECT_EQ(stream.Delivered(), std::size_t(passedOn.size()));
    const OpenedPicture opened = OpenPicture(path, kPngPicture);
    EXPECT_EQ(opened.fault, PictureFault::None);
    EXPECT_EQ(opened.size, QSize(40, 30));
}

} // namespace
