#include "iris/ProductPicture.h"

#include "core/FileHelpers.h"
#include "core/PictureHelpers.h"
#include "register/ProductDatabase.h"

#include <FreeImage.h>
#include <QFileInfo>
#include <algorithm>

QSize ProductPictureSize(const QSize& picture)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return {};
    const float r = float(picture.height()) / float(picture.width());
    if (r > 1.25f)
        return QSize(std::max(1, int(200.0f / r)), 200);
    return QSize(160, std::max(1, int(r * 160.0f)));
}

ProductPictureResult StoreProductPicture(
    const QString& source, const QString& folder, QString& name)
{
    name = GetFileNameFromPath(source, true);
    if (!IsDataFileName(name)) {
        name.clear();
        return ProductPictureResult::NotLoaded;
    }
    const QString target = folder + QLatin1Char('/') + name;
    const bool inPlace = QFileInfo(source) == QFileInfo(target) && QFileInfo::exists(target);

    const OpenedPicture opened = OpenPicture(source);
    if (opened.fault != PictureFault::None)
        return ProductPictureResult::NotLoaded;
    const FreeImageBitmap& picture = opened.bitmap;
    const QSize size(
        int(FreeImage_GetWidth(picture.get())), int(FreeImage_GetHeight(picture.get())));
    const QSize fitted = ProductPictureSize(size);
    // A picture of the folder itself is fitted like any other (one put there by hand may be of
    // any size); one that already fits is not encoded once more.
    if (inPlace && fitted == size)
        return ProductPictureResult::Unchanged;
    // A failed save leaves a picture of that name as it was.
    if (!SaveJpegPicture(picture.get(), target, fitted != size ? fitted : QSize()))
        return ProductPictureResult::Failed;
    return ProductPictureResult::Stored;
}
