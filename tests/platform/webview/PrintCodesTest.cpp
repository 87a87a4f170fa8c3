/*
 * Checks how ExpandPrintCodes turns one header or footer code string, with a PrintPageInfo, into a
 * PrintBand of left, centre and right text. The first test covers the codes and how &b splits
 * parts. The others set a language with LayerLanguage::SetLocale and check that dates and times
 * follow it rather than the system's locale. Both tests that set a language end with
 * LayerLanguage::Reset.
 */
#include "platform/webview/PrintCodes.h"

#include "platform/ui/LayerLanguage.h"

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
    // The default QLocale gives the wanted date and time texts here, so this test expects no
    // program language to be set.
    const QLocale locale;
    const QString date = locale.toString(info.when.date(), QLocale::ShortFormat);
    const QString longDate = locale.toString(info.when.date(), QLocale::LongFormat);
    const QString time = locale.toString(info.when.time(), QLocale::ShortFormat);

    struct Case
    {
        const char* codes;
        PrintBand want;
    };
    // Each &b moves to the next part, and text after a third &b stays in the right part:
    // "a&b&bb&bc" gives "a", "" and "bc". "&&" gives "&", and an unknown code such as "&x" stays
    // as typed.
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

// The date and time of the bands are in the program's language, whatever the system's locale.
TEST(PrintCodes, DatesAreInTheProgramsLanguage)
{
    PrintPageInfo info;
    info.when = QDateTime(QDate(2026, 12, 15), QTime(16, 30, 18));
    // The text under whatever locale is current before any language is set, used below to show
    // each language changes it.
    const QString system = ExpandPrintCodes(QStringLiteral("&d &D &t"), info).left;
    for (const char* name : { "ko", "zh_CN", "de" }) {
        SCOPED_TRACE(name);
        const QLocale locale { QLatin1String(name) };
        LayerLanguage::SetLocale(locale);
        const QString want = locale.toString(info.when.date(), QLocale::ShortFormat)
            + QLatin1Char(' ') + locale.toString(info.when.date(), QLocale::LongFormat)
            + QLatin1Char(' ') + locale.toString(info.when.time(), QLocale::ShortFormat);
        EXPECT_EQ(ExpandPrintCodes(QStringLiteral("&d &D &t"), info).left, want);
        // Without this the test would pass even if the language were ignored, should the system
        // locale match.
        EXPECT_NE(want, system);
    }
    // Restores the language so later tests are not expanded in German.
    LayerLanguage::Reset();
}

// One digit form on a page: in Arabic the date and time of the bands are in the Latin digits of
// the page numbers and of the report they stand over, with the language's names of the day and
// the month.
TEST(PrintCodes, ArabicBandsWriteTheDigitsOfTheirPage)
{
    PrintPageInfo info;
    info.page = 2;
    info.pages = 3;
    info.when = QDateTime(QDate(2026, 12, 5), QTime(16, 30, 18));
    LayerLanguage::SetLocale(QLocale(QLocale::Arabic));
    const PrintBand band = ExpandPrintCodes(QStringLiteral("&d &D &t&b&p/&P"), info);
    // Reset before checking, so the Arabic locale does not leak into other tests.
    LayerLanguage::Reset();
    // Any digit outside ASCII '0' to '9', such as Arabic-Indic digits, fails here.
    for (const QChar c : band.left)
        EXPECT_FALSE(c.isDigit() && (c < u'0' || c > u'9')) << band.left.toStdString();
    for (const char* part : { "5", "12", "2026", "4:30" })
        EXPECT_TRUE(band.left.contains(QLatin1String(part))) << part;
    EXPECT_TRUE(band.left.contains(QStringLiteral("ديسمبر"))); // December
    EXPECT_TRUE(band.left.contains(QStringLiteral("السبت"))); // Saturday
    EXPECT_EQ(band.centre, QStringLiteral("2/3"));
}
