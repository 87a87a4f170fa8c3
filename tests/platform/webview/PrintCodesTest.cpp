#include "platform/webview/PrintCodes.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(PrintCodes, CodesExpandIntoLeftCentreAndRightParts)
{
    PrintPageInfo info;
    info.title = QStringLiteral("Analysis Report");
    info.address = QStringLiteral("file:///r/a.html");
    info.page = 2;
    info.pages = 3;
    info.when = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    const QLocale locale;
    const QString date = locale.toString(info.when.date(), QLocale::ShortFormat);
    const QString longDate = locale.toString(info.when.date(), QLocale::LongFormat);
    const QString time = locale.toString(info.when.time(), QLocale::ShortFormat);

    struct Case
    {
        const char* codes;
        PrintBand want;
    };
    const Case cases[] = {
        { "&w&b&b&p", { info.title, {}, QStringLiteral("2") } },
        { "&d &t", { date + QLatin1Char(' ') + time, {}, {} } },
        { "&u&bPage &p of &P", { info.address, QStringLiteral("Page 2 of 3"), {} } },
        { "&D&b&T&b&&", { longDate, QStringLiteral("14:07:09"), QStringLiteral("&") } },
        { "a&b&bb&bc", { QStringLiteral("a"), {}, QStringLiteral("bc") } },
        { "&x&", { QStringLiteral("&x&"), {}, {} } },
        { "", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes);
        const PrintBand band = ExpandPrintCodes(QString::fromUtf8(c.codes), info);
        EXPECT_EQ(band.left, c.want.left);
        EXPECT_EQ(band.centre, c.want.centre);
        EXPECT_EQ(band.right, c.want.right);
    }
}
