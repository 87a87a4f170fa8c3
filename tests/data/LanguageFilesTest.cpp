// The language files, checked in their readable sources against the English one: the same
// sections and keys in the same order, every text there, the same placeholders and line breaks,
// and the words that other texts or stored reports are compared with kept equal.
#include "SourceIni.h"
#include "core/Language.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// "%1", "%s", "%d", "%0.3f" ... in their order.
QStringList Placeholders(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("%(?:\\d+|[-+ #0]*\\d*(?:\\.\\d+)?l?[sdiufxXc])"));
    QStringList found;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text))
        found << match.captured();
    return found;
}

const int kLanguageCount = 14;

// Texts that are compared with each other or with what stored reports hold: each group equal.
const std::vector<std::vector<std::pair<const char*, const char*>>> kEqualGroups = {
    { { "AnalysisDlg", "male" }, { "EditClientDlg", "male" } },
    // The iris analysis stores its word as the report's Type; the browser and the comparison
    // find iris reports by it.
    { { "AnalysisDlg", "iris" }, { "ReportViewDlg", "iris" }, { "CompareDlg", "iris" } },
    { { "SkinAnalysis", "skinanalysis" }, { "ReportViewDlg", "skin" } },
    { { "SimpleHairAnalysis", "hairanalysis" }, { "ReportViewDlg", "hair" } },
};

void ExpectMatchesEnglish(const LanguageFile& english, const LanguageFile& other)
{
    EXPECT_TRUE(other.problems.isEmpty()) << other.problems.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(other.sections.size(), english.sections.size());
    for (size_t s = 0; s < english.sections.size(); ++s) {
        const Section& want = english.sections[s];
        const Section& got = other.sections[s];
        SCOPED_TRACE(want.name.toStdString());
        ASSERT_EQ(got.name, want.name);
        ASSERT_EQ(got.entries.size(), want.entries.size());
        for (size_t k = 0; k < want.entries.size(); ++k) {
            const Entry& en = want.entries[k];
            const Entry& tr = got.entries[k];
            SCOPED_TRACE(en.key.toStdString());
            ASSERT_EQ(tr.key, en.key);
            // Only a text that English leaves empty (a date suffix) may be empty.
            if (!en.value.isEmpty()) {
                EXPECT_FALSE(tr.value.trimmed().isEmpty());
            }
            EXPECT_EQ(Placeholders(tr.value), Placeholders(en.value)) << tr.value.toStdString();
            // "|" is a stored line break.
            EXPECT_EQ(tr.value.count(QLatin1Char('|')), en.value.count(QLatin1Char('|')))
                << tr.value.toStdString();
            // "&" marks a keyboard accelerator in a caption.
            EXPECT_EQ(tr.value.contains(QLatin1Char('&')), en.value.contains(QLatin1Char('&')))
                << tr.value.toStdString();
        }
    }
}

void ExpectEqualTextsEqual(const LanguageFile& file)
{
    for (const auto& group : kEqualGroups) {
        const QString first
            = file.Value(QLatin1String(group[0].first), QLatin1String(group[0].second));
        for (const auto& [section, key] : group)
            EXPECT_EQ(file.Value(QLatin1String(section), QLatin1String(key)), first)
                << section << " " << key;
    }
    // The import's words begin picture file names.
    static const QRegularExpression unsafe(QStringLiteral("[/\\\\*?:|<>\"]"));
    for (const char* key :
        { "right", "left", "hair", "forehead", "canthus", "face", "nose", "chin", "body" }) {
        const QString word = file.Value(QStringLiteral("ImportImage"), QLatin1String(key));
        EXPECT_FALSE(word.contains(unsafe)) << key << " " << word.toStdString();
        EXPECT_EQ(word.trimmed(), word) << key;
    }
}

TEST(LanguageFiles, EnglishHasNoStrayLinesAndKeepsItsEqualTexts)
{
    const LanguageFile english = ReadSource(SourcePath(LanguageFor(0).fileName));
    EXPECT_TRUE(english.problems.isEmpty())
        << english.problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(english.sections.size(), 20u);
    ExpectEqualTextsEqual(english);
}

TEST(LanguageFiles, EveryOtherLanguageMatchesTheEnglishFile)
{
    const LanguageFile english = ReadSource(SourcePath(LanguageFor(0).fileName));
    for (int language = 1; language < kLanguageCount; ++language) {
        const QString name = LanguageFor(language).fileName;
        if (!QFileInfo::exists(SourcePath(name)))
            continue;
        SCOPED_TRACE(name.toStdString());
        const LanguageFile other = ReadSource(SourcePath(name));
        ExpectMatchesEnglish(english, other);
        ExpectEqualTextsEqual(other);
    }
}

TEST(LanguageFiles, EveryLanguageHasItsFile)
{
    for (int language = 0; language < kLanguageCount; ++language)
        EXPECT_TRUE(QFileInfo::exists(SourcePath(LanguageFor(language).fileName)))
            << LanguageFor(language).fileName.toStdString();
}

// The client list writes a birthday as the year, the year text and the month name run together
// (English alone puts the month first, with a blank): every other language's year text parts the
// two, as a word (年, 년) or as a separator of its own.
TEST(LanguageFiles, BirthdaysKeepTheYearAndTheMonthApart)
{
    for (int language = 1; language < kLanguageCount; ++language) {
        const QString name = LanguageFor(language).fileName;
        SCOPED_TRACE(name.toStdString());
        const LanguageFile file = ReadSource(SourcePath(name));
        const QString year = file.Value(QStringLiteral("ClientListDlg"), QStringLiteral("year"));
        const QString month
            = file.Value(QStringLiteral("ClientListDlg"), QStringLiteral("january"));
        ASSERT_FALSE(month.isEmpty());
        EXPECT_FALSE(year.isEmpty());
        // A letter against the month's letter only where the script writes words together.
        if (!year.isEmpty() && year.back().isLetter() && month.front().isLetter()) {
            EXPECT_EQ(year.back().script(), QChar::Script_Han);
        }
    }
}

// The checks themselves: a file that drifts from English is caught.
TEST(LanguageFiles, DriftFromEnglishIsReported)
{
    LanguageFile english;
    english.sections = { { QStringLiteral("A"),
        { { QStringLiteral("k"), QStringLiteral("Delete \"%1\"?|") } } } };
    const struct
    {
        const char* name;
        Section section;
    } cases[] = {
        { "empty text", { QStringLiteral("A"), { { QStringLiteral("k"), QStringLiteral(" ") } } } },
        { "placeholder lost",
            { QStringLiteral("A"), { { QStringLiteral("k"), QStringLiteral("Borrar?|") } } } },
        { "line break lost",
            { QStringLiteral("A"),
                { { QStringLiteral("k"), QStringLiteral("Borrar \"%1\"?") } } } },
        { "key renamed",
            { QStringLiteral("A"),
                { { QStringLiteral("K2"), QStringLiteral("Borrar \"%1\"?|") } } } },
        { "section renamed",
            { QStringLiteral("B"),
                { { QStringLiteral("k"), QStringLiteral("Borrar \"%1\"?|") } } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LanguageFile other;
        other.sections = { c.section };
        testing::TestPartResultArray failures;
        {
            testing::ScopedFakeTestPartResultReporter reporter(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                &failures);
            ExpectMatchesEnglish(english, other);
        }
        EXPECT_GT(failures.size(), 0);
    }
}

} // namespace
