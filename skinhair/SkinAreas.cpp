/*
 * Maps the six skin area indexes to their names, and builds the skin data file paths from those
 * names. Every lookup goes through SkinAreaAt, which folds any index outside 0..5 onto the
 * forehead entry, so the path builders never index past the table. The language part of each file
 * name comes from LanguageDataCode.
 */
#include "skinhair/SkinAreas.h"

#include "register/ProductDatabase.h"

namespace {

// The row order must match SkinAreaIndex: row n is area n. Each row gives the section, the file
// stem and the language-file word, in that order.
const SkinArea kAreas[kSkinAreaCount] = {
    { "Forehead", "ForeHead", "forehead" },
    { "Canthus", "Canthus", "canthus" },
    { "Face", "Face", "face" },
    { "Nose", "Nose", "nose" },
    { "Chin", "Chin", "chin" },
    { "Body", "Body", "body" },
};

} // namespace

bool IsSkinArea(int area)
{
    return area >= 0 && area < kSkinAreaCount;
}

const SkinArea& SkinAreaAt(int area)
{
    return kAreas[IsSkinArea(area) ? area : 0];
}

int NextSkinArea(int area)
{
    // Example: 2 gives 3 and 5 gives 0. An index outside 0..5, such as -1, also gives 0.
    return IsSkinArea(area) && area < kSkinAreaCount - 1 ? area + 1 : 0;
}

int PreviousSkinArea(int area)
{
    // Example: 3 gives 2. Both 0 and any invalid index give 5, the body.
    return IsSkinArea(area) && area > 0 ? area - 1 : kSkinAreaCount - 1;
}

QString SkinSection(int area)
{
    return QLatin1String(SkinAreaAt(area).section);
}

QString SkinWord(int area)
{
    return QLatin1String(SkinAreaAt(area).word);
}

QString SkinPictureFolder(int area)
{
    return QLatin1Char('/') + SkinSection(area) + QLatin1Char('/');
}

bool HasLanguageFiles(int language)
{
    return language >= 0 && language <= 13;
}

QString SkinDataFolder(const QString& dataFolder)
{
    return dataFolder + QLatin1String("/skin");
}

QString SkinCatalogueFile(const QString& dataFolder, int area, int language)
{
    return SkinDataFolder(dataFolder) + QLatin1Char('/') + QLatin1String(SkinAreaAt(area).stem)
        + LanguageDataCode(language) + QLatin1String(".ini");
}

QString SkinConditionFile(const QString& dataFolder, int language)
{
    return SkinDataFolder(dataFolder) + QLatin1String("/SkinCondition") + LanguageDataCode(language)
        + QLatin1String(".ini");
}

QString SkinProductFile(const QString& dataFolder, int language)
{
    return SkinDataFolder(dataFolder) + QLatin1String("/Skin") + LanguageDataCode(language)
        + QLatin1String(".dat");
}

QString SkinProductEditorFile(const QString& dataFolder, int language)
{
    // The editor gets no path for a language outside 0..13, while SkinProductFile would still
    // build one with the default code.
    return HasLanguageFiles(language) ? SkinProductFile(dataFolder, language) : QString();
}

QString TreatmentSheetFile(const QString& skinFolder, int language, int sheet)
{
    static const char* const prefixes[] = { "ef", "tf", "sf" };
    // Example: language 1 and sheet 3 give skinFolder + "/tf3.ini". Language 3, sheet 0 or sheet
    // 17 return an empty path before prefixes is indexed.
    if (language < 0 || language > 2 || sheet < 1 || sheet > 16)
        return {};
    return skinFolder + QLatin1Char('/') + QLatin1String(prefixes[language])
        + QString::number(sheet) + QLatin1String(".ini");
}
