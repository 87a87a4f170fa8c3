#include "capture/CapturedPicture.h"

#include "platform/image/ImageFiles.h"
#include "shell/CapturedPicture.h"

#include <FreeImage.h>

QString HairViewLetter(int view)
{
    static const char* const letters[] = { "F", "T", "L", "R" };
    return view >= 1 && view <= 4 ? QString::fromLatin1(letters[view - 1]) : QString();
}

bool IsPictureWord(const QString& word)
{
    return !word.isEmpty() && !word.contains(QLatin1Char('/')) && !word.contains(QLatin1Char('\\'))
        && !word.contains(QLatin1String("..")) && !word.contains(QChar(0));
}

bool IsClientId(const QString& id)
{
    if (id.isEmpty())
        return false;
    for (const QChar c : id)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString CapturedPicturePath(const QString& clientFolder, const QString& subfolder,
    const QString& word, const QDateTime& time)
{
    if (!IsPictureWord(word))
        return QString();
    return FreeTimestampName(
        clientFolder + QLatin1Char('/') + subfolder + QLatin1Char('/'), word, time);
}

bool SaveCapturedPicture(FIBITMAP* picture, const QString& path)
{
    return SaveImageFile(picture, FIF_JPEG, JPEG_QUALITYSUPERB, path);
}
