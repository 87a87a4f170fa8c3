/*
 * Tests the register's pure rule functions with tables. It covers how ids are formatted for
 * display and sorting, which texts count as plain-digit ids, which names can be stored without
 * breaking the INI file, how birth year and month indexes are clamped, and how an age is computed
 * from them.
 */
#include "register/RegisterRules.h"

#include <gtest/gtest.h>

namespace {

// IdText pads to at least three digits and SortedIdText to four. Longer numbers are never cut, so
// 10000 stays "10000" in both.
TEST(RegisterRules, IdTextsKeepAtLeastThreeDigitsAndListNumbersFour)
{
    struct Case
    {
        int n;
        const char* id;
        const char* sorted;
    };
    const Case cases[] = {
        { 1, "001", "0001" },
        { 9, "009", "0009" },
        { 10, "010", "0010" },
        { 99, "099", "0099" },
        { 100, "100", "0100" },
        { 999, "999", "0999" },
        { 1000, "1000", "1000" },
        { 10000, "10000", "10000" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(IdText(c.n), QLatin1String(c.id));
        EXPECT_EQ(SortedIdText(c.n), QLatin1String(c.sorted));
    }
}

// Only ASCII digits pass, so Arabic-Indic digits, signs, spaces and separators are all refused.
// PlainId returns the text unchanged when it is plain, and an empty QString otherwise.
TEST(RegisterRules, OnlyPlainDigitsAreIds)
{
    struct Case
    {
        QString text;
        bool plain;
    };
    const Case cases[] = {
        { QStringLiteral("001"), true }, { QStringLiteral("10000"), true }, { QString(), false },
        { QStringLiteral(" 001"), false }, { QStringLiteral("../x"), false },
        { QStringLiteral("0/1"), false }, { QStringLiteral("-1"), false },
        { QStringLiteral("00a"), false }, { QStringLiteral("*"), false },
        { QStringLiteral("١٢٣"), false }, // Arabic-Indic digits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(IsPlainId(c.text), c.plain);
        EXPECT_EQ(PlainId(c.text), c.plain ? c.text : QString());
    }
}

// Refused names are empty, contain "=", "|", a newline or a carriage return, start with "[" or
// ";", or have leading or trailing whitespace. "a[1]" and "O'Neil; Jr." pass, so in these cases a
// bracket or semicolon is refused only at the start.
TEST(RegisterRules, NamesThatWouldBreakTheFileAreRefused)
{
    struct Case
    {
        QString name;
        bool storable;
    };
    const Case cases[] = {
        { QStringLiteral("Anna Berg"), true },
        { QStringLiteral("O'Neil; Jr."), true },
        { QStringLiteral("a[1]"), true },
        { QStringLiteral("Zoë"), true },
        { QString(), false },
        { QStringLiteral("a=b"), false },
        { QStringLiteral("a|b"), false },
        { QStringLiteral("[x]"), false },
        { QStringLiteral(";x"), false },
        { QStringLiteral("a\nb"), false },
        { QStringLiteral("a\rb"), false },
        { QStringLiteral(" Anna"), false },
        { QStringLiteral("Anna\t"), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(IsStorableName(c.name), c.storable);
    }
}

// Year indexes clamp to 0..129 and month indexes to 0..11.
TEST(RegisterRules, BirthIndexesAreClampedToTheLists)
{
    EXPECT_EQ(ClampYearIndex(200), 129);
    EXPECT_EQ(ClampYearIndex(-3), 0);
    EXPECT_EQ(ClampYearIndex(60), 60);
    EXPECT_EQ(ClampMonthIndex(12), 11);
    EXPECT_EQ(ClampMonthIndex(-1), 0);
    EXPECT_EQ(ClampMonthIndex(5), 5);
}

// Per the table's comments, year index 60 is 1980 and 129 is 2049, and month index 0 is January.
// The age is the difference in years, one less if the birth month (index plus one) is after the
// current month. For example, index 11 (December) against March 2026 gives 46 - 1 = 45. The result
// is never below 0.
TEST(RegisterRules, AgeCountsFromTheBirthMonth)
{
    struct Case
    {
        int year;
        int month;
        int nowYear;
        int nowMonth;
        int age;
    };
    const Case cases[] = {
        { 60, 11, 2026, 3, 45 }, // born December 1980, asked in March 2026
        { 60, 2, 2026, 3, 46 }, // born in the current month: the new age is reached
        { 60, 3, 2026, 3, 45 }, // born next month
        { 50, 0, 2026, 1, 56 }, // January default
        { 106, 0, 2026, 1, 0 }, // born this January
        { 106, 5, 2026, 1, 0 }, // not born yet this year: never below 0
        { 129, 11, 2026, 12, 0 }, // birth year 2049
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << '/' << c.month);
        EXPECT_EQ(ClientAge(c.year, c.month, c.nowYear, c.nowMonth), c.age);
    }
}

} // namespace
