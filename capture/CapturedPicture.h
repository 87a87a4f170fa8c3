#pragma once
// The captured picture file: a client's JPEG picture in the client folder's iris, skin or hair
// folder, named by a word of the language file ([ImportImage] right, left, an area word, or the
// hair word followed by the view letter) and the local time "%Y%m%d%H%M%S", ".jpg" after it. A
// name taken already moves on to the next free second, so a picture never replaces another. The
// iris, skin and hair pages turn the image capture file (or a scanned picture) into one with
// StoreCapturedPicture; the import dialog names one with CapturedPicturePath.
#include "platform/image/PictureFile.h"

#include <QDateTime>
#include <QSize>
#include <QString>

struct SharedState;

// The subfolders of a client folder that hold pictures.
inline const QString kIrisFolder = QStringLiteral("iris");
inline const QString kSkinFolder = QStringLiteral("skin");
inline const QString kHairFolder = QStringLiteral("hair");

// The hair views' letters, views 1 to 4: top, back, left, right.
QString HairViewLetter(int view);

// A word that can stand in a file name: not empty, no separator, no "..", and no leading "."
// (a hidden name, which the picture lists never show). An empty word would name a picture by
// the time alone, so that every list of its kind showed it.
bool IsPictureWord(const QString& word);

// folder + word + the time as "yyyyMMddHHmmss" + extension; when that name is taken (a file or
// folder, letter case aside, as the pages list names without regard to it) the next free second,
// so two pictures in one second both keep their form and neither replaces the other. Empty when
// an hour of names is taken. The word is not checked here: report files are named this way
// without one.
QString FreeTimestampName(const QString& folder, const QString& word, const QDateTime& time,
    const QString& extension = QStringLiteral(".jpg"));

// clientFolder/subfolder/word + time + ".jpg", at the first second from time whose name is free
// (FreeTimestampName, the pages' rule); empty when the word cannot stand in a file name.
QString CapturedPicturePath(const QString& clientFolder, const QString& subfolder,
    const QString& word, const QDateTime& time);

// The size a still is upscaled to: the camera's last still size times scale, each side cut to an
// integer in single precision; an empty size when scale is not above 0.
QSize UpscaledStillSize(const QSize& lastStill, float scale);
// The size a camera still is stored at (a page's picture, a client photo): the largest listed
// still size times the still scale, each cut to whole pixels, while upscaling is on; empty
// otherwise.
QSize StillUpscaleSize(const SharedState& state);

// The shutter sound of a picture taken, played without waiting; silent without audio.
void PlayShutterSound(const QString& dataFolder);

// Turns the picture file at source into a captured picture file in folder (an existing folder,
// ending in "/"): the picture is opened by OpenPicture's rule, and SaveJpegPicture rescales it
// to rescale (a rescale to an empty size fails) and saves it to a hidden name in folder; only
// once that save has succeeded does the file take its name (FreeTimestampName from time) and is
// source deleted. Returns the new file's path, or an empty text when nothing was saved (no
// folder, a word that cannot stand in a file name, a source that does not open whole, a failed
// rescale or save); the source is then left where it is. fault, when given, receives what was
// wrong with the source picture (None when the failure was the folder's or the save's).
QString StoreCapturedPicture(const QString& source, const QString& folder, const QString& word,
    const QSize& rescale = QSize(), const QDateTime& time = QDateTime::currentDateTime(),
    PictureFault* fault = nullptr);
