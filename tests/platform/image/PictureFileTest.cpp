#include "platform/image/PictureFile.h"

#include "support/PeakMemory.h"
#include "support/PictureFiles.h"
#include "support/TempFolder.h"

#include <FreeImage.h>
#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>

#include <thread>
#include <vector>

#include <time.h>
#include <zlib.h>

#include <sys/stat.h>

namespace {

QSize SizeOf(const FreeImageBitmap& bitmap)
{
    return bitmap
        ? QSize(int(FreeImage_GetWidth(bitmap.get())), int(FreeImage_GetHeight(bitmap.get())))
        : QSize();
}

void PutLittleEndian(QByteArray& bytes, qsizetype at, qint64 value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

// A BMP file as a camera's grab comes: a 40-byte header and uncompressed rows of 24 or 32 bits
// a pixel, each padded to 4 bytes, from the bottom up or, when topDown, from the top down.
QByteArray Bmp(int width, int height, int bits, bool topDown)
{
    const qsizetype rowBytes = (qsizetype(width) * bits + 31) / 32 * 4;
    QByteArray bytes(54 + rowBytes * height, '\x40');
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLittleEndian(bytes, 2, bytes.size(), 4);
    PutLittleEndian(bytes, 6, 0, 4);
    PutLittleEndian(bytes, 10, 54, 4);
    PutLittleEndian(bytes, 14, 40, 4);
    PutLittleEndian(bytes, 18, width, 4);
    PutLittleEndian(bytes, 22, topDown ? -height : height, 4);
    PutLittleEndian(bytes, 26, 1, 2);
    PutLittleEndian(bytes, 28, bits, 2);
    PutLittleEndian(bytes, 30, 0, 4); // uncompressed
    // Its size (0: as the rows give it), resolution and colours.
    bytes.replace(34, 20, QByteArray(20, '\0'));
    return bytes;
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
    // The same frame marked extended with 12-bit samples: sound, but not a kind the program reads.
    QByteArray twelveBits = TempFolder::Read(m_jpeg);
    const qsizetype frame = twelveBits.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GE(frame, 0);
    twelveBits[frame + 1] = char(0xC1);
    twelveBits[frame + 4] = 12;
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
        { "a JPEG of 12-bit samples", m_dir.Write(QStringLiteral("twelve.jpg"), twelveBits),
            kJpegPicture, PictureFault::Unreadable, {} },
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

// libpng allocates what a chunk claims before it reads it: a few bytes claiming 2 GB cost 2 GB
// and seconds. A chunk that does not fit the file is damage, found before the decoder starts.
TEST_F(PictureFileTest, PngChunksThatDoNotFitTheFileAreDamage)
{
    const QByteArray png = TempFolder::Read(m_png);
    const QByteArray text("Comment\0a logo", 14);
    QByteArray cutBeforeEnd = png;
    cutBeforeEnd.chop(12); // the end chunk
    struct Case
    {
        const char* what;
        QByteArray bytes;
        PictureFault fault;
    };
    const Case cases[] = {
        { "tEXt claiming 2 GB", WithChunk(png, "tEXt", text, 0x7FFFFFFF), PictureFault::Damaged },
        { "zTXt claiming 2 GB", WithChunk(png, "zTXt", text, 0x7FFFFFFF), PictureFault::Damaged },
        { "iTXt claiming 2 GB", WithChunk(png, "iTXt", text, 0x7FFFFFFF), PictureFault::Damaged },
        { "sPLT claiming 2 GB", WithChunk(png, "sPLT", text, 0x7FFFFFFF), PictureFault::Damaged },
        { "a length above 2^31 - 1", WithChunk(png, "tEXt", text, 0x80000000u),
            PictureFault::Damaged },
        { "a chunk running past the end by one byte",
            WithChunk(png, "tEXt", text, text.size() + png.size() - 33 + 1),
            PictureFault::Damaged },
        { "no end chunk", cutBeforeEnd, PictureFault::Damaged },
        { "text inside the file", WithChunk(png, "tEXt", text), PictureFault::None },
        { "a critical chunk libpng does not know", WithChunk(png, "QUUX", text),
            PictureFault::Unreadable },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = m_dir.Write(QStringLiteral("case.png"), c.bytes);
        const OpenedPicture opened = OpenPicture(path, kPngPicture);
        EXPECT_EQ(opened.fault, c.fault);
        EXPECT_EQ(SizeOf(opened.bitmap), c.fault == PictureFault::None ? QSize(40, 30) : QSize());
        EXPECT_EQ(opened.size, c.fault == PictureFault::Unreadable ? QSize() : QSize(40, 30));
    }
}

// FreeImage reads a BMP cut short without a word and keeps the rows it did not get as they were
// in memory. A BMP whose pixels cannot be in the file is damage, found before the decoder starts.
TEST_F(PictureFileTest, BmpPixelsThatDoNotFitTheFileAreDamage)
{
    const QByteArray still = Bmp(41, 30, 24, false); // rows of 123 bytes, padded to 124
    QByteArray claim = Bmp(4, 4, 24, false) + QByteArray(100 - 4 * 12, '\x40');
    PutLittleEndian(claim, 18, 12000, 4);
    PutLittleEndian(claim, 22, 12000, 4);
    QByteArray offsetBeyond = still;
    PutLittleEndian(offsetBeyond, 10, still.size(), 4);
    QByteArray runLengths = still;
    PutLittleEndian(runLengths, 30, 1, 4);
    QByteArray runLengthsBeyond = runLengths;
    PutLittleEndian(runLengthsBeyond, 10, still.size(), 4);
    struct Case
    {
        const char* what;
        QByteArray bytes;
        PictureFault fault;
        QSize size; // of its header
    };
    const Case cases[] = {
        { "24 bits, bottom up", still, PictureFault::None, { 41, 30 } },
        { "24 bits, top down", Bmp(41, 30, 24, true), PictureFault::None, { 41, 30 } },
        { "32 bits, bottom up", Bmp(41, 30, 32, false), PictureFault::None, { 41, 30 } },
        { "32 bits, top down", Bmp(41, 30, 32, true), PictureFault::None, { 41, 30 } },
        { "the last row without its padding", still.chopped(1), PictureFault::None, { 41, 30 } },
        { "the last row a byte short", still.chopped(2), PictureFault::Damaged, { 41, 30 } },
        { "cut to half", still.left(still.size() / 2), PictureFault::Damaged, { 41, 30 } },
        { "cut to 100 bytes", still.left(100), PictureFault::Damaged, { 41, 30 } },
        { "a header of 12000 x 12000 in 154 bytes", claim, PictureFault::Damaged,
            { 12000, 12000 } },
        { "the pixels' offset at the file's end", offsetBeyond, PictureFault::Damaged, { 41, 30 } },
        { "run lengths from beyond the file's end", runLengthsBeyond, PictureFault::Damaged,
            { 41, 30 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = m_dir.Write(QStringLiteral("still.bmp"), c.bytes);
        const OpenedPicture opened = OpenPicture(path, kJpegPicture | kBmpPicture);
        EXPECT_EQ(opened.fault, c.fault);
        EXPECT_EQ(SizeOf(opened.bitmap), c.fault == PictureFault::None ? c.size : QSize());
        EXPECT_EQ(opened.size, c.size);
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

// The limits hold at their edges: the pixels of a picture, and the memory of its decode (a
// progressive picture also holds two bytes for each of its coefficients, 1.5 a pixel for the usual
// halved colour). These files are a few hundred bytes, so what the limits let through is still
// too short for what it claims.
TEST_F(PictureFileTest, TheLimitsHoldToThePixel)
{
    struct Case
    {
        const char* what;
        QByteArray bytes;
        PictureFault fault;
    };
    const Case cases[] = {
        { "150,000,000 pixels", JpegClaiming(15000, 10000), PictureFault::Damaged },
        { "150,000,003 pixels", JpegClaiming(3561, 42123), PictureFault::TooLarge },
        { "progressive, 600,000,000 bytes", JpegClaiming(10000, 10000, true),
            PictureFault::Damaged },
        { "progressive, 600,000,012 bytes", JpegClaiming(2217, 45106, true),
            PictureFault::TooLarge },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = m_dir.Write(QStringLiteral("claim.jpg"), c.bytes);
        const OpenedPicture opened = OpenPicture(path);
        EXPECT_EQ(opened.fault, c.fault);
        EXPECT_FALSE(opened.bitmap);
        EXPECT_EQ(PictureHeaderSize(path).isEmpty(), c.fault == PictureFault::TooLarge);
    }
}

// Noise: rows that do not compress, filtered (a filter byte of 0 before each), for a PNG of
// width x height in colour.
QByteArray NoiseRows(int width, int height, quint32 seed, int least = 0)
{
    QByteArray rows(qsizetype(height) * (1 + 3 * width), '\0');
    quint32 state = seed;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i % (1 + 3 * width) == 0)
            continue;
        state = state * 1664525u + 1013904223u;
        rows[i] = char(least + int((state >> 24) % quint32(256 - least)));
    }
    return rows;
}

// data as a zlib stream of stored blocks of blockBytes each.
QByteArray Stored(const QByteArray& data, int blockBytes)
{
    QByteArray stream("\x78\x01", 2);
    for (qsizetype at = 0; at < data.size(); at += blockBytes) {
        const qsizetype length = std::min<qsizetype>(blockBytes, data.size() - at);
        stream.append(char(at + length >= data.size() ? 1 : 0));
        for (quint16 half : { quint16(length), quint16(~length) }) {
            stream.append(char(half & 0xFF));
            stream.append(char(half >> 8));
        }
        stream += data.mid(at, length);
    }
    const uLong sum = adler32(adler32(0, nullptr, 0),
        reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size()));
    for (int shift : { 24, 16, 8, 0 })
        stream.append(char((sum >> shift) & 0xFF));
    return stream;
}

// data compressed by zlib with its fixed codes alone, as some encoders write.
QByteArray FixedCodes(const QByteArray& data)
{
    z_stream stream {};
    deflateInit2(&stream, 9, Z_DEFLATED, 15, 8, Z_FIXED);
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// A header may claim any size, and a decoder spends on what it claims. A JPEG's first scan
// (Huffman coded) gives every block of its components two bits at least (one in a progressive
// picture's first scan), and a PNG's compressed data gives at most 1032 bytes of rows a byte: a
// file too short for that cannot be the picture it claims, is damaged, and nothing of it is
// decoded, not even for a thumbnail. Rows far more than pictures compress to are inflated once
// before the whole picture is allocated for them; fewer, a short stream is found by the decode.
TEST_F(PictureFileTest, AFileTooShortForWhatItClaimsIsNotDecoded)
{
    // 8192 x 4096 in colour with halved chroma: 786,432 blocks of two bits at least, 196,608
    // bytes of coded data.
    const QByteArray enough = JpegClaiming(8192, 4096, false, true);
    const qsizetype scan = enough.indexOf(QByteArray("\xFF\xDA", 2));
    ASSERT_GT(scan, 0);
    const qsizetype data = scan + 2 + (quint8(enough[scan + 2]) << 8 | quint8(enough[scan + 3]));
    QByteArray aByteShort = enough;
    aByteShort.remove(data, 1);
    // The first 98,304 bytes as 49,152 stuffed FF 00s: 49,152 bytes of data fewer.
    QByteArray stuffed = enough;
    stuffed.replace(data, 98'304, QByteArray("\xFF\x00", 2).repeated(49'152));
    // Rows of 1 + 3 x 4000 bytes of a PNG of 4000 x 3000: all of them, and all but the last.
    const qint64 rows = PngRowBytes(4000, 3000, 2, 8, false);
    const QByteArray noise = NoiseRows(400, 300, 1);
    struct Case
    {
        const char* what;
        QByteArray bytes;
        int fitSide;
        bool decoded;
        bool weighedOut; // refused before decoding (PictureDecodeBytes 0)
    };
    const Case cases[] = {
        { "its coded data as long as its blocks need", enough, 160, true, false },
        { "a byte short", aByteShort, 0, false, true },
        { "a byte short, for a thumbnail", aByteShort, 160, false, true },
        { "stuffed bytes count once", stuffed, 160, false, true },
        { "as made, a few hundred bytes", JpegClaiming(8192, 4096), 0, false, true },
        { "progressive, 8000 x 8000, for a thumbnail", JpegClaiming(8000, 8000, true), 160, false,
            true },
        { "progressive with coded data, for a thumbnail", JpegClaiming(8000, 8000, true, true), 160,
            true, false },
        { "at two bits a block, sound", JpegAtTheFloor(8192, 4096), 0, true, false },
        { "a PNG of 12000 x 12000 in a few hundred bytes", PngClaiming(12000, 12000), 0, false,
            true },
        { "a PNG of 4000 x 3000 a row short", PngOfZeroRows(4000, 3000, 2, 8, false, rows - 12001),
            0, false, true },
        { "a PNG of 4000 x 3000 with every row", PngOfZeroRows(4000, 3000, 2, 8, false), 0, true,
            false },
        { "a PNG of noise a row short",
            PngOfData(400, 300, 2, 8, false, FixedCodes(noise.chopped(1 + 3 * 400))), 0, false,
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = m_dir.Write(QStringLiteral("claim"), c.bytes);
        const PictureFormats formats = kJpegPicture | kPngPicture;
        EXPECT_EQ(PictureDecodeBytes(path, formats, c.fitSide) == 0, c.weighedOut);
        const OpenedPicture opened = OpenPicture(path, formats, c.fitSide);
        EXPECT_EQ(bool(opened.bitmap), c.decoded);
        EXPECT_FALSE(opened.size.isEmpty());
        if (!c.decoded) {
            EXPECT_EQ(opened.fault, PictureFault::Damaged);
        }
    }
}

// Deflate never needs more than its stored blocks take (5 bytes a block beside the rows) or
// fixed codes (9 bits a byte at worst): compressed data within that bound is passed on whole,
// and such pictures open sound. The stored rows are more than 3.4 MB, so that their blocks take
// more than the bound's room for a small picture's code tables.
TEST_F(PictureFileTest, SoundCompressedDataIsPassedOnWhole)
{
    const QByteArray noise = NoiseRows(1100, 1100, 7);
    const qint64 rows = noise.size();
    struct Case
    {
        const char* what;
        QByteArray data;
    };
    const Case cases[] = {
        { "stored in blocks of 16 KB", Stored(noise, 16384) },
        { "in fixed codes of nine bits a byte", FixedCodes(NoiseRows(1100, 1100, 7, 144)) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GT(c.data.size(), rows + 1030);
        const QString path
            = m_dir.Write(QStringLiteral("noise.png"), PngOfData(1100, 1100, 2, 8, false, c.data));
        const OpenedPicture opened = OpenPicture(path, kPngPicture);
        EXPECT_EQ(opened.fault, PictureFault::None);
        EXPECT_EQ(SizeOf(opened.bitmap), QSize(1100, 1100));
    }
}

// Arithmetic codes may take far less than a bit a block, and libjpeg makes up the data that is
// not there, so a file of a few hundred bytes can claim 8000 x 8000. Past 64 MB of decode, a
// file's coded data takes a byte for every 16384 bytes of it, up to its end and without the
// zeros that end a scan (they read as none): what lies after, or a hole of nothing, does not
// count. Photos that libjpeg codes so open sound, the smoothest too.
TEST_F(PictureFileTest, ArithmeticCodesAreWeighedByWhatTheyCarry)
{
    InitialiseFreeImage();
    struct Case
    {
        const char* what;
        QByteArray bytes;
        int fitSide;
        PictureFault fault;
    };
    std::vector<Case> cases = {
        { "16 x 16", ArithmeticJpegClaiming(16, 16), 0, PictureFault::None },
        { "8000 x 8000 in a few hundred bytes", ArithmeticJpegClaiming(8000, 8000), 0,
            PictureFault::Damaged },
        { "8000 x 8000 in a few hundred bytes, for a thumbnail", ArithmeticJpegClaiming(8000, 8000),
            160, PictureFault::Damaged },
        { "9776 x 9776 whose last scan goes on in 10 MB of zeros",
            ArithmeticJpegClaiming(9776, 9776, 10 << 20), 0, PictureFault::Damaged },
    };
    // A progressive and a baseline photo that compress well, as cjpeg -arithmetic writes them.
    for (const PhotoKind& kind : OrdinaryPhotoKinds()) {
        if (cases.size() == 4 + 2)
            break;
        const FreeImageBitmap photo = MakePhoto(kind.width, kind.height, kind.content, 5);
        cases.push_back({ kind.what,
            ArithmeticJpeg(photo.get(), kind.flags & 0x7F, kind.flags & JPEG_PROGRESSIVE,
                kind.flags & JPEG_SUBSAMPLING_444),
            0, PictureFault::None });
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.bytes.isEmpty());
        const QString path = m_dir.Write(QStringLiteral("arithmetic.jpg"), c.bytes);
        const OpenedPicture opened = OpenPicture(path, kJpegPicture, c.fitSide);
        EXPECT_EQ(opened.fault, c.fault);
        EXPECT_EQ(bool(opened.bitmap), c.fault == PictureFault::None);
        EXPECT_EQ(
            PictureDecodeBytes(path, kJpegPicture, c.fitSide) > 0, c.fault == PictureFault::None);
    }
}

// A place holds what it makes of a picture, and is weighed so: a 1-bit picture kept for
// painting in its own bits, not in a 32-bit copy; a picture of 16-bit colour, which Qt holds in
// none of its formats, as its decode and a copy beside it, more than the program opens; and
// either, for a small place, made smaller as it is read.
TEST_F(PictureFileTest, APlaceWeighsAPictureAsItHoldsIt)
{
    const QString grey
        = m_dir.Write(QStringLiteral("grey.png"), PngOfZeroRows(12247, 12247, 0, 1, false));
    const QString deep
        = m_dir.Write(QStringLiteral("deep.png"), PngOfZeroRows(10000, 10000, 2, 16, false));
    struct Case
    {
        const char* what;
        QString path;
        QSize box;
        PictureFault fault;
        QSize image;
        qint64 mostRise;
    };
    const Case cases[] = {
        { "1-bit grey of 12247 x 12247, whole", grey, {}, PictureFault::None, { 12247, 12247 },
            qint64(48) << 20 },
        { "1-bit grey of 12247 x 12247, for 300 x 150", grey, { 300, 150 }, PictureFault::None,
            { 150, 150 }, qint64(16) << 20 },
        { "16-bit colour of 10000 x 10000, whole", deep, {}, PictureFault::TooLarge, { 0, 0 },
            qint64(16) << 20 },
        { "16-bit colour of 10000 x 10000, for 300 x 150", deep, { 300, 150 }, PictureFault::None,
            { 150, 150 }, qint64(16) << 20 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenedImage opened;
        const qint64 rise
            = PeakMemoryRise([&] { opened = OpenPictureImage(c.path, kPngPicture, c.box); });
        EXPECT_EQ(opened.fault, c.fault);
        EXPECT_EQ(opened.image.size(), c.image);
        if (rise >= 0) {
            EXPECT_LT(rise, c.mostRise);
        }
    }
    // Kept as FreeImage decodes it, the 16-bit picture is within the limit.
    EXPECT_EQ(PictureDecodeBytes(deep, kPngPicture, 0), qint64(10000) * 10000 * 6);
}

// Photos that compress well (smooth, a document, light noise) are no less sound than others:
// whole, fitted to a screen, and as thumbnails.
TEST_F(PictureFileTest, OrdinaryPhotosOpenWholeAndSound)
{
    const std::vector<OrdinaryPhoto> photos = WriteOrdinaryPhotos(m_dir);
    ASSERT_EQ(photos.size(), 7u);
    for (const OrdinaryPhoto& photo : photos) {
        SCOPED_TRACE(photo.what);
        const OpenedPicture whole = OpenPicture(photo.path);
        EXPECT_EQ(whole.fault, PictureFault::None);
        EXPECT_EQ(SizeOf(whole.bitmap), photo.size);
        const OpenedPicture fitted = OpenPictureToFit(photo.path, QSize(1920, 1080));
        EXPECT_EQ(fitted.fault, PictureFault::None);
        EXPECT_TRUE(fitted.bitmap);
        EXPECT_GT(PictureDecodeBytes(photo.path, kJpegPicture, 160), 0);
        const OpenedPicture thumbnail = OpenPicture(photo.path, kJpegPicture, 160);
        EXPECT_EQ(thumbnail.fault, PictureFault::None);
        EXPECT_TRUE(thumbnail.bitmap);
    }
}

// Floods: a progressive JPEG of 28,443 empty scans (980 KB) took libjpeg over a minute, going
// over every block of each scan's components for each scan; a PNG whose compressed data is
// followed by 2 GB of nothing, in one chunk or ten, took libpng seconds to read and check. The
// scans are weighed by that work before the decode, and past what a picture can give (of
// 4096 x 4096 grey, 381 scans of all its blocks) the file is damaged, however many scans it
// has; a PNG's data is read only as far as its picture can need, and it opens.
TEST_F(PictureFileTest, FloodsOfScansOrCompressedDataCostNothing)
{
    const auto readBytes = [] {
        QFile io(QStringLiteral("/proc/self/io"));
        if (!io.open(QIODevice::ReadOnly))
            return qint64(-1);
        return io.readLine().mid(7).trimmed().toLongLong(); // rchar: bytes read
    };
    const auto cpuSeconds = [] {
        timespec now {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
    };
    const QByteArray png = TempFolder::Read(m_png);
    struct Case
    {
        const char* what;
        QString path;
        PictureFault fault;
    };
    const Case cases[] = {
        { "381 scans of 262,144 blocks", m_dir.Write(QStringLiteral("381.jpg"), JpegScanFlood(381)),
            PictureFault::None },
        { "382 scans of 262,144 blocks", m_dir.Write(QStringLiteral("382.jpg"), JpegScanFlood(382)),
            PictureFault::Damaged },
        { "28,443 scans", m_dir.Write(QStringLiteral("flood.jpg"), JpegScanFlood(28'443)),
            PictureFault::Damaged },
        { "2,000 scans of 1,024 blocks",
            m_dir.Write(QStringLiteral("small.jpg"), JpegScanFlood(2'000, 256)),
            PictureFault::None },
        { "499 scans of 8160 x 8160 in colour, the first at the least its blocks need",
            m_dir.Write(QStringLiteral("colour.jpg"), JpegScanFlood(499, 8160, true)),
            PictureFault::Damaged },
        { "a PNG with 2 GB of nothing after its data",
            WriteSparsePng(m_dir.File(QStringLiteral("one.png")), png, 1), PictureFault::None },
        { "a PNG with ten chunks of 2 GB",
            WriteSparsePng(m_dir.File(QStringLiteral("ten.png")), png, 10), PictureFault::None },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.path.isEmpty());
        const qint64 readBefore = readBytes();
        const double before = cpuSeconds();
        const OpenedPicture opened = OpenPicture(c.path, kJpegPicture | kPngPicture);
        const double seconds = cpuSeconds() - before;
        const qint64 read = readBytes() - readBefore;
        // A picture of scans just within the work is decoded whole (about a second); the files
        // that flooded the decoders are not.
        if (c.fault != PictureFault::None || c.path.endsWith(QLatin1String(".png"))) {
            EXPECT_LT(seconds, 1.0);
        }
        if (readBefore >= 0) {
            EXPECT_LT(read, 4 << 20);
        }
        // The decoder may have met the scans' odd progression: what matters is that it ran.
        if (c.fault == PictureFault::None && c.path.endsWith(QLatin1String(".jpg"))) {
            EXPECT_TRUE(opened.bitmap);
        } else {
            EXPECT_EQ(opened.fault, c.fault);
        }
        if (c.path.endsWith(QLatin1String(".png"))) {
            EXPECT_EQ(SizeOf(opened.bitmap), QSize(40, 30));
        }
    }
}

// A picture kept for Qt to paint is kept in the pixels its decode gave, top row first, with its
// colours and transparency; a converted copy beside them would take more than the decode did.
TEST_F(PictureFileTest, AnImageKeepsNoMoreThanItsDecodeTook)
{
    struct Case
    {
        const char* what;
        const char* format;
        QImage::Format made;
        QColor top;
        QColor bottom;
        qint64 decodeBytes; // FreeImage's
    };
    const Case cases[] = {
        { "a JPEG", "JPEG", QImage::Format_RGB32, QColor(200, 30, 30), QColor(30, 30, 200),
            qint64(4000) * 3000 * 3 },
        { "a transparent PNG", "PNG", QImage::Format_ARGB32, QColor(200, 30, 30, 128),
            QColor(30, 30, 200, 255), qint64(4000) * 3000 * 4 },
        { "an opaque PNG", "PNG", QImage::Format_RGB32, QColor(200, 30, 30), QColor(30, 30, 200),
            qint64(4000) * 3000 * 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QImage made(4000, 3000, c.made);
        made.fill(c.bottom);
        {
            QPainter painter(&made);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(0, 0, 4000, 1500, c.top);
        }
        const QString path = m_dir.File(QStringLiteral("big.") + QLatin1String(c.format));
        ASSERT_TRUE(made.save(path, c.format));
        made = QImage();
        OpenedImage opened;
        const qint64 rise
            = PeakMemoryRise([&] { opened = OpenPictureImage(path, kJpegPicture | kPngPicture); });
        ASSERT_EQ(opened.fault, PictureFault::None);
        ASSERT_EQ(opened.image.size(), QSize(4000, 3000));
        const auto near = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) < 8 && std::abs(a.blue() - b.blue()) < 8
                && a.alpha() == b.alpha();
        };
        EXPECT_TRUE(near(opened.image.pixelColor(10, 10), c.top));
        EXPECT_TRUE(near(opened.image.pixelColor(3990, 2990), c.bottom));
        if (rise < 0)
            GTEST_SKIP() << "the kernel does not let the peak be reset";
        EXPECT_LT(rise, c.decodeBytes + c.decodeBytes / 4);
    }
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
