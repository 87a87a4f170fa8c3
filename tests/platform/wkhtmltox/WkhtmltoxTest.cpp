#include "platform/wkhtmltox/Wkhtmltox.h"

#include "support/PdfWords.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

class WkhtmltoxTest : public testing::Test
{
protected:
    WkhtmltoxTest() { EXPECT_EQ(wkhtmltopdf_init(0), 1); }
    ~WkhtmltoxTest() override { wkhtmltopdf_deinit(); }

    // One conversion through the library calls, as the PDF export makes it.
    int Convert(const QString& page, const QString& out, int* httpCode = nullptr)
    {
        wkhtmltopdf_global_settings* global = wkhtmltopdf_create_global_settings();
        wkhtmltopdf_set_global_setting(global, "out", out.toUtf8().constData());
        wkhtmltopdf_set_global_setting(global, "size.paperSize", "A4");
        wkhtmltopdf_set_global_setting(global, "dpi ", "1200");
        wkhtmltopdf_object_settings* object = wkhtmltopdf_create_object_settings();
        wkhtmltopdf_set_object_setting(object, "page", page.toUtf8().constData());
        wkhtmltopdf_converter* converter = wkhtmltopdf_create_converter(global);
        wkhtmltopdf_add_object(converter, object, nullptr);
        const int result = wkhtmltopdf_convert(converter);
        if (httpCode)
            *httpCode = wkhtmltopdf_http_error_code(converter);
        wkhtmltopdf_destroy_converter(converter);
        return result;
    }

    QString Page(const QString& html)
    {
        return m_folder.Write(QStringLiteral("pages/page.html"), Utf16le(html));
    }

    TempFolder m_folder;
};

} // namespace

TEST_F(WkhtmltoxTest, OnlyTheLibrarysSettingNamesAreTaken)
{
    wkhtmltopdf_global_settings* global = wkhtmltopdf_create_global_settings();
    for (const char* name : { "out", "size.paperSize", "dpi", "dpi " })
        EXPECT_EQ(wkhtmltopdf_set_global_setting(global, name, "x"), 1) << name;
    for (const char* name : { "Out", "load.blockLocalFileAccess", "web.enableJavascript", "" })
        EXPECT_EQ(wkhtmltopdf_set_global_setting(global, name, "x"), 0) << name;
    wkhtmltopdf_destroy_global_settings(global);

    wkhtmltopdf_object_settings* object = wkhtmltopdf_create_object_settings();
    EXPECT_EQ(wkhtmltopdf_set_object_setting(object, "page", "a.html"), 1);
    EXPECT_EQ(wkhtmltopdf_set_object_setting(object, "web.enableJavascript", "true"), 0);
    wkhtmltopdf_destroy_object_settings(object);
}

// A page is laid out as the web page view lays it out: a word longer than its cell is broken
// inside the cell and leaves the other column its width; a right-to-left page runs from the
// right, a phone number keeping its order; pictures and fonts travel with the PDF.
TEST_F(WkhtmltoxTest, APageIsLaidOutAsTheViewLaysItOut)
{
    const QString word
        = QStringLiteral("https://www.example.com/") + QString(120, QLatin1Char('x'));
    const QString out = m_folder.File(QStringLiteral("out.pdf"));
    int code = -1;
    ASSERT_EQ(Convert(Page(QStringLiteral("<html><body><table width=\"794\"><tr>"
                                          "<td width=\"50%\">%1</td><td width=\"50%\">RIGHT "
                                          "COLUMN</td></tr></table></body></html>")
                               .arg(word)),
                  out, &code),
        1);
    EXPECT_EQ(code, 0);
    std::vector<PdfWord> words = PdfWords(out);
    const double middle = 595.3 / 2; // A4 in points
    const PdfWord right = PdfWordWith(words, QStringLiteral("RIGHT"));
    EXPECT_GT(right.box.left(), middle - 30);
    int pieces = 0;
    for (const PdfWord& w : words)
        if (w.text.contains(QLatin1String("xxx"))) {
            ++pieces;
            EXPECT_LT(w.box.right(), right.box.left()) << w.text.toStdString();
        }
    EXPECT_GE(pieces, 3);

    const QString picture = m_folder.File(QStringLiteral("pages/eye.png"));
    QImage eye(40, 30, QImage::Format_RGB32);
    eye.fill(Qt::darkCyan);
    ASSERT_TRUE(eye.save(picture));
    ASSERT_EQ(
        Convert(Page(QStringLiteral("<html dir=\"rtl\"><head><title>Analysis Report</title></head>"
                                    "<body><table border=\"1\"><tr><td>FIRSTCELL</td>"
                                    "<td>SECONDCELL</td></tr></table>"
                                    "<p>\u0627\u0644\u0647\u0627\u062a\u0641 : "
                                    "<span dir=\"ltr\">+44 20 7946 0321</span></p>"
                                    "<img src=\"%1\" width=\"40\" height=\"30\"/></body></html>")
                         .arg(QUrl::fromLocalFile(picture).toString())),
            out),
        1);
    words = PdfWords(out);
    EXPECT_GT(PdfWordWith(words, QStringLiteral("FIRSTCELL")).box.left(),
        PdfWordWith(words, QStringLiteral("SECONDCELL")).box.right());
    EXPECT_LT(PdfWordWith(words, QStringLiteral("+44")).box.left(),
        PdfWordWith(words, QStringLiteral("0321")).box.left());
    EXPECT_TRUE(TempFolder::Read(out).contains("/Subtype /Image"));
    // The Arabic text's font travels with the PDF.
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), { out });
    ASSERT_TRUE(fonts.waitForFinished(30000));
    const QString listed = QString::fromUtf8(fonts.readAllStandardOutput());
    EXPECT_TRUE(listed.contains(QRegularExpression(QStringLiteral("Arabic\\S*\\s.*\\byes\\b"))))
        << listed.toStdString();
}

TEST_F(WkhtmltoxTest, AConversionFailsWithoutAPdfAndHttpCodeZero)
{
    const QString page = Page(QStringLiteral("<p>text</p>"));
    const QString out = m_folder.File(QStringLiteral("out.pdf"));
    int code = -1;

    // A page that is not there; a stale PDF at the target never passes for this one's.
    m_folder.Write(QStringLiteral("out.pdf"), "%PDF-1.4 old");
    EXPECT_EQ(Convert(m_folder.File(QStringLiteral("pages/gone.html")), out, &code), 0);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(QFile::exists(out));

    // A PDF that cannot be written.
    EXPECT_EQ(Convert(page, m_folder.File(QStringLiteral("no folder/out.pdf"))), 0);

    // A library that is not started converts nothing; started again, it does.
    wkhtmltopdf_deinit();
    EXPECT_EQ(Convert(page, out), 0);
    EXPECT_EQ(wkhtmltopdf_init(0), 1);
    EXPECT_EQ(Convert(page, out), 1);
}
