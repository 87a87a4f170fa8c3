/*
 * Tests MatchesWildcard's case-blind "*" and "?" matching, then FindFiles and ResolveCaseBlind
 * over TempFolder trees. FindFiles takes a path whose last part may be a pattern. It returns
 * FileEntry records with name, folder, hidden and size, in upper-cased name order, with "." and
 * ".." among them. ResolveCaseBlind maps a path to the name that stands there under any case,
 * preferring the exact spelling over its twins.
 */
#include "platform/files/FileSearch.h"

#include "support/TempFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

QStringList Names(const std::vector<FileEntry>& entries)
{
    QStringList names;
    for (const FileEntry& e : entries)
        names << e.name;
    return names;
}

TEST(FileSearch, WildcardsMatchWithoutRegardToCase)
{
    struct Case
    {
        const char* name;
        const char* pattern;
        bool match;
    };
    // "ac" fails against "a*?c": after "a", the "*" may take nothing, the "?" takes "c", and the
    // final "c" is left with nothing to match.
    const Case cases[] = {
        { "a.jpg", "*.jpg", true },
        { "B.JPG", "*.jpg", true },
        { "a.jpeg", "*.jpg", false },
        { "a.jpg.png", "*.jpg", false },
        { "x.tar.gz", "*.gz", true },
        { "ab", "a?", true },
        { "a", "a?", false },
        { "abc", "a?", false },
        { "abc", "a*c", true },
        { "ac", "a*?c", false },
        { "", "*", true },
        { ".", "*", true },
        { "..", "*.*", true },
        { "..", "*.jpg", false },
        // "*.*" matches names without a dot too, as on Windows.
        { "README", "*.*", true },
        { "photo", "photo.*", true },
        { "photos", "photo.*", false },
        // Only "*" and "?" are special.
        { "[a].jpg", "[a].jpg", true },
        { "a.jpg", "[a].jpg", false },
        { "Ärger.txt", "ä*", true },
        // Backtracking stays linear enough for a hopeless pattern.
        { "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*a*c", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " ~ " + c.pattern);
        EXPECT_EQ(
            MatchesWildcard(QString::fromUtf8(c.name), QString::fromUtf8(c.pattern)), c.match);
    }
}

TEST(FileSearch, ListsMatchesInCaseBlindOrderWithDotsAsFolders)
{
    TempFolder dir;
    dir.Write(QStringLiteral("b.txt"), "12345");
    dir.Write(QStringLiteral("A.txt"), "");
    dir.Write(QStringLiteral("_c.txt"), "");
    dir.Write(QStringLiteral(".hidden"), "");
    QDir(dir.Path()).mkdir(QStringLiteral("Sub"));

    const std::vector<FileEntry> all = FindFiles(dir.Path() + QStringLiteral("/*"));
    // Upper-case order puts letters before "_", as the Windows file system lists them.
    EXPECT_EQ(
        Names(all), (QStringList { ".", "..", ".hidden", "A.txt", "b.txt", "Sub", "_c.txt" }));
    ASSERT_EQ(all.size(), 7u);
    // Index 5 is "Sub". "." and ".." count as folders but not as hidden, while ".hidden" is hidden
    // by its leading dot.
    EXPECT_TRUE(all[0].folder && all[1].folder && all[5].folder);
    EXPECT_FALSE(all[0].hidden || all[1].hidden || all[3].hidden);
    EXPECT_TRUE(all[2].hidden);
    EXPECT_FALSE(all[4].folder);
    // Entry 4 is b.txt, whose content "12345" is 5 bytes.
    EXPECT_EQ(all[4].size, 5u);

    EXPECT_EQ(Names(FindFiles(dir.Path() + QStringLiteral("/*.TXT"))),
        (QStringList { "A.txt", "b.txt", "_c.txt" }));
    EXPECT_EQ(Names(FindFiles(dir.Path() + QStringLiteral("/a.TXT"))), QStringList { "A.txt" });
}

TEST(FileSearch, FolderPathFindsTheFolderOnlyWithoutTrailingSlash)
{
    TempFolder dir;
    const QString folder = dir.File(QStringLiteral("Photos"));
    QDir().mkdir(folder);

    // A path to a folder with no pattern names the folder itself. The same path with a trailing
    // slash finds nothing, as do a missing parent and an empty path.
    const std::vector<FileEntry> found = FindFiles(folder);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, QStringLiteral("Photos"));
    EXPECT_TRUE(found[0].folder);
    EXPECT_EQ(Names(FindFiles(dir.File(QStringLiteral("PHOTOS")))), QStringList { "Photos" });
    EXPECT_TRUE(FindFiles(folder + QLatin1Char('/')).empty());
    EXPECT_TRUE(FindFiles(dir.File(QStringLiteral("missing/*"))).empty());
    EXPECT_TRUE(FindFiles(QString()).empty());
}

TEST(FileSearch, ExactNameWinsOverItsCaseTwins)
{
    TempFolder dir;
    dir.Write(QStringLiteral("x.txt"), "");
    dir.Write(QStringLiteral("X.txt"), "");
    EXPECT_EQ(Names(FindFiles(dir.File(QStringLiteral("x.txt")))), QStringList { "x.txt" });
    // x.TXT matches both files case-blind, so both are listed, X.txt first.
    EXPECT_EQ(
        Names(FindFiles(dir.File(QStringLiteral("x.TXT")))), (QStringList { "X.txt", "x.txt" }));
}

TEST(FileSearch, CaseBlindPathIsTheExactNameElseTheFirstTwin)
{
    TempFolder dir;
    const QString folder = dir.Path() + QLatin1Char('/');
    dir.Write(QStringLiteral("user.ini"), "");
    dir.Write(QStringLiteral("Company.INI"), "");
    dir.Write(QStringLiteral("company.ini"), "");
    dir.Write(QStringLiteral("a?.ini"), "");
    QDir(dir.Path()).mkdir(QStringLiteral("Data"));
    struct Case
    {
        const char* asked;
        const char* found;
    };
    // "aB.ini" finds nothing although a?.ini exists, because "?" is taken literally here, and
    // "A?.INI" resolves to a?.ini.
    const Case cases[] = {
        { "user.ini", "user.ini" },
        { "User.ini", "user.ini" },
        { "USER.INI", "user.ini" },
        { "company.ini", "company.ini" }, // the exact name wins over its twins
        { "COMPANY.ini", "Company.INI" }, // else the first twin in listing order
        { "data", "Data" }, // a folder is what stands there, too
        { "aB.ini", nullptr }, // no wildcards
        { "A?.INI", "a?.ini" },
        { "missing.ini", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(ResolveCaseBlind(folder + QString::fromLatin1(c.asked)),
            c.found ? folder + QString::fromLatin1(c.found) : QString());
    }
    // A missing folder on the way, or a path ending in a slash, gives an empty result.
    EXPECT_EQ(ResolveCaseBlind(folder + QStringLiteral("missing/user.ini")), QString());
    EXPECT_EQ(ResolveCaseBlind(folder), QString());
}

} // namespace
