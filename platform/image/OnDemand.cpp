#include "platform/image/OnDemand.h"

#include "platform/image/PictureFile.h"

#include <QHash>
#include <mutex>

namespace {

bool IsResource(const QString& path)
{
    return path.startsWith(QLatin1String(":/"));
}

QImage ResourceImage(const QString& path)
{
    static std::mutex lock;
    static QHash<QString, QImage> decoded;
    const std::lock_guard<std::mutex> hold(lock);
    auto found = decoded.constFind(path);
    if (found == decoded.cend())
        found = decoded.insert(path, QImage(path));
    return *found;
}

} // namespace

FreeImageBitmap OpenBitmap(const QString& path)
{
    if (IsResource(path))
        return {};
    return OpenPicture(path, kJpegPicture).bitmap;
}

QImage OpenImage(const QString& path)
{
    if (IsResource(path))
        return ResourceImage(path);
    return OpenPictureImage(path, kJpegPicture | kPngPicture | kBmpPicture).image;
}

QPixmap OpenPixmap(const QString& path)
{
    return QPixmap::fromImage(OpenImage(path));
}
