/*
 * Tests the free functions behind report files: the page and twin paths, the choice of kind, the
 * title picture per language, HTML escaping, the photo time, the photo fallback, finding numbers
 * and the file listing. The plain TEST cases need no files, while ReportFileTest cases use the
 * fixture's temporary client folder and language ini. Each table case is traced with SCOPED_TRACE,
 * so a failure names the input that caused it.
 */
#include "ReportFixture.h"

#include "reports/ReportFile.h"
#include "reports/ReportPage.h"

#include <QFileInfo>

TEST(ReportFile, PagePathReplacesOnlyTheExtension)
{
    struct Case
    {
        const char* report;
        const char* page;
        const char* twin;
    };
    // Only a last extension is replaced, whatever its case, and dots in folder names are left
    // alone. A name without an extension gets ".html" appended, and an .html report gets a second
    // ".html", so the page never overwrites the report. The twin swaps the page's ".html" for
    // ".txt".
    const Case cases[] = {
        { "/c/report/20240305091500.rpt", "/c/report/20240305091500.html",
            "/c/report/20240305091500.txt" },
        { "/c/x.rpt.d/20240305091500.RPT", "/c/x.rpt.d/20240305091500.html",
            "/c/x.rpt.d/20240305091500.txt" },
        { "/c/report/notes", "/c/report/notes.html", "/c/report/notes.txt" },
        { "/c/report/a.html", "/c/report/a.html.html", "/c/report/a.html.txt" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        const QString page = ReportPagePath(QString::fromUtf8(c.report));
        EXPECT_EQ(page, QString::fromUtf8(c.page));
        EXPECT_NE(page, QString::fromUtf8(c.report));
        EXPECT_EQ(ReportTwinPath(page), QString::fromUtf8(c.twin));
    }
}

TEST(ReportFile, KindFollowsTheBrowsersRuleWithLaterTestsWinning)
{
    struct Case
    {
        const char* type;
        int typeInt;
        int kind;
    };
    // TypeInt overrides the Type word: 1 means Skin and 2 means Hair, even for Type "Iris". With
    // TypeInt -1, which stands for absent, the word decides, and it is compared case-sensitively,
    // so "iris" matches nothing. An empty word with TypeInt 0 still gives Iris.
    const Case cases[] = {
        { "Iris", -1, kReportIris },
        { "", 0, kReportIris },
        { "Skin", -1, kReportSkin },
        { "Iris", 1, kReportSkin },
        { "Iris", 2, kReportHair },
        { "Hair", 0, kReportHair },
        { "iris", -1, kReportNone },
        { "Something", 7, kReportNone },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(ReportKindByTypeWords(QString::fromUtf8(c.type), c.typeInt,
                      QStringLiteral("Iris"), QStringLiteral("Skin"), QStringLiteral("Hair")),
            c.kind);
    }
}

TEST(ReportFile, TitlePictureFollowsKindAndLanguageCode)
{
    struct Case
    {
        int kind;
        int language;
        const char* path;
    };
    // Language indexes 0 to 13 pick a code, and any other index, such as 20 or -1, falls back to
    // "E". kReportNone and the unknown kind 3 give an empty path.
    const Case cases[] = {
        { kReportIris, 0, "/d/IrisE.jpg" },
        { kReportIris, 4, "/d/IrisMa.jpg" },
        { kReportSkin, 7, "/d/SkinFr.jpg" },
        { kReportHair, 9, "/d/HairPor.jpg" },
        { kReportHair, 13, "/d/HairBul.jpg" },
        { kReportIris, 20, "/d/IrisE.jpg" },
        { kReportSkin, -1, "/d/SkinE.jpg" },
        { kReportNone, 1, "" },
        { 3, 1, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(
            TitlePicturePath(c.kind, c.language, QStringLiteral("/d")), QString::fromUtf8(c.path));
    }
    // The fourteen codes in index order, checked one by one.
    const char* codes[]
        = { "E", "T", "S", "Sp", "Ma", "Ko", "Ge", "Fr", "Ar", "Por", "Ru", "Cz", "Pol", "Bul" };
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(DataLanguageCode(i), QLatin1String(codes[i]));
}

TEST(ReportFile, PageFormsEscapeAndBreakLines)
{
    // PageForm escapes <, >, &, double and single quotes and puts <br/> before each CRLF, keeping
    // the CRLF. TwinForm adds the same break but escapes nothing.
    EXPECT_EQ(PageForm(QStringLiteral("a<b> & \"c\" 'd'\r\ne")),
        QStringLiteral("a&lt;b&gt; &amp; &quot;c&quot; &#39;d&#39;<br/>\r\ne"));
    EXPECT_EQ(TwinForm(QStringLiteral("a<b>\r\ne")), QStringLiteral("a<b><br/>\r\ne"));
    EXPECT_EQ(PictureAddress(QString()), QStringLiteral("file:///"));
    EXPECT_EQ(PictureAddress(QStringLiteral("/p/a b&c#1.jpg")),
        QStringLiteral("file:///p/a%20b&amp;c%231.jpg"));
}

class ReportFileTest : public ReportTest
{
};

TEST_F(ReportFileTest, PhotoTimeHasTwoDigitMinutesAndIsEmptyWithoutTheFile)
{
    const QString picture = WritePicture(
        QStringLiteral("p.jpg"), Qt::red, QDateTime(QDate(2024, 11, 2), QTime(7, 4)));
    // The hour has no padding while the minutes always take two digits; the layout is hour:minutes
    // day/month, year.
    EXPECT_EQ(PhotoTime(picture), QStringLiteral("7:04 2/11, 2024"));
    // A missing file and an empty path both give an empty string.
    EXPECT_EQ(PhotoTime(m_folder.File(QStringLiteral("gone.jpg"))), QString());
    EXPECT_EQ(PhotoTime(QString()), QString());
}

TEST_F(ReportFileTest, ClientPhotoFallsBackToTheFaceOfTheExactSexWord)
{
    const QString photo
        = WritePicture(QStringLiteral("photo.jpg"), Qt::red, QDateTime::currentDateTime());
    const QString data = m_state.m_strDataFolder;
    const QString female = data + QStringLiteral("/femaleuser.jpg");
    const QString male = data + QStringLiteral("/maleuser.jpg");
    struct Case
    {
        QString photo;
        const char* sex;
        QString want;
    };
    // An existing photo is kept as it is. Otherwise the male face is chosen only when the sex text
    // equals the language file's male word exactly, so "male" or an empty text gets the female
    // face, and a folder path does not count as a photo.
    const Case cases[] = {
        { photo, "Male", photo }, { m_folder.File(QStringLiteral("gone.jpg")), "Male", male },
        { QString(), "Male", male }, { QString(), "male", female }, { QString(), "", female },
        { m_folder.Path(), "Female", female }, // a folder is no photo
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sex);
        EXPECT_EQ(ChooseClientPhoto(c.photo, QString::fromUtf8(c.sex), data, m_state.m_iniLanguage),
            c.want);
    }
    // Without a male word in the language file an empty sex text is not taken for it.
    CIni bare;
    EXPECT_EQ(ChooseClientPhoto(QString(), QString(), data, bare), female);
}

TEST_F(ReportFileTest, FindingsAreCappedByTheSectionsPresent)
{
    // The count here is far above the sections present, so only the findings whose sections exist
    // are returned. "Report2" counts as finding 2, while "report07" does not count as finding 7.
    const QString report = WriteReport(QStringLiteral("a.rpt"),
        { { "ReportType", "count", QStringLiteral("2000000000") },
            { "report0", "eye", QStringLiteral("right") },
            { "Report2", "eye", QStringLiteral("left") },
            { "report07", "eye", QStringLiteral("left") }, // not the section of finding 7
            { "report9", "eye", QStringLiteral("left") } });
    CIni ini;
    OpenReportForReading(ini, report);
    EXPECT_EQ(ReportFindingNumbers(ini), (std::vector<int> { 0, 2, 9 }));

    // With a count of 3, only numbers below 3 remain, so 9 drops out.
    ini.WriteString(QStringLiteral("ReportType"), QStringLiteral("count"), QStringLiteral("3"));
    EXPECT_EQ(ReportFindingNumbers(ini), (std::vector<int> { 0, 2 }));
    // A negative count yields no findings.
    ini.WriteString(QStringLiteral("ReportType"), QStringLiteral("count"), QStringLiteral("-4"));
    EXPECT_TRUE(ReportFindingNumbers(ini).empty());
}

TEST_F(ReportFileTest, ReadingAMissingReportCreatesNothing)
{
    const QString path = m_reportFolder + QStringLiteral("/20990101000000.rpt");
    CIni ini;
    OpenReportForReading(ini, path);
    // A report that does not exist reads as TypeInt -1 with no findings, and opening it for
    // reading leaves no file behind.
    EXPECT_EQ(ReportTypeInt(ini), -1);
    EXPECT_TRUE(ReportFindingNumbers(ini).empty());
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(ReportFileTest, ListingKeepsReportFilesSortedByName)
{
    bool found = true;
    // A missing folder lists nothing and clears found.
    EXPECT_TRUE(ListReportFiles(m_folder.File(QStringLiteral("none")), found).isEmpty());
    EXPECT_FALSE(found);

    // A folder holding only a dot-leading file is found but lists nothing.
    m_folder.Write(QStringLiteral("001/004/report/.hidden.rpt"), QByteArray("\xFF\xFE", 2));
    EXPECT_TRUE(ListReportFiles(m_reportFolder, found).isEmpty());
    EXPECT_TRUE(found); // found, but nothing to list

    // Only files ending in .rpt, in any case, are listed. Other files and a folder named like a
    // report are skipped, and names sort so that the .RPT file comes first.
    for (const char* name :
        { "20240305091500.rpt", "20240101080000.RPT", "b.rpt", "tempdata.ini", "q.ct" })
        m_folder.Write(
            QStringLiteral("001/004/report/") + QLatin1String(name), QByteArray("\xFF\xFE", 2));
    QDir().mkpath(m_reportFolder + QStringLiteral("/folder.rpt"));
    EXPECT_EQ(ListReportFiles(m_reportFolder, found),
        (QStringList { QStringLiteral("20240101080000.RPT"), QStringLiteral("20240305091500.rpt"),
            QStringLiteral("b.rpt") }));
}
