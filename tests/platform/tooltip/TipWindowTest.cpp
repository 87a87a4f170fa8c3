/*
 * Checks how a tip window renders text: a page colour set in rich text overrides the tip's own
 * background, plain text shows markup literally, and image paths containing URL-special characters
 * still load.
 */
#include "platform/tooltip/TipWindow.h"

#include "support/TempFolder.h"

#include <QTextDocument>
#include <gtest/gtest.h>

TEST(TipWindow, PageBackgroundOfTheMarkupWinsOverTheTipColour)
{
    TipWindow tip;
    tip.SetBackground(QColor(255, 255, 128));
    // The tip's background is set first, so a white pixel can only come from the markup's own page
    // colour.
    tip.ShowText({}, QStringLiteral("<body bgcolor=white>Zone</body>"), Qt::RichText);
    EXPECT_EQ(tip.grab().toImage().pixelColor(2, 2), QColor(Qt::white));

    tip.ShowText({}, QStringLiteral("plain <b>text</b>"), Qt::PlainText);
    EXPECT_EQ(tip.grab().toImage().pixelColor(2, 2), QColor(255, 255, 128));
    // In plain-text mode the tags are kept as literal characters rather than parsed.
    EXPECT_EQ(tip.Document().toPlainText(), "plain <b>text</b>");
}

TEST(TipWindow, PicturesAreFoundByPlainPathsEvenWithUrlCharacters)
{
    TempFolder folder;
    QImage picture(50, 120, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // A space, a '#' and a '%' in the file name would be misread if the path were parsed as a URL.
    const QString path = folder.File("organ #1 100%.png");
    ASSERT_TRUE(picture.save(path));

    TipWindow tip;
    tip.ShowText({}, QStringLiteral("<img src='%1'>").arg(path), Qt::RichText);
    // The document is at least as tall as the 120-pixel picture only if the picture was found and
    // loaded.
    EXPECT_GE(tip.Document().size().height(), 120);
}
