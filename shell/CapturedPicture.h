#pragma once
// Captured picture files: a client's JPEG picture in the client folder's "iris", "skin" or
// "hair" folder, named by a word of the language file, the local time and ".jpg". The iris, skin
// and hair pages turn the image capture file (or a scanned picture) into one with
// StoreCapturedPicture.
#include <QDateTime>
#include <QSize>
#include <QString>

// folder + word + the time as "yyyyMMddHHmmss" + extension; when that name is taken (a file or
// folder, letter case aside, as the pages list names without regard to it) the next free second,
// so two pictures in one second both keep their form and neither replaces the other. Empty when
// an hour of names is taken.
QString FreeTimestampName(const QString& folder, const QString& word, const QDateTime& time,
                          const QString& extension = QStringLiteral(".jpg"));

// The size a still is upscaled to: the camera's last still size times scale, each side cut to an
// integer in single precision; an empty size when scale is not above 0.
QSize UpscaledStillSize(const QSize& lastStill, float scale);

// Turns the picture file at source into a captured picture file in folder (an existing folder,
// ending in "/"): the picture is loaded by the format of its name, rescaled with the bicubic
// filter to rescale unless that is the null size (a rescale to an empty size fails), and saved as JPEG of the highest quality to a
// hidden name in folder; only once that save has been checked does the file take its name
// (FreeTimestampName from time) and is source deleted. Returns the new file's path, or an empty
// text when nothing was saved (no folder, a word that could leave the folder, a source that does
// not load, a failed rescale or save); the source is then left where it is.
QString StoreCapturedPicture(const QString& source, const QString& folder, const QString& word,
                             const QSize& rescale = QSize(),
                             const QDateTime& time = QDateTime::currentDateTime());
