#include "iris/ProductPicture.h"

#include "register/ProductDatabase.h"
#include "shell/FileHelpers.h"
#include "shell/PictureHelpers.h"

#include <FreeImage.h>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>

QSize ProductPictureSize(const QSize& picture)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return {};
    const float r = float(picture.height()) / float(picture.width());
    if (r > 1.25f)
        return QSize(std::max(1, int(200.0f / r)), 200);
    return QSize(160, std::max(1, int(r * 160.0f)));
}

ProductPictureResult StoreProductPicture(const QString& source, const QString& folder,
                                         QString& name)
{
    name = GetFileNameFromPath(source, true);
    if (!IsDataFileName(name)) {
        name.clear();
        return ProductPictureResult::NotLoaded;
    }
    const QString target = folder + QLatin1Char('/') + name;
    const bool inPlace = QFileInfo(source) == QFileInfo(target) && QFileInfo::exists(target);

    bool loaded = false;
    FreeImageBitmap picture = LoadImageIfAny(source, loaded);
    if (!picture)
        return ProductPictureResult::NotLoaded;
    const QSize size(int(FreeImage_GetWidth(picture.get())), int(FreeImage_GetHeight(picture.get())));
    const QSize fitted = ProductPictureSize(size);
    // A picture of the folder itself is fitted like any other (one put there by hand may be of
    // any size); one that already fits is not encoded once more.
    if (inPlace && fitted == size)
        return ProductPictureResult::Unchanged;
    if (fitted != size) {
        picture.reset(FreeImage_Rescale(picture.get(), fitted.width(), fitted.height(),
                                        FILTER_BICUBIC));
        if (!picture)
            return ProductPictureResult::Failed;
    }
    if (FreeImage_GetBPP(picture.get()) != 24 && FreeImage_GetBPP(picture.get()) != 8)
        picture.reset(FreeImage_ConvertTo24Bits(picture.get()));
    if (!picture)
        return ProductPictureResult::Failed;

    // Written beside the target under a hidden name, which then takes the target's place in one
    // step, so a failed save never leaves half a picture where the old one was.
    const QString written = folder
        + QStringLiteral("/.product-%1-%2.jpg")
              .arg(QCoreApplication::applicationPid())
              .arg(QRandomGenerator::global()->generate());
    const bool saved = FreeImage_Save(FIF_JPEG, picture.get(),
                                      QFile::encodeName(written).constData(), JPEG_QUALITYSUPERB)
        && QFileInfo(written).size() > 0
        && std::rename(QFile::encodeName(written).constData(),
                       QFile::encodeName(target).constData())
               == 0;
    if (!saved) {
        QFile::remove(written);
        return ProductPictureResult::Failed;
    }
    return ProductPictureResult::Stored;
}
