#include "platform/webview/WebPageView.h"

#include "platform/ui/ScriptedPrompts.h"
#include "platform/webview/PageDocument.h"
#include "platform/webview/PdfTextMap.h"
#include "support/FileSizeLimit.h"
#include "support/PdfWords.h"
#include "support/PictureFiles.h"
#include "support/PrintDialogs.h"
#include "support/RealInput.h"
#include "support/TempFolder.h"

#include <QAbstractTextDocumentLayout>
#include <QDate>
#include <QDir>
#include <QFontInfo>
#include <QGlyphRun>
#include <QLocale>
#include <QRawFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The PDF's text laid out as on its pages, pages separated by form feeds.
QString PdfText(const QString& pdf)
{
    return PdfToText(pdf, { QStringLiteral("-layout") }).text;
}

// A page stored as the report writers store theirs: UTF-16LE with the byte-order mark.
QString WritePage(const TempFolder& folder, const QString& name, const QString& html)
{
    return folder.Write(name, Utf16le(html));
}

class WebPageViewTest : public testing::Test
{
protected:
    TempFolder m_folder;
    ScriptedPrompts m_prompts;
    WebPageView m_view;
};

} // namespace

TEST_F(WebPageViewTest, ShowsTheUtf16PageAndReadsItAgainOnTheSameAddress)
{
    const QString path = WritePage(m_folder, QStringLiteral("page.html"),
        QStringLiteral("<html><head><meta content=\"text/html; "
                       "charset=utf-8\" http-equiv=\"content-type\"/>"
                       "<title>Analysis Report</title></head><body>"
                       "<table style=\"width: 794px;\"><tr><td>first "
                       "\u00e9</td></tr></table></body></html>"));
    const QByteArray written = TempFolder::Read(path);
    m_view.Navigate(path);
    EXPECT_TRUE(m_view.toPlainText().contains(QStringLiteral("first \u00e9")));
    EXPECT_EQ(m_view.document()->metaInformation(QTextDocument::DocumentTitle),
        QStringLiteral("Analysis Report"));
    EXPECT_EQ(TempFolder::Read(path), written); // the rewrite stays in memory

    WritePage(m_folder, QStringLiteral("page.html"), QStringLiteral("<p>second</p>"));
    m_view.Navigate(path);
    EXPECT_EQ(m_view.toPlainText(), QStringLiteral("second"));

    m_view.Navigate(QStringLiteral("about:blank"));
    EXPECT_TRUE(m_view.toPlainText().isEmpty());
    EXPECT_TRUE(m_view.HasDocument());

    m_view.Navigate(m_folder.File(QStringLiteral("gone.html")));
    EXPECT_TRUE(m_view.toPlainText().isEmpty());
}

// A camera still shown small is read no larger than twice its place, not whole; a picture
// shown at its own size is read whole.
TEST_F(WebPageViewTest, PicturesAreDecodedForThePlaceTheyAreShownIn)
{
    QImage still(2000, 1500, QImage::Format_RGB32);
    still.fill(Qt::darkCyan);
    const QString picture = m_folder.File(QStringLiteral("still.jpg"));
    ASSERT_TRUE(still.save(picture));
    const QString address = QUrl::fromLocalFile(picture).toString();
    const QString path = WritePage(m_folder, QStringLiteral("page.html"),
        QStringLiteral("<img src=\"%1\" style=\"width: 320px; height: 240px;\"/>").arg(address));
    m_view.Navigate(path);
    const auto shown = [&] {
        return m_view.document()
            ->resource(QTextDocument::ImageResource, QUrl(address))
            .value<QImage>()
            .size();
    };
    EXPECT_EQ(shown(), QSize(640, 480));
    WritePage(
        m_folder, QStringLiteral("page.html"), QStringLiteral("<img src=\"%1\"/>").arg(address));
    m_view.Navigate(path);
    EXPECT_EQ(shown(), QSize(2000, 1500));
}

// Photos that compress well (a progressive one, which takes all its coefficients, and a baseline
// one) show on the page and on paper as any other, not as the missing-picture mark.
TEST_F(WebPageViewTest, OrdinaryPhotosShowOnThePageAndOnPaper)
{
    const std::vector<OrdinaryPhoto> photos = WriteOrdinaryPhotos(m_folder, 2);
    ASSERT_EQ(photos.size(), 2u);
    QString html;
    for (const OrdinaryPhoto& photo : photos)
        html += QStringLiteral("<img src=\"%1\" width=\"300\" height=\"200\"/>")
                    .arg(QUrl::fromLocalFile(photo.path).toString());
    const QString path = WritePage(m_folder, QStringLiteral("page.html"), html);
    m_view.Navigate(path);
    const PageDocument paper(html, QUrl::fromLocalFile(path));
    for (const OrdinaryPhoto& photo : photos) {
        SCOPED_TRACE(photo.what);
        const QUrl address = QUrl::fromLocalFile(photo.path);
        // 6000 x 4000 made twice its place.
        EXPECT_EQ(m_view.document()
                      ->resource(QTextDocument::ImageResource, address)
                      .value<QImage>()
                      .size(),
            QSize(600, 400));
        EXPECT_EQ(const_cast<PageDocument&>(paper)
                      .resource(QTextDocument::ImageResource, address)
                      .value<QImage>()
                      .size(),
            QSize(600, 400));
    }
}

TEST_F(WebPageViewTest, CommandsDoNothingBeforeTheFirstPage)
{
    PrintDialogs dialogs(m_folder.File(QStringLiteral("out.pdf")));
    m_view.PrintWithHeaderFooter(QStringLiteral("&w&b&b&p"), QStringLiteral("&d &t"));
    m_view.PrintPreview();
    m_view.PageSetup();
    m_view.SaveAs();
    EXPECT_EQ(dialogs.prints + dialogs.previews + dialogs.setups, 0);
    EXPECT_TRUE(m_prompts.asked().empty());
}

TEST_F(WebPageViewTest, PrintPutsTheHeaderAndFooterOnEveryPageAndFitsTheWidth)
{
    QString body = QStringLiteral("<table style=\"width: 794px;\"><tr><td>LEFTMOST</td>"
                                  "<td style=\"text-align: right\">RIGHTMOST</td></tr></table>");
    for (int i = 0; i < 120; ++i)
        body += QStringLiteral("<p>line %1</p>").arg(i);
    const QString path = WritePage(m_folder, QStringLiteral("long.html"),
        QStringLiteral("<html><head><title>Analysis Report</title></head><body>") + body
            + QStringLiteral("</body></html>"));
    const QString pdf = m_folder.File(QStringLiteral("out.pdf"));
    PrintDialogs dialogs(pdf);
    m_view.Navigate(path);
    m_view.PrintWithHeaderFooter(QStringLiteral("&w&b&b&p"), QStringLiteral("&d &t"));
    ASSERT_EQ(dialogs.prints, 1);

    const QStringList pages = PdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 3);
    const QString date = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        const QStringList lines = pages[i].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_GE(lines.size(), 2);
        // Title at the left, page number at the right on top; date and time at the bottom left.
        EXPECT_TRUE(lines.first().trimmed().startsWith(QStringLiteral("Analysis Report")));
        EXPECT_TRUE(lines.first().trimmed().endsWith(QString::number(i + 1)));
        EXPECT_TRUE(lines.last().trimmed().startsWith(date)) << lines.last().toStdString();
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("RIGHTMOST")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("line 119")));
}

TEST_F(WebPageViewTest, PreviewSetupAndSaveAsActOnTheShownPage)
{
    const QString path = WritePage(m_folder, QStringLiteral("page.html"),
        QStringLiteral("<title>Analysis Report</title><p>shown</p>"));
    const QString pdf = m_folder.File(QStringLiteral("preview.pdf"));
    PrintDialogs dialogs(pdf);
    m_view.Navigate(path);

    m_view.PageSetup();
    ASSERT_NE(m_view.Printer(), nullptr);
    EXPECT_EQ(m_view.Printer()->pageLayout().orientation(), QPageLayout::Landscape);
    // The preview's Print button prints the page.
    dialogs.previewPaint = PreviewPaint::Printer;
    m_view.PrintPreview();
    ASSERT_EQ(dialogs.previews, 1);
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("shown")));
    EXPECT_TRUE(text.contains(QStringLiteral("Analysis Report")));

    const QString copy = m_folder.File(QStringLiteral("copy.html"));
    m_prompts.AnswerFile(copy);
    m_view.SaveAs();
    EXPECT_EQ(TempFolder::Read(copy), TempFolder::Read(path));
    m_prompts.AnswerFile(QString());
    m_view.SaveAs(); // cancelled: nothing more happens
    EXPECT_EQ(m_prompts.asked().size(), 2u);
}

// A print preview records what is drawn and lays its text out anew, left to right, when it shows
// it, which moves the punctuation of a right-to-left line ("العصبي،" showed as "،العصبي"): it is
// given pictures of the printed pages, and its Print button prints them as printing does.
TEST_F(WebPageViewTest, ThePreviewShowsPicturesOfThePrintedPages)
{
    QString body;
    for (int i = 0; i < 40; ++i)
        body += QStringLiteral(
            "<p>\u0627\u0644\u0637\u0648\u0642 \u0627\u0644\u0639\u0635\u0628\u064a"
            "\u060c \u0627\u0644\u0644\u0648\u0646: \u0641\u0627\u062a\u062d %1</p>")
                    .arg(i);
    const QString path = WritePage(m_folder, QStringLiteral("page.html"),
        QStringLiteral("<html dir=\"rtl\"><head><title>Analysis Report</title></head><body>") + body
            + QStringLiteral("</body></html>"));
    m_view.Navigate(path);
    const QString header = QStringLiteral("&w&b&b&p");
    const QString footer = QStringLiteral("&d");
    const QString printed = m_folder.File(QStringLiteral("printed.pdf"));
    const QString pictured = m_folder.File(QStringLiteral("pictured.pdf"));
    const QString printedFromPreview = m_folder.File(QStringLiteral("from preview.pdf"));
    {
        PrintDialogs dialogs(printed);
        m_view.PrintWithHeaderFooter(header, footer);
    }
    {
        PrintDialogs dialogs(pictured);
        m_view.PrintPreview();
    }
    {
        PrintDialogs dialogs(printedFromPreview);
        dialogs.previewPaint = PreviewPaint::Printer;
        m_view.PrintPreview();
    }

    // No text for the preview to lay out again, and pictures that show the printed pages.
    EXPECT_TRUE(PdfWords(pictured).empty());
    const std::vector<QImage> pages = PdfPageImages(printed, 72);
    const std::vector<QImage> pictures = PdfPageImages(pictured, 72);
    ASSERT_GE(pages.size(), 2u);
    ASSERT_EQ(pictures.size(), pages.size());
    for (size_t i = 0; i < pages.size(); ++i)
        EXPECT_TRUE(SameInkLines(pictures[i], pages[i])) << "page " << i + 1;
    EXPECT_FALSE(SameInkLines(pictures[0], pages[1]));

    EXPECT_EQ(PdfText(printedFromPreview), PdfText(printed));
}

TEST_F(WebPageViewTest, TheBlankPageIsPrintedEmptyWithItsBands)
{
    const QString pdf = m_folder.File(QStringLiteral("blank.pdf"));
    PrintDialogs dialogs(pdf);
    m_view.Navigate(QStringLiteral("about:blank"));
    m_view.PrintWithHeaderFooter(QStringLiteral("&bpage &p&b"), QString());
    ASSERT_EQ(dialogs.prints, 1);
    EXPECT_EQ(PdfText(pdf).trimmed(), QStringLiteral("page 1"));
}

TEST_F(WebPageViewTest, ARightToLeftPageIsShownAndPrintedFromTheRight)
{
    const auto page = [&](const char* html) {
        return WritePage(m_folder, QStringLiteral("page.html"),
            QLatin1String(html)
                + QStringLiteral("<head><title>Analysis Report</title></head><body>"
                                 "<table style=\"width: 794px;\"><tr><td>FIRSTCELL</td>"
                                 "<td>SECONDCELL</td></tr></table></body></html>"));
    };
    const auto left = [&](const QString& text) {
        QAbstractTextDocumentLayout* layout = m_view.document()->documentLayout();
        layout->documentSize(); // laid out whole
        return layout->blockBoundingRect(m_view.document()->find(text).block()).left();
    };
    m_view.resize(400, 300);
    ASSERT_TRUE(RealInput::ShowActive(m_view));
    m_view.Navigate(page("<html dir=\"rtl\">"));
    EXPECT_GT(left(QStringLiteral("FIRSTCELL")), left(QStringLiteral("SECONDCELL")));
    EXPECT_TRUE(m_view.isRightToLeft());

    // On paper as well, the header's title at the right and the page number at the left.
    const QString pdf = m_folder.File(QStringLiteral("out.pdf"));
    PrintDialogs dialogs(pdf);
    m_view.PrintWithHeaderFooter(QStringLiteral("&w&b&b&p"), QStringLiteral("&d &t"));
    ASSERT_EQ(dialogs.prints, 1);
    const std::vector<PdfWord> words = PdfWords(pdf);
    EXPECT_GT(PdfWordWith(words, QStringLiteral("FIRSTCELL")).box.left(),
        PdfWordWith(words, QStringLiteral("SECONDCELL")).box.right());
    const PdfWord title = PdfWordWith(words, QStringLiteral("Analysis"));
    const auto number = std::find_if(words.begin(), words.end(), [&](const PdfWord& word) {
        return word.text == QStringLiteral("1") && word.box.top() < title.box.bottom();
    });
    ASSERT_NE(number, words.end());
    EXPECT_GT(title.box.left(), number->box.right());

    // A left-to-right page turns the view back.
    m_view.Navigate(page("<html>"));
    EXPECT_LT(left(QStringLiteral("FIRSTCELL")), left(QStringLiteral("SECONDCELL")));
    EXPECT_FALSE(m_view.isRightToLeft());
}

// Latin text keeps the serif face; Han and Hangul take the serif CJK face of their language
// (Chinese forms, never the Japanese face the system falls back on), Arabic a face whose joined
// letters have code points, so that a PDF's text keeps them.
TEST_F(WebPageViewTest, EachScriptTakesTheFaceOfThePagesLanguage)
{
    QFont serif(QStringLiteral("serif"));
    serif.setStyleHint(QFont::Serif);
    const QString latin = QFontInfo(serif).family();
    const QString arabic = QStringLiteral("Noto Sans Arabic");
    // The faces that each paragraph of the shown page is drawn in.
    const auto faces = [&] {
        QTextDocument& document = *m_view.document();
        QList<QStringList> shown;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            // The block's text in its formats, as the view lays it out.
            QTextLayout layout(block.text(), document.defaultFont());
            layout.setFormats(block.textFormats());
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            QStringList names;
            for (const QGlyphRun& run : layout.glyphRuns())
                names.append(run.rawFont().familyName());
            names.removeDuplicates();
            shown.append(names);
        }
        return shown;
    };
    struct Case
    {
        const char* html;
        QString han; // the face of Han
    };
    // Han in the forms of the page's Chinese (simplified where the page is of no Chinese: the
    // program's languages write no Japanese), Hangul in the Korean face; all serif, as the
    // Latin text beside them.
    const Case cases[] = {
        { "<html lang=\"zh-CN\">", QStringLiteral("Noto Serif CJK SC") },
        { "<html lang=\"ko\">", QStringLiteral("Noto Serif CJK KR") },
        { "<html lang=\"zh-TW\">", QStringLiteral("Noto Serif CJK TC") },
        { "<html lang=\"de\">", QStringLiteral("Noto Serif CJK SC") },
        { "<html>", QStringLiteral("Noto Serif CJK SC") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        m_view.Navigate(WritePage(m_folder, QStringLiteral("page.html"),
            QLatin1String(c.html)
                + QStringLiteral("<body><p>Client : Mara, 42</p><p>\u6708\u5973\u3002</p>"
                                 "<p>\uAC74\uAC15</p><p>\u0627\u0644\u0639\u0645\u064a\u0644</p>"
                                 "</body></html>")));
        const QList<QStringList> want
            = { { latin }, { c.han }, { QStringLiteral("Noto Serif CJK KR") }, { arabic } };
        EXPECT_EQ(faces(), want);
    }
}

// A print to a PDF file writes as the export does: the user's PDF of that name is the old one
// whole or the new one whole whatever happens, a disk that fills up is said, and a print killed
// part-way leaves nothing that the next print does not remove.
TEST_F(WebPageViewTest, APrintToAPdfFileNeverLeavesTheUsersFileCutShort)
{
    QString body;
    for (int i = 0; i < 300; ++i)
        body += QStringLiteral("<p>line %1 of the new report</p>").arg(i);
    m_view.Navigate(WritePage(m_folder, QStringLiteral("page.html"),
        QStringLiteral("<html><head><title>Analysis Report</title></head><body>") + body
            + QStringLiteral("</body></html>")));
    const QString pdf = m_folder.File(QStringLiteral("report.pdf"));
    {
        PrintDialogs dialogs(pdf);
        ASSERT_EQ(m_view.PrintWithHeaderFooter(QStringLiteral("&w"), QString()), PagesPdf::Done);
    }
    const QByteArray old = TempFolder::Read(pdf);
    ASSERT_TRUE(IsWholePdf(old));

    // A full disk.
    {
        PrintDialogs dialogs(pdf);
        FileSizeLimit limit(20000);
        ASSERT_TRUE(limit.active());
        EXPECT_EQ(
            m_view.PrintWithHeaderFooter(QStringLiteral("&p"), QString()), PagesPdf::NotSaved);
    }
    EXPECT_EQ(TempFolder::Read(pdf), old);
    // Where nothing can be saved: a folder of the name, a folder that is not there.
    for (const QString& target : { m_folder.File(QStringLiteral("a folder")),
             m_folder.File(QStringLiteral("none/x.pdf")) }) {
        QDir().mkpath(m_folder.File(QStringLiteral("a folder")));
        PrintDialogs dialogs(target);
        EXPECT_EQ(m_view.PrintWithHeaderFooter(QString(), QString()), PagesPdf::NotSaved);
    }

    // Killed at moments through the print: each time the file reads as the old PDF or a new
    // one, whole.
    for (int round = 0; round < 8; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PrintDialogs dialogs(pdf);
            m_view.PrintWithHeaderFooter(QStringLiteral("&p"), QString());
            ::_exit(0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(40 + 45 * round));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const QByteArray now = TempFolder::Read(pdf);
        EXPECT_TRUE(now == old || IsWholePdf(now)) << "round " << round;
    }
    {
        PrintDialogs dialogs(pdf);
        EXPECT_EQ(m_view.PrintWithHeaderFooter(QString(), QString()), PagesPdf::Done);
    }
    const QStringList left = QDir(m_folder.Path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, QStringList({ QStringLiteral("page.html"), QStringLiteral("report.pdf") }));
}

// A number written in full-width digits is one word: the line breaks before it, not inside it.
TEST_F(WebPageViewTest, ANumberInFullWidthDigitsStaysOnOneLine)
{
    const QString number = QStringLiteral("\uFF18\uFF18\uFF18\uFF18\uFF18\uFF18");
    for (int indent = 0; indent < 12; ++indent) {
        SCOPED_TRACE(indent);
        m_view.Navigate(WritePage(m_folder, QStringLiteral("page.html"),
            QStringLiteral("<html lang=\"zh-CN\"><body><table width=\"200\"><tr><td>%1%2"
                           "\u53F7</td></tr></table></body></html>")
                .arg(QString(indent, QChar(0x5730)), number)));
        QTextDocument& document = *m_view.document();
        document.documentLayout()->documentSize();
        const QTextBlock block = document.find(QStringLiteral("\u53F7")).block();
        ASSERT_TRUE(block.isValid());
        const QTextLayout* layout = block.layout();
        QString digits; // the digits of each line, line ends marked
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            for (const QChar c : block.text().mid(line.textStart(), line.textLength()))
                if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19)
                    digits += c;
            digits += QLatin1Char('|');
        }
        EXPECT_TRUE(digits.contains(number)) << digits.toStdString();
    }
}
