#pragma once
// The captured picture file: a client's JPEG picture in the client folder's iris, skin or hair
// folder, named by a word of the language file ([ImportImage] right, left, an area word, or the
// hair word followed by the view letter) and the local time "%Y%m%d%H%M%S", ".jpg" after it. A
// name taken already moves on to the next free second, so a picture never replaces another.
#include "platform/image/FreeImageBitmap.h"

#include <QDateTime>
#include <QString>

// The subfolders of a client folder that hold pictures.
inline const QString kIrisFolder = QStringLiteral("iris");
inline const QString kSkinFolder = QStringLiteral("skin");
inline const QString kHairFolder = QStringLiteral("hair");

// The hair views' letters, views 1 to 4: top, back, left, right.
QString HairViewLetter(int view);

// A word that can stand in a file name: not empty, no separator, no "..".
bool IsPictureWord(const QString& word);
// Client ids name folders: digits only.
bool IsClientId(const QString& id);

// clientFolder/subfolder/word + time + ".jpg", at the first second from time whose name is free
// (FreeTimestampName, the pages' rule); empty when the word cannot stand in a file name.
QString CapturedPicturePath(const QString& clientFolder, const QString& subfolder,
    const QString& word, const QDateTime& time);

// Saves the picture as JPEG at the highest quality, whole or not at all.
bool SaveCapturedPicture(FIBITMAP* picture, const QString& path);
