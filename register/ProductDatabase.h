#pragma once
// The product databases of "ExtraProd.ini" in the data folder: which folder and product list
// the current database uses, and which logo is in use. Readers never create the catalogue.
#include <QString>

#include <optional>
#include <vector>

inline constexpr char kCatalogueFileName[] = "ExtraProd.ini";

// The data-file code of a language index (E, T, S, Sp, ...); any index outside 1..13 gives E.
QString LanguageDataCode(int language);
// The product list file of a language: the code followed by "IrisProd.ini".
QString ProductListFileName(int language);

// Names read from data files are joined to a folder, so they must stay inside it: no separator,
// no "." or "..", no wildcard, nothing the settings file cannot hold, no outer blanks.
bool IsDataFileName(const QString& name);
bool IsDataFileNameChar(QChar c);

struct ProductDatabase
{
    int current = 0; // number of the current database, 0 when there is none
    QString folder; // the database folder, or the data folder without a current one
    QString productList; // the product list of the language in that folder
};
ProductDatabase ResolveProductDatabase(const QString& dataFolder, int language);

// The picture of a product, or an empty text when it has none or its file is missing.
QString ProductPicturePath(const QString& databaseFolder, const QString& pictureName);

// The logo values of the catalogue. Current is used without a range test, so with Current 0
// the values live in the section "Data0".
struct LogoSettings
{
    bool catalogue = false; // false: the file is missing and the other fields are defaults
    int current = 0;
    bool enabled = false;
    QString logoName; // empty when unset or not a plain file name
};
LogoSettings ReadLogoSettings(const QString& dataFolder);

// The logo in use: the enabled logo's file when it exists, else an empty text.
QString LogoInUse(const QString& dataFolder, const LogoSettings& settings);

// Writes Enable and, when given, the logo name of the current database; false when the
// catalogue is missing or a write fails.
bool WriteLogoSettings(
    const QString& dataFolder, bool enabled, const std::optional<QString>& logoName);

// The display name of database number (section "Data<number>", key "DataBaseName"); empty when
// the catalogue or the key is missing.
QString ReadDatabaseName(const QString& dataFolder, int number);
// Writes it, making the catalogue when it is missing; false when the write fails.
bool WriteDatabaseName(const QString& dataFolder, int number, const QString& name);

// One product of a product list ([Products] "%d", "%dU", "%dD", "%dI"). Usage and description
// may hold line breaks (CR LF), stored as "|"; a "|" typed into a text comes back as a line
// break.
struct Product
{
    QString name;
    QString usage;
    QString description;
    QString picture; // file name in the list's folder, empty for none
};

// The products 1..total of a list, in their numbering; missing keys read as empty texts. A
// missing file is an empty list and is not made. A total beyond what the section can hold (a
// product needs at least one key) reads as that many, so a damaged count cannot make millions
// of empty rows.
std::vector<Product> ReadProductList(const QString& listFile);
// Product number (from 1) as stored, whatever the total says.
Product ReadProduct(const QString& listFile, int number);

// Replaces the list: total, then the four keys of every product in order; the keys of products
// beyond the new total are removed, so a shorter list leaves nothing of the longer one. A
// missing file is made. False when a write fails.
bool WriteProductList(const QString& listFile, const std::vector<Product>& products);
// Writes the four keys of product number in place; the total stays.
bool WriteProduct(const QString& listFile, int number, const Product& product);
