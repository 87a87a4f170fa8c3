/*
 * Makes test pictures in memory: synthetic photos through FreeImage, JPEGs built or patched byte
 * by byte, and PNGs whose zero rows are packed by a hand-written deflate stream. The JPEG helpers
 * share SegmentAt, which finds a marker's segment, and PutBigEndian, which patches its big-endian
 * fields in place. Building a PNG runs PngRowBytes to size the filtered data, then DeflatedZeros
 * to compress that many zero bytes, then PngOfData to wrap the stream in chunks with their CRCs.
 * WriteSparsePng takes a PNG's compressed data and writes it with gigabyte gaps, and CrcOfZeros
 * gives each gap's CRC without reading any bytes.
 */
#include "support/MadePictures.h"

#include <FreeImage.h>
#include <QFile>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <zlib.h>

#include <jpeglib.h>

namespace {

// The CRC of count bytes of nothing, by doubling.
quint32 CrcOfZeros(qint64 count)
{
    // Starts as the CRC of no bytes, which is what a count of 0 returns.
    uLong crc = crc32(0, nullptr, 0);
    const Bytef zero = 0;
    uLong run = crc32(crc32(0, nullptr, 0), &zero, 1); // of one byte
    qint64 runLength = 1;
    // Doubling: run is the CRC of runLength zeros and is folded into crc for each set bit of
    // count. For 5 (binary 101), the runs of 1 and of 4 bytes are combined, so the loop takes
    // about log2(count) steps.
    for (qint64 left = count; left > 0; left >>= 1) {
        if (left & 1)
            crc = crc32_combine(crc, run, runLength);
        run = crc32_combine(run, run, runLength);
        runLength *= 2;
    }
    return quint32(crc);
}

} // namespace

void PutBigEndian(QByteArray& bytes, qsizetype at, quint32 value, int count)
{
    // Overwrites in place, so bytes must already hold at + count bytes; value 4096 with count 2
    // writes 10 00.
    for (int i = 0; i < count; ++i)
        bytes[at + i] = char((value >> (8 * (count - 1 - i))) & 0xFF);
}

qsizetype SegmentAt(const QByteArray& jpeg, quint8 marker)
{
    // Starts past the two-byte start marker. Each segment is skipped by its length, which counts
    // its own two bytes but not the FF and marker byte, hence the 2 added. The walk stops at the
    // start of scan because coded data follows it without any length, unless the start of scan is
    // itself the marker asked for.
    for (qsizetype at = 2; at + 3 < jpeg.size();) {
        const auto kind = quint8(jpeg[at + 1]);
        if (kind == marker)
            return at;
        if (kind == 0xDA)
            return -1;
        at += 2 + (quint8(jpeg[at + 2]) << 8 | quint8(jpeg[at + 3]));
    }
    return -1;
}

// A photo of content: smooth (soft light over a few colours, as a wall, the sky or skin in a
// close-up), the same with a camera's light noise, or a white page of dark lines of text.
FreeImageBitmap MakePhoto(int width, int height, PhotoContent content, unsigned seed)
{
    // A seeded xorshift generator, so the same seed always gives the same picture.
    std::uint32_t state = seed * 2654435761u + 1;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    if (content == PhotoContent::Document) {
        FreeImageBitmap page(FreeImage_Allocate(width, height, 24));
        for (int y = 0; y < height; ++y) {
            BYTE* line = FreeImage_GetScanLine(page.get(), y);
            // Every row starts as near-white paper. Only rows 0 to 11 of each 40-row band get
            // strokes, and every 25th band is left blank.
            std::fill_n(line, width * 3, BYTE(250));
            // Lines of text 40 pixels apart, words of dark strokes.
            if (y % 40 >= 12 || (y / 40) % 25 == 24)
                continue;
            // Strokes 6 pixels wide, every 23 pixels across the middle eight tenths. word, taken
            // from the 160-pixel span and the line, leaves a gap at 0 or 1; otherwise it sets the
            // darkness, from 50 to 90.
            for (int x = width / 10; x < width * 9 / 10; x += 23) {
                const int word = int((x / 160 + y / 40) * 7 % 11);
                if (word > 1 && (x / 7 + y) % 3 != 0)
                    std::fill_n(line + x * 3, 3 * 6, BYTE(40 + word * 5));
            }
        }
        return page;
    }
    // A few colours over a small grid, spread smoothly over the whole picture.
    const int across = 6, down = 4;
    // A 6 by 4 grid of random channel values from 90 to 209, rescaled with a B-spline filter into
    // smooth gradients at the full size.
    FreeImageBitmap grid(FreeImage_Allocate(across, down, 24));
    for (int y = 0; y < down; ++y) {
        BYTE* line = FreeImage_GetScanLine(grid.get(), y);
        for (int i = 0; i < across * 3; ++i)
            line[i] = BYTE(90 + next() % 120);
    }
    FreeImageBitmap photo(FreeImage_Rescale(grid.get(), width, height, FILTER_BSPLINE));
    // Noise adds -2 to +2 to every channel, clamped to 0 to 255.
    if (content == PhotoContent::Noisy)
        for (int y = 0; y < height; ++y) {
            BYTE* line = FreeImage_GetScanLine(photo.get(), y);
            for (int i = 0; i < width * 3; ++i)
                line[i] = BYTE(std::clamp(int(line[i]) + int(next() % 5) - 2, 0, 255));
        }
    return photo;
}

const std::vector<PhotoKind>& OrdinaryPhotoKinds()
{
    // Each entry's flags OR the quality number with FreeImage's subsampling bits and, for
    // progressive entries, the progressive bit; its name and description spell out the same
    // choice.
    constexpr int kHalved = JPEG_SUBSAMPLING_420, kFull = JPEG_SUBSAMPLING_444;
    static const std::vector<PhotoKind> kinds = {
        { "prog420q85-24mp", "24 MP progressive 4:2:0 q85 smooth", 6000, 4000, PhotoContent::Smooth,
            85 | kHalved | JPEG_PROGRESSIVE },
        { "base420q50-24mp", "24 MP baseline 4:2:0 q50 smooth", 6000, 4000, PhotoContent::Smooth,
            50 | kHalved },
        { "base420q70-48mp", "48 MP baseline 4:2:0 q70 smooth", 8000, 6000, PhotoContent::Smooth,
            70 | kHalved },
        { "base444q70-24mp", "24 MP baseline 4:4:4 q70 smooth", 6000, 4000, PhotoContent::Smooth,
            70 | kFull },
        { "prog420q75noisy-12mp", "12 MP progressive 4:2:0 q75 noisy", 4000, 3000,
            PhotoContent::Noisy, 75 | kHalved | JPEG_PROGRESSIVE },
        { "prog444q95-16mp", "16 MP progressive 4:4:4 q95 smooth", 4608, 3456, PhotoContent::Smooth,
            95 | kFull | JPEG_PROGRESSIVE },
        { "prog420q85doc-30mp", "30 MP progressive 4:2:0 q85 document", 6708, 4472,
            PhotoContent::Document, 85 | kHalved | JPEG_PROGRESSIVE },
    };
    return kinds;
}

QByteArray JpegScanFlood(int scans, int side, bool colour)
{
    InitialiseFreeImage();
    FreeImageBitmap small(FreeImage_Allocate(16, 16, colour ? 24 : 8));
    if (!colour) {
        // The 8-bit bitmap gets a palette of 256 grey levels so that its index values read as
        // greys.
        RGBQUAD* palette = FreeImage_GetPalette(small.get());
        for (int i = 0; i < 256; ++i)
            palette[i] = { BYTE(i), BYTE(i), BYTE(i), 0 };
    }
    FIMEMORY* memory = FreeImage_OpenMemory();
    QByteArray jpeg;
    BYTE* data = nullptr;
    DWORD size = 0;
    const int flags = 75 | JPEG_PROGRESSIVE | (colour ? JPEG_SUBSAMPLING_444 : 0);
    // If saving or reading the memory fails, jpeg stays empty, SegmentAt finds nothing, and an
    // empty array is returned.
    if (FreeImage_SaveToMemory(FIF_JPEG, small.get(), memory, flags)
        && FreeImage_AcquireMemory(memory, &data, &size))
        jpeg = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    FreeImage_CloseMemory(memory);
    // The progressive frame holds height and width 5 and 7 bytes past its FF, after the length and
    // precision bytes; only those fields are patched, so the small picture's own scans stay as
    // they were.
    const qsizetype frame = SegmentAt(jpeg, 0xC2);
    const qsizetype scan = SegmentAt(jpeg, 0xDA);
    const qsizetype last = jpeg.lastIndexOf(QByteArray("\xFF\xDA", 2));
    if (frame < 0 || scan < 0 || last <= scan)
        return {};
    PutBigEndian(jpeg, frame + 5, quint32(side), 2);
    PutBigEndian(jpeg, frame + 7, quint32(side), 2);
    // The last scan (of the highest coefficients' last bit), again and again before the end.
    const QByteArray empty = jpeg.mid(last, jpeg.size() - 2 - last);
    // The first scan codes the DC coefficients of every block of every component: a bit each.
    const qsizetype data0 = scan + 2 + (quint8(jpeg[scan + 2]) << 8 | quint8(jpeg[scan + 3]));
    // Blocks of 8 by 8 are rounded up: side 4096 gives 512 * 512 = 262144 blocks for grey, or
    // three times that for colour. At one bit each, that is 32768 zero bytes inserted for grey.
    const qint64 blocks = qint64((side + 7) / 8) * ((side + 7) / 8) * (colour ? 3 : 1);
    jpeg.insert(data0, QByteArray(qsizetype((blocks + 7) / 8), '\0'));
    // The scans already in the small picture count towards scans, so only the difference is added,
    // and none when it is already reached.
    const int made = int(jpeg.count(QByteArray("\xFF\xDA", 2)));
    // The end marker is cut off, the copies of the last scan are appended, and the end marker is
    // written again.
    return jpeg.chopped(2) + empty.repeated(std::max(0, scans - made)) + "\xFF\xD9";
}

QByteArray JpegAtTheFloor(int width, int height)
{
    // A segment is FF, the marker, a big-endian length that counts its own two bytes and the body,
    // then the body.
    const auto segment = [](quint8 marker, const QByteArray& body) {
        QByteArray bytes(4, '\0');
        bytes[0] = char(0xFF);
        bytes[1] = char(marker);
        PutBigEndian(bytes, 2, quint32(body.size() + 2), 2);
        return bytes + body;
    };
    // One quantisation table of ones, for every component.
    const QByteArray tables = segment(0xDB, QByteArray(1, '\0') + QByteArray(64, '\1'));
    // Colour: Y at twice the chroma's sampling across and down.
    QByteArray frame("\x08\0\0\0\0\x03\x01\x22\0\x02\x11\0\x03\x11\0", 15);
    // Height comes before width, at offsets 1 and 3, after the precision byte.
    PutBigEndian(frame, 1, quint32(height), 2);
    PutBigEndian(frame, 3, quint32(width), 2);
    // Huffman tables of one code each, of one bit: DC table 0 codes the difference 0, AC table 0
    // the end of the block.
    QByteArray oneCode(16, '\0');
    oneCode[0] = 1;
    // Each table is a class-and-number byte (00 for DC 0, 10 for AC 0), sixteen counts by code
    // length, and its symbols. With one code of length 1, that code is the single bit 0 and its
    // symbol is 0.
    const QByteArray huffman = segment(0xC4,
        QByteArray(1, '\x00') + oneCode + QByteArray(1, '\0') + QByteArray(1, '\x10') + oneCode
            + QByteArray(1, '\0'));
    const QByteArray scan("\x03\x01\0\x02\0\x03\0\0\x3F\0", 10);
    // A 4:2:0 MCU covers 16 by 16 pixels: 100 by 50 gives 7 * 4 = 28 MCUs, 336 bits and 42 zero
    // bytes. Every bit is 0, the only code in each table.
    const qint64 mcus = qint64((width + 15) / 16) * ((height + 15) / 16);
    const qint64 bits = 2 * 6 * mcus; // four luma blocks and two chroma ones an MCU
    return QByteArray("\xFF\xD8", 2) + tables + segment(0xC0, frame) + huffman + segment(0xDA, scan)
        + QByteArray(qsizetype((bits + 7) / 8), '\0') + QByteArray("\xFF\xD9", 2);
}

namespace {

// Bits as deflate packs them: the first in a byte's lowest bit.
class BitWriter
{
public:
    // count bits of value, its lowest first (deflate's numbers).
    void Put(quint32 value, int count)
    {
        for (int i = 0; i < count; ++i)
            Bit((value >> i) & 1);
    }
    // A Huffman code of count bits, its highest first.
    void Code(quint32 code, int count)
    {
        for (int i = count - 1; i >= 0; --i)
            Bit((code >> i) & 1);
    }
    // count zero bits at once.
    void Zeros(qint64 count)
    {
        // Pads bit by bit to a byte boundary, appends whole zero bytes at once, then writes the
        // rest bit by bit. Bulk appending works because Bit only ORs ones into bytes that start at
        // zero.
        while (count > 0 && m_bits % 8 != 0) {
            Bit(0);
            --count;
        }
        m_bytes.append(qsizetype(count / 8), '\0');
        m_bits += count / 8 * 8;
        for (qint64 i = 0; i < count % 8; ++i)
            Bit(0);
    }
    QByteArray Bytes() const { return m_bytes; }

private:
    void Bit(quint32 bit)
    {
        // A new zero byte is started at each byte boundary, and each bit is ORed in from the
        // lowest position up.
        if (m_bits % 8 == 0)
            m_bytes.append('\0');
        m_bytes[m_bytes.size() - 1] = char(quint8(m_bytes.back()) | (bit << (m_bits % 8)));
        ++m_bits;
    }

    QByteArray m_bytes;
    // Every bit written so far; m_bits % 8 is the next position in the last byte.
    qint64 m_bits = 0;
};

} // namespace

QByteArray DeflatedZeros(qint64 count)
{
    BitWriter bits;
    bits.Put(1, 1); // the last block
    bits.Put(2, 2); // of codes of its own
    bits.Put(29, 5); // 286 lengths of literals and lengths
    bits.Put(0, 5); // 1 of distances
    bits.Put(14, 4); // 18 lengths of the code lengths' code
    // The code lengths' code, in deflate's order (16 17 18 0 8 7 9 6 10 5 11 4 12 3 13 2 14 1):
    // 18 (runs of zeros) of one bit, 1 and 2 of two.
    for (int length : { 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2 })
        bits.Put(quint32(length), 3);
    // Its codes: 18 is 0, 1 is 10, 2 is 11.
    const auto length = [&](int value) { bits.Code(value == 1 ? 2 : 3, 2); };
    // Symbol 18 repeats zero 11 to 138 times; the count less 11 goes in 7 extra bits.
    const auto zeros = [&](int run) {
        bits.Code(0, 1);
        bits.Put(quint32(run - 11), 7);
    };
    // Literal 0 of two bits, 255 none, the block's end of two, 28 none, length 258 of one; the
    // one distance (1) of one bit.
    length(2);
    // 138 + 117 zero lengths cover literals 1 to 255, and the next length is 256's, the end of the
    // block.
    zeros(138);
    zeros(117);
    length(2);
    // 28 zero lengths cover 257 to 284, so the following 1 belongs to 285, the length 258. The
    // last 1 is the single distance code, making 286 + 1 lengths in all.
    zeros(28);
    length(1);
    length(1);
    // Their codes: 258 is 0, the literal 0 is 10, the end 11; distance 1 is 0.
    qint64 left = count;
    // One literal zero gives the matches a byte to copy. Each 258-byte match at distance 1 is then
    // the bits 0 and 0 (length, then distance), so whole matches can go out as zero bits in bulk.
    // For 1000 bytes: one literal, 3 matches of 774 bytes, then 225 literals.
    if (left > 0) {
        bits.Code(2, 2);
        --left;
    }
    bits.Zeros(2 * (left / 258));
    for (qint64 i = 0; i < left % 258; ++i)
        bits.Code(2, 2);
    // The end-of-block code; a count of 0 gives this code alone after the tables.
    bits.Code(3, 2);
    // For zero bytes the low sum stays 1 and the high sum grows by 1 for each byte, so it is count
    // mod 65521.
    const quint32 sum = quint32(count % 65521) << 16 | 1; // Adler-32 of zeros
    // A zlib header, then the deflate data, then the Adler-32 big-endian, as zlib's format
    // requires.
    QByteArray stream("\x78\xDA", 2);
    stream += bits.Bytes();
    QByteArray adler(4, '\0');
    PutBigEndian(adler, 0, sum, 4);
    return stream + adler;
}

qint64 PngRowBytes(int width, int height, int colourType, int depth, bool interlaced)
{
    // Samples per pixel by PNG colour type: 0 grey, 2 RGB, 3 palette, 4 grey with alpha, 6 RGBA;
    // types 1 and 5 give 0 bits.
    static constexpr int kSamples[] = { 1, 0, 3, 1, 2, 0, 4 };
    const qint64 bits = qint64(kSamples[colourType]) * depth;
    const auto rows = [bits](qint64 across, qint64 down) {
        // A filter byte plus the row's bits rounded up to bytes: 100 RGB pixels at depth 8 make 1
        // + 300 = 301 bytes a row. An empty pass has no rows and so no filter bytes.
        return across == 0 || down == 0 ? 0 : down * (1 + (across * bits + 7) / 8);
    };
    if (!interlaced)
        return rows(width, height);
    // Adam7's passes as start column, start row, column step and row step.
    static constexpr int kPasses[7][4] = { { 0, 0, 8, 8 }, { 4, 0, 8, 8 }, { 0, 4, 4, 8 },
        { 2, 0, 4, 4 }, { 0, 2, 2, 4 }, { 1, 0, 2, 2 }, { 0, 1, 1, 2 } };
    qint64 total = 0;
    for (const auto& pass : kPasses) {
        const auto count = [](qint64 side, int start, int step) -> qint64 {
            // The pixels a pass takes from one side: a width of 10 with start 4 and step 8 gives
            // (10 - 4 + 7) / 8 = 1.
            return side > start ? (side - start + step - 1) / step : 0;
        };
        total += rows(count(width, pass[0], pass[2]), count(height, pass[1], pass[3]));
    }
    return total;
}

QByteArray PngOfData(
    int width, int height, int colourType, int depth, bool interlaced, const QByteArray& data)
{
    const auto chunk = [](const char* type, const QByteArray& body) {
        QByteArray bytes(4, '\0');
        PutBigEndian(bytes, 0, quint32(body.size()), 4);
        bytes += QByteArray(type, 4) + body;
        const auto* typed = reinterpret_cast<const Bytef*>(bytes.constData() + 4);
        QByteArray crc(4, '\0');
        // The length counts only the body, while the CRC covers the type and the body but not the
        // length.
        PutBigEndian(crc, 0, quint32(crc32(crc32(0, nullptr, 0), typed, uInt(4 + body.size()))), 4);
        return bytes + crc;
    };
    // The compression and filter bytes stay 0, PNG's only methods.
    QByteArray header(13, '\0');
    PutBigEndian(header, 0, quint32(width), 4);
    PutBigEndian(header, 4, quint32(height), 4);
    header[8] = char(depth);
    header[9] = char(colourType);
    header[12] = char(interlaced ? 1 : 0);
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + chunk("IHDR", header) + chunk("IDAT", data)
        + chunk("IEND", {});
}

QByteArray PngOfZeroRows(
    int width, int height, int colourType, int depth, bool interlaced, qint64 rows)
{
    const qint64 all = PngRowBytes(width, height, colourType, depth, interlaced);
    // Capped at the picture's full row data, so a larger rows gives no more than the picture
    // holds; a negative rows means all of it.
    return PngOfData(width, height, colourType, depth, interlaced,
        DeflatedZeros(rows < 0 ? all : std::min(rows, all)));
}

QByteArray ArithmeticJpegClaiming(int width, int height, qint64 zeros)
{
    // FreeImage writes no arithmetic codes: libjpeg's cjpeg -arithmetic -progressive did.
    static const char kPicture[]
        = "\xFF\xD8\xFF\xE0\x00\x10\x4A\x46\x49\x46\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xFF\xDB"
          "\x00\x43"
          "\x00\x08\x06\x06\x07\x06\x05\x08\x07\x07\x07\x09\x09\x08\x0A\x0C\x14\x0D\x0C\x0B\x0B\x0C"
          "\x19\x12"
          "\x13\x0F\x14\x1D\x1A\x1F\x1E\x1D\x1A\x1C\x1C\x20\x24\x2E\x27\x20\x22\x2C\x23\x1C\x1C\x28"
          "\x37\x29"
          "\x2C\x30\x31\x34\x34\x34\x1F\x27\x39\x3D\x38\x32\x3C\x2E\x33\x34\x32\xFF\xDB\x00\x43\x01"
          "\x09\x09"
          "\x09\x0C\x0B\x0C\x18\x0D\x0D\x18\x32\x21\x1C\x21\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32"
          "\x32\x32"
          "\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32"
          "\x32\x32"
          "\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\x32\xFF\xCA\x00\x11\x08\x00\x10\x00"
          "\x10\x03"
          "\x01\x22\x00\x02\x11\x01\x03\x11\x01\xFF\xCC\x00\x06\x00\x10\x01\x10\xFF\xDA\x00\x0C\x03"
          "\x01\x00"
          "\x02\x10\x03\x10\x00\x00\x01\xFF\x00\x8D\xFF\xCC\x00\x04\x10\x05\xFF\xDA\x00\x08\x01\x01"
          "\x00\x01"
          "\x05\x02\xC0\xFF\xCC\x00\x04\x11\x05\xFF\xDA\x00\x08\x01\x03\x01\x01\x3F\x01\xC0\xFF\xCC"
          "\x00\x04"
          "\x11\x05\xFF\xDA\x00\x08\x01\x02\x01\x01\x3F\x01\xC0\xFF\xCC\x00\x04\x10\x05\xFF\xDA\x00"
          "\x08\x01"
          "\x01\x00\x06\x3F\x02\xC0\xFF\xCC\x00\x04\x10\x05\xFF\xDA\x00\x08\x01\x01\x00\x01\x3F\x21"
          "\xC0\xFF"
          "\xDA\x00\x0C\x03\x01\x00\x02\x00\x03\x00\x00\x00\x10\x50\xFF\xCC\x00\x04\x11\x05\xFF\xDA"
          "\x00\x08"
          "\x01\x03\x01\x01\x3F\x10\xC0\xFF\xCC\x00\x04\x11\x05\xFF\xDA\x00\x08\x01\x02\x01\x01\x3F"
          "\x10\xC0"
          "\xFF\xCC\x00\x04\x10\x05\xFF\xDA\x00\x08\x01\x01\x00\x01\x3F\x10\xC0\xFF\xD9";
    // sizeof counts the literal's ending NUL, hence the 1 taken off.
    QByteArray bytes(kPicture, sizeof kPicture - 1);
    const qsizetype at = SegmentAt(bytes, 0xCA);
    if (at < 0)
        return {};
    // Same frame layout as any JPEG frame: height at 5 and width at 7 past the FF.
    PutBigEndian(bytes, at + 5, quint32(height), 2);
    PutBigEndian(bytes, at + 7, quint32(width), 2);
    if (zeros > 0)
        bytes.insert(bytes.size() - 2, QByteArray(qsizetype(zeros), '\0'));
    return bytes;
}

QByteArray ArithmeticJpeg(FIBITMAP* photo, int quality, bool progressive, bool fullChroma)
{
    const int width = int(FreeImage_GetWidth(photo)), height = int(FreeImage_GetHeight(photo));
    if (!photo || FreeImage_GetBPP(photo) != 24 || width <= 0 || height <= 0)
        return {};
    jpeg_compress_struct compress {};
    jpeg_error_mgr errors {};
    compress.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compress);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest allocates the output buffer and sets out and size as compression finishes; the
    // buffer is released with free after copying.
    jpeg_mem_dest(&compress, &out, &size);
    compress.image_width = JDIMENSION(width);
    compress.image_height = JDIMENSION(height);
    compress.input_components = 3;
    compress.in_color_space = JCS_RGB;
    // jpeg_set_defaults resets every parameter, so it must come before the quality and the changes
    // that follow.
    jpeg_set_defaults(&compress);
    jpeg_set_quality(&compress, quality, TRUE);
    compress.arith_code = TRUE;
    // libjpeg's defaults sample luma 2 by 2; making it 1 by 1, like the chroma, gives 4:4:4.
    if (fullChroma)
        compress.comp_info[0].h_samp_factor = compress.comp_info[0].v_samp_factor = 1;
    if (progressive)
        jpeg_simple_progression(&compress);
    jpeg_start_compress(&compress, TRUE);
    std::vector<unsigned char> row(std::size_t(width) * 3);
    while (compress.next_scanline < compress.image_height) {
        // FreeImage keeps rows bottom-up, BGR.
        const BYTE* in = FreeImage_GetScanLine(photo, height - 1 - int(compress.next_scanline));
        for (int x = 0; x < width; ++x) {
            // FI_RGBA_RED and its kin give each channel's byte position within a FreeImage pixel,
            // so each row is reordered into the RGB that libjpeg was told to expect.
            row[std::size_t(x) * 3] = in[x * 3 + FI_RGBA_RED];
            row[std::size_t(x) * 3 + 1] = in[x * 3 + FI_RGBA_GREEN];
            row[std::size_t(x) * 3 + 2] = in[x * 3 + FI_RGBA_BLUE];
        }
        JSAMPROW rows[1] = { row.data() };
        jpeg_write_scanlines(&compress, rows, 1);
    }
    jpeg_finish_compress(&compress);
    // The bytes are copied before the compressor is destroyed and the buffer is freed.
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    jpeg_destroy_compress(&compress);
    std::free(out);
    return bytes;
}

QString WriteSparsePng(const QString& path, const QByteArray& png, int chunks)
{
    // Each chunk's length comes 4 bytes before its type; without IDAT or IEND the offset is
    // negative and the result empty.
    const qsizetype idat = png.indexOf("IDAT") - 4;
    const qsizetype end = png.indexOf("IEND") - 4;
    if (idat < 0 || end < 0)
        return {};
    // The compressed data of every IDAT chunk, in turn up to the end chunk.
    QByteArray compressed;
    // A chunk is 4 length bytes, 4 type bytes, the body and 4 CRC bytes, hence 12 plus the length.
    for (qsizetype at = idat; at + 8 <= end;) {
        const quint32 length = quint32(quint8(png[at])) << 24 | quint8(png[at + 1]) << 16
            | quint8(png[at + 2]) << 8 | quint8(png[at + 3]);
        if (png.mid(at + 4, 4) == "IDAT")
            compressed += png.mid(at + 8, qsizetype(length));
        at += 12 + qsizetype(length);
    }
    constexpr qint64 kHole = 0x7FFF0000; // 2 GB but room for a logo's data, under 2^31
    QFile file(path);
    // The signature and every chunk before the first IDAT are copied unchanged.
    if (!file.open(QIODevice::WriteOnly) || file.write(png.left(idat)) != idat)
        return {};
    const auto chunk = [&](const QByteArray& data) {
        QByteArray head(8, '\0');
        // Each chunk claims its data plus the gap: 1000 bytes of data give 2147418112 + 1000,
        // still under 2^31. Seeking past the end leaves a gap that reads as zeros, so the CRC is
        // combined with the CRC of that many zeros.
        PutBigEndian(head, 0, quint32(data.size() + kHole), 4);
        head.replace(4, 4, "IDAT");
        const auto* bytes = reinterpret_cast<const Bytef*>(head.constData() + 4);
        uLong crc = crc32(crc32(0, nullptr, 0), bytes, 4);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size()));
        crc = crc32_combine(crc, CrcOfZeros(kHole), kHole);
        QByteArray tail(4, '\0');
        PutBigEndian(tail, 0, quint32(crc), 4);
        return file.write(head + data) == 8 + data.size() && file.seek(file.pos() + kHole)
            && file.write(tail) == 4;
    };
    bool written = chunk(compressed);
    for (int i = 1; i < chunks && written; ++i)
        written = chunk({});
    // Everything from IEND's length field on ends the file.
    if (!written || file.write(png.mid(end)) != png.size() - end)
        return {};
    return path;
}
