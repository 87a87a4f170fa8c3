#include "capture/CapturedPicture.h"

#include "platform/image/FreeImageBitmap.h"
#include "platform/image/ImageFiles.h"
#include "core/FileHelpers.h"
#include "core/PictureHelpers.h"

#include <FreeImage.h>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

constexpr int kMaxNameTries = 3600;

// JPEG holds 8-bit grey and 24-bit colour; anything else (a 32-bit grab, a palette) becomes
// 24-bit colour first.
FreeImageBitmap ForJpeg(FreeImageBitmap picture)
{
    const bool grey = FreeImage_GetBPP(picture.get()) == 8
        && FreeImage_GetColorType(picture.get()) == FIC_MINISBLACK;
    const bool colour = FreeImage_GetBPP(picture.get()) == 24;
    if (FreeImage_GetImageType(picture.get()) == FIT_BITMAP && (grey || colour))
        return picture;
    return FreeImageBitmap(FreeImage_ConvertTo24Bits(picture.get()));
}

// A hidden name in a folder for a file being written, removed again unless it is cleared.
struct HiddenFile {
    explicit HiddenFile(const QString& folder)
        : path(folder
               + QStringLiteral(".capture-%1-%2.jpg")
                     .arg(QCoreApplication::applicationPid())
                     .arg(QRandomGenerator::global()->generate()))
    {
    }
    ~HiddenFile()
    {
        if (!path.isEmpty())
            QFile::remove(path);
    }
    QString path;
};

} // namespace

QString FreeTimestampName(const QString& folder, const QString& word, const QDateTime& time,
                          const QString& extension)
{
    QDateTime when = time;
    for (int i = 0; i < kMaxNameTries; ++i, when = when.addSecs(1)) {
        const QString path = folder + word + when.toString(QStringLiteral("yyyyMMddHHmmss"))
                             + extension;
        if (GetPathKind(path) == kPathMissing)
            return path;
    }
    return {};
}

QSize UpscaledStillSize(const QSize& lastStill, float scale)
{
    if (!(scale > 0))
        return {};
    return QSize(int(float(lastStill.width()) * scale), int(float(lastStill.height()) * scale));
}

QString StoreCapturedPicture(const QString& source, const QString& folder, const QString& word,
                             const QSize& rescale, const QDateTime& time)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir() || !IsPictureWord(word))
        return {};
    bool loaded = false;
    FreeImageBitmap picture = LoadImageIfAny(source, loaded);
    if (!picture)
        return {};
    if (rescale.isValid()) {
        if (rescale.isEmpty())
            return {};
        picture.reset(FreeImage_Rescale(picture.get(), rescale.width(), rescale.height(),
                                        FILTER_BICUBIC));
        if (!picture)
            return {};
    }
    picture = ForJpeg(std::move(picture));
    if (!picture)
        return {};

    // A failed save still leaves a file behind, so the picture is written to a hidden name
    // first and takes its real name only when the save has succeeded.
    HiddenFile written(folder);
    if (!FreeImage_Save(FIF_JPEG, picture.get(), QFile::encodeName(written.path).constData(),
                        JPEG_QUALITYSUPERB)
        || QFileInfo(written.path).size() <= 0)
        return {};
    // A name taken between the look-up and the rename moves on to the next free one; any other
    // failure to rename fails again, so a few tries are enough.
    for (int i = 0; i < 5; ++i) {
        const QString target = FreeTimestampName(folder, word, time.addSecs(i));
        // rename() never replaces a file.
        if (!target.isEmpty() && QFile::rename(written.path, target)) {
            written.path.clear();
            QFile::remove(source);
            return target;
        }
    }
    return {};
}

QString HairViewLetter(int view)
{
    static const char* const letters[] = { "F", "T", "L", "R" };
    return view >= 1 && view <= 4 ? QString::fromLatin1(letters[view - 1]) : QString();
}

bool IsPictureWord(const QString& word)
{
    return !word.isEmpty() && !word.contains(QLatin1Char('/')) && !word.contains(QLatin1Char('\\'))
        && !word.contains(QLatin1String("..")) && !word.contains(QChar(0))
        && !word.startsWith(QLatin1Char('.'));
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
