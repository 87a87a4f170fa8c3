#include "capture/CapturedPicture.h"

#include "core/FileHelpers.h"
#include "core/PictureHelpers.h"
#include "core/SharedState.h"
#include "platform/shell/PlaySound.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

constexpr int kMaxNameTries = 3600;

// A hidden name in a folder for a file being written, removed again unless it is cleared.
struct HiddenFile
{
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

QString FreeTimestampName(
    const QString& folder, const QString& word, const QDateTime& time, const QString& extension)
{
    QDateTime when = time;
    for (int i = 0; i < kMaxNameTries; ++i, when = when.addSecs(1)) {
        const QString path
            = folder + word + when.toString(QStringLiteral("yyyyMMddHHmmss")) + extension;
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

QSize StillUpscaleSize(const SharedState& state)
{
    if (!state.m_bStillUpscale || state.m_stillSizes.empty())
        return {};
    const CaptureSize& last = state.m_stillSizes.back();
    return UpscaledStillSize(QSize(last.width, last.height), state.m_fStillScale);
}

void PlayShutterSound(const QString& dataFolder)
{
    PlaySound(dataFolder + QStringLiteral("/shot.wav"), SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}

QString StoreCapturedPicture(const QString& source, const QString& folder, const QString& word,
    const QSize& rescale, const QDateTime& time, PictureFault* fault)
{
    if (fault)
        *fault = PictureFault::None;
    if (folder.isEmpty() || !QFileInfo(folder).isDir() || !IsPictureWord(word))
        return {};
    // A damaged picture is not stored: its missing part would be kept as flat grey.
    const OpenedPicture opened = OpenPicture(source, kJpegPicture | kBmpPicture);
    if (fault)
        *fault = opened.fault;
    if (opened.fault != PictureFault::None)
        return {};
    // The picture is written to a hidden name first and takes its real name only once it is
    // whole, since the rename, unlike the save, never replaces a file.
    HiddenFile written(folder);
    if (!SaveJpegPicture(opened.bitmap.get(), written.path, rescale))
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

QString CapturedPicturePath(const QString& clientFolder, const QString& subfolder,
    const QString& word, const QDateTime& time)
{
    if (!IsPictureWord(word))
        return QString();
    return FreeTimestampName(
        clientFolder + QLatin1Char('/') + subfolder + QLatin1Char('/'), word, time);
}
