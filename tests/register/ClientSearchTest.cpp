/*
 * Checks the birthday text built from birth indexes, with English words and a chosen language
 * index. Also checks how many rows ClientSearch gives a client: one for a name hit and one for a
 * birthday hit.
 */
#include "register/ClientSearch.h"

#include "register/ClientRegister.h"

#include <gtest/gtest.h>

namespace {

// Fills in English month names and the year word " yr". The language index decides the word order.
BirthdayWords English(int language = 0)
{
    BirthdayWords words;
    words.language = language;
    words.yearWord = QStringLiteral(" yr");
    for (const char* month : { "January", "February", "March", "April", "May", "June", "July",
             "August", "September", "October", "November", "December" })
        words.monthNames.append(QLatin1String(month));
    return words;
}

ClientEntry Client(const QString& name, int year, int month)
{
    ClientEntry entry;
    entry.name = name;
    entry.id = QStringLiteral("001");
    entry.record.name = name;
    entry.record.year = year;
    entry.record.month = month;
    return entry;
}

// Year index 55 with month 4 reads May 1975, so years count from 1920 and months from 0; 0 and 11
// give December 1920. Index 0 puts the month first, 1 to 13 put it after the year word, and 14 or
// -1 leave it out.
TEST(ClientSearch, BirthdayTextsFollowTheLanguageIndex)
{
    struct Case
    {
        int language;
        const char* want;
    };
    const Case cases[] = {
        { 0, "May 1975 yr" },
        { 1, "1975 yrMay" },
        { 13, "1975 yrMay" },
        { 14, "1975 yr" },
        { -1, "1975 yr" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(BirthdayText(English(c.language), 55, 4), QLatin1String(c.want));
    }
    EXPECT_EQ(BirthdayText(English(), 0, 11), QStringLiteral("December 1920 yr"));
}

// Name and birthday text are matched separately and case matters. ? and * act as wildcards. An
// empty text gives each client one row, while * matches both texts and gives two.
TEST(ClientSearch, NamesAndBirthdayTextsAreSearchedApart)
{
    const QList<ClientEntry> entries = {
        Client(QStringLiteral("Anna"), 55, 4), // May 1975
        Client(QStringLiteral("anna"), 60, 0), // January 1980
        Client(QStringLiteral("Mayra"), 60, 4), // May 1980: name and birthday both match
        Client(QStringLiteral("Jens Müller"), 30, 2),
    };
    struct Case
    {
        const char* text;
        QList<qsizetype> want;
    };
    const Case cases[] = {
        { "", { 0, 1, 2, 3 } }, // an empty text lists every client once
        { "anna", { 1 } }, // letter case counts
        { "?nna", { 0, 1 } },
        { "1975", { 0 } },
        { "May", { 0, 2, 2 } }, // a hit on name and birthday is listed twice
        { "Mü", { 3 } },
        { "*", { 0, 0, 1, 1, 2, 2, 3, 3 } },
        { "nobody", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ClientSearch search(QString::fromUtf8(c.text), English());
        QList<qsizetype> rows;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const ClientEntry& entry = entries[i];
            for (int n = search.Rows(entry.name, entry.record.year, entry.record.month); n > 0; --n)
                rows.append(i);
        }
        EXPECT_EQ(rows, c.want);
    }
}

} // namespace
