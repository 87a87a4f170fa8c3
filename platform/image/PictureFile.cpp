#include "platform/image/PictureFile.h"

#include "platform/image/FreeImageLibrary.h"
#include "platform/image/ImageConversion.h"
#include "platform/image/JpegWithoutMetadata.h"

#include <FreeImage.h>
#include <QFile>
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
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

// One pass of FreeImage over the file from its start. cutShort: a JPEG ended before its end
// marker.
FreeImageBitmap Load(FREE_IMAGE_FORMAT format, FILE* file, int flags, bool& cutShort)
{
    std::rewind(file);
    cutShort = false;
    if (format == FIF_JPEG) {
        return LoadJpegWithoutMetadata(
            [file](unsigned char* buffer, std::size_t size) {
                return std::fread(buffer, 1, size, file);
            },
            flags, &cutShort);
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

// A file opened for a place, its header read.
struct Header
{
    File file;
    FREE_IMAGE_FORMAT format = FIF_UNKNOWN;
    OpenedPicture opened; // size and fault (Unreadable, TooLarge, or None so far)
};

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
    QSize size;
    if (header.format == FIF_JPEG) {
        // FreeImage's header pass of a progressive JPEG would decode all its scans.
        std::rewind(header.file.get());
        FILE* file = header.file.get();
        JpegWithoutMetadata stream([file](unsigned char* buffer, std::size_t count) {
            return std::fread(buffer, 1, count, file);
        });
        const JpegWithoutMetadata::Frame frame = stream.ReadFrame();
        if (!frame.Decodable())
            return header;
        size = QSize(frame.width, frame.height);
    } else {
        FreeImageMessages messages;
        bool cutShort = false;
        const FreeImageBitmap bitmap
            = Load(header.format, header.file.get(), FIF_LOAD_NOPIXELS, cutShort);
        if (!bitmap)
            return header;
        size = QSize(int(FreeImage_GetWidth(bitmap.get())), int(FreeImage_GetHeight(bitmap.get())));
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

// fitSide as OpenPicture takes it, or, when box is not empty, the side that covers the picture
// fitted into it.
OpenedPicture Open(const QString& path, PictureFormats formats, int fitSide, QSize box)
{
    Header header = ReadHeader(path, formats);
    if (header.opened.fault != PictureFault::None)
        return std::move(header.opened);
    OpenedPicture opened = std::move(header.opened);
    if (!box.isEmpty())
        fitSide = FittedSide(opened.size, box);
    FreeImageMessages messages;
    // The JPEG decoder takes a size hint in the upper 16 bits and then decodes only the eighth,
    // quarter or half of the picture that still covers it.
    const int flags
        = header.format == FIF_JPEG && fitSide > 0 ? std::min(fitSide, 0xFFFF) << 16 : 0;
    bool cutShort = false;
    opened.bitmap = Load(header.format, header.file.get(), flags, cutShort);
    const bool damage = cutShort
        || std::any_of(messages.Messages().begin(), messages.Messages().end(),
            [](const std::string& message) { return MeansDamage(message); });
    opened.fault = opened.bitmap && !damage ? PictureFault::None : PictureFault::Damaged;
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
    const Header header = ReadHeader(path, formats);
    return header.opened.fault == PictureFault::None ? header.opened.size : QSize();
}

OpenedImage OpenPictureImage(const QString& path, PictureFormats formats)
{
    const OpenedPicture opened = OpenPicture(path, formats);
    OpenedImage image;
    image.fault = opened.fault;
    if (opened.bitmap)
        image.image = ToQImageWithAlpha(opened.bitmap.get());
    return image;
}
