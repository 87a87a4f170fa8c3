/*
 * Checks the fixed table of six skin areas and the helpers that build data file paths from a
 * folder, an area's stem and a language code.
 */
#include "skinhair/SkinAreas.h"

#include <gtest/gtest.h>

TEST(SkinAreas, TableGivesEachAreaItsNamesInTheFixedOrder)
{
    struct Case
    {
        int area;
        const char* section;
        const char* stem;
        const char* word;
    };
    // Section and stem differ only for the forehead; catalogue files use the stem, picture folders
    // the section.
    const Case cases[] = {
        { 0, "Forehead", "ForeHead", "forehead" },
        { 1, "Canthus", "Canthus", "canthus" },
        { 2, "Face", "Face", "face" },
        { 3, "Nose", "Nose", "nose" },
        { 4, "Chin", "Chin", "chin" },
        { 5, "Body", "Body", "body" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        EXPECT_STREQ(SkinAreaAt(c.area).section, c.section);
        EXPECT_STREQ(SkinAreaAt(c.area).stem, c.stem);
        EXPECT_EQ(SkinWord(c.area), QLatin1String(c.word));
        EXPECT_EQ(SkinPictureFolder(c.area), QLatin1Char('/') + QLatin1String(c.section) + '/');
    }
}

// Steps wrap at both ends, e.g. Body (5) goes to Forehead (0).
TEST(SkinAreas, StepsWrapAroundTheSixAreas)
{
    EXPECT_EQ(NextSkinArea(kSkinBody), kSkinForehead);
    EXPECT_EQ(PreviousSkinArea(kSkinForehead), kSkinBody);
    EXPECT_EQ(NextSkinArea(kSkinNose), kSkinChin);
    EXPECT_EQ(PreviousSkinArea(kSkinCanthus), kSkinForehead);
    // An index out of range never yields one that is.
    EXPECT_TRUE(IsSkinArea(NextSkinArea(-1)));
    EXPECT_TRUE(IsSkinArea(PreviousSkinArea(9)));
    // An out-of-range index such as 7 still looks up a real entry, here the forehead.
    EXPECT_STREQ(SkinAreaAt(7).section, "Forehead");
}

TEST(SkinAreas, DataFilesCarryTheLanguageCodeAndUnknownIndexesReadEnglish)
{
    const QString data = QStringLiteral("/p/Data");
    struct Case
    {
        int language;
        const char* code;
        bool own;
    };
    // Languages 0 to 13 each have their own code; 14 and -1 fall back to the English code but are
    // not their own.
    const Case cases[] = {
        { 0, "E", true },
        { 1, "T", true },
        { 2, "S", true },
        { 3, "Sp", true },
        { 4, "Ma", true },
        { 5, "Ko", true },
        { 6, "Ge", true },
        { 7, "Fr", true },
        { 8, "Ar", true },
        { 9, "Por", true },
        { 10, "Ru", true },
        { 11, "Cz", true },
        { 12, "Pol", true },
        { 13, "Bul", true },
        { 14, "E", false },
        { -1, "E", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const QString code = QLatin1String(c.code);
        // For example, language 3 and the forehead give /p/Data/skin/ForeHeadSp.ini.
        EXPECT_EQ(SkinCatalogueFile(data, kSkinForehead, c.language),
            "/p/Data/skin/ForeHead" + code + ".ini");
        EXPECT_EQ(
            SkinCatalogueFile(data, kSkinBody, c.language), "/p/Data/skin/Body" + code + ".ini");
        EXPECT_EQ(
            SkinConditionFile(data, c.language), "/p/Data/skin/SkinCondition" + code + ".ini");
        EXPECT_EQ(SkinProductFile(data, c.language), "/p/Data/skin/Skin" + code + ".dat");
        // The editor changes no list that belongs to another language.
        EXPECT_EQ(SkinProductEditorFile(data, c.language),
            c.own ? SkinProductFile(data, c.language) : QString());
    }
}

TEST(SkinAreas, TreatmentSheetsExistForThreeLanguagesAndSixteenNumbers)
{
    const QString skin = QStringLiteral("/p/Data/skin");
    struct Case
    {
        int language;
        int sheet;
        const char* file;
    };
    // Only languages 0, 1 and 2 with sheets 1 to 16 have a file name; anything else gives an empty
    // string.
    const Case cases[] = {
        { 0, 1, "/p/Data/skin/ef1.ini" },
        { 0, 16, "/p/Data/skin/ef16.ini" },
        { 1, 12, "/p/Data/skin/tf12.ini" },
        { 2, 1, "/p/Data/skin/sf1.ini" },
        { 3, 1, "" },
        { 5, 4, "" },
        { -1, 1, "" },
        { 0, 0, "" },
        { 0, 17, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // This helper takes the skin folder itself, not the data folder like the ones above.
        EXPECT_EQ(TreatmentSheetFile(skin, c.language, c.sheet), QLatin1String(c.file));
    }
}
