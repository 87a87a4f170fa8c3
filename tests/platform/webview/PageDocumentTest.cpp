#include "platform/webview/PageDocument.h"

#include "support/TempFolder.h"

#include <QImage>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// A page asks for its pictures again at every layout and every page it draws (a report's logo a
// dozen times a page): each is read once for the document, and a later change of its file is
// seen by the next document only.
TEST(PageDocument, EachPictureIsReadOnceForTheDocument)
{
    TempFolder folder;
    const QString path = folder.File(QStringLiteral("logo.png"));
    QImage logo(60, 20, QImage::Format_ARGB32);
    logo.fill(QColor(200, 30, 30));
    ASSERT_TRUE(logo.save(path, "PNG"));
    const QUrl address = QUrl::fromLocalFile(path);
    const QString html = QStringLiteral("<p><img src=\"%1\"/></p><p><img src=\"%1\"/></p>")
                             .arg(address.toString());
    PageDocument document(html, QUrl::fromLocalFile(folder.File(QStringLiteral("page.html"))));
    const auto colour = [&](PageDocument& page) {
        return page.resource(QTextDocument::ImageResource, address).value<QImage>().pixel(1, 1);
    };
    EXPECT_EQ(colour(document), qRgb(200, 30, 30));

    logo.fill(QColor(30, 30, 200));
    ASSERT_TRUE(logo.save(path, "PNG"));
    EXPECT_EQ(colour(document), qRgb(200, 30, 30));
    PageDocument next(html, QUrl::fromLocalFile(folder.File(QStringLiteral("page.html"))));
    EXPECT_EQ(colour(next), qRgb(30, 30, 200));
}

} // namespace
