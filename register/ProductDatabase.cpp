/*
 * Reads and writes the catalogue ExtraProd.ini and the per-language product lists through CIni,
 * opening a fresh CIni in each function so no state is shared between calls.
 * ResolveProductDatabase picks the folder from the catalogue's Extra section and its Data<n>
 * section, and the list and picture functions then work on files in that folder. Directory and
 * Logo names read from the catalogue, and picture names, pass IsDataFileName before they are
 * joined to a folder. WriteProductList and WriteProduct make their writes inside a CIni::Batch, so
 * each list change is committed as one.
 */
#include "register/ProductDatabase.h"

#include "core/CIni.h"
#include "register/FileChecks.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <iterator>

namespace {

const QString kExtra = QStringLiteral("Extra");

QString CataloguePath(const QString& dataFolder)
{
    return dataFolder + QLatin1Char('/') + QLatin1String(kCatalogueFileName);
}

QString DatabaseSection(int number)
{
    return QStringLiteral("Data%1").arg(number);
}

const QString kProducts = QStringLiteral("Products");
const QString kTotal = QStringLiteral("total");

// The four keys of product number: name, usage, description, picture.
std::array<QString, 4> ProductKeys(int number)
{
    const QString n = QString::number(number);
    // Product 12 gives "12", "12U", "12D", "12I", in the same order as the fields of Product.
    return { n, n + QLatin1Char('U'), n + QLatin1Char('D'), n + QLatin1Char('I') };
}

Product ReadProductFrom(const CIni& ini, int number)
{
    const auto keys = ProductKeys(number);
    return { ini.GetString(kProducts, keys[0]), ini.GetString(kProducts, keys[1]),
        ini.GetString(kProducts, keys[2]), ini.GetString(kProducts, keys[3]) };
}

bool WriteProductTo(CIni& ini, int number, const Product& product)
{
    const auto keys = ProductKeys(number);
    const QString* values[]
        = { &product.name, &product.usage, &product.description, &product.picture };
    // Every key is written even after one fails, because ok is and-ed after each write.
    bool ok = true;
    for (size_t i = 0; i < keys.size(); ++i)
        ok = ini.WriteString(kProducts, keys[i], *values[i]) && ok;
    return ok;
}

// A name from the catalogue, or an empty text when it could leave its folder.
QString DataFileName(const CIni& ini, const QString& section, const QString& key)
{
    const QString name = ini.GetString(section, key);
    return IsDataFileName(name) ? name : QString();
}

} // namespace

QString LanguageDataCode(int language)
{
    static const char* const codes[]
        = { "E", "T", "S", "Sp", "Ma", "Ko", "Ge", "Fr", "Ar", "Por", "Ru", "Cz", "Pol", "Bul" };
    // Example: 4 gives "Ma", so its list is "MaIrisProd.ini"; 0, -1 and 14 all give "E".
    const bool known = language >= 1 && language < int(std::size(codes));
    return QLatin1String(codes[known ? language : 0]);
}

QString ProductListFileName(int language)
{
    return LanguageDataCode(language) + QLatin1String("IrisProd.ini");
}

bool IsDataFileNameChar(QChar c)
{
    return c != QLatin1Char('/') && c != QLatin1Char('\\') && c != QLatin1Char('*')
        && c != QLatin1Char('?') && c != QLatin1Char('|') && c.unicode() >= 0x20;
}

bool IsDataFileName(const QString& name)
{
    // Allowed characters alone still admit "." and "..", which name the folder or its parent; "
    // a.bmp" fails because trimming changes it.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && name.trimmed() == name && std::all_of(name.begin(), name.end(), IsDataFileNameChar);
}

ProductDatabase ResolveProductDatabase(const QString& dataFolder, int language)
{
    ProductDatabase database;
    database.folder = dataFolder;
    const QString catalogue = CataloguePath(dataFolder);
    if (IsFile(catalogue)) {
        CIni ini;
        ini.SetFile(catalogue);
        const int total = ini.GetInt(kExtra, QStringLiteral("Total"), 0);
        const int current = ini.GetInt(kExtra, QStringLiteral("Current"), 0);
        // Current must lie in 1..Total: Current 0, or 3 with Total 2, leaves the data folder in
        // use and current at 0.
        if (current > 0 && current <= total) {
            database.current = current;
            const QString directory
                = DataFileName(ini, DatabaseSection(current), QStringLiteral("Directory"));
            // A Directory that fails IsDataFileName reads as empty, so the folder stays the data
            // folder.
            if (!directory.isEmpty())
                database.folder += QLatin1Char('/') + directory;
        }
    }
    database.productList = database.folder + QLatin1Char('/') + ProductListFileName(language);
    return database;
}

QString ProductPicturePath(const QString& databaseFolder, const QString& pictureName)
{
    // The name is checked before the join, so "../x.bmp" gives an empty text without asking the
    // disk.
    if (!IsDataFileName(pictureName))
        return {};
    const QString path = databaseFolder + QLatin1Char('/') + pictureName;
    return IsFile(path) ? path : QString();
}

LogoSettings ReadLogoSettings(const QString& dataFolder)
{
    LogoSettings settings;
    const QString catalogue = CataloguePath(dataFolder);
    if (!IsFile(catalogue))
        return settings;
    CIni ini;
    ini.SetFile(catalogue);
    // Set as soon as the file exists, even when it holds none of these keys.
    settings.catalogue = true;
    settings.current = ini.GetInt(kExtra, QStringLiteral("Current"), 0);
    settings.enabled = ini.GetBool(kExtra, QStringLiteral("Enable"), false);
    settings.logoName
        = DataFileName(ini, DatabaseSection(settings.current), QStringLiteral("Logo"));
    return settings;
}

QString LogoInUse(const QString& dataFolder, const LogoSettings& settings)
{
    // Each of these gates gives an empty text; a name that passes still needs its file to exist.
    if (!settings.catalogue || !settings.enabled || settings.logoName.isEmpty())
        return {};
    const QString path = dataFolder + QLatin1Char('/') + settings.logoName;
    return IsFile(path) ? path : QString();
}

bool WriteLogoSettings(
    const QString& dataFolder, bool enabled, const std::optional<QString>& logoName)
{
    const QString catalogue = CataloguePath(dataFolder);
    if (!IsFile(catalogue))
        return false;
    CIni ini;
    ini.SetFile(catalogue);
    bool ok = ini.WriteBool(kExtra, QStringLiteral("Enable"), enabled);
    // An engaged optional holding an empty text writes an empty Logo; no value leaves Logo as it
    // is.
    if (logoName) {
        // Current is read at write time, so the name lands in the section ReadLogoSettings reads.
        const int current = ini.GetInt(kExtra, QStringLiteral("Current"), 0);
        ok = ini.WriteString(DatabaseSection(current), QStringLiteral("Logo"), *logoName) && ok;
    }
    return ok;
}

QString ReadDatabaseName(const QString& dataFolder, int number)
{
    const QString catalogue = CataloguePath(dataFolder);
    if (!IsFile(catalogue))
        return {};
    CIni ini;
    ini.SetFile(catalogue);
    return ini.GetString(DatabaseSection(number), QStringLiteral("DataBaseName"));
}

bool WriteDatabaseName(const QString& dataFolder, int number, const QString& name)
{
    CIni ini;
    ini.SetFile(CataloguePath(dataFolder));
    return ini.WriteString(DatabaseSection(number), QStringLiteral("DataBaseName"), name);
}

std::vector<Product> ReadProductList(const QString& listFile)
{
    std::vector<Product> products;
    if (!IsFile(listFile))
        return products;
    CIni ini;
    ini.SetFile(listFile);
    QStringList keys;
    ini.GetKeyNames(kProducts, keys);
    // The key count includes total itself. Example: total 5000000 with 9 keys in the section gives
    // 9 products.
    const int total = std::min(ini.GetInt(kProducts, kTotal, 0), int(keys.size()));
    for (int number = 1; number <= total; ++number)
        products.push_back(ReadProductFrom(ini, number));
    return products;
}

Product ReadProduct(const QString& listFile, int number)
{
    if (!IsFile(listFile))
        return {};
    CIni ini;
    ini.SetFile(listFile);
    return ReadProductFrom(ini, number);
}

bool WriteProductList(const QString& listFile, const std::vector<Product>& products)
{
    CIni ini;
    ini.SetFile(listFile);
    CIni::Batch batch(ini); // the list is written at once
    // Read before total is overwritten, since it marks how far the stale keys reach.
    const int oldTotal = ini.GetInt(kProducts, kTotal, 0);
    bool ok = ini.WriteInt(kProducts, kTotal, int(products.size()));
    for (size_t i = 0; i < products.size(); ++i)
        ok = WriteProductTo(ini, int(i) + 1, products[i]) && ok;
    // A damaged old total may be anything; only keys that are there need to go.
    QStringList keys;
    ini.GetKeyNames(kProducts, keys);
    // Example: a damaged old total of 2000000000 with 3 new products and 21 keys in the section
    // clears numbers 4..24, not billions.
    const int last = std::min(oldTotal, int(products.size()) + int(keys.size()));
    for (int number = int(products.size()) + 1; number <= last; ++number)
        for (const QString& key : ProductKeys(number))
            ok = ini.DeleteKey(kProducts, key) && ok;
    // Commit runs even after a failed write; the result is false if either the writes or the
    // commit failed.
    return batch.Commit() && ok;
}

bool WriteProduct(const QString& listFile, int number, const Product& product)
{
    // Numbering starts at 1, so 0 or below writes nothing.
    if (number < 1)
        return false;
    CIni ini;
    ini.SetFile(listFile);
    CIni::Batch batch(ini);
    const bool ok = WriteProductTo(ini, number, product);
    return batch.Commit() && ok;
}
