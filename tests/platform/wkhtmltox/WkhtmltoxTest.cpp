#include "platform/wkhtmltox/Wkhtmltox.h"

#include "support/FakeConverter.h"
#include "support/PdfWords.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

class WkhtmltoxTest : public testing::Test
{
protected:
    WkhtmltoxTest() { m_page = m_folder.Write(QStringLiteral("pages/page.html"), QByteArray()); }

    void Mode(const char* mode) { m_converter.Mode(mode); }

    // One conversion through the library calls, as the PDF export makes it.
    int Convert(const QString& out, int* httpCode = nullptr)
    {
        wkhtmltopdf_global_settings* global = wkhtmltopdf_create_global_settings();
        wkhtmltopdf_set_global_setting(global, "out", out.toUtf8().constData());
        wkhtmltopdf_set_global_setting(global, "size.paperSize", "A4");
        wkhtmltopdf_set_global_setting(global, "dpi ", "1200");
        wkhtmltopdf_object_settings* object = wkhtmltopdf_create_object_settings();
        wkhtmltopdf_set_object_setting(object, "page", m_page.toUtf8().constData());
        wkhtmltopdf_converter* converter = wkhtmltopdf_create_converter(global);
        wkhtmltopdf_add_object(converter, object, nullptr);
        const int result = wkhtmltopdf_convert(converter);
        if (httpCode)
            *httpCode = wkhtmltopdf_http_error_code(converter);
        wkhtmltopdf_destroy_converter(converter);
        return result;
    }

    QStringList Arguments() const { return m_converter.Arguments(); }

    TempFolder m_folder;
    FakeConverter m_converter { m_folder };
    QString m_page;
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

TEST_F(WkhtmltoxTest, TheProgramGetsItsArgumentsAsAListWithoutAShell)
{
    // A picture the page names, with characters a shell would act on.
    const QString picture
        = m_folder.Write(QStringLiteral("pics/eye $(touch hacked) ;a&b.jpg"), "x");
    QFile page(m_page);
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    const QString html = QStringLiteral("<img src=\"%1\"/><img src=\"file:///nowhere.jpg\"/>"
                                        "<img src=\"http://example.com/a.jpg\"/>")
                             .arg(QUrl::fromLocalFile(picture)
                                      .toString(QUrl::FullyEncoded)
                                      .replace(QLatin1String("&"), QLatin1String("&amp;")));
    page.write(Utf16le(html));
    page.close();

    Mode("ok");
    const QString out = m_folder.File(QStringLiteral("-out.pdf"));
    ASSERT_EQ(Convert(out), 1);
    EXPECT_TRUE(TempFolder::Read(out).startsWith("%PDF"));
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QStringLiteral("hacked"))));
    const QStringList want { QStringLiteral("--log-level"), QStringLiteral("error"),
        QStringLiteral("--disable-javascript"), QStringLiteral("--disable-local-file-access"),
        QStringLiteral("--allow"), m_folder.File(QStringLiteral("pages")),
        QStringLiteral("--allow"), picture, QStringLiteral("--page-size"), QStringLiteral("A4"),
        QStringLiteral("--dpi"), QStringLiteral("1200"), QUrl::fromLocalFile(m_page).toString(),
        out };
    EXPECT_EQ(Arguments(), want);
}

TEST_F(WkhtmltoxTest, FailuresReportTheProgramsHttpCode)
{
    const QString out = m_folder.File(QStringLiteral("out.pdf"));
    int code = -1;
    Mode("fail");
    EXPECT_EQ(Convert(out, &code), 0);
    EXPECT_EQ(code, 404);

    // A stale PDF at the target never passes for this conversion's output.
    m_folder.Write(QStringLiteral("out.pdf"), "%PDF-1.4 old");
    Mode("notpdf");
    EXPECT_EQ(Convert(out, &code), 0);
    EXPECT_EQ(code, 0);

    wkhtmltox::SetTimeoutMs(300);
    Mode("hang");
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(Convert(out, &code), 0);
    EXPECT_LT(clock.elapsed(), 20000);

    wkhtmltox::SetProgram(m_folder.File(QStringLiteral("fake-converter/missing")));
    EXPECT_EQ(Convert(out), 0);
}

TEST_F(WkhtmltoxTest, ARightToLeftPageIsLaidOutAsTheViewLaysItOutWithoutTheProgram)
{
    // The program would fail; it is not started for this page.
    Mode("fail");
    const QString picture = m_folder.File(QStringLiteral("pages/eye.png"));
    QImage eye(40, 30, QImage::Format_RGB32);
    eye.fill(Qt::darkCyan);
    ASSERT_TRUE(eye.save(picture));
    m_folder.Write(QStringLiteral("pages/page.html"),
        Utf16le(QStringLiteral("<html dir=\"rtl\"><head><title>Analysis Report</title></head>"
                               "<body><table border=\"1\"><tr><td>FIRSTCELL</td>"
                               "<td>SECONDCELL</td></tr></table>"
                               "<p>\u0627\u0644\u0647\u0627\u062a\u0641 : "
                               "<span dir=\"ltr\">+44 20 7946 0321</span></p>"
                               "<img src=\"%1\" width=\"40\" height=\"30\"/></body></html>")
                    .arg(QUrl::fromLocalFile(picture).toString())));
    const QString out = m_folder.File(QStringLiteral("out.pdf"));
    int code = -1;
    ASSERT_EQ(Convert(out, &code), 1);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(Arguments().isEmpty());

    // The first column at the right; the phone number in its own order inside the Arabic line.
    const std::vector<PdfWord> words = PdfWords(out);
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

    // A PDF that cannot be written is no PDF.
    EXPECT_EQ(Convert(m_folder.File(QStringLiteral("no folder/out.pdf"))), 0);
}

TEST(Wkhtmltox, HttpCodeIsReadFromTheReport)
{
    struct Case
    {
        const char* report;
        int code;
    };
    const Case cases[] = {
        { "Exit with code 1 due to http error: 500", 500 },
        { "Error: Failed to load http://a, with network status code 3 and http status code 0 - x\n"
          "Error: Failed to load http://b, with network status code 203 and http status code 404",
            404 },
        { "Exit with code 1 due to network error: HostNotFoundError", 0 },
        { "", 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(wkhtmltox::HttpErrorCodeFromReport(QString::fromUtf8(c.report)), c.code)
            << c.report;
}
