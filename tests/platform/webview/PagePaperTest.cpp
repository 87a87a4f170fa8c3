#include "platform/webview/PagePaper.h"

#include "platform/notes/Notes.h"
#include "platform/webview/PdfTextMap.h"
#include "support/PdfWords.h"
#include "support/TempFolder.h"

#include <QPageLayout>
#include <QPageSize>
#include <QRegularExpression>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

QStringList PdfPagesOf(const TempFolder& folder, const QString& body)
{
    const QString page = folder.Write(QStringLiteral("page.html"),
        QStringLiteral("<html><body>%1</body></html>").arg(body).toUtf8());
    const QString pdf = folder.File(QStringLiteral("page.pdf"));
    EXPECT_TRUE(WritePagePdf(page, pdf, QPageSize(QPageSize::A4), 0));
    return PdfToText(pdf).text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
}

// The page (from 0) that holds the word, -1 for none.
int PageWith(const QStringList& pages, const QString& word)
{
    for (qsizetype i = 0; i < pages.size(); ++i)
        if (pages[i].split(QRegularExpression(QStringLiteral("\\s+"))).contains(word))
            return int(i);
    return -1;
}

} // namespace

// A paragraph, a list item, a box and a cell beside another that run over a page each give
// every line to one page: searching the PDF finds each word once, and the words keep their
// order.
TEST(PagePaper, EveryLineIsOnOnePageOnly)
{
    TempFolder folder;
    const auto words = [](const char* prefix, int count) {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QStringLiteral("%1%2 ").arg(QLatin1String(prefix)).arg(i);
        return text;
    };
    struct Case
    {
        const char* prefix;
        const char* html; // %1 the words
    };
    const Case cases[] = {
        { "p", "<p>%1</p>" },
        { "li", "<ul><li>%1</li></ul>" },
        { "td",
            "<table border=\"1\" width=\"100%\"><tr><td>Label : <ul><li>%1</li></ul></td></tr>"
            "</table>" },
        { "side", "<table width=\"100%\"><tr><td>%1</td><td>Label</td></tr></table>" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        constexpr int kWords = 2000; // over two pages
        const QStringList pages
            = PdfPagesOf(folder, QString::fromLatin1(c.html).arg(words(c.prefix, kWords)));
        ASSERT_GE(pages.size(), 3);
        const QStringList found
            = pages.join(QLatin1Char(' '))
                  .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        QStringList wanted = words(c.prefix, kWords).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QStringList read;
        for (const QString& word : found)
            if (word.startsWith(QLatin1String(c.prefix)) && word != QLatin1String("Label"))
                read.append(word);
        EXPECT_EQ(read, wanted);
    }
}

// A label that ends in a colon never stands alone at the foot of a page: wherever the filler
// above it ends, it stands on the page of the text it introduces, in a table's cell as outside
// tables.
TEST(PagePaper, ALabelStandsOnThePageOfItsText)
{
    const char* const layouts[] = {
        "<table border=\"1\" width=\"100%\"><tr><td>Item : 1</td></tr><tr><td>Zone</td></tr>"
        "<tr><td>Empfehlung : <ul><li>Spaziergänge</li></ul></td></tr></table>",
        "<p>Item : 1</p><p>Empfehlung :</p><ul><li>Spaziergänge</li></ul>",
    };
    TempFolder folder;
    for (const char* layout : layouts) {
        int moved = 0; // times the page broke between the item and the label
        for (int lines = 40; lines < 75; ++lines) {
            SCOPED_TRACE(QStringLiteral("%1, %2 lines")
                             .arg(QString::fromUtf8(layout))
                             .arg(lines)
                             .toStdString());
            QString filler;
            for (int i = 0; i < lines; ++i)
                filler += QStringLiteral("filler %1<br/>").arg(i);
            const QStringList pages = PdfPagesOf(
                folder, QStringLiteral("<p>%1</p>").arg(filler) + QString::fromUtf8(layout));
            const int label = PageWith(pages, QStringLiteral("Empfehlung"));
            const int text = PageWith(pages, QStringLiteral("Spaziergänge"));
            EXPECT_EQ(label, text);
            if (label > 0 && PageWith(pages, QStringLiteral("Item")) == 0)
                ++moved;
        }
        EXPECT_GT(moved, 0) << "the label never met a page's foot";
    }
}

// What is taller than a page goes on over the pages it reaches where it stands, never to a page
// of its own first: a picture after a line stays under it and the text after the picture follows
// on the next page. A label that meets a page's foot before such a picture goes on to the next
// page alone (the two cannot share a page), not cut through at the foot.
TEST(PagePaper, WhatIsTallerThanAPageGoesOnWhereItStands)
{
    TempFolder folder;
    const QStringList pages = PdfPagesOf(folder,
        QStringLiteral("<p>before</p><p><img src=\"none.png\" width=\"100\" height=\"1500\"/>"
                       "</p><p>after</p>"));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(PageWith(pages, QStringLiteral("before")), 0);
    EXPECT_EQ(PageWith(pages, QStringLiteral("after")), 1);

    int atFoot = 0; // times the label stood where the page's foot cut it
    for (int lines = 40; lines < 60; ++lines) {
        SCOPED_TRACE(lines);
        QString filler;
        for (int i = 0; i < lines; ++i)
            filler += QStringLiteral("filler %1<br/>").arg(i);
        const QStringList split = PdfPagesOf(folder,
            QStringLiteral("<p>%1</p><p style=\"font-size: 40px\">Bild :</p>"
                           "<p><img src=\"none.png\" width=\"100\" height=\"1500\"/></p>")
                .arg(filler));
        const QString all = split.join(QLatin1Char(' '));
        EXPECT_EQ(all.count(QStringLiteral("Bild")), 1);
        if (PageWith(split, QStringLiteral("Bild")) > PageWith(split, QStringLiteral("filler")))
            ++atFoot;
    }
    EXPECT_GT(atFoot, 0) << "the label never met a page's foot";
}

// A rule is drawn whole on one page, never cut at a page's foot: as many rules stand on the pages
// as the page has, however the paragraphs between them meet the pages' feet.
TEST(PagePaper, ARuleIsNeverCutAtAPageFoot)
{
    TempFolder folder;
    QString body;
    constexpr int kRules = 90;
    for (int i = 0; i < kRules; ++i)
        body += QStringLiteral("<p>paragraph %1</p><hr/>").arg(i);
    PdfPagesOf(folder, body);
    int rules = 0;
    for (const QImage& page : PdfPageImages(folder.File(QStringLiteral("page.pdf")), 150)) {
        bool inRule = false;
        for (int y = 0; y < page.height(); ++y) {
            int dark = 0;
            for (int x = 0; x < page.width(); ++x)
                dark += qGray(page.pixel(x, y)) < 200;
            const bool rule = dark > page.width() / 2;
            rules += rule && !inRule;
            inRule = rule;
        }
    }
    EXPECT_EQ(rules, kRules);
}

// A box taller than a page goes on over the pages it reaches, its frame with its lines: wherever
// the filler above it ends, no part of its frame stands at a page's foot without a line of its
// text.
TEST(PagePaper, ABoxTallerThanAPageTakesItsFrameWithItsLines)
{
    TempFolder folder;
    QString text;
    for (int i = 0; i < 90; ++i)
        text += QStringLiteral("box%1<br/>").arg(i);
    for (int lines = 40; lines < 56; lines += 3) {
        SCOPED_TRACE(lines);
        QString filler;
        for (int i = 0; i < lines; ++i)
            filler += QStringLiteral("filler %1<br/>").arg(i);
        PdfPagesOf(folder,
            QStringLiteral("<p>%1</p><table border=\"1\" width=\"100%\"><tr><td>%2</td></tr>"
                           "</table>")
                .arg(filler, text));
        for (const Foot& foot : PageFeet(folder.File(QStringLiteral("page.pdf")), 1))
            if (foot.ink >= 0) {
                EXPECT_LE(foot.ink - foot.word, 9) << "page " << foot.page;
            }
    }
}

// On a Qt other than the one the build reads, the PDF is Qt's own writer's: whole and searchable,
// its text maps as that writer makes them (户 read as the radical of its shape), and the run log
// says they were not mended. On the Qt built against, the maps are mended and nothing is noted.
TEST(PagePaper, OnAnotherQtThePdfIsQtsOwnAndTheRunLogSaysSo)
{
    EXPECT_EQ(WhyNotDrawnPdf(QT_VERSION_STR), QString());
    const QByteArray other = QByteArray(QT_VERSION_STR) + ".1";
    EXPECT_TRUE(WhyNotDrawnPdf(other.constData()).contains(QLatin1String(other)));

    QTextDocument document;
    document.setHtml(QStringLiteral(
        "<p style=\"font-family: 'Noto Sans CJK SC'\">Liver kidney \u5ba2\u6237</p>"));
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    QStringList noted;
    SetNoteSink([&](const QString& note) { noted << note; });
    const QByteArray plain = PagePdfOnQt(other.constData(), document, layout, 0, {});
    const QStringList notedPlain = noted;
    const QByteArray mended = PagePdfOnQt(QT_VERSION_STR, document, layout, 0, {});
    SetNoteSink(nullptr);

    ASSERT_EQ(notedPlain.size(), 1);
    EXPECT_TRUE(notedPlain.front().contains(QLatin1String("not mended")))
        << notedPlain.front().toStdString();
    EXPECT_TRUE(notedPlain.front().contains(QLatin1String(other)));
    EXPECT_EQ(noted, notedPlain);
    TempFolder folder;
    const QString plainText = PdfToText(folder.Write(QStringLiteral("plain.pdf"), plain)).text;
    const QString mendedText = PdfToText(folder.Write(QStringLiteral("mended.pdf"), mended)).text;
    EXPECT_TRUE(IsWholePdf(plain));
    EXPECT_TRUE(plainText.contains(QStringLiteral("Liver kidney \u5ba2")));
    EXPECT_FALSE(plainText.contains(QStringLiteral("\u5ba2\u6237"))) << plainText.toStdString();
    EXPECT_TRUE(mendedText.contains(QStringLiteral("Liver kidney \u5ba2\u6237")))
        << mendedText.toStdString();
}
