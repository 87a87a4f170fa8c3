/*
 * Checks how a hair width is turned into text and how it is stored in and read back from a report
 * ini. Millimetres show three decimals followed by "mm", and pixels show one decimal followed by "
 * px", whatever the default locale is. Writing stores the number as it is shown, adds a unit key
 * only for pixels and writes nothing for zero. Reading accepts only positive finite numbers, trims
 * the unit and ignores its case, and treats a missing or empty unit as millimetres.
 */
#include "ReportFixture.h"

#include "reports/HairWidth.h"

#include <QLocale>

namespace {

class HairWidthTest : public ReportTest
{
protected:
    // The fixture's language ini, from which the text functions take their words, such as the
    // "Hair width" label.
    const CIni& Language() const { return m_state.m_iniLanguage; }
};

} // namespace

TEST_F(HairWidthTest, TextSaysTheUnitAndIsTheSameInEveryLocale)
{
    const QLocale before;
    // The German locale uses a comma for decimals, so the dots expected below show that the
    // formatting does not follow the default locale. EXPECT failures do not stop the test, so the
    // restore that follows still runs.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case
    {
        HairWidth width;
        const char* want;
    };
    // Rounding examples: 0.1234 mm shows as 0.123 and 1234.5678 mm as 1234.568, while 37.46 px
    // shows as 37.5 and whole pixels such as 0 gain a ".0".
    const Case cases[] = {
        { { 1.0 }, "1.000mm" },
        { { 0.1234 }, "0.123mm" },
        { { 0.0 }, "0.000mm" },
        { { 1234.5678 }, "1234.568mm" },
        { { 37.46, HairWidthUnit::Pixels }, "37.5 px" },
        { { 0.0, HairWidthUnit::Pixels }, "0.0 px" },
        { { 1234.5678, HairWidthUnit::Pixels }, "1234.6 px" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(HairWidthText(c.width, Language()), QLatin1String(c.want));
    }
    QLocale::setDefault(before);
    // HairWidthLine puts the language file's label and " : " in front of the same text, for
    // example 23 px becomes "23.0 px".
    EXPECT_EQ(HairWidthLine({ 0.1234 }, Language()), QStringLiteral("Hair width : 0.123mm"));
    EXPECT_EQ(HairWidthLine({ 23, HairWidthUnit::Pixels }, Language()),
        QStringLiteral("Hair width : 23.0 px"));
}

TEST_F(HairWidthTest, ReportKeepsTheNumberAsShownAndItsUnit)
{
    const QString path = m_reportFolder + QStringLiteral("/20240315101500.rpt");
    CIni report;
    report.SetFile(path);
    // A millimetre width is stored rounded to three decimals, so 0.07123 becomes "0.071", and it
    // gets no unit key.
    ASSERT_TRUE(WriteHairWidth(report, 1, { 0.07123 }));
    ASSERT_TRUE(WriteHairWidth(report, 2, { 37.46, HairWidthUnit::Pixels }));
    ASSERT_TRUE(WriteHairWidth(report, 3, { 0.0, HairWidthUnit::Pixels })); // nothing measured
    EXPECT_EQ(ReadValue(path, "Result", "Width1"), QStringLiteral("0.071"));
    EXPECT_FALSE(report.KeyExists(QStringLiteral("Result"), QStringLiteral("WidthUnit1")));
    EXPECT_EQ(ReadValue(path, "Result", "Width2"), QStringLiteral("37.5"));
    EXPECT_EQ(ReadValue(path, "Result", "WidthUnit2"), QStringLiteral("px"));
    // A zero width leaves out the key entirely, yet the write still reports success.
    EXPECT_FALSE(report.KeyExists(QStringLiteral("Result"), QStringLiteral("Width3")));

    const auto first = ReadHairWidth(report, 1);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(HairWidthText(*first, Language()), QStringLiteral("0.071mm"));
    const auto second = ReadHairWidth(report, 2);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(HairWidthText(*second, Language()), QStringLiteral("37.5 px"));
    // A width that was never stored reads back as no value.
    EXPECT_FALSE(ReadHairWidth(report, 3).has_value());
}

TEST_F(HairWidthTest, WidthWithoutAUnitReadsAsMillimetres)
{
    struct Case
    {
        const char* width;
        const char* unit; // nullptr: no unit key
        const char* want; // nullptr: no width
    };
    // The width text must parse as a number as it is, apart from surrounding spaces. Zero,
    // negatives, inf and nan are refused, and the unit is trimmed and read without regard to case,
    // so " PX " means pixels.
    const Case cases[] = {
        { "0.071", nullptr, "0.071mm" }, // a width stored with its number alone
        { " 0.05 ", "", "0.050mm" },
        { "0.071", "mm", "0.071mm" },
        { "37.5", "px", "37.5 px" },
        { "37.5", " PX ", "37.5 px" },
        { "", "px", nullptr },
        { "abc", nullptr, nullptr },
        { "0.071mm", nullptr, nullptr }, // not a number as it stands
        { "0", nullptr, nullptr },
        { "-3", "px", nullptr },
        { "inf", nullptr, nullptr },
        { "nan", nullptr, nullptr },
    };
    // Each case writes its own numbered file, so keys from one case never show up in the next.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " / " << (c.unit ? c.unit : "(none)"));
        const QString path = m_reportFolder + QStringLiteral("/%1.rpt").arg(++n);
        CIni report;
        report.SetFile(path);
        report.WriteString(
            QStringLiteral("Result"), QStringLiteral("Width4"), QLatin1String(c.width));
        if (c.unit)
            report.WriteString(
                QStringLiteral("Result"), QStringLiteral("WidthUnit4"), QLatin1String(c.unit));
        const auto width = ReadHairWidth(report, 4);
        if (!c.want) {
            EXPECT_FALSE(width.has_value());
            continue;
        }
        ASSERT_TRUE(width.has_value());
        EXPECT_EQ(HairWidthText(*width, Language()), QLatin1String(c.want));
    }
}
