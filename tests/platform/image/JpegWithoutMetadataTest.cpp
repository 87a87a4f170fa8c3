#include "platform/image/JpegWithoutMetadata.h"

#include "support/PictureFiles.h"
#include "support/TempFolder.h"

#include <FreeImage.h>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Bytes as they are, or a run of zeros (a hole of a sparse file).
struct Piece
{
    QByteArray bytes;
    qint64 zeros = 0;
};

// A source that reads the pieces in turn and counts in given what it has read.
JpegWithoutMetadata::Source Reading(std::vector<Piece> pieces, qint64& given)
{
    return [pieces = std::move(pieces), &given, at = std::size_t(0), done = qint64(0)](
               unsigned char* buffer, std::size_t size) mutable {
        std::size_t written = 0;
        while (written < size && at < pieces.size()) {
            const Piece& piece = pieces[at];
            const qint64 length = piece.zeros > 0 ? piece.zeros : piece.bytes.size();
            const auto n = std::size_t(std::min(length - done, qint64(size - written)));
            if (piece.zeros > 0)
                std::memset(buffer + written, 0, n);
            else
                std::memcpy(buffer + written, piece.bytes.constData() + done, n);
            written += n;
            done += qint64(n);
            if (done == length) {
                ++at;
                done = 0;
            }
        }
        given += qint64(written);
        return written;
    };
}

// A file's metadata, however large, is passed over to its frame; but a file that goes on for
// far longer without its first scan is no picture, and is not read to its end.
TEST(JpegWithoutMetadata, TheFirstScanIsLookedForOnlyAsFarAsMetadataReaches)
{
    TempFolder folder;
    const QString path = folder.File(QStringLiteral("eye.jpg"));
    ASSERT_TRUE(WriteJpeg(path, 320, 240, Qt::darkGreen));
    const QByteArray jpeg = TempFolder::Read(path);
    const qsizetype scan = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
    ASSERT_GT(scan, 0);
    // The largest ICC profile there is: 255 APP2 segments of the largest length.
    QByteArray icc;
    for (int i = 1; i <= 255; ++i) {
        const QByteArray chunk = QByteArray("ICC_PROFILE\0", 12) + char(i) + char(255);
        icc += WithSegment(QByteArray("\xFF\xD8", 2), 0xE2, chunk + QByteArray(65533 - 14, 'p'))
                   .mid(2);
    }
    const QByteArray start = WithSegment(QByteArray("\xFF\xD8", 2), 0xFE, "nothing follows");
    constexpr qint64 kGigabyte = qint64(1) << 30;
    struct Case
    {
        const char* what;
        std::vector<Piece> pieces;
        bool found;
    };
    const Case cases[] = {
        { "the largest ICC profile before the frame",
            { { jpeg.left(2) }, { icc }, { jpeg.mid(2) } }, true },
        { "1 GB of nothing before the frame", { { start }, { {}, kGigabyte }, { jpeg.mid(2) } },
            false },
        { "1 GB of nothing between the frame and the scan",
            { { jpeg.left(scan) }, { {}, kGigabyte }, { jpeg.mid(scan) } }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qint64 given = 0;
        JpegWithoutMetadata stream(Reading(c.pieces, given));
        const JpegWithoutMetadata::Frame frame = stream.ReadFrame();
        EXPECT_EQ(frame.code, c.found ? 0xC0 : 0);
        EXPECT_EQ(frame.width, c.found ? 320 : 0);
        EXPECT_EQ(frame.height, c.found ? 240 : 0);
        EXPECT_LT(given, qint64(33) << 20);
    }
}

// A picture whose end marker never comes is read no further than its coded data could reach:
// followed by 1 GB of nothing, it ends as a cut file does.
TEST(JpegWithoutMetadata, APictureWithoutItsEndIsReadOnlyAsFarAsItsDataCouldReach)
{
    InitialiseFreeImage();
    TempFolder folder;
    FreeImageBitmap picture(FreeImage_Allocate(320, 240, 24));
    constexpr qint64 kGigabyte = qint64(1) << 30;
    for (const int flags : { JPEG_QUALITYSUPERB, JPEG_QUALITYSUPERB | JPEG_PROGRESSIVE }) {
        SCOPED_TRACE(flags);
        const QString path = folder.File(QStringLiteral("eye.jpg"));
        ASSERT_TRUE(
            FreeImage_Save(FIF_JPEG, picture.get(), QFile::encodeName(path).constData(), flags));
        const QByteArray endless = TempFolder::Read(path).chopped(2);
        qint64 given = 0;
        bool cutShort = false;
        const FreeImageBitmap opened = LoadJpegWithoutMetadata(
            Reading({ { endless }, { {}, kGigabyte } }, given), 0, &cutShort);
        EXPECT_TRUE(cutShort);
        EXPECT_EQ(opened ? FreeImage_GetWidth(opened.get()) : 0u, 320u);
        EXPECT_LT(given, (qint64(33) << 20) + 8 * 320 * 240 * 3);
    }
}

} // namespace
