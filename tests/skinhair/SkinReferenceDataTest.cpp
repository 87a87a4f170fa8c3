/*
 * Checks how the skin reference data is read. An area catalogue gives a count, plus a text and a
 * picture path for each 1-based entry, and condition lists are read per area. Missing files,
 * damaged totals and unsafe picture names give empty or bounded results, and nothing is created.
 */
#include "SkinFixture.h"

#include "skinhair/SkinAreas.h"
#include "skinhair/SkinReferenceData.h"

#include <QFileInfo>

using SkinReferenceData = SkinTest;

TEST_F(SkinReferenceData, MissingFilesReadAsEmptyAndAreNotCreated)
{
    SkinCatalogue catalogue;
    // Language 0 opens the E files, as the NoseE.ini check below shows.
    catalogue.Open(m_state.m_strDataFolder, kSkinNose, 0);
    EXPECT_EQ(catalogue.Count(), 0);
    EXPECT_TRUE(catalogue.Text(1).isEmpty());

    CIni conditions;
    OpenSkinFileForReading(conditions, SkinConditionFile(m_state.m_strDataFolder, 0));
    EXPECT_TRUE(ReadSkinConditions(conditions, kSkinNose).isEmpty());

    // Opening for reading must not create either file.
    EXPECT_FALSE(QFileInfo::exists(SkinPath("NoseE.ini")));
    EXPECT_FALSE(QFileInfo::exists(SkinPath("SkinConditionE.ini")));
}

TEST_F(SkinReferenceData, CatalogueEntriesNameTheirPictureAndText)
{
    // The five entries cover no location, a nested location, a location without its trailing
    // backslash, one that climbs upward, and a picture named "..".
    WriteSkinFile("NoseE.ini",
        "[Skin]\ntotal=5\n"
        "[1]\npict=clear.jpg\ndata=Clear skin|Fine pores\n"
        "[2]\nlocation=\\Shared\\Nose\\\npict=pores.jpg\ndata=Open pores\n"
        "[3]\nlocation=\\Shared\npict=run.jpg\n"
        "[4]\nlocation=\\..\\..\\\npict=out.jpg\n"
        "[5]\npict=..\n");
    SkinCatalogue catalogue;
    catalogue.Open(m_state.m_strDataFolder, kSkinNose, 0);
    ASSERT_EQ(catalogue.Count(), 5);

    // No location: the area's own folder.
    EXPECT_EQ(catalogue.PicturePath(1), SkinPath("Nose/clear.jpg"));
    // A "|" in the data becomes a CRLF line break.
    EXPECT_EQ(catalogue.Text(1), "Clear skin\r\nFine pores");
    // A folder two levels deep.
    EXPECT_EQ(catalogue.PicturePath(2), SkinPath("Shared/Nose/pores.jpg"));
    // Without its trailing separator the name runs on from the folder's.
    EXPECT_EQ(catalogue.PicturePath(3), m_skinFolder + "/Sharedrun.jpg");
    // Names that would leave the skin data folder name no picture.
    EXPECT_TRUE(catalogue.PicturePath(4).isEmpty());
    EXPECT_TRUE(catalogue.PicturePath(5).isEmpty());
}

TEST_F(SkinReferenceData, CatalogueTotalBeyondItsEntriesGivesEmptyEntriesWithinBounds)
{
    WriteSkinFile("ForeHeadE.ini", "[Skin]\ntotal=3\n[1]\npict=a.jpg\ndata=One\n");
    SkinCatalogue catalogue;
    // Language 14 still opens ForeHeadE.ini, as File() shows.
    catalogue.Open(m_state.m_strDataFolder, kSkinForehead, 14);
    EXPECT_EQ(catalogue.File(), SkinPath("ForeHeadE.ini"));
    EXPECT_EQ(catalogue.Count(), 3);
    // Entry 3 is counted but has no section, so its text and picture are empty.
    EXPECT_TRUE(catalogue.Text(3).isEmpty());
    EXPECT_TRUE(catalogue.PicturePath(3).isEmpty());

    // A negative or empty total counts as zero entries.
    for (const char* total : { "-4", "" }) {
        SCOPED_TRACE(total);
        WriteSkinFile("ChinE.ini", QStringLiteral("[Skin]\ntotal=%1\n").arg(total));
        catalogue.Open(m_state.m_strDataFolder, kSkinChin, 0);
        EXPECT_EQ(catalogue.Count(), 0);
    }
    // A damaged total is bounded by the entries the file has room for.
    WriteSkinFile("ChinE.ini", "[Skin]\ntotal=2000000000\n");
    catalogue.Open(m_state.m_strDataFolder, kSkinChin, 0);
    // Two billion is cut down to the few entries a file holding only the Skin section can give.
    EXPECT_LT(catalogue.Count(), 10);
}

TEST_F(SkinReferenceData, ConditionListsKeepTheirLengthAndAreBoundedByTheirKeys)
{
    WriteSkinFile("SkinConditionE.ini",
        "[Nose]\ntotal=3\n1=Oily\n3=Blackheads\n"
        "[Chin]\ntotal=99999999\n1=Dry\n2=Spots\n"
        "[Face]\ntotal=-2\n1=Never shown\n");
    CIni conditions;
    OpenSkinFileForReading(conditions, SkinConditionFile(m_state.m_strDataFolder, 0));
    // The missing key 2 keeps its place as an empty string, so the list length follows the total.
    EXPECT_EQ(ReadSkinConditions(conditions, kSkinNose), QStringList({ "Oily", "", "Blackheads" }));
    // Chin's huge total is cut to the section's three keys: total, 1 and 2.
    EXPECT_EQ(ReadSkinConditions(conditions, kSkinChin).size(), 3);
    // A negative total gives an empty list even though key 1 exists. Body has no section at all.
    EXPECT_TRUE(ReadSkinConditions(conditions, kSkinFace).isEmpty());
    EXPECT_TRUE(ReadSkinConditions(conditions, kSkinBody).isEmpty());
}
