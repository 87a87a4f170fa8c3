#pragma once
// Picture helpers shared by the dialogs: loading with FreeImage, saving as JPEG, drawing fitted
// into a control, listing a folder's JPEG pictures.
#include "platform/image/FreeImageBitmap.h"
#include "platform/image/OnDemand.h"
#include "platform/image/PictureFile.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class CIni;
class QPainter;

// Null with loaded false for an empty path; otherwise loaded is true and the picture is opened by
// the rule of OpenPicture (platform/image/PictureFile.h): null when the file is missing, not a
// picture of a known format, or too large to open. For showing: a damaged picture gives what
// could be read of it. Code that stores the picture calls OpenPicture and looks at its fault.
// PictureOnDemand (platform/image/OnDemand.h) opens a picture the same way when it is first drawn.
FreeImageBitmap LoadImageIfAny(const QString& path, bool& loaded);

// What the user is told of a picture too large to open or damaged: the language file's
// [ImportImage] text of the fault. Empty for a sound picture, and for one that cannot be read at
// all, which each caller reports in its own words as it always has.
QString PictureFaultText(const CIni& language, PictureFault fault);

// Saves the picture as a JPEG file of the highest quality, whole or not at all (a file already at
// path stays as it was when the save fails), rescaled first with the bicubic filter to size
// unless that is the null size; a rescale to an empty size fails. JPEG holds 8-bit grey and
// 24-bit colour: any other picture (a 32-bit grab, a palette, 16 bits a channel) is saved as
// 24-bit colour. Every picture the program stores as JPEG goes through here.
bool SaveJpegPicture(FIBITMAP* picture, const QString& path, const QSize& size = QSize());

// Where a width x height picture stands when fitted into place, keeping its aspect and centred:
// the ratios are compared in single precision and the fitted side is cut to an integer.
QRect FittedRect(const QRect& place, const QSize& picture);

// Paints rect white and the picture (when there is one) aspect-fitted into it, less margin on each
// side when the margin leaves room, inverted when negative. Placed at rect's own coordinates and
// shown in 0,0 - rect's size, so rect is a client rectangle at 0,0. The picture is drawn from a
// display-size copy kept between paints (platform/image/DisplayCopy.h): code that changes a
// picture's pixels in place calls ForgetDisplayCopies before it is drawn again.
void DrawImageFitted(const QRect& rect, QPainter& dc, FIBITMAP* picture, bool negative, int margin);

// The JPEG pictures that folder + pattern finds (no folders, no hidden files, none whose name
// starts with excludePrefix), as names without folder, in listing order or reversed. False with
// names unchanged when there is none.
bool ListImageFiles(const QString& folder, const QString& pattern, QStringList& names,
    const QString& excludePrefix, bool reverse);
