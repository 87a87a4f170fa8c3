/*
 * Exercises TransferFiles and MakeFolder on real folders made by TempFolder. The cases cover
 * pattern copies, single-file targets, case-blind plain names, the replace flag, failing inputs,
 * long paths and moves across file systems. Each test builds its own files and calls TransferFiles
 * with a mode, a source path or pattern, a target and the replace flag. It then checks the
 * returned number and the resulting listings and contents.
 */
#include "platform/files/FileOperations.h"

#include "support/TempFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

QStringList Listing(const QString& folder)
{
    // Hidden entries are included so that a leftover temporary file would show. QDir::Name sorts
    // case-sensitively, which puts "B.JPG" before "a.jpg".
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

TEST(FileOperations, PatternCopiesFilesButNotFoldersIntoANewFolder)
{
    TempFolder dir;
    dir.Write(QStringLiteral("src/a.jpg"), "aaa");
    dir.Write(QStringLiteral("src/B.JPG"), "bbb");
    dir.Write(QStringLiteral("src/c.txt"), "ccc");
    // sub.jpg is a folder whose name matches the pattern. Only two files arrive in the target and
    // src still lists 4 entries, so folders are skipped and the source is left whole.
    dir.Write(QStringLiteral("src/sub.jpg/inner.jpg"), "x");
    // The copy's modification time is compared with this stamp, so a copy must keep the source's
    // time.
    const QDateTime stamp = QDateTime::fromSecsSinceEpoch(1500000000);
    QFile a(dir.File(QStringLiteral("src/a.jpg")));
    ASSERT_TRUE(a.open(QIODevice::ReadWrite));
    ASSERT_TRUE(a.setFileTime(stamp, QFileDevice::FileModificationTime));
    a.close();

    // out/deeper does not exist yet; with a pattern source it is made as a folder, parents
    // included.
    const QString target = dir.File(QStringLiteral("out/deeper"));
    EXPECT_EQ(
        TransferFiles(FileTransfer::Copy, dir.File(QStringLiteral("src/*.jpg")), target, true), 0);
    EXPECT_EQ(Listing(target), (QStringList { "B.JPG", "a.jpg" }));
    EXPECT_EQ(TempFolder::Read(target + QStringLiteral("/a.jpg")), QByteArray("aaa"));
    EXPECT_EQ(QFileInfo(target + QStringLiteral("/a.jpg")).lastModified(), stamp);
    EXPECT_EQ(Listing(dir.File(QStringLiteral("src"))).size(), 4);
}

TEST(FileOperations, SingleFileGoesIntoAFolderOrTakesTheNewName)
{
    TempFolder dir;
    const QString source = dir.Write(QStringLiteral("report.tmp"), "new");
    QDir().mkdir(dir.File(QStringLiteral("folder")));

    EXPECT_EQ(
        TransferFiles(FileTransfer::Copy, source, dir.File(QStringLiteral("folder")), true), 0);
    EXPECT_EQ(Listing(dir.File(QStringLiteral("folder"))), QStringList { "report.tmp" });

    // The parent "missing" does not exist, so a single source takes this path as its new file
    // name, and the folder is made for it.
    const QString renamed = dir.File(QStringLiteral("missing/report.rpt"));
    EXPECT_EQ(TransferFiles(FileTransfer::Copy, source, renamed, true), 0);
    EXPECT_EQ(TempFolder::Read(renamed), QByteArray("new"));

    // A trailing slash makes the target a folder even though it does not exist yet.
    EXPECT_EQ(
        TransferFiles(FileTransfer::Copy, source, dir.File(QStringLiteral("made/")), true), 0);
    EXPECT_EQ(Listing(dir.File(QStringLiteral("made"))), QStringList { "report.tmp" });
}

TEST(FileOperations, PlainNameTransfersOneFileWhenCaseTwinsMatchIt)
{
    // TWIN.jpg matches both Twin.jpg and twin.JPG case-blind, but only one is transferred, the one
    // holding "first". A move therefore leaves 2 entries, twin.JPG and out.jpg, and a copy leaves
    // 3.
    for (FileTransfer mode : { FileTransfer::Copy, FileTransfer::Move }) {
        SCOPED_TRACE(mode == FileTransfer::Copy ? "copy" : "move");
        TempFolder dir;
        dir.Write(QStringLiteral("Twin.jpg"), "first");
        dir.Write(QStringLiteral("twin.JPG"), "second");
        const QString target = dir.File(QStringLiteral("out.jpg"));
        EXPECT_EQ(TransferFiles(mode, dir.File(QStringLiteral("TWIN.jpg")), target, true), 0);
        EXPECT_EQ(TempFolder::Read(target), QByteArray("first"));
        EXPECT_EQ(TempFolder::Read(dir.File(QStringLiteral("twin.JPG"))), QByteArray("second"));
        EXPECT_EQ(Listing(dir.Path()).size(), mode == FileTransfer::Copy ? 3 : 2);
    }
}

TEST(FileOperations, ExistingFileIsReplacedOnlyWhenAsked)
{
    TempFolder dir;
    dir.Write(QStringLiteral("src/a.txt"), "new a");
    dir.Write(QStringLiteral("src/b.txt"), "new b");
    const QString oldA = dir.Write(QStringLiteral("dst/a.txt"), "old a");
    const QString pattern = dir.File(QStringLiteral("src/*.txt"));

    for (FileTransfer mode : { FileTransfer::Copy, FileTransfer::Move }) {
        SCOPED_TRACE(mode == FileTransfer::Copy ? "copy" : "move");
        dir.Write(QStringLiteral("dst/a.txt"), "old a");
        QFile::remove(dir.File(QStringLiteral("dst/b.txt")));
        // The kept file fails the call; the other one still goes across.
        EXPECT_EQ(TransferFiles(mode, pattern, dir.File(QStringLiteral("dst")), false), EEXIST);
        EXPECT_EQ(TempFolder::Read(oldA), QByteArray("old a"));
        EXPECT_EQ(TempFolder::Read(dir.File(QStringLiteral("dst/b.txt"))), QByteArray("new b"));
        dir.Write(QStringLiteral("src/b.txt"), "new b");
    }

    // With replace set, the move overwrites dst/a.txt and empties src.
    EXPECT_EQ(TransferFiles(FileTransfer::Move, pattern, dir.File(QStringLiteral("dst")), true), 0);
    EXPECT_EQ(TempFolder::Read(oldA), QByteArray("new a"));
    EXPECT_TRUE(Listing(dir.File(QStringLiteral("src"))).isEmpty());
    // No temporary file is left behind.
    EXPECT_EQ(Listing(dir.File(QStringLiteral("dst"))), (QStringList { "a.txt", "b.txt" }));
}

TEST(FileOperations, FailuresAreReportedByResult)
{
    TempFolder dir;
    const QString file = dir.Write(QStringLiteral("a.txt"), "a");
    QDir().mkdir(dir.File(QStringLiteral("only-folder")));
    struct Case
    {
        const char* what;
        QString from;
        QString to;
    };
    // Each case must fail in both modes, and the last check shows that no failed move touched the
    // file.
    const Case cases[] = {
        { "nothing matches", dir.File(QStringLiteral("*.jpg")), dir.File(QStringLiteral("x")) },
        { "folder source", dir.File(QStringLiteral("only-folder")), dir.File(QStringLiteral("y")) },
        { "target under a file", file, file + QStringLiteral("/b.txt") },
        { "no target", file, QString() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(TransferFiles(FileTransfer::Copy, c.from, c.to, true), 0);
        EXPECT_NE(TransferFiles(FileTransfer::Move, c.from, c.to, true), 0);
    }
    EXPECT_EQ(TempFolder::Read(file), QByteArray("a"));
}

TEST(FileOperations, PathsLongerThanWindowsAllowsAreNotCut)
{
    TempFolder dir;
    QString deep = dir.Path();
    // Parts are appended until the path reaches at least 400 characters.
    while (deep.size() < 400)
        deep += QStringLiteral("/folder-with-a-rather-long-name");
    const QString source = dir.Write(QStringLiteral("a.txt"), "a");
    const QString target = deep + QStringLiteral("/copied.txt");
    ASSERT_EQ(TransferFiles(FileTransfer::Copy, source, target, true), 0);
    EXPECT_EQ(
        TransferFiles(FileTransfer::Move, target, deep + QStringLiteral("/moved.txt"), true), 0);
    EXPECT_EQ(TempFolder::Read(deep + QStringLiteral("/moved.txt")), QByteArray("a"));
}

TEST(FileOperations, MoveToAnotherFileSystemCopiesThenRemoves)
{
    TempFolder dir;
    QTemporaryDir other(QStringLiteral("/dev/shm/qelovan-test-XXXXXX"));
    // The test is skipped when the folder cannot be made or it sits on the same device as the
    // temporary folder, since a same-device move would not exercise the copy path.
    if (!other.isValid()
        || QStorageInfo(other.path()).device() == QStorageInfo(dir.Path()).device())
        GTEST_SKIP() << "no second file system to move to";
    const QString source = dir.Write(QStringLiteral("a.txt"), "across");
    EXPECT_EQ(TransferFiles(FileTransfer::Move, source, other.path(), true), 0);
    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_EQ(TempFolder::Read(other.path() + QStringLiteral("/a.txt")), QByteArray("across"));
}

TEST(FileOperations, MakeFolderCreatesOneLevelOnly)
{
    TempFolder dir;
    EXPECT_TRUE(MakeFolder(dir.File(QStringLiteral("one"))));
    // An existing folder and a folder with a missing parent both fail, and the second does not
    // create "two".
    EXPECT_FALSE(MakeFolder(dir.File(QStringLiteral("one"))));
    EXPECT_FALSE(MakeFolder(dir.File(QStringLiteral("two/three"))));
    EXPECT_TRUE(QFileInfo(dir.File(QStringLiteral("one"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(dir.File(QStringLiteral("two"))));
}

} // namespace
