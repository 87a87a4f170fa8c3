#include "ReportFixture.h"

#include "core/DataText.h"
#include "platform/files/TemporaryNames.h"
#include "platform/shell/OpenWithDefaultProgram.h"

#include "platform/webview/PageDocument.h"
#include "platform/webview/PageMarkup.h"
#include "platform/webview/PagePaper.h"
#include "platform/webview/WebPageView.h"
#include "platform/wkhtmltox/Wkhtmltox.h"
#include "reports/CComparedlg_web1.h"
#include "reports/CHtmlout.h"
#include "reports/PdfExport.h"
#include "reports/ReportFile.h"
#include "resources/dialogs/HtmloutDialog.h"
#include "support/FolderWatch.h"
#include "support/PageRows.h"
#include "support/PdfWords.h"
#include "support/PrintDialogs.h"
#include "support/RealInput.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QTextBlock>
#include <QTextDocument>
#include <functional>
#include <map>

#include <sys/stat.h>

using namespace HtmloutDialog;
using RealInput::Click;

namespace {

// Where the view lays out the block that holds the text, or the picture whose path ends so.
double LeftOf(QTextDocument& document, const QString& text)
{
    document.documentLayout()->documentSize(); // laid out whole
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        bool holds = block.text().contains(text);
        for (auto it = block.begin(); !holds && !it.atEnd(); ++it)
            holds = it.fragment().charFormat().isImageFormat()
                && it.fragment().charFormat().toImageFormat().name().endsWith(text);
        if (holds)
            return document.documentLayout()->blockBoundingRect(block).left();
    }
    ADD_FAILURE() << "nothing shows " << text.toStdString();
    return 0;
}

// The characters of a text that are drawn, each as often as it is there, in code point order:
// no white space, no marks of direction or joining.
QString Characters(const QString& text)
{
    QList<uint> points;
    for (const uint c : text.toUcs4())
        if (!QChar::isSpace(c) && QChar::category(c) != QChar::Other_Format && c != 0xFFFC)
            points.push_back(c);
    std::sort(points.begin(), points.end());
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), points.size());
}

// What the first holds more than the second, and what the second holds more than the first, of
// two texts of characters in code point order.
std::pair<QString, QString> Difference(const QString& a, const QString& b)
{
    const QList<uint> x = a.toUcs4();
    const QList<uint> y = b.toUcs4();
    QList<uint> onlyX;
    QList<uint> onlyY;
    std::set_difference(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(onlyX));
    std::set_difference(y.begin(), y.end(), x.begin(), x.end(), std::back_inserter(onlyY));
    const auto text = [](const QList<uint>& points) {
        return QString::fromUcs4(
            reinterpret_cast<const char32_t*>(points.constData()), points.size());
    };
    return { text(onlyX), text(onlyY) };
}

bool HasMark(const QString& word)
{
    return std::any_of(
        word.begin(), word.end(), [](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
}

bool IsArabic(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF)
            || (c.unicode() >= 0xFB50 && c.unicode() <= 0xFEFF);
    });
}

// The words of a text: what stands between white space, without the marks of direction that a
// reader sets around a right-to-left line and without the object replacement of a picture.
QStringList Words(QString text)
{
    static const QRegularExpression marks(QStringLiteral("[\u200e\u200f\u202a-\u202e\ufffc]"));
    static const QRegularExpression space(
        QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    return text.remove(marks).split(space, Qt::SkipEmptyParts);
}

// Whether a line may break inside the word: at Han, kana, Hangul and full-width forms.
bool BreaksInside(const QString& word)
{
    return std::any_of(word.begin(), word.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x1100 && u < 0x1200) || (u >= 0x2E80 && u < 0xA000)
            || (u >= 0xAC00 && u < 0xD7B0) || (u >= 0xF900 && u < 0xFB00)
            || (u >= 0xFF00 && u < 0xFFF0);
    });
}

// The words drawn that a reader's text lacks, each as often as it lacks it: a word is found as a
// word of the text, or, where a line may break inside it, in the text without its white space.
QStringList Unfound(const QStringList& drawn, const QString& read)
{
    const QStringList words = Words(read);
    std::map<QString, int> left;
    for (const QString& word : words)
        ++left[word];
    const QString joined = words.join(QString());
    QStringList unfound;
    for (const QString& word : drawn) {
        if (left[word] > 0)
            --left[word];
        else if (!BreaksInside(word) || !joined.contains(word))
            unfound << word;
    }
    return unfound;
}

} // namespace

class CHtmloutTest : public ReportTest
{
protected:
    QString IrisReport()
    {
        return WriteReport(QStringLiteral("20240305091500.rpt"),
            { { "ReportType", "Type", QStringLiteral("Iris") },
                { "ReportType", "TypeInt", QStringLiteral("0") },
                { "ReportType", "Clientname", QStringLiteral("Mara Olsen") },
                { "ReportType", "count", QStringLiteral("1") },
                { "report0", "eye", QStringLiteral("left") },
                { "report0", "location", QStringLiteral("Liver") } });
    }

    // Opens the dialog on a report as an analysis's Save does.
    std::unique_ptr<CHtmlout> Open(const QString& report)
    {
        auto dialog = std::make_unique<CHtmlout>();
        dialog->SetInputs(m_state, report);
        dialog->Create(nullptr);
        EXPECT_TRUE(RealInput::ShowActive(*dialog));
        return dialog;
    }

    QString Status(const CHtmlout& dialog) const { return dialog.GetDlgItemText(IDC_STATUS); }

    // The page shown, exported to one PDF file and printed to another, as a user does.
    void ExportAndPrint(CHtmlout& dialog, const QString& exported, const QString& printed)
    {
        QFile::remove(exported);
        m_prompts.AnswerFile(exported);
        Click(dialog, IDC_PRINT_PDF);
        QFile::remove(printed);
        PrintDialogs dialogs(printed);
        Click(dialog, IDC_PRINT);
    }
};

TEST_F(CHtmloutTest, ShowsThePageItWritesBesideTheReport)
{
    const QString report = IrisReport();
    const auto dialog = Open(report);
    const QString page = m_reportFolder + QStringLiteral("/20240305091500.html");
    EXPECT_EQ(dialog->PagePath(), page);
    EXPECT_TRUE(QFileInfo(page).isFile());
    EXPECT_TRUE(QFileInfo(m_reportFolder + QStringLiteral("/20240305091500.txt")).isFile());
    EXPECT_EQ(dialog->View()->LocationURL(), page);
    const QString shown = dialog->View()->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Mara Olsen")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Left eye : Liver")));
    EXPECT_EQ(Status(*dialog), QStringLiteral("20240305091500.rpt"));

    // Read is never there; OK covers its place and its own.
    EXPECT_FALSE(dialog->IsDlgItemVisible(IDC_READ));
    EXPECT_FALSE(dialog->IsDlgItemEnabled(IDC_READ));
    const QRect ok = dialog->GetDlgItemRect(IDOK);
    EXPECT_EQ(ok.left(), dialog->GetDlgItemRect(IDC_READ).left());
    EXPECT_EQ(ok.right(), dialog->GetDlgItemRect(IDC_VIEW).right());
    EXPECT_EQ(dialog->GetDlgItemText(IDC_PRINT_PDF), QStringLiteral("Print PDF"));
}

TEST_F(CHtmloutTest, TheKindComesFromTypeIntAlone)
{
    const QString skin = WriteReport(QStringLiteral("20240306101500.rpt"),
        { { "ReportType", "Type", QStringLiteral("Iris") },
            { "ReportType", "TypeInt", QStringLiteral("1") },
            { "ReportType", "NoseCondition", QStringLiteral("Oily") } });
    const QString shown = Open(skin)->View()->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Oily")));
    EXPECT_FALSE(shown.contains(QStringLiteral("Right eye picture")));

    // A report that is not there is not made by reading it; its page has no body.
    const QString missing = m_reportFolder + QStringLiteral("/20240307000000.rpt");
    const auto dialog = Open(missing);
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_TRUE(dialog->View()->toPlainText().contains(m_state.m_iniLanguage.GetString(
        QStringLiteral("ReportViewDlg"), QStringLiteral("string_warning"))));
    EXPECT_FALSE(dialog->View()->toPlainText().contains(QStringLiteral("Finding")));
}

TEST_F(CHtmloutTest, ButtonsReachTheView)
{
    PrintDialogs dialogs;
    const auto dialog = Open(IrisReport());
    Click(*dialog, IDC_PRINT);
    Click(*dialog, IDC_PREVIEW);
    Click(*dialog, IDC_SETUP);
    EXPECT_EQ(dialogs.prints, 1);
    EXPECT_EQ(dialogs.previews, 1);
    EXPECT_EQ(dialogs.setups, 1);
}

// A report's picture paths come from its file, which a restore or a CSV import may bring: a
// device, a pipe or a folder in a picture's place is a missing picture at once, in the view, on
// paper, in the preview and in the PDF, while the report's real pictures still show.
TEST_F(CHtmloutTest, PicturesThatAreNoPlainFilesAreMissingAtOnceEverywhere)
{
    const QString pipe = m_folder.File(QStringLiteral("pipe/righteye.jpg"));
    QDir().mkpath(m_folder.File(QStringLiteral("pipe")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = m_folder.File(QStringLiteral("folder/righteye.jpg"));
    QDir().mkpath(folder);
    const QString real = WritePicture(
        QStringLiteral("001/004/iris/lefteye.jpg"), Qt::darkGreen, QDateTime::currentDateTime());
    // Far below the seconds a device takes to read (or the wait for a pipe's writer, forever),
    // with room for loaded machines and sanitizer builds.
    constexpr qint64 kAtOnceMs = 5000;

    PrintDialogs dialogs(m_folder.File(QStringLiteral("printed.pdf")));
    const QString pdf = m_folder.File(QStringLiteral("exported.pdf"));
    for (const QString& picture : { QStringLiteral("/dev/zero"), pipe, folder }) {
        SCOPED_TRACE(picture.toStdString());
        const QString report = WriteReport(QStringLiteral("20240305091500.rpt"),
            { { "ReportType", "TypeInt", QStringLiteral("0") },
                { "ReportType", "imagelocation1", picture },
                { "ReportType", "imagelocation2", real } });
        QElapsedTimer clock;
        clock.start();
        const auto dialog = Open(report);
        EXPECT_LT(clock.elapsed(), kAtOnceMs) << "shown";
        QTextDocument& shown = *dialog->View()->document();
        const auto shows = [&](const QString& path) {
            return shown.resource(QTextDocument::ImageResource, QUrl::fromLocalFile(path))
                .value<QImage>();
        };
        const QImage missing = shows(m_folder.File(QStringLiteral("nowhere.jpg")));
        EXPECT_EQ(shows(picture), missing);
        EXPECT_NE(shows(real), missing);
        EXPECT_EQ(shows(real).size(), QSize(64, 48));

        for (const int button : { IDC_PRINT, IDC_PREVIEW }) {
            clock.start();
            Click(*dialog, button);
            EXPECT_LT(clock.elapsed(), kAtOnceMs) << button;
        }
        QFile::remove(pdf);
        m_prompts.AnswerFile(pdf);
        clock.start();
        Click(*dialog, IDC_PRINT_PDF);
        EXPECT_LT(clock.elapsed(), kAtOnceMs) << "PDF";
        EXPECT_TRUE(TempFolder::Read(pdf).startsWith("%PDF"));
    }
    EXPECT_EQ(dialogs.prints, 3);
    EXPECT_EQ(dialogs.previews, 3);
}

// The PDF and the printed page read as the view in every language: the same words on the same
// rows, every text inside its cell, a word longer than its cell broken inside the cell.
TEST_F(CHtmloutTest, ThePdfAndThePrintedPageReadAsTheView)
{
    struct Case
    {
        const char* languageFile;
        int language;
        const char* location;
        const char* shape;
        const char* colour;
        QString finding;
        QString longWord; // a word of finding longer than its cell, empty for none
    };
    const QString address
        = QStringLiteral("https://www.northvale-herbs.example/catalogue/digestion/bitters-and-teas/"
                         "evening-blend-with-fennel-anise-and-camomile?ref=iris-report-2024");
    const QString korean = QString::fromUtf8("식후에피로감과복부팽만감이있으며저녁에더심해지고소화"
                                             "가느려지는증상이반복되므로식사량을줄이세요");
    const Case cases[] = {
        { "Elanguage.ini", 0, "Stomach", "Hole", "White",
            QStringLiteral("Take the evening tea from ") + address
                + QStringLiteral(" after meals."),
            address },
        { "Korean.ini", 5, "위", "구멍", "흰색", korean + QString::fromUtf8(" 하루 두 번"),
            korean },
        { "Arab.ini", 8, "الطوق العصبي", "ثقب", "فاتح",
            QString::fromUtf8("(إكليل الأعصاب). على العميل أن يشرب الماء، وأن ينام مبكرًا: قبل "
                              "الحادية عشرة."),
            QString() },
    };
    const QString printed = m_folder.File(QStringLiteral("printed.pdf"));
    const QString exported = m_folder.File(QStringLiteral("exported.pdf"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.languageFile);
        UseLanguageFile(QLatin1String(c.languageFile));
        m_state.m_nLanguage = c.language;
        CIni company;
        company.SetFile(m_state.m_strCompanyFile);
        company.WriteString(QStringLiteral("Company"), QStringLiteral("Name"),
            QStringLiteral("Northvale Iris Practice"));
        company.WriteString(QStringLiteral("Company"), QStringLiteral("Phone1"),
            QStringLiteral("+44 20 7946 0321"));
        const QString report = WriteReport(QStringLiteral("20240305091500.rpt"),
            { { "ReportType", "TypeInt", QStringLiteral("0") },
                { "ReportType", "Type", QStringLiteral("Iris") },
                { "ReportType", "Clientname", QStringLiteral("Mara Olsen") },
                { "ReportType", "date", QStringLiteral("05/03/2024") },
                { "ReportType", "count", QStringLiteral("2") }, { "Comment", "comment", c.finding },
                { "report0", "eye", QStringLiteral("right") },
                { "report0", "location", QString::fromUtf8(c.location) },
                { "report0", "shape", QString::fromUtf8(c.shape) },
                { "report0", "color", QString::fromUtf8(c.colour) },
                { "report0", "detail1", c.finding }, { "report1", "eye", QStringLiteral("left") },
                { "report1", "location", QString::fromUtf8(c.location) },
                { "report1", "recommend", c.finding } });
        const auto dialog = Open(report);
        const PageLines view = ViewLines(*dialog->View()->document());
        if (!c.longWord.isEmpty()) {
            // The view breaks the long word inside its cell, on several lines.
            const auto holdsPart = [&](const QStringList& line) {
                return std::any_of(line.begin(), line.end(), [&](const QString& word) {
                    return word.size() > 4 && c.longWord.contains(word);
                });
            };
            EXPECT_GE(std::count_if(view.begin(), view.end(), holdsPart), 6);
        }

        QFile::remove(printed);
        {
            PrintDialogs dialogs(printed);
            Click(*dialog, IDC_PRINT);
        }
        EXPECT_EQ(Unlike(view, PdfRows(printed, true)), QString()) << "printed";
        QFile::remove(exported);
        m_prompts.AnswerFile(exported);
        Click(*dialog, IDC_PRINT_PDF);
        EXPECT_EQ(Unlike(view, PdfRows(exported)), QString()) << "PDF";
    }
}

// The two eyes' columns of an iris report over a page's foot, exported and printed to a file:
// a label and a finding's heading row go to the next page with what follows them in their own
// column alone; no column skips a page and no page is left blank, and the print has the export's
// pages. The comment above the findings grows a line at a time, so that
// the labels and headings meet the page's foot at every height.
TEST_F(CHtmloutTest, TheEyesColumnsRunOnPageAfterPage)
{
    struct Case
    {
        const char* languageFile;
        int language;
    };
    const Case cases[] = { { "Arab.ini", 8 }, { "Slanguage.ini", 2 } };
    const QString exported = m_folder.File(QStringLiteral("columns.pdf"));
    const QString printed = m_folder.File(QStringLiteral("printed.pdf"));
    for (const Case& c : cases) {
        UseLanguageFile(QLatin1String(c.languageFile));
        m_state.m_nLanguage = c.language;
        int moved = 0; // cases where a column's label went on to the next page
        constexpr double kA4Width = 595.3; // points
        for (int lines = 6; lines <= 24; ++lines) {
            SCOPED_TRACE(QStringLiteral("%1, %2 comment lines")
                             .arg(QLatin1String(c.languageFile))
                             .arg(lines)
                             .toStdString());
            QString comment;
            for (int i = 0; i < lines; ++i)
                comment += QStringLiteral("c%1\r\n").arg(i);
            const QString report = WriteReport(QStringLiteral("20240305091500.rpt"),
                { { "ReportType", "TypeInt", QStringLiteral("0") },
                    { "ReportType", "Type", QStringLiteral("Iris") },
                    { "ReportType", "Clientname", QStringLiteral("Mara Olsen") },
                    { "ReportType", "count", QStringLiteral("2") },
                    { "Comment", "comment", comment },
                    { "report0", "eye", QStringLiteral("right") },
                    { "report0", "location", QStringLiteral("Rzone") },
                    { "report0", "detail1", QStringLiteral("Rsym\r\nRsym2") },
                    { "report0", "detail2", QStringLiteral("Rres") },
                    { "report0", "recommend", QStringLiteral("Radv") },
                    { "report0", "recommend1", QStringLiteral("Rprod") },
                    { "report1", "eye", QStringLiteral("left") },
                    { "report1", "location", QStringLiteral("Lzone") },
                    { "report1", "detail1", QStringLiteral("Lsym\r\nLsym2") },
                    { "report1", "detail2", QStringLiteral("Lres") },
                    { "report1", "recommend", QStringLiteral("Ladv") },
                    { "report1", "recommend1", QStringLiteral("Lprod") } });
            const auto dialog = Open(report);
            ExportAndPrint(*dialog, exported, printed);
            std::vector<int> pageCounts;
            for (const QString& pdf : { exported, printed }) {
                SCOPED_TRACE(pdf.toStdString());
                const std::vector<PdfWord> words = PdfWords(pdf);
                ASSERT_FALSE(words.empty());
                const int pages = std::max_element(
                    words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
                        return a.page < b.page;
                    })->page;
                pageCounts.push_back(pages);
                for (int page = 1; page <= pages; ++page)
                    EXPECT_TRUE(std::any_of(words.begin(), words.end(),
                        [&](const PdfWord& word) { return word.page == page; }))
                        << "page " << page << " is blank";
                for (const char eye : { 'R', 'L' }) {
                    const auto mine = [&](const char* name) {
                        return PdfWordWith(words, QLatin1Char(eye) + QLatin1String(name));
                    };
                    // The heading row stands right above the first line of the finding, the
                    // label right above its text, on their page, in the column (a PDF reads
                    // an Arabic label back letter by letter: their place tells).
                    const auto underAnother = [&](const PdfWord& line) {
                        const bool left = line.box.center().x() < kA4Width / 2;
                        return std::any_of(words.begin(), words.end(), [&](const PdfWord& word) {
                            const double above = line.box.center().y() - word.box.center().y();
                            return word.page == line.page && above > 3 && above < 45
                                && (word.box.center().x() < kA4Width / 2) == left;
                        });
                    };
                    EXPECT_TRUE(underAnother(mine("zone"))) << eye << ": a heading left behind";
                    EXPECT_TRUE(underAnother(mine("sym"))) << eye << ": a label left behind";
                    if (mine("sym").page > mine("zone").page)
                        ++moved;
                    // The column's lines from page to page, none skipped.
                    int page = mine("zone").page;
                    for (const char* name : { "sym", "sym2", "res", "adv", "prod" }) {
                        EXPECT_LE(mine(name).page - page, 1) << eye << name;
                        page = mine(name).page;
                    }
                }
            }
            EXPECT_EQ(pageCounts.front(), pageCounts.back()) << "exported and printed pages differ";
        }
        EXPECT_GT(moved, 0) << c.languageFile << ": no label met a page's foot";
    }
}

// The reports of every kind, exported and printed to a file in Arabic, Chinese and German: a
// box (a bordered cell: a finding's zone, symptom, result, recommendations; a skin area's texts;
// the hair results) is never split over two pages, no frame stands at a page's foot without its
// text, and the print has the export's pages. The iris reports take comments of two lengths, so
// that their boxes meet the pages' feet at more heights.
TEST_F(CHtmloutTest, NoBoxBreaksAtAPageFootAndPrintAndExportPageAlike)
{
    const QDateTime taken(QDate(2026, 12, 16), QTime(10, 38, 13));
    const QString white = WritePicture(QStringLiteral("white.jpg"), Qt::white, taken);
    struct Box
    {
        QStringList words;
    };
    struct Report
    {
        QString name;
        QString path;
        std::vector<Box> boxes;
        int columns = 1; // side by side, each with boxes of its own
    };
    const auto iris = [&](int right, int left, int commentLines) {
        Report report;
        report.name
            = QStringLiteral("iris %1+%2, %3 comment lines").arg(right).arg(left).arg(commentLines);
        QString comment;
        for (int i = 0; i < commentLines; ++i)
            comment += QStringLiteral("Remark%1 ").arg(i) + QString(40, QLatin1Char('x'))
                + QStringLiteral("\r\n");
        report.path = WriteReport(QStringLiteral("20240305091500.rpt"),
            { { "ReportType", "TypeInt", QStringLiteral("0") },
                { "ReportType", "Type", QStringLiteral("Iris") },
                { "ReportType", "Clientname", QStringLiteral("Mara Olsen") },
                { "ReportType", "imagelocation1", white },
                { "ReportType", "imagelocation2", white },
                { "ReportType", "count", QString::number(right + left) },
                { "Comment", "comment", comment } });
        CIni ini;
        ini.SetFile(report.path);
        for (int k = 0; k < right + left; ++k) {
            const QString section = QStringLiteral("report%1").arg(k);
            const QString f = QStringLiteral("F%1").arg(k);
            const auto write = [&](const char* key, const QString& value) {
                ini.WriteString(section, QLatin1String(key), value);
            };
            write("eye", k < right ? QStringLiteral("right") : QStringLiteral("left"));
            write("location", f + QStringLiteral("z"));
            write("detail1", f + QStringLiteral("s1\r\n") + f + QStringLiteral("s2"));
            write("detail2", f + QStringLiteral("r"));
            write("recommend", f + QStringLiteral("a ") + QString(k % 3 * 30, QLatin1Char('y')));
            write("recommend1", f + QStringLiteral("p\r\n") + f + QStringLiteral("q"));
            report.boxes.push_back({ { f + QStringLiteral("s1"), f + QStringLiteral("s2") } });
            report.boxes.push_back({ { f + QStringLiteral("p"), f + QStringLiteral("q") } });
        }
        return report;
    };
    const auto skin = [&] {
        Report report { QStringLiteral("skin"), {}, {}, 1 };
        report.path = WriteReport(QStringLiteral("20240305091600.rpt"),
            { { "ReportType", "TypeInt", QStringLiteral("1") },
                { "ReportType", "Type", QStringLiteral("Skin") } });
        CIni ini;
        ini.SetFile(report.path);
        const char* const areas[] = { "ForeHead", "Canthus", "Face", "Nose", "Chin", "Body" };
        for (const char* area : areas) {
            const QString s = QStringLiteral("S%1").arg(QLatin1String(area));
            const QString key = QLatin1String(area);
            ini.WriteString(QStringLiteral("ReportType"), key + QStringLiteral("Image"), white);
            ini.WriteString(QStringLiteral("ReportType"), key + QStringLiteral("Condition"),
                s + QStringLiteral("c1\r\n") + s + QStringLiteral("c2"));
            ini.WriteString(QStringLiteral("ReportType"), key + QStringLiteral("Treatment"),
                s + QStringLiteral("t1\r\n") + s + QStringLiteral("t2"));
            ini.WriteString(QStringLiteral("Comment"), key + QStringLiteral("Comment"),
                s + QStringLiteral("m1\r\n") + s + QStringLiteral("m2\r\n") + s
                    + QStringLiteral("m3"));
            for (const char* box : { "c", "t", "m" })
                report.boxes.push_back({ { s + QLatin1String(box) + QStringLiteral("1"),
                    s + QLatin1String(box) + QStringLiteral("2") } });
        }
        return report;
    };
    const auto hair = [&] {
        Report report { QStringLiteral("hair"), {}, {}, 1 };
        report.path = WriteReport(QStringLiteral("20240305091700.rpt"),
            { { "ReportType", "TypeInt", QStringLiteral("2") },
                { "ReportType", "Type", QStringLiteral("Hair") }, { "ReportType", "Hair1", white },
                { "ReportType", "Hair2", white }, { "ReportType", "Hair3", white },
                { "ReportType", "Hair4", white },
                { "Result", "Analysis", QStringLiteral("Hc1\r\nHc2") },
                { "Result", "Treatment", QStringLiteral("Ht1\r\nHt2") },
                { "Result", "Product", QStringLiteral("Hp1\r\nHp2\r\nHp3") } });
        report.boxes = { { { QStringLiteral("Hc1"), QStringLiteral("Hc2") } },
            { { QStringLiteral("Ht1"), QStringLiteral("Ht2") } },
            { { QStringLiteral("Hp1"), QStringLiteral("Hp2"), QStringLiteral("Hp3") } } };
        return report;
    };

    struct Language
    {
        const char* file;
        int index;
    };
    const Language languages[] = { { "Arab.ini", 8 }, { "Slanguage.ini", 2 }, { "German.ini", 6 } };
    const QString exported = m_folder.File(QStringLiteral("exported.pdf"));
    const QString printed = m_folder.File(QStringLiteral("printed.pdf"));
    for (const Language& language : languages) {
        UseLanguageFile(QLatin1String(language.file));
        m_state.m_nLanguage = language.index;
        for (const auto& make : std::vector<std::function<Report()>> {
                 [&] { return iris(1, 1, 18); }, [&] { return iris(1, 1, 25); },
                 [&] { return iris(6, 3, 0); }, [&] { return iris(6, 3, 9); },
                 [&] { return iris(15, 15, 0); }, [&] { return iris(15, 15, 5); }, skin, hair }) {
            const Report report = make();
            SCOPED_TRACE(QStringLiteral("%1, %2")
                             .arg(QLatin1String(language.file), report.name)
                             .toStdString());
            const auto dialog = Open(report.path);
            ExportAndPrint(*dialog, exported, printed);
            int pages[2] = { 0, 0 };
            for (const QString& pdf : { exported, printed }) {
                SCOPED_TRACE(pdf.toStdString());
                const std::vector<PdfWord> words = PdfWords(pdf);
                ASSERT_FALSE(words.empty());
                for (const Box& box : report.boxes) {
                    const int page = PdfWordWith(words, box.words.front()).page;
                    for (const QString& word : box.words)
                        EXPECT_EQ(PdfWordWith(words, word).page, page)
                            << word.toStdString() << ": a box split over two pages";
                }
                for (const Foot& foot : PageFeet(pdf, report.columns)) {
                    pages[pdf == printed] = std::max(pages[pdf == printed], foot.page);
                    if (foot.ink < 0)
                        continue;
                    EXPECT_GE(foot.word, 0)
                        << "page " << foot.page << ", half " << foot.half << ": ink, no word";
                    EXPECT_LE(foot.ink - foot.word, 9)
                        << "page " << foot.page << ", half " << foot.half
                        << ": a frame at the foot below the last word";
                }
            }
            EXPECT_EQ(pages[0], pages[1]) << "exported and printed pages differ";
        }
    }
}

TEST_F(CHtmloutTest, PdfExportReplacesTheChosenFileOnlyAfterSuccess)
{
    const auto dialog = Open(IrisReport());
    const QString out = m_folder.File(QStringLiteral("out"));
    QDir().mkpath(out);
    const QStringList targets
        = { QStringLiteral("shop.pdf"), QStringLiteral("Report.PDF"), QStringLiteral("a.txt.pdf") };
    const auto leftovers = [&] {
        QStringList files = QDir(out).entryList(QDir::Files | QDir::Hidden);
        for (const QString& target : targets)
            files.removeAll(target);
        return files;
    };
    // The PDF is made under a temporary name of the program's own, which the sweep at start-up
    // knows if an export is killed.
    FolderWatch watch(out);

    struct Case
    {
        const char* chosen;
        const char* target;
    };
    const Case cases[] = {
        { "shop", "shop.pdf" }, // no extension
        { "shop.pdf", "shop.pdf" }, // kept, p, d and f before it included
        { "Report.PDF", "Report.PDF" }, // any letter case
        { "a.txt", "a.txt.pdf" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        m_folder.Write(QStringLiteral("out/") + QLatin1String(c.target), "old");
        m_prompts.AnswerFile(out + QLatin1Char('/') + QLatin1String(c.chosen));
        Click(*dialog, IDC_PRINT_PDF);
        const QString target = out + QLatin1Char('/') + QLatin1String(c.target);
        EXPECT_TRUE(TempFolder::Read(target).startsWith("%PDF"));
        EXPECT_EQ(m_opened.value(m_opened.size() - 1), target);
        EXPECT_TRUE(leftovers().isEmpty());
    }
    EXPECT_TRUE(
        PdfToText(out + QStringLiteral("/shop.pdf")).text.contains(QStringLiteral("Liver")));
    if (watch.Watching()) {
        QStringList made = watch.Created();
        for (const QString& target : targets)
            made.removeAll(target);
        EXPECT_EQ(made.size(), 4);
        for (const QString& name : made)
            EXPECT_TRUE(IsTemporaryName(name)) << name.toStdString();
    }

    // A failed conversion (the page is gone): the error line, the old file kept, nothing opened,
    // nothing left.
    const QByteArray page = TempFolder::Read(dialog->PagePath());
    QFile::remove(dialog->PagePath());
    m_prompts.AnswerFile(out + QStringLiteral("/shop.pdf"));
    const QByteArray before = TempFolder::Read(out + QStringLiteral("/shop.pdf"));
    const qsizetype opened = m_opened.size();
    Click(*dialog, IDC_PRINT_PDF);
    EXPECT_EQ(
        Status(*dialog), QStringLiteral("The PDF file could not be made. Pdf Error Code: 0\n"));
    EXPECT_EQ(TempFolder::Read(out + QStringLiteral("/shop.pdf")), before);
    EXPECT_EQ(m_opened.size(), opened);
    EXPECT_TRUE(leftovers().isEmpty());

    // A PDF that cannot take the chosen name is reported, not opened.
    QFile restored(dialog->PagePath());
    ASSERT_TRUE(restored.open(QIODevice::WriteOnly));
    restored.write(page);
    restored.close();
    QDir().mkpath(out + QStringLiteral("/taken.pdf"));
    m_folder.Write(QStringLiteral("out/taken.pdf/inside"), "x");
    m_prompts.AnswerFile(out + QStringLiteral("/taken.pdf"));
    Click(*dialog, IDC_PRINT_PDF);
    EXPECT_EQ(Status(*dialog),
        m_state.m_iniLanguage.GetString(
            QStringLiteral("ReportViewDlg"), QStringLiteral("pdfsaveerror")));
    EXPECT_EQ(m_opened.size(), opened);
    EXPECT_TRUE(leftovers().isEmpty());

    // A cancelled choice does nothing.
    m_prompts.AnswerFile(QString());
    Click(*dialog, IDC_PRINT_PDF);
    EXPECT_EQ(m_opened.size(), opened);

    // A chosen name that is a link: the file it names is replaced and the link stays, as a
    // print does; what a killed export left beside that file is removed.
    const QString elsewhere = m_folder.Write(QStringLiteral("elsewhere/real.pdf"), "old");
    const QString left = m_folder.Write(QStringLiteral("elsewhere/.pdf-0123456789abcdef"), "x");
    const QString link = out + QStringLiteral("/linked.pdf");
    ASSERT_TRUE(QFile::link(elsewhere, link));
    m_prompts.AnswerFile(link);
    Click(*dialog, IDC_PRINT_PDF);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(TempFolder::Read(elsewhere).startsWith("%PDF"));
    EXPECT_FALSE(QFileInfo::exists(left));
}

// Printed to a PDF file that cannot be written, the user is told, as for an export; printed to
// one that can, the status line stays.
// From the Print button and from the print preview's own.
TEST_F(CHtmloutTest, APrintToAPdfFileThatCannotBeWrittenIsReported)
{
    for (const int button : { IDC_PRINT, IDC_PREVIEW }) {
        SCOPED_TRACE(button);
        const auto dialog = Open(IrisReport());
        {
            PrintDialogs dialogs(m_folder.File(QStringLiteral("gone/printed.pdf")));
            dialogs.previewPaint = PreviewPaint::Printer;
            Click(*dialog, button);
            EXPECT_EQ(dialogs.prints + dialogs.previews, 1);
        }
        EXPECT_EQ(Status(*dialog),
            m_state.m_iniLanguage.GetString(
                QStringLiteral("ReportViewDlg"), QStringLiteral("pdfsaveerror")));

        const auto again = Open(IrisReport());
        const QString printed = m_folder.File(QStringLiteral("printed%1.pdf").arg(button));
        {
            PrintDialogs dialogs(printed);
            dialogs.previewPaint = PreviewPaint::Printer;
            Click(*again, button);
        }
        EXPECT_TRUE(PdfToText(printed).text.contains(QStringLiteral("Liver")));
        EXPECT_EQ(Status(*again), QStringLiteral("20240305091500.rpt"));
    }
}

// Where no program shows PDF files, the PDF is saved all the same and the user is told where.
TEST_F(CHtmloutTest, WithoutAPdfViewerTheUserIsToldWhereThePdfIs)
{
    SetOpenWithDefaultProgramHandler([](const QString&) { return false; });
    const auto dialog = Open(IrisReport());
    const QString pdf = m_folder.File(QStringLiteral("Mara.pdf"));
    m_prompts.AnswerFile(pdf);
    Click(*dialog, IDC_PRINT_PDF);
    EXPECT_TRUE(TempFolder::Read(pdf).startsWith("%PDF"));
    EXPECT_EQ(m_prompts.messages(),
        QStringList { m_state.m_iniLanguage.GetString(
                          QStringLiteral("ReportViewDlg"), QStringLiteral("pdfnoviewer"))
            + QLatin1Char('\n') + IsolatedData(pdf) });
    EXPECT_EQ(m_prompts.asked().back().flags, unsigned(MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(Status(*dialog), QStringLiteral("20240305091500.rpt"));
}

TEST_F(CHtmloutTest, PdfErrorsLongerThanTheStatusLineAreShownWholeInAMessageBox)
{
    const auto dialog = Open(IrisReport());
    ASSERT_TRUE(RealInput::ShowActive(*dialog));
    const QString out = m_folder.File(QStringLiteral("out"));
    QDir().mkpath(out + QStringLiteral("/taken.pdf"));
    m_folder.Write(QStringLiteral("out/taken.pdf/inside"), "x");
    const QString saveError = m_state.m_iniLanguage.GetString(
        QStringLiteral("ReportViewDlg"), QStringLiteral("pdfsaveerror"));

    // The status line keeps the error line; the conversion's short line fits it and asks
    // nothing, the long save error is shown whole in a box as well.
    struct Case
    {
        bool converts;
        const char* chosen;
        QString status;
        QStringList boxes;
    };
    const Case cases[] = {
        { false, "a.pdf", QStringLiteral("The PDF file could not be made. Pdf Error Code: 0\n"),
            {} },
        { true, "taken.pdf", saveError, { saveError } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // A library that is not started converts nothing.
        if (!c.converts)
            wkhtmltopdf_deinit();
        m_prompts.Clear();
        m_prompts.AnswerFile(out + QLatin1Char('/') + QLatin1String(c.chosen));
        RealInput::Click(dialog->GetDlgItem(IDC_PRINT_PDF));
        EXPECT_EQ(Status(*dialog), c.status);
        EXPECT_EQ(m_prompts.messages(), c.boxes);
        if (!c.converts)
            wkhtmltopdf_init(0);
    }
    EXPECT_EQ(m_prompts.asked().back().flags, unsigned(MB_OK | MB_ICONWARNING));
    EXPECT_TRUE(m_opened.isEmpty());
}

TEST_F(CHtmloutTest, PdfExportOfAPageWithItsPictures)
{
    m_state.m_strClientPhoto = WritePicture(
        QStringLiteral("001/004/photo.jpg"), Qt::darkRed, QDateTime::currentDateTime());
    const auto dialog = Open(IrisReport());
    const QString pdf = m_folder.File(QStringLiteral("Mara.pdf"));
    m_prompts.AnswerFile(pdf);
    Click(*dialog, IDC_PRINT_PDF);
    ASSERT_TRUE(TempFolder::Read(pdf).startsWith("%PDF")) << Status(*dialog).toStdString();
    EXPECT_TRUE(PdfToText(pdf).text.simplified().contains(QStringLiteral("Mara Olsen")));
    EXPECT_TRUE(TempFolder::Read(pdf).contains("/Subtype /Image"));
    EXPECT_EQ(m_opened, QStringList { pdf });
}

TEST_F(CHtmloutTest, AnArabicReportReadsFromTheRightInTheViewAndItsPdfWithItsLinesWrapped)
{
    m_state.m_nLanguage = 8;
    const QDateTime time = QDateTime::currentDateTime();
    m_state.m_strClientPhoto = WritePicture(QStringLiteral("001/004/photo.jpg"), Qt::darkRed, time);
    const QString symptom = QString::fromUtf8(
        "يشعر العميل بالتعب بعد تناول الوجبات وبالانتفاخ في المساء، وينصح بتناول وجبات صغيرة "
        "ببطء والمشي بعد الأكل يومياً لمدة نصف ساعة على الأقل");
    const QString report = WriteReport(QStringLiteral("20240305091500.rpt"),
        { { "ReportType", "TypeInt", QStringLiteral("0") },
            { "ReportType", "Clientname", QStringLiteral("Mara Olsen") },
            { "ReportType", "imagelocation1",
                WritePicture(QStringLiteral("001/004/iris/righteye.jpg"), Qt::darkCyan, time) },
            { "ReportType", "imagelocation2",
                WritePicture(QStringLiteral("001/004/iris/lefteye.jpg"), Qt::darkGreen, time) },
            { "ReportType", "count", QStringLiteral("2") },
            { "report0", "eye", QStringLiteral("right") }, { "report0", "detail1", symptom },
            { "report1", "eye", QStringLiteral("left") } });
    CIni company;
    company.SetFile(m_state.m_strCompanyFile);
    const std::pair<const char*, const char*> profile[] = { { "Name", "Birch Vale" },
        { "Address1", "14 Harbour Lane" }, { "Phone1", "+44 20 7946 0321" } };
    for (const auto& [key, value] : profile)
        company.WriteString(QStringLiteral("Company"), QLatin1String(key), QLatin1String(value));
    const auto dialog = Open(report);

    // The view: the photo right of the client's data, the right eye right of the left.
    QTextDocument& shown = *dialog->View()->document();
    EXPECT_GT(LeftOf(shown, QStringLiteral("photo.jpg")), LeftOf(shown, QStringLiteral("Mara")));
    EXPECT_GT(LeftOf(shown, QStringLiteral("righteye.jpg")),
        LeftOf(shown, QStringLiteral("lefteye.jpg")));

    // The PDF: the same order, and the long finding on several lines inside its column, the
    // right half of the page.
    const QString pdf = m_folder.File(QStringLiteral("Mara.pdf"));
    m_prompts.AnswerFile(pdf);
    Click(*dialog, IDC_PRINT_PDF);
    ASSERT_TRUE(TempFolder::Read(pdf).startsWith("%PDF")) << Status(*dialog).toStdString();
    const std::vector<PdfWord> words = PdfWords(pdf);
    EXPECT_GT(PdfWordWith(words, QStringLiteral("righteye")).box.left(),
        PdfWordWith(words, QStringLiteral("lefteye")).box.right());
    const double pageWidth = 595.3; // A4 in points
    std::vector<double> lines;
    for (const PdfWord& word : words) {
        if (!IsArabic(word.text))
            continue;
        EXPECT_GT(word.box.left(), pageWidth / 2) << word.text.toStdString();
        EXPECT_LT(word.box.right(), pageWidth) << word.text.toStdString();
        if (std::none_of(lines.begin(), lines.end(),
                [&](double y) { return std::abs(y - word.box.center().y()) < 5; }))
            lines.push_back(word.box.center().y());
    }
    EXPECT_GE(lines.size(), 3u);
    // The values keep their own order in the page's right-to-left lines: the phone is not
    // "0321 7946 20 44+", the address not "Harbour Lane 14".
    const auto leftOf = [&](const char* first, const char* second) {
        const auto exactly = [&](const char* text) {
            const auto word = std::find_if(words.begin(), words.end(),
                [&](const PdfWord& w) { return w.text == QLatin1String(text); });
            EXPECT_NE(word, words.end()) << text;
            return word == words.end() ? QRectF() : word->box;
        };
        return exactly(first).right() < exactly(second).left();
    };
    EXPECT_TRUE(leftOf("+44", "0321"));
    EXPECT_TRUE(leftOf("14", "Harbour"));
    EXPECT_EQ(m_opened, QStringList { pdf });
}

// The PDF's text reads as typed in every language: searching it for the client's name, a
// finding or the comment finds each word once, Han as ideographs (not as the radicals of the
// same shape, nor as another ideograph the face draws alike: 客户, 绿叶胶囊), a radical typed on
// purpose as the radical, Arabic as its letters (lam-alef included) with a bracket the right way
// round, Latin ligatures as their letters, accented Latin and Cyrillic whole. The exported PDF
// holds every character the page drew, once, whatever order a reader puts a line's marks in.
// The report runs over a page, and every line is on one page only.
TEST_F(CHtmloutTest, ThePdfsTextReadsAsTypedInEveryLanguage)
{
    struct Case
    {
        const char* languageFile;
        const char* client;
        const char* finding;
        const char* comment;
        const char* face = nullptr; // the CJK face the PDF embeds for its Han
        const char* inOrder = nullptr; // stands as it is in both PDFs' text
    };
    const Case cases[] = {
        { "Elanguage.ini", "Zoë Brontë", "naïve café", "Chloë résumé office fine" },
        { "Tlanguage.ini", "歐陽明月", "女性 日光 長期", "一色 見長 羽毛", "SerifCJKtc" },
        { "Slanguage.ini", "欧阳明月", "女性 日光 长期",
            "一色 见长 羽毛 绿叶胶囊 ⽔部 请建议客户就医", "SerifCJKsc", "请建议客户就医" },
        { "Spanish.ini", "José Núñez", "señal añeja", "pequeño corazón" },
        { "Malay.ini", "Siti Aminah", "keletihan perut", "minum air" },
        { "Korean.ini", "김민준 金敏俊", "위장 胃腸 月經", "건강 健康 女性 晩年", "SerifCJKkr" },
        { "German.ini", "Jürgen Größe", "Müdigkeit Übelkeit", "täglich Spaziergänge Schiffahrt" },
        { "French.ini", "Hélène Dubœuf", "fatigué élevée", "près forêt" },
        { "Arab.ini", "سلامة الأول", "آلام الظهر ثانٍ", "ملاحظة للعميل يوميًا (بالعربية) تنبيه: Zone",
            nullptr, "(بالعربية)" },
        { "Portugal.ini", "João Conceição", "fígado inflamação", "atenção cuidados" },
        { "Russian.ini", "Пётр Ёлкин", "усталость желудок", "пейте воду" },
        { "Czech.ini", "Jiří Šťastný", "únava žaludek", "pijte vodu" },
        { "Polish.ini", "Łukasz Żółć", "zmęczenie żołądek", "pić wodę" },
        { "Bulgarian.ini", "Иван Петров", "умора стомах", "пийте вода" },
    };
    constexpr int kFindings = 14; // two pages in every language
    const QString pdf = m_folder.File(QStringLiteral("typed.pdf"));
    for (int language = 0; language < int(std::size(cases)); ++language) {
        const Case& c = cases[language];
        SCOPED_TRACE(c.languageFile);
        UseLanguageFile(QLatin1String(c.languageFile));
        m_state.m_nLanguage = language;
        // Each line carries words of its own, so that a line on two pages shows: the findings'
        // and those of a comment that runs from the first page onto the second.
        static const QRegularExpression between(QStringLiteral(R"re([\s:,.()]+)re"));
        QStringList words = (QString::fromUtf8(c.client) + QLatin1Char(' ')
            + QString::fromUtf8(c.finding) + QLatin1Char(' ') + QString::fromUtf8(c.comment))
                                .split(between, Qt::SkipEmptyParts);
        QString comment = QString::fromUtf8(c.comment);
        for (int i = 0; i < 700; ++i) {
            // In its own letters in Arabic, so that its pages read right to left in a reader
            // that takes a page's direction from the most of its letters (poppler).
            QString own = QStringLiteral("C%1x").arg(i);
            if (c.face == nullptr && IsArabic(QString::fromUtf8(c.client)))
                for (QChar& digit : own = QStringLiteral("\u0643%1\u0633").arg(i))
                    if (digit.isDigit())
                        digit
                            = QChar(u"\u0628\u062a\u062b\u062c\u062d\u062e\u062f\u0630\u0631\u0632"
                                    [digit.digitValue()]);
            words << own;
            comment += QLatin1Char(' ') + own;
        }
        const QString report = WriteReport(QStringLiteral("20240305091500.rpt"),
            { { "ReportType", "TypeInt", QStringLiteral("0") },
                { "ReportType", "Type", QStringLiteral("Iris") },
                { "ReportType", "Clientname", QString::fromUtf8(c.client) },
                { "ReportType", "count", QString::number(kFindings) },
                { "Comment", "comment", comment } });
        CIni ini;
        ini.SetFile(report);
        for (int k = 0; k < kFindings; ++k) {
            const QString section = QStringLiteral("report%1").arg(k);
            const QString own = QStringLiteral("F%1x").arg(k);
            ini.WriteString(section, QStringLiteral("eye"),
                k % 2 ? QStringLiteral("left") : QStringLiteral("right"));
            ini.WriteString(section, QStringLiteral("detail1"),
                k == 0 ? QString::fromUtf8(c.finding) : own + QStringLiteral("a"));
            ini.WriteString(section, QStringLiteral("detail2"), own + QStringLiteral("b"));
            ini.WriteString(section, QStringLiteral("recommend"), own + QStringLiteral("c"));
            words << own + QStringLiteral("b") << own + QStringLiteral("c");
            if (k > 0)
                words << own + QStringLiteral("a");
        }
        const auto dialog = Open(report);
        QFile::remove(pdf);
        m_prompts.AnswerFile(pdf);
        Click(*dialog, IDC_PRINT_PDF);
        ASSERT_TRUE(TempFolder::Read(pdf).startsWith("%PDF")) << Status(*dialog).toStdString();
        if (c.face) {
            EXPECT_TRUE(TempFolder::Read(pdf).contains(QByteArray("/BaseFont /Noto") + c.face));
        }
        const QString drawn = dialog->View()->toPlainText();
        if (c.inOrder) {
            ASSERT_TRUE(drawn.contains(QString::fromUtf8(c.inOrder)));
        }
        const auto [missing, more] = Difference(Characters(drawn), Characters(PdfToText(pdf).text));
        EXPECT_EQ(missing, QString()) << "drawn, not in the PDF's text";
        EXPECT_EQ(more, QString()) << "in the PDF's text, not drawn";
        const QString printed = m_folder.File(QStringLiteral("printed.pdf"));
        QFile::remove(printed);
        {
            PrintDialogs dialogs(printed);
            Click(*dialog, IDC_PRINT);
        }
        for (const QString& file : { pdf, printed }) {
            SCOPED_TRACE(file.toStdString());
            QString text = PdfToText(file).text;
            EXPECT_GE(text.count(QLatin1Char('\f')), 2) << "one page only";
            // The marks that pdftotext sets around a right-to-left line are no part of the text.
            static const QRegularExpression marks(QStringLiteral("[\u200e\u200f\u202a-\u202e]"));
            text.remove(marks);
            const QStringList found = text.split(between, Qt::SkipEmptyParts);
            // A word with a mark over a letter that the page also draws without it is checked by
            // its characters above: a reader places the mark by where it is drawn.
            for (const QString& word : words)
                if (!HasMark(word)) {
                    EXPECT_EQ(found.count(word), 1) << word.toStdString();
                }
            if (c.inOrder) {
                EXPECT_TRUE(text.contains(QString::fromUtf8(c.inOrder))) << text.toStdString();
            }
        }
        // Every word the page drew, with its marks, brackets and colons, is found by poppler and
        // by MuPDF in both PDFs, and both are sound.
        const QStringList pageWords = Words(drawn);
        for (const QString& file : { pdf, printed }) {
            SCOPED_TRACE(file.toStdString());
            EXPECT_EQ(Unfound(pageWords, PdfToText(file).text), QStringList()) << "poppler";
            EXPECT_EQ(Unfound(pageWords, MutoolText(file).text), QStringList()) << "MuPDF";
            EXPECT_EQ(PdfStructureErrors(file), QString());
        }
    }
}
