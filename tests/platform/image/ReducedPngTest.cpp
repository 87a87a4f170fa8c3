#include "platform/image/ReducedPng.h"

#include "platform/image/PictureFile.h"
#include "platform/image/ReducedPicture.h"
#include "support/PeakMemory.h"
#include "support/PictureFiles.h"
#include "support/TempFolder.h"

#include <FreeImage.h>
#include <QBuffer>
#include <QImageWriter>
#include <gtest/gtest.h>

#include <zlib.h>

namespace {

// Noise in every channel, so that libpng's writer filters its rows every way it can.
QImage Noise(QImage::Format format, QSize size)
{
    QImage image(size, QImage::Format_RGBA64);
    quint32 state = 99;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            quint16 sample[4];
            for (quint16& s : sample) {
                state = state * 1664525u + 1013904223u;
                s = quint16(state >> 16);
            }
            image.setPixelColor(
                x, y, QColor::fromRgba64(sample[0], sample[1], sample[2], sample[3]));
        }
    if (format == QImage::Format_Indexed8) {
        QImage indexed = image.convertToFormat(QImage::Format_ARGB32)
                             .convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
        return indexed;
    }
    return image.convertToFormat(format);
}

QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "PNG").write(image);
    return bytes;
}

// Rows of noise for an interlaced picture of a PNG kind, filtered by none.
QByteArray InterlacedNoise(int width, int height, int colourType, int depth)
{
    QByteArray rows(qsizetype(PngRowBytes(width, height, colourType, depth, true)), '\0');
    quint32 state = 7;
    for (char& byte : rows) {
        state = state * 1664525u + 1013904223u;
        byte = char(state >> 24);
    }
    // Each row of each pass starts with its filter byte; made none, and palette indexes kept
    // within a palette of 4.
    static constexpr int kPasses[7][4] = { { 0, 0, 8, 8 }, { 4, 0, 8, 8 }, { 0, 4, 4, 8 },
        { 2, 0, 4, 4 }, { 0, 2, 2, 4 }, { 1, 0, 2, 2 }, { 0, 1, 1, 2 } };
    static constexpr int kSamples[] = { 1, 0, 3, 1, 2, 0, 4 };
    qsizetype at = 0;
    for (const auto& pass : kPasses) {
        const int across = width > pass[0] ? (width - pass[0] + pass[2] - 1) / pass[2] : 0;
        const int down = height > pass[1] ? (height - pass[1] + pass[3] - 1) / pass[3] : 0;
        if (across == 0 || down == 0)
            continue;
        const qsizetype bytes = (qsizetype(across) * kSamples[colourType] * depth + 7) / 8;
        for (int r = 0; r < down; ++r) {
            rows[at] = 0;
            if (colourType == 3)
                for (qsizetype i = 1; i <= bytes; ++i)
                    rows[at + i] = char(rows[at + i] & 0x55);
            at += 1 + bytes;
        }
    }
    uLongf size = compressBound(uLong(rows.size()));
    QByteArray data(qsizetype(size), '\0');
    compress2(reinterpret_cast<Bytef*>(data.data()), &size,
        reinterpret_cast<const Bytef*>(rows.constData()), uLong(rows.size()), 6);
    data.truncate(qsizetype(size));
    return PngOfData(width, height, colourType, depth, true, data);
}

// Every kind of PNG, made smaller as its rows are read, is what FreeImage's whole decode gives
// made smaller the same way: its colours, palette, alpha, bits and passes read alike.
TEST(ReducedPng, EveryKindReadsAsTheWholeDecode)
{
    TempFolder folder;
    const QSize size(301, 203);
    QByteArray palette;
    for (int i = 0; i < 4; ++i)
        palette += QByteArray(1, char(40 * i)) + char(255 - 50 * i) + char(60 + i);
    struct Case
    {
        const char* what;
        QByteArray png;
    };
    const Case cases[] = {
        { "colour", Png(Noise(QImage::Format_RGB888, size)) },
        { "colour and alpha", Png(Noise(QImage::Format_ARGB32, size)) },
        { "grey", Png(Noise(QImage::Format_Grayscale8, size)) },
        { "16-bit grey", Png(Noise(QImage::Format_Grayscale16, size)) },
        { "16-bit colour and alpha", Png(Noise(QImage::Format_RGBA64, size)) },
        { "a palette with alpha", Png(Noise(QImage::Format_Indexed8, size)) },
        { "one bit", Png(Noise(QImage::Format_Mono, size)) },
        { "interlaced colour", InterlacedNoise(301, 203, 2, 8) },
        { "interlaced 16-bit grey and alpha", InterlacedNoise(301, 203, 4, 16) },
        { "interlaced 2-bit palette with alpha",
            WithChunk(WithChunk(InterlacedNoise(301, 203, 3, 2), "tRNS",
                          QByteArray("\x00\x80\xFF\x40", 4)),
                "PLTE", palette) },
        { "interlaced 4-bit grey", InterlacedNoise(301, 203, 0, 4) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = folder.Write(QStringLiteral("kind.png"), c.png);
        const OpenedPicture whole = OpenPicture(path, kPngPicture);
        ASSERT_EQ(whole.fault, PictureFault::None);
        for (const QSize box : { QSize(40, 40), QSize(150, 150), QSize(299, 299) }) {
            const OpenedImage reduced = OpenPictureImage(path, kPngPicture, box);
            ASSERT_EQ(reduced.fault, PictureFault::None);
            EXPECT_EQ(reduced.size, size);
            const QSize fitted = FittedPictureSize(size, box);
            ASSERT_EQ(reduced.image.size(), fitted);
            const QImage expected = ReducedImage(whole.bitmap.get(), fitted);
            ASSERT_EQ(expected.size(), fitted);
            int differing = 0;
            for (int y = 0; y < fitted.height(); ++y)
                for (int x = 0; x < fitted.width(); ++x)
                    differing += reduced.image.pixel(x, y) != expected.pixel(x, y);
            EXPECT_EQ(differing, 0) << fitted.width() << " x " << fitted.height();
        }
    }
}

// What libpng refuses is refused, and nothing of the picture's own size is held meanwhile.
TEST(ReducedPng, DamageIsFoundAsTheRowsAreRead)
{
    TempFolder folder;
    const qint64 rows = PngRowBytes(4000, 3000, 2, 8, false);
    QByteArray badCrc = PngOfZeroRows(4000, 3000, 2, 8, false);
    const qsizetype idatCrc = badCrc.indexOf("IEND") - 8;
    badCrc[idatCrc] = char(~badCrc[idatCrc]);
    // A row whose filter is 5, which PNG does not have: the stream's first byte after a literal.
    QByteArray filtered(qsizetype(PngRowBytes(100, 100, 2, 8, false)), '\0');
    filtered[0] = 5;
    uLongf size = compressBound(uLong(filtered.size()));
    QByteArray data(qsizetype(size), '\0');
    compress2(reinterpret_cast<Bytef*>(data.data()), &size,
        reinterpret_cast<const Bytef*>(filtered.constData()), uLong(filtered.size()), 6);
    data.truncate(qsizetype(size));
    struct Case
    {
        const char* what;
        QByteArray png;
    };
    const Case cases[] = {
        { "a row short", PngOfZeroRows(4000, 3000, 2, 8, false, rows - 12001) },
        { "its data's CRC wrong", badCrc },
        { "a filter PNG does not have", PngOfData(100, 100, 2, 8, false, data) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = folder.Write(QStringLiteral("damaged.png"), c.png);
        const OpenedImage opened = OpenPictureImage(path, kPngPicture, QSize(60, 60));
        EXPECT_EQ(opened.fault, PictureFault::Damaged);
        EXPECT_TRUE(opened.image.isNull());
    }
}

// A logo of 12247 x 12247 in 16-bit colour and alpha (1.2 GB of rows in 1.1 MB) costs what its
// place shows: the rows are read once, made smaller as they come.
TEST(ReducedPng, AHugePictureCostsWhatItsPlaceHolds)
{
    TempFolder folder;
    const QString path
        = folder.Write(QStringLiteral("huge.png"), PngOfZeroRows(12247, 12247, 6, 16, false));
    OpenedImage opened;
    const qint64 rise
        = PeakMemoryRise([&] { opened = OpenPictureImage(path, kPngPicture, QSize(300, 150)); });
    ASSERT_EQ(opened.fault, PictureFault::None);
    EXPECT_EQ(opened.size, QSize(12247, 12247));
    EXPECT_EQ(opened.image.size(), QSize(150, 150));
    EXPECT_EQ(opened.image.pixel(75, 75), qRgba(0, 0, 0, 0));
    // Whole, it is more than the program opens.
    EXPECT_EQ(OpenPictureImage(path, kPngPicture).fault, PictureFault::TooLarge);
    if (rise < 0)
        GTEST_SKIP() << "the kernel does not let the peak be reset";
    EXPECT_LT(rise, qint64(40) << 20);
}

} // namespace
