/*
 * Checks how findings become a report: a hand-off file carries one finding's texts, a temporary
 * report in the client's report folder collects the header and numbered findings, and FinishReport
 * copies it to a file named after the clock's second. The fixture injects the clock and the copy
 * function, so tests can fix or advance the time and make the copy fail. Each report test calls
 * StartTempReport first, and the temporary report stays after a finish.
 */
#include "iris/FindingRecorder.h"

#include "core/CIni.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class FindingRecorderTest : public testing::Test
{
protected:
    // The copy succeeds only while m_copyWorks is set, and then does a real file copy, so a
    // failure can be switched on between calls.
    FindingRecorderTest()
    {
        // The report folder must exist before the recorder writes its temporary report there.
        QDir().mkpath(m_reportFolder);
        m_recorder = FindingRecorder(
            m_handOff, m_reportFolder, [this] { return m_now; },
            [this](const QString& from, const QString& to) {
                return m_copyWorks && QFile::copy(from, to);
            });
    }

    // Reads one value of the temporary report, the file FinishReport copies from.
    QString Temp(const QString& section, const QString& key) const
    {
        CIni ini;
        ini.SetFile(m_recorder.TempReportFile());
        return ini.GetString(section, key);
    }

    // A right-eye finding that differs only by location, so each report entry can be told apart by
    // it.
    static Finding MakeFinding(const QString& location)
    {
        return { QStringLiteral("right"), location, QStringLiteral("Light"), QStringLiteral("Hole"),
            { QStringLiteral("s"), QStringLiteral("r"), QStringLiteral("a"),
                QStringLiteral("b") } };
    }

    TempFolder m_folder;
    QString m_handOff = m_folder.File(QStringLiteral("Analysis.ini"));
    QString m_reportFolder = m_folder.File(QStringLiteral("1/001/report"));
    // A fixed clock; reports finished at it are named from it to the second, as
    // yyyyMMddhhmmss.rpt.
    QDateTime m_now = QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53));
    // When false, the injected copy fails without touching the disk.
    bool m_copyWorks = true;
    FindingRecorder m_recorder;
};

TEST_F(FindingRecorderTest, StartDiscardsAnEarlierReportUnderConstruction)
{
    // An earlier temporary report with a finding in it.
    m_folder.Write(QStringLiteral("1/001/report/tempdata.ini"), "[report0]\r\neye=left\r\n");
    ASSERT_TRUE(m_recorder.StartTempReport());
    // Starting replaces it with a file holding only the UTF-16LE byte-order mark, so no old
    // finding survives.
    EXPECT_EQ(TempFolder::Read(m_recorder.TempReportFile()), QByteArray("\xFF\xFE"));
    // Without one it is made all the same.
    QFile::remove(m_recorder.TempReportFile());
    ASSERT_TRUE(m_recorder.StartTempReport());
    EXPECT_TRUE(QFileInfo::exists(m_recorder.TempReportFile()));
}

TEST_F(FindingRecorderTest, HandOffCarriesLineBreaksBothWays)
{
    ASSERT_TRUE(m_recorder.WriteHandOffEye(QStringLiteral("left")));
    const FindingHandOff handOff { QStringLiteral("Stomach"), QStringLiteral("Brown"),
        QStringLiteral("Crack"),
        { QStringLiteral("line 1\r\nline 2"), QStringLiteral("r"), QStringLiteral("a"),
            QStringLiteral("b") },
        QStringLiteral("/p/Data/organ/o1.jpg") };
    ASSERT_TRUE(m_recorder.WriteHandOff(handOff));
    CIni ini;
    ini.SetFile(m_handOff);
    QStringList keys;
    // The hand-off values go into the Qelo section in this order, ending with the organ picture
    // path.
    ini.GetKeyNames(QStringLiteral("Qelo"), keys);
    EXPECT_EQ(keys,
        (QStringList { "typename", "typelocation", "typecolor", "typeshape", "typesymp",
            "typeresult", "typerecommand", "typerecommand1", "organpath" }));
    const QByteArray bytes = TempFolder::Read(m_handOff);
    // In the file each CR LF inside a value is written as '|', keeping it on one ini line; reading
    // turns it back.
    EXPECT_TRUE(bytes.contains(Utf16le(QStringLiteral("typesymp=line 1|line 2"), false)));
    EXPECT_EQ(m_recorder.ReadHandOffTexts().symptom, QStringLiteral("line 1\r\nline 2"));
}

TEST_F(FindingRecorderTest, FindingsAndTheEndOfTheReport)
{
    ASSERT_TRUE(m_recorder.StartTempReport());
    ReportHeader header { QStringLiteral("Iris"), QStringLiteral("/r.jpg"), QString(),
        QStringLiteral("anna"), QStringLiteral("/p.jpg"), QStringLiteral("Ines"),
        QDate(2025, 3, 4) };
    ASSERT_TRUE(m_recorder.WriteReportHeader(header));
    ASSERT_TRUE(m_recorder.WriteFinding(0, MakeFinding(QStringLiteral("Stomach"))));
    ASSERT_TRUE(m_recorder.WriteFinding(1, MakeFinding(QStringLiteral("Liver"))));

    // The first argument is the count of findings; the second, true here, marks an automatic
    // analysis.
    const QString report = m_recorder.FinishReport(
        2, true, QStringLiteral("all fine"), QStringLiteral("c2"), QStringLiteral("c3"));
    EXPECT_EQ(report, m_reportFolder + QStringLiteral("/20250314092653.rpt"));
    CIni ini;
    ini.SetFile(report);
    // The header date is written day first, with two-digit day and month.
    EXPECT_EQ(ini.GetString(QStringLiteral("ReportType"), QStringLiteral("date")),
        QStringLiteral("04/03/2025"));
    EXPECT_EQ(ini.GetString(QStringLiteral("ReportType"), QStringLiteral("TypeInt")),
        QStringLiteral("0"));
    EXPECT_EQ(
        ini.GetString(QStringLiteral("ReportType"), QStringLiteral("count")), QStringLiteral("2"));
    EXPECT_EQ(ini.GetString(QStringLiteral("report0"), QStringLiteral("location")),
        QStringLiteral("Stomach"));
    EXPECT_EQ(ini.GetString(QStringLiteral("report1"), QStringLiteral("recommend1")),
        QStringLiteral("b"));
    // An automatic analysis writes only the first comment.
    EXPECT_EQ(ini.GetString(QStringLiteral("Comment"), QStringLiteral("comment")),
        QStringLiteral("all fine"));
    EXPECT_FALSE(ini.KeyExists(QStringLiteral("Comment"), QStringLiteral("comment2")));
    // The report under construction stays.
    EXPECT_EQ(Temp(QStringLiteral("report1"), QStringLiteral("location")), QStringLiteral("Liver"));
}

TEST_F(FindingRecorderTest, ReportsEndedInOneSecondTakeTheNextFreeSecond)
{
    ASSERT_TRUE(m_recorder.StartTempReport());
    // A file already at the next second, written by someone else.
    m_folder.Write(QStringLiteral("1/001/report/20250314092654.rpt"), "someone else's");
    // Both calls see the same clock: the first takes :53, the second finds :53 and :54 taken and
    // moves on to :55, leaving the foreign file as it was.
    const QString first = m_recorder.FinishReport(0, false, {}, QStringLiteral("b"), {});
    const QString second = m_recorder.FinishReport(0, false, {}, {}, {});
    EXPECT_EQ(first, m_reportFolder + QStringLiteral("/20250314092653.rpt"));
    EXPECT_EQ(second, m_reportFolder + QStringLiteral("/20250314092655.rpt"));
    EXPECT_EQ(TempFolder::Read(m_reportFolder + QStringLiteral("/20250314092654.rpt")),
        QByteArray("someone else's"));
    CIni ini;
    ini.SetFile(first);
    // With false as the second argument, comment2 is written too.
    EXPECT_EQ(
        ini.GetString(QStringLiteral("Comment"), QStringLiteral("comment2")), QStringLiteral("b"));
}

TEST_F(FindingRecorderTest, LaterReportCarriesNoFindingsOfAnEarlierOne)
{
    ASSERT_TRUE(m_recorder.StartTempReport());
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(m_recorder.WriteFinding(i, MakeFinding(QStringLiteral("Zone %1").arg(i))));
    ASSERT_FALSE(m_recorder.FinishReport(3, true, {}, {}, {}).isEmpty());

    // A minute later, so the second report gets a name of its own.
    m_now = m_now.addSecs(60);
    ASSERT_TRUE(m_recorder.WriteFinding(0, MakeFinding(QStringLiteral("New"))));
    // Only one finding is counted now; the new report must hold report0 alone, with none of the
    // earlier report1 or report2.
    const QString report = m_recorder.FinishReport(1, true, {}, {}, {});
    CIni ini;
    ini.SetFile(report);
    EXPECT_EQ(ini.GetString(QStringLiteral("report0"), QStringLiteral("location")),
        QStringLiteral("New"));
    EXPECT_FALSE(ini.KeyExists(QStringLiteral("report1"), QStringLiteral("location")));
    EXPECT_FALSE(ini.KeyExists(QStringLiteral("report2"), QStringLiteral("location")));
}

TEST_F(FindingRecorderTest, FailedCopyNamesNoReportAndKeepsTheFindings)
{
    ASSERT_TRUE(m_recorder.StartTempReport());
    ASSERT_TRUE(m_recorder.WriteFinding(0, MakeFinding(QStringLiteral("Stomach"))));
    // From here the copy fails.
    m_copyWorks = false;
    // A failed copy returns an empty path and leaves only tempdata.ini in the folder.
    EXPECT_TRUE(m_recorder.FinishReport(1, true, QStringLiteral("c"), {}, {}).isEmpty());
    EXPECT_EQ(QDir(m_reportFolder).entryList(QDir::Files), QStringList { "tempdata.ini" });
    EXPECT_EQ(
        Temp(QStringLiteral("report0"), QStringLiteral("location")), QStringLiteral("Stomach"));
    // Tried again once the copy works, the same report comes out.
    m_copyWorks = true;
    // The same call once copying works.
    const QString report = m_recorder.FinishReport(1, true, QStringLiteral("c"), {}, {});
    ASSERT_FALSE(report.isEmpty());
    CIni ini;
    ini.SetFile(report);
    EXPECT_EQ(ini.GetString(QStringLiteral("report0"), QStringLiteral("location")),
        QStringLiteral("Stomach"));
}

} // namespace
