/*
 * Picture helpers built on FreeImage. They fit a picture's shape into a rectangle, load a file by
 * the format its name implies, draw a bitmap centred and fitted on white (optionally negative and
 * inset by a margin), and list a folder's JPEG files by name.
 */
#include "shell/PictureHelpers.h"

#include "platform/files/FileSearch.h"
#include "platform/image/ImageConversion.h"

#include <FreeImage.h>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <algorithm>

// The fitted side is truncated so that drawings match the stored layouts.
QRect FittedRect(const QRect& place, const QSize& picture)
{
    const int w = place.width(), h = place.height();
    // An empty place or an empty picture gives an empty rectangle.
    if (w <= 0 || h <= 0 || picture.width() <= 0 || picture.height() <= 0)
        return {};
    const float r = static_cast<float>(picture.height()) / static_cast<float>(picture.width());
    // A picture that is taller in proportion than the place fills the place's height. For example,
    // place 200×100 and picture 100×400 give r = 4, a width of 100/4 = 25 and a left offset of
    // (200-25)/2 = 87.
    if (r > static_cast<float>(h) / static_cast<float>(w)) {
        const int fittedWidth = static_cast<int>(static_cast<float>(h) / r);
        return QRect(place.left() + (w - fittedWidth) / 2, place.top(), fittedWidth, h);
    }
    // Otherwise the picture fills the width. Picture 400×100 in the same place gives r = 0.25, a
    // height of 200×0.25 = 50 and a top offset of 25.
    const int fittedHeight = static_cast<int>(static_cast<float>(w) * r);
    return QRect(place.left(), place.top() + (h - fittedHeight) / 2, w, fittedHeight);
}

FreeImageBitmap LoadImageIfAny(const QString& path, bool& loaded)
{
    // The loaded flag reports only that a path was given. Every later failure still returns an
    // empty bitmap, with loaded left true.
    loaded = !path.isEmpty();
    // Only plain files: a pipe or a device under a picture's name would hang the reader.
    if (!loaded || !QFileInfo(path).isFile())
        return {};
    InitialiseFreeImage();
    const QByteArray name = QFile::encodeName(path);
    // The format is judged from the file name's extension, not from the file's contents.
    const FREE_IMAGE_FORMAT format = FreeImage_GetFIFFromFilename(name.constData());
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format))
        return {};
    // A failed load gives a wrapper around a null pointer.
    return FreeImageBitmap(FreeImage_Load(format, name.constData(), 0));
}

void DrawImageFitted(const QRect& rect, QPainter& dc, FIBITMAP* picture, bool negative,
                     int margin)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    // Drawing goes to an off-screen buffer of the rect's size, white wherever the picture does not
    // reach, and the buffer is then drawn in a single call.
    QImage buffer(rect.size(), QImage::Format_RGB32);
    buffer.fill(Qt::white);

    const unsigned pictureWidth = picture ? FreeImage_GetWidth(picture) : 0;
    const unsigned pictureHeight = picture ? FreeImage_GetHeight(picture) : 0;
    if (pictureWidth > 0 && pictureHeight > 0) {
        QRect place = rect;
        // The margin applies only when it is less than half of each side. A 100×60 rect with
        // margin 10 gives an 80×40 place, while a margin of 30 is ignored.
        if (margin > 0 && margin < rect.width() / 2 && margin < rect.height() / 2)
            place.adjust(margin, margin, -margin, -margin);
        const QRect target =
            FittedRect(place, QSize(static_cast<int>(pictureWidth), static_cast<int>(pictureHeight)));
        QImage image = ToQImage(picture);
        if (!target.isEmpty() && !image.isNull()) {
            if (negative)
                image.invertPixels();
            // Nearest-pixel stretching, without smoothing.
            QPainter painter(&buffer);
            painter.drawImage(target, image);
        }
    }
    dc.drawImage(0, 0, buffer);
}

bool ListImageFiles(const QString& folder, const QString& pattern, QStringList& names,
                    const QString& excludePrefix, bool reverse)
{
    InitialiseFreeImage();
    QStringList found;
    // Folders and hidden entries are skipped, and the exclude prefix must match letter case
    // exactly.
    for (const FileEntry& entry : FindFiles(folder + pattern)) {
        if (entry.folder || entry.hidden)
            continue;
        if (!excludePrefix.isEmpty() && entry.name.startsWith(excludePrefix, Qt::CaseSensitive))
            continue;
        const QByteArray fullPath = QFile::encodeName(folder + entry.name);
        // A name counts only when FreeImage takes its extension for JPEG, whatever the pattern
        // matched.
        if (FreeImage_GetFIFFromFilename(fullPath.constData()) == FIF_JPEG)
            found << entry.name;
    }
    // With no match, the names are left untouched and false is returned.
    if (found.isEmpty())
        return false;
    if (reverse)
        std::reverse(found.begin(), found.end());
    // Otherwise the names are replaced, not appended to.
    names = found;
    return true;
}
