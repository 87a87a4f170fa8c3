// Draws the pictures that the iris page ships (see IrisPictures.h):
//   qelovan-picturegen bitmaps FOLDER          the resource bitmaps, as FOLDER/<id>.png
//   qelovan-picturegen data PROGRAM-FOLDER     the sample products' and eye samples' pictures
#include "IrisPictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

namespace {

// One output picture: name is a path relative to the target folder, and its ending picks the
// encoder in Save.
struct Picture
{
    QString name;
    QImage image;
};

// Writes each picture through QSaveFile, so a write that fails before commit leaves any earlier
// file at that path untouched. The subfolders named in the path are created first. It keeps going
// after a failure, so every unwritable picture is reported, and it returns how many failed.
int Save(const QDir& folder, const std::vector<Picture>& pictures)
{
    int failures = 0;
    for (const Picture& picture : pictures) {
        const QString path = folder.filePath(picture.name);
        QDir().mkpath(QFileInfo(path).path());
        QSaveFile out(path);
        // Only a ".jpg" ending, matched case-sensitively, gives JPEG at quality 92; every other
        // name is saved as PNG with the default compression (-1).
        const bool jpeg = path.endsWith(QLatin1String(".jpg"));
        if (!out.open(QIODevice::WriteOnly)
            || !picture.image.save(&out, jpeg ? "JPG" : "PNG", jpeg ? 92 : -1) || !out.commit()) {
            std::fprintf(stderr, "qelovan-picturegen: cannot write %s\n", qPrintable(path));
            ++failures;
        }
    }
    return failures;
}

std::vector<Picture> Bitmaps()
{
    // The right eye's chart is 144 (Chinese mark) and 145, the left eye's 138 and 139.
    return {
        { QStringLiteral("138.png"), DrawChartPlaceholder(false, true) },
        { QStringLiteral("139.png"), DrawChartPlaceholder(false, false) },
        { QStringLiteral("144.png"), DrawChartPlaceholder(true, true) },
        { QStringLiteral("145.png"), DrawChartPlaceholder(true, false) },
    };
}

// The four product pictures take indexes 0 to 3, and the logo is the only PNG in the list; the eye
// samples are appended after them, each under Data/.
std::vector<Picture> DataPictures()
{
    std::vector<Picture> pictures = {
        { QStringLiteral("Data/Greenfield/dropper.jpg"), DrawProductPicture(0) },
        { QStringLiteral("Data/Greenfield/capsules.jpg"), DrawProductPicture(1) },
        { QStringLiteral("Data/Greenfield/tea.jpg"), DrawProductPicture(2) },
        { QStringLiteral("Data/Greenfield/balm.jpg"), DrawProductPicture(3) },
        { QStringLiteral("Data/GreenfieldLogo.png"), DrawDatabaseLogo() },
    };
    const QColor blue(70, 110, 150), brown(120, 84, 50), green(96, 120, 70);
    // Each eye sample pairs an output name with the feature number and iris colour passed to
    // DrawEye; both plain samples use feature 0.
    const struct
    {
        const char* name;
        int feature;
        QColor colour;
    } samples[] = {
        { "EyeSample-lacuna-1.jpg", 1, blue },
        { "EyeSample-lacuna-2.jpg", 1, brown },
        { "EyeSample-ring-1.jpg", 2, blue },
        { "EyeSample-ring-2.jpg", 2, green },
        { "EyeSample-spots-1.jpg", 3, green },
        { "EyeSample-spots-2.jpg", 3, blue },
        { "EyeSample-furrows-1.jpg", 4, brown },
        { "EyeSample-patch-1.jpg", 5, blue },
        { "EyeSample-contraction-1.jpg", 6, green },
        { "EyeSample-plain-1.jpg", 0, blue },
        { "EyeSample-plain-2.jpg", 0, brown },
    };
    for (const auto& sample : samples)
        pictures.push_back({ QStringLiteral("Data/") + QLatin1String(sample.name),
            DrawEye({ sample.feature, sample.colour }) });
    return pictures;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Exactly two arguments are required. With any other count the mode stays empty and the usage
    // check fails, so argv[2] is never read when it is absent.
    const QString mode = argc == 3 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode != QLatin1String("bitmaps") && mode != QLatin1String("data")) {
        std::fprintf(stderr, "usage: qelovan-picturegen bitmaps FOLDER | data PROGRAM-FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    // The exit status is 0 only when every picture was written, 1 when any failed, and 2 for bad
    // usage.
    const int failures
        = Save(folder, mode == QLatin1String("bitmaps") ? Bitmaps() : DataPictures());
    return failures == 0 ? 0 : 1;
}
