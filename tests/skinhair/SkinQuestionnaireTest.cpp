/*
 * Checks the file that stores a client's skin questionnaire. Every field is written under one
 * section in a fixed key order and read back, and ticks are read the way the settings file reads
 * flags. A missing file reads as an empty questionnaire and is not created. Picks match whole list
 * entries regardless of case, and the report folder's questionnaire files are listed by name,
 * oldest first.
 */
#include "SkinFixture.h"

#include "core/Cipher.h"
#include "skinhair/SkinQuestionnaire.h"

#include <QFileInfo>

using SkinQuestionnaireFile = SkinTest;

TEST_F(SkinQuestionnaireFile, EveryKeyIsWrittenInOrderAndReadBack)
{
    SkinQuestionnaire q;
    q.date = "03/04/2025";
    // Indices 0 and 27 are written as check1 and check28. check28 is one of the three ticks placed
    // among the brand keys.
    q.checks[0] = q.checks[27] = true;
    q.mostWanted = "Even tone\r\nFewer spots";
    q.brand[1] = "Lumen";
    q.type[1] = "Gel";
    q.picks[0][0] = "Oily";
    q.picks[5][1] = "Rough";
    q.seasons[3] = "Rich cream";
    q.treatments[2] = "Weekly mask";
    q.procedure = "Cleanse\r\nTone";
    q.prevention = "Sun hat";
    const QString file = ReportFolder() + "/20250403101112.ct";
    ASSERT_TRUE(WriteQuestionnaire(file, q));

    // Expected order: check1 to check26, then mostwanted, then three groups of check, brand and
    // type. After those come each area and its second pick, the four seasons, the four treatments,
    // the procedure and the prevention.
    QStringList keys = { "date" };
    for (int n = 1; n <= 26; ++n)
        keys << QStringLiteral("check%1").arg(n);
    keys << "mostwanted"
         << "check27"
         << "brand1"
         << "type1"
         << "check28"
         << "brand2"
         << "type2"
         << "check29"
         << "brand3"
         << "type3"
         << "ForeHead"
         << "ForeHead2"
         << "Canthus"
         << "Canthus2"
         << "Face"
         << "Face2"
         << "Nose"
         << "Nose2"
         << "Chin"
         << "Chin2"
         << "Body"
         << "Body2"
         << "Spring"
         << "Summer"
         << "Autumn"
         << "Winter"
         << "daytreatment"
         << "nighttreatment"
         << "cycletreatment"
         << "internaltreatment"
         << "treatmentprocedure"
         << "prevention";
    EXPECT_EQ(KeyNames(file, "CTData"), keys);
    // Ticks are stored as "1" and "0".
    EXPECT_EQ(ReadValue(file, "CTData", "check1"), "1");
    EXPECT_EQ(ReadValue(file, "CTData", "check2"), "0");
    // Texts are stored enciphered, so the stored value must equal EncryptText's result for the
    // same key and flag.
    EXPECT_EQ(ReadValue(file, "CTData", "prevention"), EncryptText("Sun hat", "zult", true));

    const SkinQuestionnaire back = ReadQuestionnaire(file);
    EXPECT_EQ(back.date, q.date);
    EXPECT_TRUE(back.checks[0]);
    EXPECT_TRUE(back.checks[27]);
    EXPECT_FALSE(back.checks[1]);
    EXPECT_EQ(back.mostWanted, q.mostWanted);
    EXPECT_EQ(back.brand[1], "Lumen");
    EXPECT_EQ(back.picks[5][1], "Rough");
    EXPECT_EQ(back.seasons[3], "Rich cream");
    EXPECT_EQ(back.treatments[2], "Weekly mask");
    EXPECT_EQ(back.procedure, q.procedure);
    EXPECT_EQ(back.prevention, "Sun hat");
}

TEST_F(SkinQuestionnaireFile, TicksReadAsTheSettingsFileReadsFlags)
{
    struct Case
    {
        const char* stored;
        bool ticked;
    };
    // "1", "yes", "TRUE" and a nonzero number tick the box. "0", "no", an empty value and any
    // other word do not.
    const Case cases[] = { { "1", true }, { "yes", true }, { "TRUE", true }, { "7", true },
        { "0", false }, { "no", false }, { "", false }, { "x", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case rewrites the same file, so only this case's check5 is present.
        const QString file
            = WriteIni(m_folder, "q.ct", QStringLiteral("[CTData]\ncheck5=%1\n").arg(c.stored));
        // check5 is read into index 4.
        EXPECT_EQ(ReadQuestionnaire(file).checks[4], c.ticked);
    }
}

TEST_F(SkinQuestionnaireFile, AMissingFileReadsEmptyAndIsNotCreated)
{
    const QString file = ReportFolder() + "/gone.ct";
    const SkinQuestionnaire q = ReadQuestionnaire(file);
    EXPECT_TRUE(q.date.isEmpty());
    EXPECT_FALSE(q.checks[0]);
    // Reading must not create the file as a side effect.
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST(SkinQuestionnairePick, PicksMatchWholeEntriesWithoutRegardToCase)
{
    const QStringList entries = { "Dry", "Dry and flaking", "Oily" };
    struct Case
    {
        const char* pick;
        int index;
    };
    // Only a whole entry matches: the prefix "Dr", the longer "Oily skin" and an empty pick all
    // give -1.
    const Case cases[] = { { "Dry", 0 }, { "dry AND flaking", 1 }, { "oily", 2 }, { "Dr", -1 },
        { "Oily skin", -1 }, { "", -1 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick);
        EXPECT_EQ(FindConditionPick(entries, QLatin1String(c.pick)), c.index);
    }
}

TEST_F(SkinQuestionnaireFile, ListHoldsTheClientsQuestionnairesOldestFirst)
{
    // Only .ct names, in either case, are expected. Names that begin with a dot, .rpt and .ini
    // files, and the folder named folder.ct are left out.
    for (const char* name : { "20250102000000.ct", "20240101000000.CT", ".hidden.ct",
             "20230101000000.rpt", "tempdata.ini" })
        m_folder.Write(QStringLiteral("001/7/report/") + name, "\xFF\xFE");
    QDir().mkpath(ReportFolder() + "/folder.ct");
    // Sorting by name puts the 2024 timestamp before the 2025 one, whatever the case of the
    // extension.
    EXPECT_EQ(ListQuestionnaireFiles(ReportFolder()),
        QStringList({ "20240101000000.CT", "20250102000000.ct" }));
    // A folder that does not exist lists nothing.
    EXPECT_TRUE(ListQuestionnaireFiles(m_folder.File("none")).isEmpty());
}
