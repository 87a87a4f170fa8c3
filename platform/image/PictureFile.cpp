#include "platform/image/PictureFile.h"

#include "platform/image/ImageConversion.h"

#include <FreeImage.h>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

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

// The format to decode the file in, or FIF_UNKNOWN when it is not to be opened.
FREE_IMAGE_FORMAT FormatOf(
    const QByteArray& name, FreeImageIO& io, FILE* file, FreeImageFormat asked)
{
    const FREE_IMAGE_FORMAT content = FreeImage_GetFileTypeFromHandle(&io, file, 0);
    std::rewind(file);
    if (asked != kAnyPictureFormat)
        return content == FREE_IMAGE_FORMAT(asked) ? content : FIF_UNKNOWN;
    const FREE_IMAGE_FORMAT byName = FreeImage_GetFIFFromFilename(name.constData());
    if (byName == FIF_UNKNOWN)
        return FIF_UNKNOWN;
    return content != FIF_UNKNOWN ? content : byName;
}

// The longer side of a picture of size fitted into box, rounded up so that it still covers
// the place.
int FittedSide(QSize size, QSize box)
{
    const double scale
        = std::min(double(box.width()) / size.width(), double(box.height()) / size.height());
    return int(std::ceil(std::max(size.width(), size.height()) * scale));
}

// fitSide as OpenPicture takes it, or, when box is not empty, the side that covers the picture
// fitted into it.
OpenedPicture Open(const QString& path, FreeImageFormat asked, int fitSide, QSize box)
{
    OpenedPicture opened;
    if (path.isEmpty())
        return opened;
    InitialiseFreeImage();
    const QByteArray name = QFile::encodeName(path);
    const File file = OpenPlainFile(name);
    if (!file)
        return opened;
    FreeImageIO io { &ReadFile, &WriteNothing, &SeekFile, &TellFile };
    const FREE_IMAGE_FORMAT format = FormatOf(name, io, file.get(), asked);
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format)
        || !FreeImage_FIFSupportsNoPixels(format))
        return opened;

    FreeImageMessages messages;
    {
        const FreeImageBitmap header(
            FreeImage_LoadFromHandle(format, &io, file.get(), FIF_LOAD_NOPIXELS));
        if (!header)
            return opened;
        const qint64 pixels
            = qint64(FreeImage_GetWidth(header.get())) * qint64(FreeImage_GetHeight(header.get()));
        if (pixels <= 0)
            return opened;
        if (pixels > kMaxPicturePixels) {
            opened.fault = PictureFault::TooLarge;
            return opened;
        }
        opened.size
            = QSize(int(FreeImage_GetWidth(header.get())), int(FreeImage_GetHeight(header.get())));
    }
    if (!box.isEmpty())
        fitSide = FittedSide(opened.size, box);
    // The header's own messages come again with the picture; only the decoder's count.
    messages.Clear();
    std::rewind(file.get());
    // The JPEG decoder takes a size hint in the upper 16 bits and then decodes only the eighth,
    // quarter or half of the picture that still covers it.
    const int flags = format == FIF_JPEG && fitSide > 0 ? std::min(fitSide, 0xFFFF) << 16 : 0;
    opened.bitmap.reset(FreeImage_LoadFromHandle(format, &io, file.get(), flags));
    opened.fault
        = opened.bitmap && messages.Messages().empty() ? PictureFault::None : PictureFault::Damaged;
    return opened;
}

} // namespace

OpenedPicture OpenPicture(const QString& path, FreeImageFormat asked, int fitSide)
{
    return Open(path, asked, fitSide, QSize());
}

OpenedPicture OpenPictureToFit(const QString& path, QSize box)
{
    return Open(path, kAnyPictureFormat, 0, box);
}

OpenedImage OpenPictureImage(const QString& path, FreeImageFormat format)
{
    const OpenedPicture opened = OpenPicture(path, format);
    OpenedImage image;
    image.fault = opened.fault;
    if (opened.bitmap)
        image.image = ToQImageWithAlpha(opened.bitmap.get());
    return image;
}
