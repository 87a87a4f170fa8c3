#include "platform/image/PictureFile.h"

#include "platform/image/FreeImageLibrary.h"
#include "platform/image/ImageConversion.h"
#include "platform/image/JpegWithoutMetadata.h"
#include "platform/image/PngWithoutMetadata.h"
#include "platform/image/ReducedPicture.h"
#include "platform/image/ReducedPng.h"

#include <FreeImage.h>
#include <QFile>
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

unsigned DLL_CALLCONV ReadFile(void* buffer, unsigned size, unsigned count, fi_handle handle)
{
    return unsigned(std::fread(buffer, size, count, static_cast<FILE*>(handle)));
}

unsigned DLL_CALLCONV WriteNothing(void*, unsigned, unsigned, fi_handle)
{
    return 0;
}

int DLL_CALLCONV SeekFile(fi_handle handle, long offset, int origin)
{
    return std::fseek(static_cast<FILE*>(handle), offset, origin);
}

long DLL_CALLCONV TellFile(fi_handle handle)
{
    return std::ftell(static_cast<FILE*>(handle));
}

struct CloseFile
{
    void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, CloseFile>;

// The file for reading when it is a plain file. It is opened before it is looked at, without
// waiting, so that a pipe put in its place meanwhile cannot hang the reader.
File OpenPlainFile(const QByteArray& name)
{
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {};
    }
    FILE* file = ::fdopen(fd, "rb");
    if (!file)
        ::close(fd);
    return File(file);
}

// The format of the file's content when it is one of formats, else FIF_UNKNOWN. The signatures
// are checked here rather than by FreeImage, which would ask every plugin it has.
FREE_IMAGE_FORMAT ContentFormat(FILE* file, PictureFormats formats)
{
    std::array<unsigned char, 8> head {};
    const std::size_t got = std::fread(head.data(), 1, head.size(), file);
    if ((formats & kJpegPicture) && got >= 3 && head[0] == 0xFF && head[1] == 0xD8
        && head[2] == 0xFF)
        return FIF_JPEG;
    if ((formats & kPngPicture) && got == 8
        && std::memcmp(head.data(), "\x89PNG\r\n\x1A\n", 8) == 0)
        return FIF_PNG;
    if ((formats & kBmpPicture) && got >= 2 && head[0] == 'B' && head[1] == 'M')
        return FIF_BMP;
    return FIF_UNKNOWN;
}

// One pass of FreeImage over the file from its start; of a PNG's compressed data, pngDataBytes
// at most. unfinished: a JPEG's stream ended without its end marker.
FreeImageBitmap Load(
    FREE_IMAGE_FORMAT format, FILE* file, std::uint64_t pngDataBytes, int flags, bool& unfinished)
{
    std::rewind(file);
    unfinished = false;
    if (format == FIF_JPEG) {
        return LoadJpegWithoutMetadata(
            [file](unsigned char* buffer, std::size_t size) {
                return std::fread(buffer, 1, size, file);
            },
            flags, &unfinished);
    }
    if (format == FIF_PNG) {
        PngWithoutMetadata stream(file, pngDataBytes);
        FreeImageIO io = PngWithoutMetadata::Io();
        return FreeImageBitmap(FreeImage_LoadFromHandle(FIF_PNG, &io, &stream, flags));
    }
    FreeImageIO io { &ReadFile, &WriteNothing, &SeekFile, &TellFile };
    return FreeImageBitmap(FreeImage_LoadFromHandle(format, &io, file, flags));
}

// Whether a decoder's message means lost or wrong pixels. libjpeg tells through the same channel
// what it merely noticed (stray bytes it passed over, a JFIF revision it does not know) and data
// it could not decode. libpng's warnings are all of chunks the program does not use, and its
// errors, like libjpeg's, give no picture at all.
bool MeansDamage(std::string_view message)
{
    static constexpr std::string_view kDamage[] = {
        "premature end", // of the file, or of a scan's data
        "bad huffman code",
        "bad arithmetic code",
        "instead of rst", // lost restart markers
        "inconsistent progression sequence",
    };
    std::string lower(message);
    std::transform(lower.begin(), lower.end(), lower.begin(),
        [](unsigned char c) { return char(std::tolower(c)); });
    return std::any_of(std::begin(kDamage), std::end(kDamage),
        [&](std::string_view damage) { return lower.find(damage) != std::string::npos; });
}

// The longer side of a picture of size fitted into box, rounded up so that it still covers
// the place.
int FittedSide(QSize size, QSize box)
{
    const double scale
        = std::min(double(box.width()) / size.width(), double(box.height()) / size.height());
    return int(std::ceil(std::max(size.width(), size.height()) * scale));
}

enum class BmpLayout {
    Sound, // the pixels fit in the file
    Unknown, // a header the program does not weigh: FreeImage's to read or refuse
    Damaged, // pixels that cannot all be in the file
};

std::uint32_t LittleEndian(const unsigned char* at, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | at[i];
    return value;
}

// Whether a BMP's pixels, where its own header puts them and as many as it claims, fit in the
// file. FreeImage reads a BMP cut short without a word and keeps the rows it did not get as they
// were in memory. Rows of uncompressed pixels are padded to 4 bytes, but for the last; of
// compressed ones (run lengths, or a JPEG or PNG inside) at least the first byte must be there.
// size receives the header's width and height.
BmpLayout WeighBmp(FILE* file, qint64 fileBytes, QSize* size)
{
    // The file header (14 bytes: "BM", the file's size, 4 reserved, the pixels' offset), then
    // the picture header: its own size, and for OS/2's first form 16-bit width and height, for
    // the later forms 32-bit ones (a negative height for rows top down), planes, bits a pixel and
    // compression.
    std::array<unsigned char, 14 + 20> head {};
    std::rewind(file);
    const std::size_t got = std::fread(head.data(), 1, head.size(), file);
    if (got < 14 + 12)
        return BmpLayout::Unknown;
    const qint64 offset = LittleEndian(&head[10], 4);
    const std::uint32_t headerBytes = LittleEndian(&head[14], 4);
    qint64 width = 0, height = 0;
    unsigned bits = 0, compression = 0;
    if (headerBytes == 12) {
        width = LittleEndian(&head[18], 2);
        height = LittleEndian(&head[20], 2);
        bits = LittleEndian(&head[24], 2);
    } else if (headerBytes >= 16 && got >= 14 + 16) {
        width = std::int32_t(LittleEndian(&head[18], 4));
        height = std::abs(qint64(std::int32_t(LittleEndian(&head[22], 4))));
        bits = LittleEndian(&head[28], 2);
        compression = headerBytes >= 20 && got >= 14 + 20 ? LittleEndian(&head[30], 4) : 0;
    } else {
        return BmpLayout::Unknown;
    }
    const bool knownBits
        = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    if (width <= 0 || height <= 0 || height > std::numeric_limits<int>::max() || !knownBits)
        return BmpLayout::Unknown;
    *size = QSize(int(width), int(height));
    // Bit fields (3, and 6 with alpha) are uncompressed in Windows' headers; OS/2's second form
    // (up to 64 bytes) gives 3 another meaning.
    const bool windows = headerBytes == 40 || headerBytes == 52 || headerBytes == 56
        || headerBytes == 108 || headerBytes == 124;
    if (compression != 0 && !(windows && (compression == 3 || compression == 6)))
        return offset < fileBytes ? BmpLayout::Sound : BmpLayout::Damaged;
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    const qint64 lastRow = (width * bits + 7) / 8;
    if (offset + lastRow > fileBytes)
        return BmpLayout::Damaged;
    return (fileBytes - offset - lastRow) / rowBytes >= height - 1 ? BmpLayout::Sound
                                                                   : BmpLayout::Damaged;
}

// A file opened for a place, its header read.
struct Header
{
    File file;
    FREE_IMAGE_FORMAT format = FIF_UNKNOWN;
    OpenedPicture opened; // size and fault (Unreadable, TooLarge, or None so far)
    JpegWithoutMetadata::Frame frame; // of a JPEG
    // A JPEG's bytes that carry something, when its scans were weighed to their end (those of
    // arithmetic codes always are); else 0.
    std::uint64_t jpegBytes = 0;
    // The picture as FreeImage decodes it whole: its image type and bits a pixel.
    int imageType = FIT_BITMAP;
    unsigned bitsPerPixel = 0;
    // A PNG's walk, and the bytes of its compressed data that FreeImage is given
    // (PngWithoutMetadata::DataBytes).
    std::optional<PngWithoutMetadata> png;
    std::uint64_t pngDataBytes = PngWithoutMetadata::kAllData;
    // Found before decoding: a JPEG whose scans, a PNG whose chunks or compressed rows, or a
    // BMP whose pixels, cannot be the picture the header claims.
    bool damaged = false;
};

// The eighth, quarter or half (8, 4, 2) or the whole (1) that FreeImage's JPEG decoder takes for
// a size hint of fitSide: the smallest whose longer side still covers it.
int JpegScale(QSize size, int fitSide)
{
    const int longer = std::max(size.width(), size.height());
    for (int scale : { 8, 4, 2 })
        if (fitSide > 0 && longer / scale >= fitSide)
            return scale;
    return 1;
}

bool IsArithmetic(const Header& header)
{
    return header.format == FIF_JPEG && (header.frame.code == 0xC9 || header.frame.code == 0xCA);
}

// The memory FreeImage's decode takes, in bytes: the picture it gives, at the size a JPEG is
// decoded at, and for a JPEG of several scans the coefficients of the whole picture, two bytes
// each, which libjpeg holds until its last scan whatever size it gives.
qint64 DecodeBytes(const Header& header, int fitSide)
{
    const QSize size = header.opened.size;
    const qint64 pixels = qint64(size.width()) * size.height();
    if (header.format != FIF_JPEG)
        return (pixels * std::max(1u, header.bitsPerPixel) + 7) / 8;
    const JpegWithoutMetadata::Frame& frame = header.frame;
    const qint64 scale = JpegScale(size, fitSide);
    // Grey, colour or CMYK, a byte a component.
    const qint64 components = frame.components == 1 || frame.components == 4 ? frame.components : 3;
    const qint64 given
        = ((size.width() + scale - 1) / scale) * ((size.height() + scale - 1) / scale) * components;
    const double blocks = frame.blocksPerFullBlock > 0 ? frame.blocksPerFullBlock : 3;
    return given + (frame.oneScan ? 0 : qint64(2 * blocks * double(pixels)));
}

// What a place makes of a picture it opens.
struct Place
{
    bool image = false; // a QImage; else FreeImage's bitmap as decoded
    int fitSide = 0; // a JPEG decoded at the eighth, quarter or half that covers it
    QSize box; // an image made no larger than this as it is read; empty: whole
    bool pixmap = false; // the image kept as a pixmap of 32 bits a pixel
};

// The size a place's image is made, the picture's own when it is not made smaller.
QSize ReducedSize(const Header& header, const Place& place)
{
    return place.image ? FittedPictureSize(header.opened.size, place.box) : header.opened.size;
}

// The side that the JPEG decoder is asked to cover for an image of reduced size.
int ReducedSide(QSize reduced)
{
    return std::max(reduced.width(), reduced.height());
}

// The memory a place takes for the picture at its peak, as the place holds it: the decode, and
// beside it what the place turns the decode into (TakeAsQImage's copies of the kinds it cannot
// keep in place), or for a smaller image the sampler's grid and result, with a PNG's two rows
// instead of any decode.
qint64 HeldBytes(const Header& header, const Place& place)
{
    const QSize size = header.opened.size;
    const qint64 pixels = qint64(size.width()) * size.height();
    if (!place.image)
        return DecodeBytes(header, place.fitSide);
    const QSize reduced = ReducedSize(header, place);
    if (reduced == size)
        return DecodeBytes(header, 0)
            + (place.pixmap ? 4 * pixels
                            : TakeAsQImageCopyBytes(header.imageType, header.bitsPerPixel, pixels));
    if (header.format == FIF_PNG) {
        const qint64 row = (qint64(size.width()) * std::max(1u, header.bitsPerPixel) + 7) / 8 + 1;
        return PictureSampler::Bytes(size, reduced) + 2 * row + (256 << 10);
    }
    const int side = header.format == FIF_JPEG ? ReducedSide(reduced) : 0;
    const qint64 scale = header.format == FIF_JPEG ? JpegScale(size, side) : 1;
    const QSize decoded((size.width() + int(scale) - 1) / int(scale),
        (size.height() + int(scale) - 1) / int(scale));
    return DecodeBytes(header, side) + PictureSampler::Bytes(decoded, reduced);
}

Header ReadHeader(const QString& path, PictureFormats formats)
{
    Header header;
    if (path.isEmpty())
        return header;
    InitialiseFreeImage();
    // Without the decoder nothing opens, also where the program reads the header itself.
    if (!FreeImageLibrary().IsAvailable())
        return header;
    header.file = OpenPlainFile(QFile::encodeName(path));
    if (!header.file)
        return header;
    header.format = ContentFormat(header.file.get(), formats);
    if (header.format == FIF_UNKNOWN)
        return header;
    struct stat info;
    const qint64 fileBytes = ::fstat(::fileno(header.file.get()), &info) == 0 ? info.st_size : 0;
    QSize size;
    if (header.format == FIF_JPEG) {
        // FreeImage's header pass of a progressive JPEG would decode all its scans.
        std::rewind(header.file.get());
        FILE* file = header.file.get();
        JpegWithoutMetadata stream([file](unsigned char* buffer, std::size_t count) {
            return std::fread(buffer, 1, count, file);
        });
        header.frame = stream.ReadFrame();
        if (!header.frame.Decodable())
            return header;
        size = QSize(header.frame.width, header.frame.height);
        if (size.isEmpty())
            return header;
        header.bitsPerPixel = header.frame.components == 1 ? 8 : 24;
        // The scans are weighed before libjpeg takes the memory the header claims: a first scan
        // too short for its blocks, and scans that would cost libjpeg more work than a picture
        // can give it, are damage. Weighing the scans reads a picture of several scans through
        // once more, which takes far less than decoding it; arithmetic codes are read to their
        // end for the bytes they carry.
        if (qint64(size.width()) * size.height() <= kMaxPicturePixels) {
            const bool toTheEnd = !header.frame.oneScan || IsArithmetic(header);
            const JpegWithoutMetadata::Scans scans = stream.WeighScans(toTheEnd);
            header.damaged = scans.firstScanShort || scans.tooMuchWork;
            header.jpegBytes = toTheEnd ? scans.meaningfulBytes : 0;
        }
    } else {
        // A PNG's chunks are walked before libpng sees them: it allocates what a chunk claims
        // before it reads the chunk. One that does not fit is damage found without decoding,
        // and so is compressed data that cannot hold the rows the header claims.
        if (header.format == FIF_PNG) {
            PngWithoutMetadata& walk = header.png.emplace(header.file.get());
            const PngWithoutMetadata::Layout layout = walk.Walk(&size);
            if (layout == PngWithoutMetadata::Layout::Damaged
                || (layout == PngWithoutMetadata::Layout::Sound && !walk.RowsFit()))
                header.damaged = true;
            else if (layout != PngWithoutMetadata::Layout::Sound)
                return header;
            header.pngDataBytes = walk.DataBytes();
        } else if (header.format == FIF_BMP) {
            header.damaged = WeighBmp(header.file.get(), fileBytes, &size) == BmpLayout::Damaged;
        }
        if (!header.damaged) {
            FreeImageMessages messages;
            bool unfinished = false;
            const FreeImageBitmap bitmap = Load(header.format, header.file.get(),
                header.pngDataBytes, FIF_LOAD_NOPIXELS, unfinished);
            if (!bitmap)
                return header;
            size = QSize(
                int(FreeImage_GetWidth(bitmap.get())), int(FreeImage_GetHeight(bitmap.get())));
            header.imageType = FreeImage_GetImageType(bitmap.get());
            header.bitsPerPixel = FreeImage_GetBPP(bitmap.get());
        }
    }
    const qint64 pixels = qint64(size.width()) * qint64(size.height());
    if (pixels <= 0)
        return header;
    if (pixels > kMaxPicturePixels) {
        header.opened.fault = PictureFault::TooLarge;
        return header;
    }
    header.opened.size = size;
    header.opened.fault = PictureFault::None;
    return header;
}

// Whether an arithmetic-coded JPEG's coded data is long enough for what the place takes of it.
// Arithmetic codes may take far less than a bit a block, and libjpeg makes up zeros for coded
// data that ends early, so no count of coded bytes bounds what a file can claim; for them the
// program keeps a measure of its own: a decode may take what 64 MB of decode take, whatever the
// file, and 16384 bytes for each byte of the coded data that carries something (up to the end
// of the coded data, its runs of zeros at the end of a scan left out: what lies past, sparse or
// not, decodes as nothing). The smoothest photos libjpeg codes so (24 megapixels at quality 50)
// take about 1700; a file of a few hundred bytes that claims 10000 x 10000 would otherwise cost
// 600 MB.
bool ArithmeticLongEnoughFor(const Header& header, qint64 heldBytes)
{
    if (!IsArithmetic(header))
        return true;
    constexpr qint64 kDecodeBytesPerByte = 16384;
    constexpr qint64 kFreeDecodeBytes = qint64(64) << 20;
    return heldBytes <= kFreeDecodeBytes
        || heldBytes / kDecodeBytesPerByte <= qint64(header.jpegBytes);
}

// The picture's header read and weighed for the place: fault None when it may be decoded there
// (header.opened.fault is set otherwise).
void WeighForPlace(Header& header, const Place& place)
{
    if (header.opened.fault != PictureFault::None)
        return;
    const qint64 held = HeldBytes(header, place);
    if (held > kMaxDecodeBytes) {
        header.opened.size = QSize();
        header.opened.fault = PictureFault::TooLarge;
        return;
    }
    if (header.damaged || !ArithmeticLongEnoughFor(header, held)) {
        header.opened.fault = PictureFault::Damaged;
        return;
    }
    // A PNG whose rows are far more than pictures compress to is weighed by inflating them
    // before a decoder allocates them all; a smaller image needs no room for them and finds a
    // short stream as it reads.
    const bool whole = !place.image || ReducedSize(header, place) == header.opened.size;
    if (header.png && whole && !header.png->RowsLikely()) {
        if (header.png->WeighRows() != PngWithoutMetadata::Layout::Sound) {
            header.opened.fault = PictureFault::Damaged;
            return;
        }
        header.pngDataBytes = header.png->DataBytes();
    }
}

// FreeImage's decode for the place, with what it said of damage.
FreeImageBitmap Decode(const Header& header, int fitSide, bool& damage)
{
    FreeImageMessages messages;
    // The JPEG decoder takes a size hint in the upper 16 bits and then decodes only the eighth,
    // quarter or half of the picture that still covers it.
    const int flags
        = header.format == FIF_JPEG && fitSide > 0 ? std::min(fitSide, 0xFFFF) << 16 : 0;
    bool unfinished = false;
    FreeImageBitmap bitmap
        = Load(header.format, header.file.get(), header.pngDataBytes, flags, unfinished);
    damage = !bitmap || unfinished
        || std::any_of(messages.Messages().begin(), messages.Messages().end(),
            [](const std::string& message) { return MeansDamage(message); });
    return bitmap;
}

OpenedPicture Open(const QString& path, PictureFormats formats, int fitSide, QSize box)
{
    Header header = ReadHeader(path, formats);
    if (header.opened.fault == PictureFault::None && !box.isEmpty())
        fitSide = FittedSide(header.opened.size, box);
    WeighForPlace(header, Place { false, fitSide, QSize() });
    if (header.opened.fault != PictureFault::None)
        return std::move(header.opened);
    OpenedPicture opened = std::move(header.opened);
    bool damage = false;
    opened.bitmap = Decode(header, fitSide, damage);
    opened.fault = damage ? PictureFault::Damaged : PictureFault::None;
    return opened;
}

} // namespace

OpenedPicture OpenPicture(const QString& path, PictureFormats formats, int fitSide)
{
    return Open(path, formats, fitSide, QSize());
}

OpenedPicture OpenPictureToFit(const QString& path, QSize box, PictureFormats formats)
{
    return Open(path, formats, 0, box);
}

QSize PictureHeaderSize(const QString& path, PictureFormats formats)
{
    Header header = ReadHeader(path, formats);
    if (header.opened.fault == PictureFault::None && HeldBytes(header, Place {}) > kMaxDecodeBytes)
        return QSize();
    return header.opened.size;
}

qint64 PictureDecodeBytes(const QString& path, PictureFormats formats, int fitSide)
{
    Header header = ReadHeader(path, formats);
    const Place place { false, fitSide, QSize() };
    const qint64 held = header.opened.fault == PictureFault::None ? HeldBytes(header, place) : 0;
    WeighForPlace(header, place);
    return header.opened.fault == PictureFault::None ? held : 0;
}

OpenedImage OpenPictureImage(
    const QString& path, PictureFormats formats, QSize box, ImageKeeping keeping)
{
    Header header = ReadHeader(path, formats);
    const Place place { true, 0, box, keeping == ImageKeeping::Pixmap };
    WeighForPlace(header, place);
    OpenedImage image;
    image.fault = header.opened.fault;
    image.size = header.opened.size;
    if (image.fault != PictureFault::None)
        return image;
    const QSize reduced = ReducedSize(header, place);
    bool damage = false;
    if (reduced != header.opened.size && header.format == FIF_PNG) {
        // Rows made smaller as they are read: nothing of the picture's own size is held.
        std::rewind(header.file.get());
        image.image
            = DecodeReducedPng(header.file.get(), reduced, header.png->MaxDataBytes(), damage);
    } else if (reduced != header.opened.size) {
        const FreeImageBitmap bitmap
            = Decode(header, header.format == FIF_JPEG ? ReducedSide(reduced) : 0, damage);
        image.image = ReducedImage(bitmap.get(), reduced);
    } else {
        // Kept in the decoded pixels themselves: a converted copy beside them would take more
        // than the decode did.
        image.image = TakeAsQImage(Decode(header, 0, damage));
    }
    image.fault = damage || image.image.isNull() ? PictureFault::Damaged : PictureFault::None;
    return image;
}
