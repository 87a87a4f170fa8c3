// Lays out the skin data that is not plain text (see data/README.md):
//   qelovan-skindata SOURCE-FOLDER PROGRAM-FOLDER
//       the product list "Data/skin/Skin<code>.dat" of every language code enciphered from
//       SOURCE/products.<code>.ini, and the reference pictures of SOURCE/pictures.txt under
//       "Data/skin"
#include "SkinPictures.h"

#include "core/CIni.h"
#include "register/ProductDatabase.h"
#include "skinhair/SkinAreas.h"
#include "skinhair/SkinProductList.h"
#include "skinhair/SkinReferenceData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>

namespace {

bool SaveImage(const QImage& image, const QString& path, const char* format)
{
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly) && image.save(&out, format, 92) && out.commit())
        return true;
    std::fprintf(stderr, "qelovan-skindata: cannot write %s\n", qPrintable(path));
    return false;
}

// The source lists the products as plain text; the installed list holds them enciphered, as
// the program's own editor writes them.
bool WriteProductList(const QString& source, const QString& target)
{
    CIni plain;
    OpenSkinFileForReading(plain, source);
    if (plain.GetFile().isEmpty()) {
        std::fprintf(stderr, "qelovan-skindata: cannot read %s\n", qPrintable(source));
        return false;
    }
    const QString written = target + QStringLiteral(".new");
    QFile::remove(written);
    CIni products;
    products.SetFile(written);
    for (int area = 0; area < kSkinAreaCount; ++area) {
        QStringList stored;
        for (const QString& text : ReadNumberedList(plain, SkinSection(area)))
            stored.append(EncipherSkinProduct(text));
        if (!WriteStoredSkinProducts(products, area, stored)) {
            std::fprintf(stderr, "qelovan-skindata: cannot write %s\n", qPrintable(written));
            return false;
        }
    }
    QFile::remove(target);
    return QFile::rename(written, target);
}

int Data(const QString& source, const QString& program)
{
    const QString skin = SkinDataFolder(program + QStringLiteral("/Data"));
    QDir().mkpath(skin);
    // English must be there; every other language code has its list once it is translated.
    bool ok = true;
    for (int language = 0; language < 14; ++language) {
        const QString code = LanguageDataCode(language);
        const QString list = source + QStringLiteral("/products.") + code + QStringLiteral(".ini");
        if (language == 0 || QFile::exists(list))
            ok = WriteProductList(
                     list, SkinProductFile(program + QStringLiteral("/Data"), language))
                && ok;
    }
    bool read = false;
    for (const SkinLook& look : ReadPictureTable(source + QStringLiteral("/pictures.txt"), read))
        ok = SaveImage(DrawSkinPicture(look), skin + QLatin1Char('/') + look.file, "JPG") && ok;
    return ok && read ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: qelovan-skindata SOURCE-FOLDER PROGRAM-FOLDER\n");
        return 2;
    }
    return Data(args[0], args[1]);
}
