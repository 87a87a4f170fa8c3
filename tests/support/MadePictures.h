#pragma once
// Pictures that the tests and the picture benchmarks both make: ordinary photos as cameras and
// editors save them, and files that cost a decoder time out of all proportion to their size.
#include "platform/image/FreeImageBitmap.h"

#include <QByteArray>
#include <QString>
#include <vector>

// What a photo shows: soft light over a few colours (a wall, the sky, skin in a close-up), the
// same with a camera's light noise, or a white page of dark lines of text.
enum class PhotoContent { Smooth, Noisy, Document };
FreeImageBitmap MakePhoto(int width, int height, PhotoContent content, unsigned seed);

// The kinds of ordinary photo that compress well: 12 to 48 megapixels, baseline and
// progressive, halved or full chroma, quality 50 to 95; flags are FreeImage's JPEG save flags.
// The first two are a progressive one, which the panes and thumbnails decode with all its
// coefficients, and a baseline one, decoded whole.
struct PhotoKind
{
    const char* name; // short, for a file or folder name
    const char* what;
    int width, height;
    PhotoContent content;
    int flags;
};
const std::vector<PhotoKind>& OrdinaryPhotoKinds();

// A progressive JPEG of side x side whose first scan holds what its blocks need at the least
// and which then repeats an empty scan (of one component's highest coefficients' last bit)
// until it has scans scans: libjpeg goes over every block of the scan for each. Grey, or colour
// at full resolution.
QByteArray JpegScanFlood(int scans, int side = 4096, bool colour = false);

// A sound baseline JPEG of width x height in colour with halved chroma, at the least its
// Huffman codes can take: tables of one code of one bit (the DC difference 0, the end of the
// block), two bits a block, a flat grey picture.
QByteArray JpegAtTheFloor(int width, int height);

// A progressive JPEG of arithmetic codes (16 x 16 of black, as libjpeg writes it) whose header
// claims width x height; the picture as it is when both are 16. With zeros, that many zero bytes
// end its last scan's coded data: what libjpeg reads as none.
QByteArray ArithmeticJpegClaiming(int width, int height, qint64 zeros = 0);

// A photo (24-bit colour) as libjpeg writes it with arithmetic codes (cjpeg -arithmetic), which
// FreeImage does not write: quality, progressive or not, chroma halved or full.
QByteArray ArithmeticJpeg(FIBITMAP* photo, int quality, bool progressive, bool fullChroma);

// A PNG of width x height whose every row is zeros (black, or transparent), its compressed data
// at deflate's best (1032 bytes of rows to a byte): PNG's colour type and bits a sample,
// interlaced or not. rows: of the rows' bytes (filter bytes included) only so many are in the
// data; all when negative.
QByteArray PngOfZeroRows(
    int width, int height, int colourType, int depth, bool interlaced, qint64 rows = -1);

// The bytes of a PNG's filtered rows (a filter byte and the row, for each pass of an interlaced
// picture).
qint64 PngRowBytes(int width, int height, int colourType, int depth, bool interlaced);

// count zero bytes as a zlib stream at deflate's best: a literal, then matches of 258 bytes in
// two bits each.
QByteArray DeflatedZeros(qint64 count);

// A PNG of the rows given (filtered, each with its filter byte), compressed as data (a zlib
// stream), in one IDAT chunk.
QByteArray PngOfData(
    int width, int height, int colourType, int depth, bool interlaced, const QByteArray& data);

// The small PNG picture png at path, its compressed data followed by 2 GB of nothing in its own
// chunk and in chunks - 1 more, all with their right CRCs: a sparse file of chunks x 2 GB that
// reads as the picture. The path, or empty on a failure.
QString WriteSparsePng(const QString& path, const QByteArray& png, int chunks);

// Where the segment of marker starts (its FF), walking the segments from the start; -1 when
// there is none before the first scan's data.
qsizetype SegmentAt(const QByteArray& jpeg, quint8 marker);
// Writes value as count bytes, the highest first, at at.
void PutBigEndian(QByteArray& bytes, qsizetype at, quint32 value, int count);
