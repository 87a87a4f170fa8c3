/*
 * Tests the report pages. Each test writes a report file through the fixture, turns it into an
 * HTML page and a plain-text twin through Generate, and checks the result. Most checks compare
 * against golden files; others check the page's html element for each language, compare the Arabic
 * page byte for byte with the English one, read the visual order of values in an Arabic page as
 * laid out, and check that markup in any label or value comes out escaped. The ReportPageTest
 * constructor writes the company profile for every test. Tests that change the client, the logo or
 * the language file do so before calling Generate.
 */
#include "ReportFixture.h"
#include "support/BuildPaths.h"

#include "reports/ComparisonPage.h"
#include "reports/ReportFile.h"
#include "reports/ReportPage.h"

#include "core/DataText.h"
#include "platform/webview/WebPageView.h"
#include "support/VisualOrder.h"

#include <QFileInfo>

namespace {

// Goes two folders up from the data source folder to the test sources. The trailing "/" lets
// golden names be appended directly.
const QString kGoldenFolder = DataSourceFolder() + QStringLiteral("/../../tests/reports/golden/");

// Compares a page or twin with its golden file, the program folder's address standing as
// "@FOLDER@". With QELOVAN_UPDATE_GOLDEN set the golden file is written instead.
void ExpectGolden(const QString& actual, const QString& goldenName)
{
    // The text compared here has LF line ends, because ReadReportText turned each CR LF into LF;
    // that is also how the golden file is written and kept.
    const QString path = kGoldenFolder + goldenName;
    // In update mode the actual text is written over the golden file and nothing is compared, so
    // every golden test passes on that run.
    if (qEnvironmentVariableIsSet("QELOVAN_UPDATE_GOLDEN")) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(actual.toUtf8());
        return;
    }
    const QString golden = QString::fromUtf8(TempFolder::Read(path));
    // An empty golden text stops the test and names the file's path. Without this, the output
    // would be a comparison of the page against nothing.
    ASSERT_FALSE(golden.isEmpty()) << path.toStdString();
    EXPECT_EQ(actual, golden) << goldenName.toStdString();
}

} // namespace

class ReportPageTest : public ReportTest
{
protected:
    ReportPageTest()
    {
        // The company profile that every page of these tests shows. The name carries & and < > so
        // the golden files also show them escaped. Phone2 is empty, so the golden files show how
        // an empty company value is rendered.
        CIni company;
        company.SetFile(m_state.m_strCompanyFile);
        const std::pair<const char*, const char*> values[] = { { "Name", "Birch & Vale <Clinic>" },
            { "Address1", "14 Harbour Lane" }, { "Address2", "Westbridge 4021" },
            { "Phone1", "020 7946 0321" }, { "Phone2", "" }, { "Fax", "020 7946 0329" },
            { "Email", "desk@birchvale.example" } };
        for (const auto& [key, value] : values)
            company.WriteString(
                QStringLiteral("Company"), QLatin1String(key), QString::fromUtf8(value));
        // A fixed local time for the pictures' modification times, so the dates the pages show
        // stay the same on every run. The Arabic test expects it as "9:07 5/3, 2024".
        m_time = QDateTime(QDate(2024, 3, 5), QTime(9, 7));
    }

    // Writes the page of a report as the report dialog does and returns it with its twin, the
    // program folder's address replaced by "@FOLDER@".
    std::pair<QString, QString> Generate(const QString& reportPath, int kind, int language = 0)
    {
        // The report is opened for reading as the report dialog opens it, not by SetFile alone.
        CIni report;
        OpenReportForReading(report, reportPath);
        CIni company;
        company.SetFile(m_state.m_strCompanyFile);
        // Every source is read from m_state at the time of the call. A test's changes to sex,
        // logo, client photo or language file made before Generate therefore reach the page.
        ReportPageSources sources;
        sources.language = language;
        sources.dataFolder = m_state.m_strDataFolder;
        sources.logoPath = m_state.m_strLogoFile;
        sources.languageIni = &m_state.m_iniLanguage;
        sources.reportIni = &report;
        sources.companyIni = &company;
        sources.clientAge = m_state.m_strClientAge;
        sources.clientSex = m_state.m_strClientSex;
        // The photo that goes onto the page is chosen from the client's stored photo, sex, data
        // folder and language texts. So when a test changes the sex, this choice can change too.
        sources.clientPhoto = ChooseClientPhoto(m_state.m_strClientPhoto, m_state.m_strClientSex,
            m_state.m_strDataFolder, m_state.m_iniLanguage);
        // The page's path follows from the report's path, and the twin's path from the page's.
        // Both are read back with the UTF-16LE and CR LF checks of ReadReportText.
        const QString page = ReportPagePath(reportPath);
        WriteReportPage(page, kind, sources);
        QString html = ReadReportText(page);
        // Only the page has the folder address replaced by "@FOLDER@"; the twin is returned
        // exactly as read.
        html.replace(FolderAddress(), QStringLiteral("@FOLDER@"));
        QString twin = ReadReportText(ReportTwinPath(page));
        return { html, twin };
    }

    // Shared by every test, so all pictures carry times derived from one fixed moment.
    QDateTime m_time;
};

// The right picture exists; the left picture's path is never written, so the page has one picture
// present and one missing. The client name carries markup, quotes, a CR LF and a character written
// as four UTF-8 bytes. The count says 4, but only report0 to report2 exist, and report2 has just
// its eye and location.
TEST_F(ReportPageTest, IrisPageAndTwinMatchTheirGoldenFiles)
{
    const QString right = WritePicture(
        QStringLiteral("001/004/iris/right20240305090700.jpg"), Qt::darkCyan, m_time);
    const QString report = WriteReport(QStringLiteral("20240305091500.rpt"),
        { { "ReportType", "Type", QStringLiteral("Iris") },
            { "ReportType", "TypeInt", QStringLiteral("0") },
            { "ReportType", "imagelocation1", right },
            { "ReportType", "imagelocation2",
                m_folder.File(QStringLiteral("001/004/iris/left gone.jpg")) },
            { "ReportType", "username", QStringLiteral("anna") },
            { "ReportType", "Clientphoto", QString() },
            { "ReportType", "Clientname",
                QString::fromUtf8("Ann <b>Lee</b> & \"O'Neil\"\r\nsecond line \xF0\x9D\x84\x9E") },
            { "ReportType", "date", QStringLiteral("05/03/2024") },
            { "report0", "eye", QStringLiteral("right") },
            { "report0", "location", QStringLiteral("Stomach") },
            { "report0", "color", QStringLiteral("White") },
            { "report0", "shape", QStringLiteral("Hole") },
            { "report0", "detail1", QStringLiteral("Tired after meals\r\nand <bloated>") },
            { "report0", "detail2", QStringLiteral("Weak digestion") },
            { "report0", "recommend", QStringLiteral("Smaller meals") },
            { "report0", "recommend1", QStringLiteral("Herbal tea & bitters") },
            { "report1", "eye", QStringLiteral("left") },
            { "report1", "location", QStringLiteral("Liver") },
            { "report1", "color", QStringLiteral("Brown") },
            { "report1", "shape", QStringLiteral("Lump") },
            { "report1", "detail1", QStringLiteral("Headaches") },
            { "report2", "eye", QStringLiteral("Right") },
            { "report2", "location", QStringLiteral("Kidney") },
            { "ReportType", "count", QStringLiteral("4") },
            { "Comment", "comment", QStringLiteral("Drink more water.\r\nSleep before 11.") },
            { "Comment", "comment2", QStringLiteral("Walk daily") },
            { "Comment", "comment3", QString() } });
    // The golden files hold whatever the page makes of the partial, capitalised and missing
    // findings above.
    const auto [html, twin] = Generate(report, kReportIris);
    ExpectGolden(html, QStringLiteral("iris.html"));
    ExpectGolden(twin, QStringLiteral("iris.txt"));
}

// Six pictures are named, but only the first four are filled. Entries 4 and 5 stay empty strings,
// and chin and body are written as empty values.
TEST_F(ReportPageTest, SkinPageAndTwinMatchTheirGoldenFiles)
{
    // Forehead, canthus and face pictures are there; the nose picture has gone.
    QString pictures[6];
    const char* names[] = { "forehead", "canthus", "face" };
    // Each picture gets its own green value (160, 180, 200) and a time one minute later than the
    // previous one (+0, +60 and +120 seconds), so the goldens can tell the three apart.
    for (int i = 0; i < 3; ++i)
        pictures[i]
            = WritePicture(QStringLiteral("001/004/skin/%1.jpg").arg(QLatin1String(names[i])),
                QColor(200, 160 + 20 * i, 140), m_time.addSecs(60 * i));
    // The nose picture's path is never written.
    pictures[3] = m_folder.File(QStringLiteral("001/004/skin/nose.jpg"));
    // The skin analysis writes "Forehead..." where the page asks for "ForeHead...".
    const QString report = WriteReport(QStringLiteral("20240306101500.rpt"),
        { { "ReportType", "Type", QStringLiteral("Skin") },
            { "ReportType", "TypeInt", QStringLiteral("1") },
            { "ReportType", "ForeHeadImage", pictures[0] },
            { "ReportType", "CanthusImage", pictures[1] },
            { "ReportType", "FaceImage", pictures[2] }, { "ReportType", "NoseImage", pictures[3] },
            { "ReportType", "ChinImage", QString() }, { "ReportType", "BodyImage", QString() },
            { "ReportType", "Clientname", QStringLiteral("Mara Olsen") },
            { "ReportType", "date", QStringLiteral("06/03/2024") },
            { "ReportType", "ForeheadCondition", QStringLiteral("Dry\r\nflaky") },
            { "ReportType", "NoseCondition", QStringLiteral("Oily & <shiny>") },
            { "ReportType", "ForeheadTreatment",
                QStringLiteral("Rich cream at night\r\nSun screen by day") },
            { "Comment", "ForeheadComment", QStringLiteral("Better than in May") },
            { "Comment", "NoseComment", QStringLiteral("Check again in June") } });
    const auto [html, twin] = Generate(report, kReportSkin);
    ExpectGolden(html, QStringLiteral("skin.html"));
    ExpectGolden(twin, QStringLiteral("skin.txt"));
}

// The client's sex changes before Generate, so both the sex shown and the photo choice see "Male".
TEST_F(ReportPageTest, HairPageAndTwinMatchTheirGoldenFiles)
{
    m_state.m_strClientSex = QStringLiteral("Male");
    // Four hair pictures with times at the base moment, one hour later and one day later. The
    // third path is never written, and Treatment is empty.
    const QString hair[] = {
        WritePicture(QStringLiteral("001/004/hair/hairT20240307.jpg"), Qt::darkGray, m_time),
        WritePicture(
            QStringLiteral("001/004/hair/hairF20240307.jpg"), Qt::gray, m_time.addSecs(3600)),
        m_folder.File(QStringLiteral("001/004/hair/hairL20240307.jpg")),
        WritePicture(
            QStringLiteral("001/004/hair/hairR20240307.jpg"), Qt::lightGray, m_time.addDays(1)),
    };
    const QString report = WriteReport(QStringLiteral("20240307111500.rpt"),
        { { "ReportType", "Type", QStringLiteral("Hair") },
            { "ReportType", "TypeInt", QStringLiteral("2") }, { "ReportType", "Hair1", hair[0] },
            { "ReportType", "Hair2", hair[1] }, { "ReportType", "Hair3", hair[2] },
            { "ReportType", "Hair4", hair[3] },
            { "ReportType", "Clientname", QStringLiteral("Jon Olsen") },
            { "ReportType", "date", QStringLiteral("07/03/2024") },
            { "Result", "Analysis", QStringLiteral("Fine hair, 0.05 mm") },
            { "Result", "Treatment", QString() },
            { "Result", "Product", QStringLiteral("Mild shampoo\r\nConditioner\r\nScalp oil") } });
    const auto [html, twin] = Generate(report, kReportHair);
    ExpectGolden(html, QStringLiteral("hair.html"));
    ExpectGolden(twin, QStringLiteral("hair.txt"));
}

// The only test that sets a logo and a client photo, so this golden file holds the header with
// both pictures.
TEST_F(ReportPageTest, PageOfNoKindHasHeaderAndTailOnly)
{
    // A logo that is there, and a company without a name: no company block at all.
    m_state.m_strLogoFile = WritePicture(QStringLiteral("Data/logo.jpg"), Qt::darkBlue, m_time);
    // The company name is overwritten with an empty value; the constructor's other company values
    // stay in the file.
    CIni company;
    company.SetFile(m_state.m_strCompanyFile);
    company.WriteString(QStringLiteral("Company"), QStringLiteral("Name"), QString());
    m_state.m_strClientPhoto
        = WritePicture(QStringLiteral("001/004/photo.jpg"), Qt::yellow, m_time);
    const QString report = WriteReport(QStringLiteral("20240308121500.rpt"),
        { { "ReportType", "Type", QStringLiteral("Something else") },
            { "ReportType", "Clientname", QStringLiteral("Mara Olsen") },
            { "ReportType", "count", QStringLiteral("3") } });
    // The report's type text and its count of 3 with no findings do not matter here: the page is
    // asked for kReportNone.
    const auto [html, twin] = Generate(report, kReportNone);
    ExpectGolden(html, QStringLiteral("none.html"));
    // The twin of a page of no kind holds only the language file's warning text, followed by the
    // LF that ReadReportText leaves for its CR LF.
    EXPECT_EQ(twin,
        m_state.m_iniLanguage.GetString(
            QStringLiteral("ReportViewDlg"), QStringLiteral("string_warning"))
            + QLatin1Char('\n'));
}

// The page says its language, so that its layout sets Chinese in Chinese forms and anything
// that reads the page knows it.
TEST(ReportPageElement, ThePageSaysItsLanguage)
{
    // Each expected element ends in CR LF, since PageHtmlElement returns the whole line as the
    // page writes it. Only language 8 adds a dir attribute.
    const std::pair<int, const char*> cases[] = { { 0, "<html lang=\"en\">\r\n" },
        { 1, "<html lang=\"zh-TW\">\r\n" }, { 2, "<html lang=\"zh-CN\">\r\n" },
        { 5, "<html lang=\"ko\">\r\n" }, { 8, "<html lang=\"ar\" dir=\"rtl\">\r\n" },
        { 9, "<html lang=\"pt-PT\">\r\n" }, { 13, "<html lang=\"bg\">\r\n" } };
    for (const auto& [language, element] : cases)
        EXPECT_EQ(PageHtmlElement(language), QLatin1String(element)) << language;
}

// The language file stays the English one for every language here, so only the language index
// passed to Generate changes between pages.
TEST_F(ReportPageTest, OnlyArabicPagesReadRightToLeftWithTheirTextAtTheStartSide)
{
    // A value that looks like the markup that changes stays as it is.
    const QString report = WriteReport(QStringLiteral("20240308121500.rpt"),
        { { "ReportType", "Clientname", QStringLiteral("style=\"text-align: left; x\"") },
            { "ReportType", "count", QStringLiteral("2") },
            { "report0", "eye", QStringLiteral("right") } });
    // The English page must contain the left-alignment style. Otherwise the replacement made for
    // Arabic below would change nothing, and the test would prove nothing.
    for (int kind : { kReportNone, kReportIris, kReportSkin, kReportHair }) {
        const QString english = Generate(report, kind).first;
        ASSERT_TRUE(english.contains(QStringLiteral("style=\"text-align: left; ")));
        // Languages 1 to 13 are each compared with the English page of the same kind.
        for (int language = 1; language < 14; ++language) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", language " << language);
            // An Arabic page says it reads right to left, so that "label : value" reads label
            // first, and its tables and cells leave the side of their text to that direction.
            // Its values are set apart from the labels; without the marks that do so, every
            // other byte is the English page's.
            QString expected = english;
            // Picture names ending in E.jpg take the language's data code instead. In the expected
            // text, "E.jpg\"" becomes that code plus ".jpg\"".
            expected.replace(QStringLiteral("E.jpg\""), DataLanguageCode(language) + ".jpg\"");
            // The html element's text without its CR LF is swapped, so the line ends stay those of
            // the English page.
            expected.replace(PageHtmlElement(0).trimmed(), PageHtmlElement(language).trimmed());
            QString page = Generate(report, kind, language).first;
            // Language 8 is the one whose element sets dir="rtl". Only there is the left alignment
            // dropped from the style attributes, leaving the direction to choose the side.
            if (language == 8) {
                // The client name's look-alike text is escaped with &quot; in the page, so this
                // literal, with its real quote, cannot match it; the value survives unchanged.
                expected.replace(
                    QStringLiteral("style=\"text-align: left; "), QStringLiteral("style=\""));
                // The address and the escaped client name must appear wrapped as embedded text.
                for (const char* value :
                    { "14 Harbour Lane", "style=&quot;text-align: left; x&quot;" })
                    EXPECT_TRUE(page.contains(EmbeddedText(QString::fromLatin1(value)))) << value;
                // The phone, fax and email must appear wrapped as embedded data, each keeping its
                // own reading order.
                for (const char* value :
                    { "020 7946 0321", "020 7946 0329", "desk@birchvale.example" })
                    EXPECT_TRUE(page.contains(EmbeddedData(QString::fromLatin1(value)))) << value;
                // The number of the first finding.
                EXPECT_EQ(page.contains(QStringLiteral(": ") + EmbeddedData(QStringLiteral("1"))),
                    kind == kReportIris);
                // The embedding marks are removed (the left-to-right embedding, right-to-left
                // embedding and pop-directional-formatting characters). What remains must then
                // equal the English page with the swaps above.
                page.remove(QChar(0x202A)).remove(QChar(0x202B)).remove(QChar(0x202C));
            }
            EXPECT_EQ(page, expected);
        }
    }
}

// On an Arabic page, as its view lays it out, each value reads in its own order beside its
// Arabic label: not "0321 7946 20 44+" for the phone, nor "Harbour Lane 14" for the address.
TEST_F(ReportPageTest, AnArabicPageShowsEveryValueInItsOwnOrder)
{
    // The Arabic language file supplies the page's labels. Its texts must be in place before the
    // company and report are written, because Generate reads them.
    UseLanguageFile(QStringLiteral("Arab.ini"));
    CIni company;
    company.SetFile(m_state.m_strCompanyFile);
    // A leading "+" and groups of digits are what a right-to-left layout would reorder if the
    // value were not set apart.
    company.WriteString(
        QStringLiteral("Company"), QStringLiteral("Phone1"), QStringLiteral("+44 20 7946 0321"));
    const QString right = WritePicture(
        QStringLiteral("001/004/iris/right20240305090700.jpg"), Qt::darkCyan, m_time);
    const QString report = WriteReport(QStringLiteral("20240305091500.rpt"),
        { { "ReportType", "Type", QStringLiteral("Iris") },
            { "ReportType", "TypeInt", QStringLiteral("0") },
            { "ReportType", "imagelocation1", right },
            { "ReportType", "Clientname", QStringLiteral("Ann Lee Jr.") },
            { "ReportType", "date", QStringLiteral("2024/03/05 09:15") },
            { "ReportType", "count", QStringLiteral("0") } });
    // The returned texts are not needed; the page is left on disk at ReportPagePath for the view
    // to load.
    Generate(report, kReportIris, 8);

    // The view is shown at a fixed size so it lays the page out before VisualOrder reads it.
    WebPageView view;
    view.resize(900, 700);
    view.show();
    view.Navigate(ReportPagePath(report));
    const char* const values[] = {
        "+44 20 7946 0321", // phone
        "14 Harbour Lane", // address
        "020 7946 0329", // fax
        "9:07 5/3, 2024", // the picture's date
        "2024/03/05 09:15", // the report's date
        "Ann Lee Jr.", // a Latin name
    };
    for (const char* value : values) {
        SCOPED_TRACE(value);
        // VisualOrder gives the value's characters in the order they are laid out. Equality with
        // the logical text means the value reads in its own order.
        EXPECT_EQ(
            VisualOrder(*view.document(), QString::fromLatin1(value)), QString::fromLatin1(value));
    }
}

TEST_F(ReportPageTest, MarkupInAnyLabelOrValueReachesEveryPageEscaped)
{
    // Every text the pages show holds < > & and ": each comes out as entities, never as markup.
    const auto marked = [](const QString& what) { return QStringLiteral("<M%1>&\"").arg(what); };
    CIni& language = m_state.m_iniLanguage;
    {
        // Every key in the three sections of the installed language file is listed, then given a
        // marked text naming it. The batch's scope closes before any page is written.
        CIni::Batch batch(language);
        for (const char* section : { "ReportViewDlg", "CompanyProfile", "AnalysisDlg" }) {
            QStringList keys;
            language.GetKeyNames(QLatin1String(section), keys);
            for (const QString& key : keys)
                language.WriteString(
                    QLatin1String(section), key, marked(QStringLiteral("L-") + key));
        }
    }
    CIni company;
    company.SetFile(m_state.m_strCompanyFile);
    for (const char* key : { "Name", "Address1", "Address2", "Phone1", "Phone2", "Fax", "Email" })
        company.WriteString(QStringLiteral("Company"), QLatin1String(key),
            marked(QStringLiteral("V-") + QLatin1String(key)));
    // The sex and age reach the pages through m_state, not through the report.
    m_state.m_strClientSex = marked(QStringLiteral("V-sex"));
    m_state.m_strClientAge = marked(QStringLiteral("V-age"));

    // Every value of every kind in one report; each page shows its own.
    const auto picture = [&](const char* name) {
        // These picture paths are never written. Their file names carry the markup, and the pages
        // must still show them escaped.
        return m_folder.File(QStringLiteral("001/004/")
            + marked(QStringLiteral("F-") + QLatin1String(name)) + QStringLiteral(".jpg"));
    };
    const auto value = [&](const char* section, const char* key) {
        return ReportEntry { section, key, marked(QStringLiteral("V-") + QLatin1String(key)) };
    };
    // One report holds the values of all three kinds at once. Each kind's page picks only its own,
    // and the lists below name what each page must show.
    const QString report = WriteReport(QStringLiteral("20240309131500.rpt"),
        { { "ReportType", "TypeInt", QStringLiteral("0") },
            { "ReportType", "count", QStringLiteral("2") }, value("ReportType", "Type"),
            value("ReportType", "Clientname"), value("ReportType", "date"),
            { "ReportType", "imagelocation1", picture("right") },
            { "ReportType", "imagelocation2", picture("left") }, value("Comment", "comment"),
            value("Comment", "comment2"), value("Comment", "comment3"),
            { "report0", "eye", QStringLiteral("right") },
            { "report1", "eye", QStringLiteral("left") }, value("report0", "location"),
            value("report0", "shape"), value("report0", "color"), value("report0", "detail1"),
            value("report0", "detail2"), value("report0", "recommend"),
            value("report0", "recommend1"), value("report1", "location"),
            value("report1", "detail1"), { "ReportType", "ForeHeadImage", picture("forehead") },
            { "ReportType", "BodyImage", picture("body") },
            value("ReportType", "ForeHeadCondition"), value("ReportType", "NoseTreatment"),
            value("Comment", "BodyComment"), { "ReportType", "Hair1", picture("hair1") },
            { "ReportType", "Hair4", picture("hair4") }, value("Result", "Analysis"),
            value("Result", "Treatment"), value("Result", "Product") });

    // The labels and values that every kind of page shows in its header.
    const QStringList header = { "L-string_Clientname", "L-sex", "L-age", "L-type", "L-reportdate",
        "L-companyaddress", "L-companyphone", "L-companyfax", "L-companyemail", "L-string_warning",
        "V-Clientname", "V-sex", "V-age", "V-Type", "V-date", "V-Name", "V-Address1", "V-Address2",
        "V-Phone1", "V-Phone2", "V-Fax", "V-Email" };
    // The labels and the location shown for each finding. Both findings have a location, so these
    // appear on the iris page and on both comparison pages.
    const QStringList finding
        = { "L-string_item", "L-string_area", "L-string_shape", "L-string_symptom",
              "L-string_result", "L-string_recommend", "L-string_recommend1", "V-location" };
    // Only report0, the right eye's finding, has shape, colour, detail2 and recommendations.
    const QStringList rightFinding = { "L-string_righteyeanalysis", "V-shape", "V-color",
        "V-detail2", "V-recommend", "V-recommend1" };
    const QStringList iris = { "L-righteyefile", "L-lefteyefile", "L-date", "L-wholerecommend",
        "L-recommend4", "L-recommend5", "L-string_lefteyeanalysis", "F-right", "F-left",
        "V-comment", "V-comment2", "V-comment3" };
    const QStringList skin = { "L-forehead", "L-canthus", "L-face", "L-nose", "L-chin", "L-body",
        "L-photodate", "L-string_skincondition", "L-string_skintreatment", "L-comment",
        "F-forehead", "F-body", "V-ForeHeadCondition", "V-NoseTreatment", "V-BodyComment" };
    const QStringList hair = { "L-hair1", "L-hair2", "L-hair3", "L-hair4", "L-photodate",
        "L-string_haircondition", "L-string_hairtreatment", "L-string_products", "F-hair1",
        "F-hair4", "V-Analysis", "V-Treatment", "V-Product" };

    // Each comparison page is written to the same file and read back at once, so the later call
    // does not disturb the earlier result.
    const auto comparison = [&](ComparedEye eye) {
        CIni stored;
        OpenReportForReading(stored, report);
        const QString page = m_folder.File(QStringLiteral("compare.html"));
        WriteComparisonPage(page, language, 0, stored, eye);
        return ReadReportText(page);
    };
    struct Case
    {
        const char* page;
        QString html;
        QStringList shown;
    };
    // The five pages are built before any check runs. Each keeps its own text and the list of what
    // it must show.
    const Case cases[] = {
        { "iris", Generate(report, kReportIris).first, header + finding + rightFinding + iris },
        { "skin", Generate(report, kReportSkin).first, header + skin },
        { "hair", Generate(report, kReportHair).first, header + hair },
        { "right comparison", comparison(ComparedEye::Right),
            QStringList { "L-comment", "V-comment" } + finding + rightFinding },
        { "left comparison", comparison(ComparedEye::Left),
            QStringList { "L-comment", "V-comment", "L-string_lefteyeanalysis" } + finding },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // No "<M" may appear at all. Any label or value written as markup would show up here,
        // including ones missing from the lists.
        EXPECT_FALSE(c.html.contains(QLatin1String("<M"))) << c.html.toStdString();
        // Each listed text must appear whole and escaped. This shows the page really includes it,
        // not just that nothing leaked through.
        for (const QString& what : c.shown)
            EXPECT_TRUE(c.html.contains(QStringLiteral("&lt;M%1&gt;&amp;&quot;").arg(what)))
                << what.toStdString();
    }
}
