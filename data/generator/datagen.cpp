// Lays out the program folder's data from its readable sources (see data/README.md).
#include "Pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <cstdio>

namespace {

// Settings files are UTF-16LE with the byte-order mark and CR LF line ends.
bool WriteIniFile(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(in.readAll());
    // Collapsing CR LF to LF first means a line that already ends in CR LF does not become CR CR
    // LF after the next replace.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));

    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // The bytes FF FE mark the text as little-endian UTF-16.
    const char bom[2] = { '\xFF', '\xFE' };
    out.write(bom, 2);
    // Each UTF-16 code unit is written low byte first, so 'A' (U+0041) becomes 41 00; a character
    // outside the basic plane is already two QChars and goes out as its surrogate pair.
    for (const QChar c : std::as_const(text)) {
        const char16_t u = c.unicode();
        const char bytes[2] = { char(u & 0xFF), char(u >> 8) };
        out.write(bytes, 2);
    }
    // QSaveFile replaces the target only on commit, so a failed write leaves the old file in
    // place.
    return out.commit();
}

bool CopyFile(const QString& source, const QString& target)
{
    // QFile::copy does not overwrite an existing file, so the old target is removed first.
    QFile::remove(target);
    return QFile::copy(source, target);
}

bool SavePicture(const QImage& picture, const QString& target, const char* format)
{
    QDir().mkpath(QFileInfo(target).path());
    QSaveFile out(target);
    // JPEG at a high quality; PNG at its strongest compression, which loses nothing.
    const int quality = qstrcmp(format, "JPG") == 0 ? 95 : qstrcmp(format, "PNG") == 0 ? 0 : -1;
    // Other formats, such as ICO, get -1, the writer's default. The chain stops at the first step
    // that fails.
    return out.open(QIODevice::WriteOnly) && picture.save(&out, format, quality) && out.commit();
}

// The pictures that are drawn rather than stored; a source file of the same name wins.
int DrawPictures(const QDir& source, const QDir& target)
{
    struct Drawn
    {
        const char* name;
        QImage picture;
        const char* format;
    };
    // Every picture is drawn when this array is built, including those later skipped.
    const Drawn drawn[] = {
        { "Data/femaleuser.jpg", DrawDefaultFace(true), "JPG" },
        { "Data/maleuser.jpg", DrawDefaultFace(false), "JPG" },
        { "Data/Analysis.ico", DrawProgramIcon(32), "ICO" },
        // The hair width view's calibration overlays, at the factors parameter.ini gives.
        { "Data/hairscale-SN09790278.png", DrawCalibrationScale(0.003), "PNG" },
        { "Data/hairscale-SN0AC83610.png", DrawCalibrationScale(0.0022), "PNG" },
        { "Data/hairscale.png", DrawCalibrationScale(0.0025), "PNG" },
    };
    int failures = 0;
    for (const Drawn& d : drawn) {
        const QString name = QLatin1String(d.name);
        // main has already copied the source's file over to the target, so drawing here would
        // overwrite it.
        if (QFileInfo::exists(source.filePath(name)))
            continue;
        if (!SavePicture(d.picture, target.filePath(name), d.format)) {
            std::fprintf(stderr, "qelovan-datagen: cannot write %s\n", qPrintable(name));
            ++failures;
        }
    }
    return failures;
}

// The program's resource pictures, drawn once into resources/ by a developer.
int DrawResources(const QDir& target)
{
    // The chain stops at the first picture that fails to save; the pictures after it are not
    // written, and the exit code is 1.
    const bool ok = SavePicture(DrawMainBackground(),
                        target.filePath(QStringLiteral("bitmaps/142.png")), "PNG")
        && SavePicture(
            DrawPageBackground(), target.filePath(QStringLiteral("bitmaps/147.png")), "PNG")
        && SavePicture(DrawProgramIcon(64), target.filePath(QStringLiteral("icons/128.png")), "PNG")
        && SavePicture(
            DrawHairPlaceholder(), target.filePath(QStringLiteral("bitmaps/137.png")), "PNG");
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The resource mode is checked before the argument count, since it also takes three arguments.
    if (argc == 3 && QLatin1String(argv[1]) == QLatin1String("--resources"))
        return DrawResources(QDir(QString::fromLocal8Bit(argv[2])));
    if (argc != 3) {
        std::fprintf(stderr,
            "usage: qelovan-datagen SOURCE-FOLDER PROGRAM-FOLDER\n"
            "       qelovan-datagen --resources RESOURCE-FOLDER\n");
        return 2;
    }
    const QDir source(QString::fromLocal8Bit(argv[1]));
    const QDir target(QString::fromLocal8Bit(argv[2]));
    // Every file under the source folder is walked recursively. Settings files are re-encoded and
    // all other files are copied byte for byte.
    QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
    int failures = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        // Keeping the relative path keeps the folder layout, so source/Data/x.ini becomes
        // target/Data/x.ini.
        const QString relative = source.relativeFilePath(path);
        const QString out = target.filePath(relative);
        QDir().mkpath(QFileInfo(out).path());
        const bool ok = relative.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive)
            ? WriteIniFile(path, out)
            : CopyFile(path, out);
        if (!ok) {
            std::fprintf(stderr, "qelovan-datagen: cannot write %s\n", qPrintable(out));
            ++failures;
        }
    }
    // The drawn pictures come after the copying, so a picture the source provides has already been
    // copied and is skipped.
    failures += DrawPictures(source, target);
    return failures == 0 ? 0 : 1;
}
