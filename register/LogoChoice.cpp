#include "register/LogoChoice.h"

#include "register/ProductDatabase.h"

#include <FreeImage.h>
#include <QFile>
#include <QFileInfo>

namespace {

// A file name that the catalogue can hold, made from the picture's own name.
QString StorableLogoName(const QString& fileName)
{
    QString name = fileName.trimmed();
    for (QChar& c : name) {
        if (!IsDataFileNameChar(c))
            c = QLatin1Char('_');
    }
    return IsDataFileName(name) ? name : QStringLiteral("logo.png");
}

bool SameContent(const QString& a, const QString& b)
{
    QFile fa(a), fb(b);
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 chunk = 1 << 16;
    while (!fa.atEnd()) {
        if (fa.read(chunk) != fb.read(chunk))
            return false;
    }
    return true;
}

QString CandidateName(const QFileInfo& name, int attempt)
{
    if (attempt == 1)
        return name.fileName();
    const QString numbered = name.completeBaseName() + QLatin1Char('-') + QString::number(attempt);
    return name.suffix().isEmpty() ? numbered : numbered + QLatin1Char('.') + name.suffix();
}

} // namespace

QImage LoadLogoPicture(const QString& path, PictureFault* fault, QSize box)
{
    OpenedImage opened = OpenPictureImage(path, kPngPicture, box);
    if (fault)
        *fault = opened.fault;
    return opened.fault == PictureFault::None ? opened.image : QImage();
}

QRect LogoPreviewRect(const QRect& frame, const QSize& picture)
{
    const int W = frame.width(), H = frame.height();
    const int w = picture.width(), h = picture.height();
    if (W <= 0 || H <= 0 || w <= 0 || h <= 0)
        return {};
    const float a = float(h) / float(w);
    const float b = float(H) / float(W);
    if (a > b) {
        const int width = int(float(H) / a);
        return { frame.left() + (W - width) / 2, frame.top(), width, H };
    }
    const int height = int(float(W) * a);
    return { frame.left(), frame.top() + (H - height) / 2, W, height };
}

LogoStorePlan PlanLogoStore(const LogoDialogState& state)
{
    LogoStorePlan plan;
    if (!state.administrator || !state.catalogue)
        return plan;
    plan.write = true;
    plan.enable = state.enableChecked;
    if (!state.logoPath.isEmpty() && state.pictureLoaded) {
        // A disabled logo keeps its stored name, so enabling it later brings it back.
        if (state.enableChecked) {
            plan.name = LogoStorePlan::Name::Import;
            plan.source = state.logoPath;
        }
    } else if (state.logoPath.isEmpty() && state.removed) {
        plan.name = LogoStorePlan::Name::Clear;
    }
    return plan;
}

QString ImportLogoFile(const QString& dataFolder, const QString& source)
{
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.isFile())
        return {};
    const QFileInfo name(StorableLogoName(sourceInfo.fileName()));
    // Compared in canonical form: copying a file onto itself would empty it.
    const QString sourceCanonical = sourceInfo.canonicalFilePath();
    for (int attempt = 1; attempt < 10000; ++attempt) {
        const QString candidate = CandidateName(name, attempt);
        const QString target = dataFolder + QLatin1Char('/') + candidate;
        const QFileInfo targetInfo(target);
        if (targetInfo.exists()) {
            if (targetInfo.canonicalFilePath() == sourceCanonical
                || (targetInfo.isFile() && SameContent(source, target)))
                return candidate;
            continue;
        }
        // QFile::copy never replaces a file, so a name taken meanwhile moves on to the next.
        if (QFile::copy(source, target))
            return candidate;
        if (!QFileInfo::exists(target))
            return {};
    }
    return {};
}

bool StoreLogo(const QString& dataFolder, const LogoStorePlan& plan)
{
    if (!plan.write)
        return true;
    std::optional<QString> logoName;
    bool copyFailed = false;
    if (plan.name == LogoStorePlan::Name::Clear) {
        logoName = QString();
    } else if (plan.name == LogoStorePlan::Name::Import) {
        const QString imported = ImportLogoFile(dataFolder, plan.source);
        if (!imported.isEmpty())
            logoName = imported;
        else
            // A picture gone since it was chosen is left out quietly; one that is there but
            // cannot be copied (a full disk) is a failed write the user must hear of.
            copyFailed = QFileInfo(plan.source).isFile();
    }
    return WriteLogoSettings(dataFolder, plan.enable, logoName) && !copyFailed;
}
