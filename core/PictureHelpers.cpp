/*
 * Wraps FreeImage bitmaps for the dialogs. FittedRect works out the aspect-fitted place that
 * DrawImageFitted paints into. SaveJpegPicture brings a bitmap to a depth JPEG can hold before
 * saving it. ListImageFiles keeps only the entries whose file name FreeImage takes for JPEG.
 * LoadImageIfAny and PictureFaultText are thin wrappers around OpenBitmap and the language file.
 */
#include "core/PictureHelpers.h"

#include "core/CIni.h"

#include "platform/files/FileSearch.h"
#include "platform/image/DisplayCopy.h"
#include "platform/image/ImageFiles.h"

#include <FreeImage.h>
#include <QFile>
#include <QPainter>
#include <algorithm>

// The fitted side is truncated so that drawings match the stored layouts.
QRect FittedRect(const QRect& place, const QSize& picture)
{
    const int w = place.width(), h = place.height();
    // An empty place or a picture with no size gives a null rectangle.
    if (w <= 0 || h <= 0 || picture.width() <= 0 || picture.height() <= 0)
        return {};
    const float r = static_cast<float>(picture.height()) / static_cast<float>(picture.width());
    // For place 200x100 and picture 400x400, r is 1, which is more than 0.5, so the width is 100
    // at left+50. For picture 400x100, r is 0.25, so the height is 50 at top+25.
    if (r > static_cast<float>(h) / static_cast<float>(w)) {
        const int fittedWidth = static_cast<int>(static_cast<float>(h) / r);
        return QRect(place.left() + (w - fittedWidth) / 2, place.top(), fittedWidth, h);
    }
    const int fittedHeight = static_cast<int>(static_cast<float>(w) * r);
    return QRect(place.left(), place.top() + (h - fittedHeight) / 2, w, fittedHeight);
}

FreeImageBitmap LoadImageIfAny(const QString& path, bool& loaded)
{
    // Loaded says only that a path was given, not that the open worked; OpenBitmap is called even
    // for an empty path.
    loaded = !path.isEmpty();
    return OpenBitmap(path);
}

QString PictureFaultText(const CIni& language, PictureFault fault)
{
    const QString section = QStringLiteral("ImportImage");
    switch (fault) {
    case PictureFault::None:
    case PictureFault::Unreadable:
        break;
    case PictureFault::TooLarge:
        return language.GetString(section, QStringLiteral("string_toolarge"))
            .arg(kMaxPicturePixels / 1'000'000);
    case PictureFault::Damaged:
        return language.GetString(section, QStringLiteral("string_damaged"));
    }
    return {};
}

bool SaveJpegPicture(FIBITMAP* picture, const QString& path, const QSize& size)
{
    if (!picture)
        return false;
    FreeImageBitmap rescaled;
    if (size.isValid()) {
        // A valid but empty size has a zero side, such as 0x100, and no rescale is tried.
        if (size.isEmpty())
            return false;
        rescaled.reset(FreeImage_Rescale(picture, size.width(), size.height(), FILTER_BICUBIC));
        if (!rescaled)
            return false;
        // Rescaled owns the new bitmap until return, so picture stays valid through the save.
        picture = rescaled.get();
    }
    const bool grey
        = FreeImage_GetBPP(picture) == 8 && FreeImage_GetColorType(picture) == FIC_MINISBLACK;
    const bool colour = FreeImage_GetBPP(picture) == 24;
    FreeImageBitmap converted;
    // Non-FIT_BITMAP types, and 8-bit pictures that are not MINISBLACK grey, are converted along
    // with every depth other than 8 and 24.
    if (FreeImage_GetImageType(picture) != FIT_BITMAP || !(grey || colour)) {
        converted.reset(FreeImage_ConvertTo24Bits(picture));
        if (!converted)
            return false;
        picture = converted.get();
    }
    return SaveImageFile(picture, FIF_JPEG, JPEG_QUALITYSUPERB, path);
}

void DrawImageFitted(const QRect& rect, QPainter& dc, FIBITMAP* picture, bool negative, int margin)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    // The picture is placed in the rectangle's own coordinates and what lies in 0,0 - w,h is
    // shown, as a memory bitmap of the rectangle's size copied to 0,0 would show it.
    const QRect shown(0, 0, rect.width(), rect.height());
    // Filled first, so a missing or unconvertible picture still leaves the area white.
    dc.fillRect(shown, Qt::white);

    const unsigned pictureWidth = picture ? FreeImage_GetWidth(picture) : 0;
    const unsigned pictureHeight = picture ? FreeImage_GetHeight(picture) : 0;
    if (pictureWidth == 0 || pictureHeight == 0)
        return;
    QRect place = rect;
    // The margin is used only when it leaves room; with rect 100x60, a margin of 30 is not below
    // 30, so none is taken off.
    if (margin > 0 && margin < rect.width() / 2 && margin < rect.height() / 2)
        place.adjust(margin, margin, -margin, -margin);
    const QRect target
        = FittedRect(place, QSize(static_cast<int>(pictureWidth), static_cast<int>(pictureHeight)));
    // Drawn from a copy of the place's size, kept between paints.
    const QImage image = DisplayCopy(picture, target.size(), negative);
    if (image.isNull())
        return;
    dc.save();
    // The clip stops a target outside 0,0 to w,h from drawing over neighbouring areas.
    dc.setClipRect(shown, Qt::IntersectClip);
    dc.drawImage(target.topLeft(), image);
    dc.restore();
}

bool ListImageFiles(const QString& folder, const QString& pattern, QStringList& names,
    const QString& excludePrefix, bool reverse)
{
    // FreeImage is initialised before GetFIFFromFilename is used below.
    InitialiseFreeImage();
    QStringList found;
    for (const FileEntry& entry : FindFiles(folder + pattern)) {
        if (entry.folder || entry.hidden)
            continue;
        if (!excludePrefix.isEmpty() && entry.name.startsWith(excludePrefix, Qt::CaseSensitive))
            continue;
        const QByteArray fullPath = QFile::encodeName(folder + entry.name);
        // The format is judged from the file name alone, not from the file's contents.
        if (FreeImage_GetFIFFromFilename(fullPath.constData()) == FIF_JPEG)
            found << entry.name;
    }
    if (found.isEmpty())
        return false;
    if (reverse)
        std::reverse(found.begin(), found.end());
    // Names are replaced only when at least one picture was found.
    names = found;
    return true;
}
