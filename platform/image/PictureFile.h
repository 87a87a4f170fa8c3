#pragma once
// Opening a picture file: the one rule for every place that reads one (the pages, the import,
// the thumbnails, the client photo, the logo, the viewers and comparisons).
//
// - Only a plain file is opened: a pipe or a device under a picture's name would hang a decoder.
// - The format: each place takes the formats it has use for (pictures from outside and the
//   program's own pictures are JPEG, logos and chart maps PNG, a camera's still JPEG or BMP), and
//   the file's content must be one of them, whatever its name: a PNG named ".jpg" does not open
//   where JPEG is taken. No other decoder of FreeImage ever sees the file.
// - A JPEG reaches FreeImage without its metadata segments (JpegWithoutMetadata.h): FreeImage's
//   own EXIF and XMP readers trust the counts and offsets they find. One whose first scan does
//   not come within 32 MB, far past any picture's metadata, is unreadable and is not read on.
//   A PNG reaches it only once the program has walked its chunks and found each inside the
//   file, and without its metadata chunks and compressed data past what its picture can need
//   (PngWithoutMetadata.h): libpng allocates what a chunk claims before reading it, and reads
//   and checks all of a chunk.
// - The size is read from the header before anything is decoded (a JPEG's frame header by the
//   program itself: FreeImage's header pass of a progressive JPEG reads every scan into memory
//   for all the pixels the header claims). A picture of more than kMaxPicturePixels is not
//   decoded at all, and neither is one whose format cannot give its size without decoding: a
//   file's header may claim any size.
// - A picture costs what the place makes of it, and is weighed so: FreeImage's decode at the
//   size the place decodes it at, and beside it what the place turns the decode into (a QImage
//   in the decode's own pixels, or a copy for the kinds Qt has no format for; a smaller image
//   and the grid it is sampled from, ReducedPicture.h). A place whose picture would take more
//   than kMaxDecodeBytes does not decode it. A place that shows a picture smaller than it is
//   decodes it at about that size: a JPEG at the eighth, quarter or half that covers it, a PNG
//   made smaller row by row as it is read (ReducedPng.h), so that its cost follows what it
//   shows, not what the file claims.
// - Nor is a picture decoded whose file cannot be the picture its header claims, by what holds
//   for every sound file, however well it compresses: a JPEG's first scan (Huffman coded)
//   gives every block of its components two bits at least (its DC code, then its AC codes or
//   their end), one when it is a progressive picture's scan of DC coefficients alone, so its
//   coded data takes a byte for each 4 or 8 blocks; a PNG's compressed data gives at most 1032
//   bytes of rows for each of its bytes. Nor is a JPEG whose scans would give libjpeg more work
//   than a picture can (JpegWithoutMetadata::kMaxScanBlocks: it goes over the blocks of each
//   scan's components, however little the scan holds). These files are cut or made to exhaust
//   the reader, and are damaged. A PNG whose rows are far more than pictures compress to is
//   inflated once in a small buffer, to see that its data holds them, before a place allocates
//   the whole picture for them; otherwise the decode finds a short stream itself. Arithmetic
//   codes, which few programs write, may take far less than a bit a block: a JPEG of them keeps
//   a measure of its own (past 64 MB of decode, 16384 bytes for each byte of coded data that
//   carries something).
// - A decoder that meets damage says so through FreeImage's messages (libjpeg's "Premature end
//   of JPEG file" on a cut file, "Corrupt JPEG data: bad Huffman code"; a PNG decoder gives up),
//   and may still hand back a picture whose rest is flat grey. Such a picture is reported as
//   damaged: a caller that only shows it may show what could be read; a caller that stores it
//   refuses it. A JPEG that ends before its end marker is damaged whatever libjpeg says; a PNG
//   whose chunks do not fit in the file, and a BMP whose pixels do not (where its header puts
//   them and as many as it claims: FreeImage reads a cut BMP without a word), are damaged
//   without being decoded. What libjpeg merely notices (a stray byte before a marker, an
//   unknown JFIF revision) is no damage.
// Any thread may open pictures.
#include "platform/image/FreeImageBitmap.h"

#include <QImage>
#include <QSize>
#include <QString>

// The formats a place opens: an or of these.
enum PictureFormat : unsigned {
    kJpegPicture = 1u << 0,
    kPngPicture = 1u << 1,
    kBmpPicture = 1u << 2,
};
using PictureFormats = unsigned;

// The largest picture that is opened. The program's own largest picture is a camera still
// upscaled 3.15 times: about 50 megapixels from a 2592 x 1944 still, 119 from a 4000 x 3000 one;
// 150 megapixels leaves room above both. A decode takes the picture it gives (3 bytes a pixel
// for colour, 4 with transparency, 6 to 8 for 16 bits a sample) and, for a progressive JPEG,
// 2 bytes for every coefficient of the picture until its last scan; what a place may hold of a
// picture in all is what 150 megapixels of transparent colour take.
inline constexpr qint64 kMaxPicturePixels = 150'000'000;
inline constexpr qint64 kMaxDecodeBytes = 4 * kMaxPicturePixels;

enum class PictureFault {
    None, // the whole picture was read
    Unreadable, // no plain file, empty, not a picture of a format the place takes
    TooLarge, // its header gives more than kMaxPicturePixels, or the place would hold more than
              // kMaxDecodeBytes of it
    Damaged, // its header is sound but its decoder met damage (a cut or corrupted file)
};

struct OpenedPicture
{
    // None: the picture. Damaged: what the decoder could read, when it gave anything; a caller
    // that stores pictures looks at fault, never at this alone. Otherwise null.
    FreeImageBitmap bitmap;
    PictureFault fault = PictureFault::Unreadable;
    // The picture's own size as its header gives it, also when it was decoded smaller; empty
    // when the header could not be read.
    QSize size;
};

// The picture at path, by the rule above, when its content is one of formats. fitSide > 0 lets
// a JPEG decode at the smallest eighth, quarter or half whose longer side still covers fitSide
// pixels (the thumbnails); 0 decodes the whole picture.
OpenedPicture OpenPicture(
    const QString& path, PictureFormats formats = kJpegPicture, int fitSide = 0);

// The same for a picture that is shown fitted into box at most, keeping its aspect: a JPEG
// decodes at the smallest eighth, quarter or half that still covers it there. An empty box
// decodes the whole picture.
OpenedPicture OpenPictureToFit(
    const QString& path, QSize box, PictureFormats formats = kJpegPicture);

// The picture's own size as OpenPicture would read it from the header, without decoding it;
// empty when OpenPicture would find the file unreadable or too large. For callers that weigh a
// picture before they decode it.
QSize PictureHeaderSize(const QString& path, PictureFormats formats = kJpegPicture);

// The memory that OpenPicture(path, formats, fitSide) would take to decode the picture, as its
// header weighs it, without decoding it; 0 when OpenPicture would decode nothing (unreadable,
// too large, or a file that cannot be the picture its header claims). For callers that share
// out memory among decodes.
qint64 PictureDecodeBytes(const QString& path, PictureFormats formats, int fitSide);

struct OpenedImage
{
    QImage image; // as OpenedPicture's bitmap; a transparent picture keeps its alpha
    PictureFault fault = PictureFault::Unreadable;
    QSize size; // as OpenedPicture's: the picture's own, whatever size the image is
};

// How a place keeps an image it opens: the QImage itself, or a QPixmap made of it, which Qt
// holds in 32 bits a pixel whatever the picture (text documents paint their pictures so).
enum class ImageKeeping { Image, Pixmap };

// The same for pictures that are painted by Qt with their transparency (the logo, the chart
// maps, the pictures of report pages). The image holds the decode's own pixels where Qt has a
// format for them (TakeAsQImage); a place that keeps a pixmap of it is weighed with the pixmap
// beside the decode. With a box, a picture larger than the box is made just small enough to fit
// into it, keeping its aspect, as it is read (ReducedPicture.h): for a place that shows it no
// larger.
OpenedImage OpenPictureImage(const QString& path, PictureFormats formats, QSize box = QSize(),
    ImageKeeping keeping = ImageKeeping::Image);
