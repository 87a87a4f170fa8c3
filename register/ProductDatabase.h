#pragma once
// The product databases of "ExtraProd.ini" in the data folder: which folder and product list
// the current database uses, and which logo is in use. Readers never create the catalogue.
#include <QString>

#include <optional>

inline constexpr char kCatalogueFileName[] = "ExtraProd.ini";

// The data-file code of a language index (E, T, S, Sp, ...); any index outside 1..13 gives E.
QString LanguageDataCode(int language);
// The product list file of a language: the code followed by "IrisProd.ini".
QString ProductListFileName(int language);

// Names read from data files are joined to a folder, so they must stay inside it: no separator,
// no "." or "..", no wildcard, nothing the settings file cannot hold, no outer blanks.
bool IsDataFileName(const QString& name);
bool IsDataFileNameChar(QChar c);

struct ProductDatabase {
    int current = 0;       // number of the current database, 0 when there is none
    QString folder;        // the database folder, or the data folder without a current one
    QString productList;   // the product list of the language in that folder
};
ProductDatabase ResolveProductDatabase(const QString& dataFolder, int language);

// The picture of a product, or an empty text when it has none or its file is missing.
QString ProductPicturePath(const QString& databaseFolder, const QString& pictureName);

// The logo values of the catalogue. Current is used without a range test, so with Current 0
// the values live in the section "Data0".
struct LogoSettings {
    bool catalogue = false;   // false: the file is missing and the other fields are defaults
    int current = 0;
    bool enabled = false;
    QString logoName;         // empty when unset or not a plain file name
};
LogoSettings ReadLogoSettings(const QString& dataFolder);

// The logo in use: the enabled logo's file when it exists, else an empty text.
QString LogoInUse(const QString& dataFolder, const LogoSettings& settings);

// Writes Enable and, when given, the logo name of the current database; false when the
// catalogue is missing or a write fails.
bool WriteLogoSettings(const QString& dataFolder, bool enabled,
                       const std::optional<QString>& logoName);
