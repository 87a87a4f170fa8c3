#include "platform/image/OnDemand.h"

#include "platform/image/PictureFile.h"

#include <QFile>
#include <QHash>
#include <QImageReader>
#include <future>
#include <mutex>

namespace {

bool IsResource(const QString& path)
{
    return path.startsWith(QLatin1String(":/"));
}

// The format of a resource, from its first bytes: empty for one that Qt does not read itself.
QByteArray ResourceFormat(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(8);
    if (head.startsWith("\x89PNG\r\n\x1a\n"))
        return "png";
    if (head.startsWith("BM"))
        return "bmp";
    return {};
}

// Reads the resource (into image, or only its header without one). Qt, asked to read a picture
// of a format it is not told, first loads every image plugin it has (GIF, ICO, and JPEG with its
// library) to ask each whether it reads it, which costs the start several milliseconds; the
// program's resources are PNG, which Qt reads itself once told.
bool ReadResource(const QString& path, QImage* image)
{
    const QByteArray format = ResourceFormat(path);
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(format.isEmpty());
    return image ? reader.read(image) : reader.canRead();
}

QImage ResourceImage(const QString& path)
{
    // Each resource is read once. The lock is not held while a picture is read: the start reads
    // its large background on a worker while the interface thread reads the buttons' pictures,
    // and those would otherwise wait for it. A second asker of the same picture waits for it.
    static std::mutex lock;
    static QHash<QString, std::shared_future<QImage>> decoded;
    std::promise<QImage> reading;
    std::shared_future<QImage> earlier;
    {
        const std::lock_guard<std::mutex> hold(lock);
        const auto found = decoded.constFind(path);
        if (found != decoded.cend())
            earlier = *found;
        else
            decoded.insert(path, reading.get_future().share());
    }
    if (earlier.valid())
        return earlier.get();
    QImage image;
    ReadResource(path, &image);
    reading.set_value(image);
    return image;
}

} // namespace

FreeImageBitmap OpenBitmap(const QString& path)
{
    if (IsResource(path))
        return {};
    return OpenPicture(path, kJpegPicture).bitmap;
}

FreeImageBitmap OpenScreenBitmap(const QString& path)
{
    if (IsResource(path))
        return {};
    return OpenPictureToFit(path, QSize(3840, 2160), kJpegPicture).bitmap;
}

QImage OpenImage(const QString& path)
{
    if (IsResource(path))
        return ResourceImage(path);
    return OpenPictureImage(path, kJpegPicture | kPngPicture | kBmpPicture).image;
}

bool CanReadResourcePicture(const QString& path)
{
    return IsResource(path) && ReadResource(path, nullptr);
}

QPixmap OpenPixmap(const QString& path)
{
    return QPixmap::fromImage(OpenImage(path));
}
