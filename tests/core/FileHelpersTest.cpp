/*
 * Checks the file helpers: taking a name from a path with either separator, telling whether a path
 * or wildcard pattern names a file, only folders or nothing, refusing a folder as copy or rename
 * source with a per-thread error code, replacing an existing target only when the third argument
 * is true, and writing text as UTF-16LE. Each test builds its files in a fresh TempFolder. For an
 * empty path the helpers ask for a file name; ScriptedPrompts records each question and supplies
 * the answer.
 */
#include "core/FileHelpers.h"

#include "platform/files/FileOperations.h"
#include "platform/ui/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Both '/' and '\' end a component, and only the last dot of that component starts the extension:
// "photo.2020.jpg" gives "photo.2020", while the dot in "/a.b/noext" is ignored. A trailing
// separator or an empty path gives an empty name either way.
TEST(FileHelpers, FileNameIsTakenFromTheLastComponent)
{
    struct Case
    {
        const char* path;
        const char* name;
        const char* withExtension;
    };
    const Case cases[] = {
        { "/a/b/photo.2020.jpg", "photo.2020", "photo.2020.jpg" },
        { "C:\\a\\b\\photo.2020.jpg", "photo.2020", "photo.2020.jpg" },
        { "photo.jpg", "photo", "photo.jpg" },
        { "/a.b/noext", "noext", "noext" },
        { "/a/b/", "", "" },
        { "", "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetFileNameFromPath(QString::fromUtf8(c.path), false), QString::fromUtf8(c.name));
        EXPECT_EQ(GetFileNameFromPath(QString::fromUtf8(c.path), true),
            QString::fromUtf8(c.withExtension));
    }
}

TEST(FileHelpers, PathKindTellsFilesFromFolders)
{
    TempFolder dir;
    const QString folder = dir.File(QStringLiteral("client"));
    QDir().mkpath(folder + QStringLiteral("/iris"));
    struct Case
    {
        QString path;
        int kind;
    };
    const Case onlyFolders[] = {
        { folder + QStringLiteral("/*"), kPathFoldersOnly },
        { folder, kPathFoldersOnly },
        { folder + QStringLiteral("/"), kPathMissing },
        { folder + QStringLiteral("/*.jpg"), kPathMissing },
        { dir.File(QStringLiteral("missing")), kPathMissing },
    };
    for (const auto& c : onlyFolders) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(GetPathKind(c.path), c.kind);
    }

    dir.Write(QStringLiteral("client/Photo.JPG"), "x");
    // The file on disk is "Photo.JPG", yet "*.jpg", "photo.jpg" and "ph?to.*" all count as a file,
    // so in these cases matching ignores letter case and accepts both '?' and '*'.
    const Case withFile[] = {
        { folder + QStringLiteral("/*"), kPathFile },
        { folder + QStringLiteral("/*.jpg"), kPathFile },
        { folder + QStringLiteral("/photo.jpg"), kPathFile },
        { folder + QStringLiteral("/ph?to.*"), kPathFile },
    };
    for (const auto& c : withFile) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(GetPathKind(c.path), c.kind);
    }
}

TEST(FileHelpers, FolderSourceIsRefusedWithItsErrorCode)
{
    TempFolder dir;
    QDir().mkpath(dir.File(QStringLiteral("src/sub")));
    const QString target = dir.File(QStringLiteral("dst"));
    for (const bool rename : { false, true }) {
        SCOPED_TRACE(rename ? "rename" : "copy");
        // Cleared first so the check below proves the refusal itself set the code, not some
        // earlier call.
        SetLastErrorCode(0);
        const QString from = dir.File(QStringLiteral("src"));
        EXPECT_FALSE(rename ? RenamePath(from, target, true) : CopyPath(from, target, true));
        EXPECT_EQ(GetLastErrorCode(), kFolderSourceError);
        // A refused folder source leaves no target behind and keeps the source tree, subfolder
        // included.
        EXPECT_FALSE(QFileInfo::exists(target));
        EXPECT_TRUE(QFileInfo(dir.File(QStringLiteral("src/sub"))).isDir());
    }
    // The code belongs to the thread that failed.
    unsigned seenElsewhere = 1;
    // A new thread sees 0, not kFolderSourceError, because the code set above is kept per thread.
    std::thread([&] { seenElsewhere = GetLastErrorCode(); }).join();
    EXPECT_EQ(seenElsewhere, 0u);
}

TEST(FileHelpers, CopyAndRenameReplaceOnlyWhenQuiet)
{
    TempFolder dir;
    const QString source = dir.Write(QStringLiteral("User.ini"), "new");
    const QString backup = dir.Write(QStringLiteral("User.bak"), "old");
    // With false an existing target is left holding its old bytes; with true it is overwritten.
    EXPECT_FALSE(CopyPath(source, backup, false));
    EXPECT_EQ(TempFolder::Read(backup), QByteArray("old"));
    EXPECT_TRUE(CopyPath(source, backup, true));
    EXPECT_EQ(TempFolder::Read(backup), QByteArray("new"));

    const QString pdf = dir.File(QStringLiteral("out/report.pdf"));
    // The "out" folder does not exist beforehand (a missing folder makes the writes below fail),
    // so the rename creates it and moves the file away from its source.
    EXPECT_TRUE(RenamePath(source, pdf, true));
    EXPECT_EQ(TempFolder::Read(pdf), QByteArray("new"));
    EXPECT_FALSE(QFileInfo::exists(source));
}

TEST(FileHelpers, TextFilesAreWrittenAsUtf16le)
{
    TempFolder dir;
    QString path = dir.Write(QStringLiteral("page.htm"), "an older, longer page");
    // Writing empty text still truncates the longer old page and leaves just the FF FE byte order
    // mark.
    ASSERT_TRUE(WriteUnicodeFile(path, QString()));
    EXPECT_EQ(TempFolder::Read(path), QByteArray("\xFF\xFE", 2));
    // Appending adds code units without a second mark: "ab" becomes 61 00 62 00.
    ASSERT_TRUE(AppendTextToFile(path, QStringLiteral("ab")));
    EXPECT_EQ(TempFolder::Read(path), QByteArray("\xFF\xFE\x61\x00\x62\x00", 6));
    // A character outside the basic plane goes as its surrogate pair.
    ASSERT_TRUE(AppendTextToFile(path, QString::fromUtf8("é\U0001F600")));
    // U+00E9 gives E9 00, and U+1F600 splits into D83D DE00, stored low byte first as 3D D8 00 DE.
    EXPECT_EQ(TempFolder::Read(path).mid(6), QByteArray("\xE9\x00\x3D\xD8\x00\xDE", 6));

    QString fresh = dir.File(QStringLiteral("new.txt"));
    // Appending to a file that does not exist yet writes the text with no byte order mark.
    ASSERT_TRUE(AppendTextToFile(fresh, QStringLiteral("a")));
    EXPECT_EQ(TempFolder::Read(fresh), QByteArray("\x61\x00", 2));
}

TEST(FileHelpers, FailedWritesReturnFalse)
{
    TempFolder dir;
    const QString file = dir.Write(QStringLiteral("plain"), "keep");
    // Three ways to fail: the parent is a plain file, the target is a folder, and the parent
    // folder is missing.
    const QString targets[] = { file + QStringLiteral("/under-a-file.txt"), dir.Path(),
        dir.File(QStringLiteral("missing/x.txt")) };
    for (QString path : targets) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(WriteUnicodeFile(path, QStringLiteral("text")));
        EXPECT_FALSE(AppendTextToFile(path, QStringLiteral("text")));
    }
    EXPECT_EQ(TempFolder::Read(file), QByteArray("keep"));
}

TEST(FileHelpers, EmptyPathAsksForAFileName)
{
    TempFolder dir;
    ScriptedPrompts prompts;
    for (const bool unicode : { false, true }) {
        SCOPED_TRACE(unicode ? "WriteUnicodeFile" : "AppendTextToFile");
        // With no answer scripted, both calls return false, leave the path empty and create
        // nothing in the folder.
        QString path;
        EXPECT_FALSE(unicode ? WriteUnicodeFile(path, QStringLiteral("x"))
                             : AppendTextToFile(path, QStringLiteral("x")));
        EXPECT_TRUE(path.isEmpty());
        EXPECT_TRUE(
            QDir(dir.Path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    }
    // One save prompt per call; the first one is checked for its filter string and its
    // hide-read-only and overwrite-prompt flags.
    ASSERT_EQ(prompts.asked().size(), 2u);
    const ScriptedPrompts::Asked asked = prompts.asked().front();
    EXPECT_EQ(asked.kind, ScriptedPrompts::Asked::File);
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(asked.text, QStringLiteral("All Files (*.*)|*.*||"));
    EXPECT_EQ(asked.flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT),
        unsigned(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));

    const QString chosen = dir.File(QStringLiteral("chosen.txt"));
    // Once a file name is answered, it is written back into the caller's path and the text goes
    // there with no mark.
    prompts.AnswerFile(chosen);
    QString path;
    EXPECT_TRUE(AppendTextToFile(path, QStringLiteral("a")));
    EXPECT_EQ(path, chosen);
    EXPECT_EQ(TempFolder::Read(chosen), QByteArray("\x61\x00", 2));
}

} // namespace
