#include "register/ArchiveExtraction.h"

#include "platform/files/TemporaryNames.h"
#include "support/FolderWatch.h"
#include "support/HandZip.h"
#include "support/ScratchMount.h"
#include "support/TempFolder.h"
#include "support/TemporaryNameSamples.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

TEST(ArchiveExtraction, CleaningMakesNamesRelative)
{
    struct Case
    {
        const char* stored;
        const char* cleaned;
    };
    const Case cases[] = {
        { "User.ini", "User.ini" },
        { "C:\\x.ini", "x.ini" },
        { "c:/d:\\x.ini", "x.ini" },
        { "/x.ini", "x.ini" },
        { "\\\\server\\share\\x.ini", "server\\share\\x.ini" },
        { "a/../b.ini", "b.ini" },
        { "a\\..\\b.ini", "b.ini" },
        { "a/..\\b/../c.ini", "c.ini" },
        { "../b.ini", "../b.ini" },
        { "a/b/../../c.ini", "../c.ini" },
        { "001/003/iris/", "001/003/iris/" },
        { "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(CleanEntryName(QString::fromLatin1(c.stored)), QString::fromLatin1(c.cleaned));
    }

    EXPECT_EQ(EntryComponents(QStringLiteral("a\\b/./c//d")), (QStringList { "a", "b", "c", "d" }));
    EXPECT_FALSE(EntryComponents(QStringLiteral("../b.ini")));
    EXPECT_FALSE(EntryComponents(QStringLiteral("x/..")));
    EXPECT_EQ(EntryComponents(QStringLiteral("..b/c..")), (QStringList { "..b", "c.." }));
}

TEST(ArchiveExtraction, ImportTakesOnlyWhatAnExportWrites)
{
    struct Case
    {
        const char* name;
        bool folder;
        bool allowed;
    };
    const Case cases[] = {
        { "User.ini", false, true },
        { "001.ini", false, true },
        { "001/003/iris/a.jpg", false, true },
        { "001/003/photo.jpg", false, true },
        { "001/003/iris", true, true },
        { "001", true, true },
        { "001/003", true, true },
        { "user.ini", false, false },
        { "Elanguage.ini", false, false },
        { "abc.ini", false, false },
        { ".ini", false, false },
        { "001/a.jpg", false, false },
        { "001/abc/x.jpg", false, false },
        { "Data/zone.dat", false, false },
        { "Data", true, false },
        { "001.bak", false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList components = *EntryComponents(QString::fromLatin1(c.name));
        EXPECT_EQ(IsExportEntry(components, c.folder), c.allowed);
    }
}

class Extraction : public testing::Test
{
protected:
    Extraction()
    {
        m_app = m_folder.File(QStringLiteral("app/"));
        QDir().mkpath(m_app);
    }

    QString App(const char* name) const { return m_app + QString::fromUtf8(name); }

    ExtractionOutcome Extract(const std::vector<HandEntry>& entries, const EntryFilter& filter = {})
    {
        const QString archive = WriteHandBuiltZip(m_folder.File(QStringLiteral("in.zip")), entries);
        return ExtractArchive(m_app, archive, filter, {});
    }

    static std::optional<EntryFailure> FailureOf(const ExtractionOutcome& outcome, const char* name)
    {
        for (const FailedEntry& failed : outcome.failures)
            if (failed.name == QString::fromUtf8(name))
                return failed.reason;
        return std::nullopt;
    }

    // Leftovers of the temporary names, anywhere in the program folder.
    QStringList Leftovers() const
    {
        QStringList found;
        QDirIterator it(
            m_app, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (IsTemporaryName(QFileInfo(path).fileName()))
                found << path;
        }
        return found;
    }

    TempFolder m_folder;
    QString m_app;
};

TEST_F(Extraction, EveryEntryLandsInsideTheProgramFolderOrNowhere)
{
    m_folder.Write(QStringLiteral("outside/kept.txt"), "outside");
    m_folder.Write(QStringLiteral("app/real/keep.txt"), "inside");
    const QByteArray outside = QFile::encodeName(m_folder.File(QStringLiteral("outside")));
    ::symlink(outside.constData(), QFile::encodeName(App("out-link")).constData());
    ::symlink("real", QFile::encodeName(App("in-link")).constData());
    ::symlink(
        (outside + "/kept.txt").constData(), QFile::encodeName(App("file-link.ini")).constData());
    const QByteArray longName = QByteArray(300, 'n') + ".ini";

    const ExtractionOutcome outcome = Extract({
        { "C:\\drive.ini", "drive" },
        { "/rooted.ini", "rooted" },
        { "a/../b.ini", "dotdot inside" },
        { "../escape.ini", "escape" },
        { "sub\\dir\\back.txt", "backslashes" },
        { "out-link/through.txt", "through a link out" },
        { "in-link/ok.txt", "through a link inside" },
        { "file-link.ini", "replaces the link" },
        { "lnk", "/etc/passwd", 3, (0120777u << 16) },
        { longName, "too long" },
        { "folder/", "" },
    });
    EXPECT_EQ(outcome.kind, ExtractionOutcome::Finished);
    EXPECT_EQ(TempFolder::Read(App("drive.ini")), QByteArray("drive"));
    EXPECT_EQ(TempFolder::Read(App("rooted.ini")), QByteArray("rooted"));
    EXPECT_EQ(TempFolder::Read(App("b.ini")), QByteArray("dotdot inside"));
    EXPECT_EQ(FailureOf(outcome, "../escape.ini"), EntryFailure::Outside);
    EXPECT_FALSE(QFileInfo::exists(m_folder.File(QStringLiteral("escape.ini"))));
    EXPECT_EQ(TempFolder::Read(App("sub/dir/back.txt")), QByteArray("backslashes"));
    EXPECT_EQ(FailureOf(outcome, "out-link/through.txt"), EntryFailure::Outside);
    EXPECT_FALSE(QFileInfo::exists(m_folder.File(QStringLiteral("outside/through.txt"))));
    EXPECT_EQ(TempFolder::Read(App("real/ok.txt")), QByteArray("through a link inside"));
    EXPECT_FALSE(QFileInfo(App("file-link.ini")).isSymLink());
    EXPECT_EQ(TempFolder::Read(App("file-link.ini")), QByteArray("replaces the link"));
    EXPECT_EQ(
        TempFolder::Read(m_folder.File(QStringLiteral("outside/kept.txt"))), QByteArray("outside"));
    EXPECT_EQ(FailureOf(outcome, "lnk"), EntryFailure::Link);
    EXPECT_FALSE(QFileInfo(App("lnk")).exists() || QFileInfo(App("lnk")).isSymLink());
    EXPECT_EQ(FailureOf(outcome, longName.constData()), EntryFailure::NameTooLong);
    EXPECT_TRUE(QFileInfo(App("folder")).isDir());
    EXPECT_EQ(outcome.failures.size(), 4u);
    EXPECT_TRUE(Leftovers().isEmpty());
}

TEST_F(Extraction, ADamagedEntryLeavesTheOldFileByteIdentical)
{
    const QByteArray old = QByteArray("[Name]\r\nold=001\r\n");
    m_folder.Write(QStringLiteral("app/001.ini"), old);
    m_folder.Write(QStringLiteral("app/User.ini"), "old users");
    const ExtractionOutcome outcome = Extract({
        { "User.ini", "new users" },
        { "001.ini", "[Name]\r\nnew=001\r\n", 0, 0, true },
    });
    EXPECT_EQ(FailureOf(outcome, "001.ini"), EntryFailure::Damaged);
    EXPECT_EQ(TempFolder::Read(App("001.ini")), old);
    EXPECT_EQ(TempFolder::Read(App("User.ini")), QByteArray("new users"));
    EXPECT_TRUE(Leftovers().isEmpty());
}

TEST_F(Extraction, AttributesAndTimesOfTheEntryAreGiven)
{
    const ExtractionOutcome outcome = Extract({
        { "ro.ini", "read only", 0, 0x01 },
        { "unix.sh", "#!/bin/sh", 3, (0104755u << 16) }, // set-user-id is dropped
    });
    EXPECT_TRUE(outcome.failures.empty());
    EXPECT_EQ(QFileInfo(App("ro.ini")).permissions() & QFileDevice::WriteOwner, 0);
    struct stat st
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(App("unix.sh")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0755u);
    EXPECT_EQ(QFileInfo(App("unix.sh")).lastModified().date(), QDate(2021, 5, 4));
}

TEST_F(Extraction, ImportFilterSkipsAndReportsTheRest)
{
    m_folder.Write(QStringLiteral("app/Elanguage.ini"), "texts");
    const ExtractionOutcome outcome = Extract(
        {
            { "User.ini", "users" },
            { "001.ini", "register" },
            { "001/003/iris/a.jpg", "picture" },
            { "Elanguage.ini", "changed texts" },
            { "001/a.jpg", "stray" },
        },
        IsExportEntry);
    EXPECT_EQ(TempFolder::Read(App("001/003/iris/a.jpg")), QByteArray("picture"));
    EXPECT_EQ(TempFolder::Read(App("Elanguage.ini")), QByteArray("texts"));
    EXPECT_FALSE(QFileInfo::exists(App("001/a.jpg")));
    EXPECT_EQ(FailureOf(outcome, "Elanguage.ini"), EntryFailure::NotAllowed);
    EXPECT_EQ(FailureOf(outcome, "001/a.jpg"), EntryFailure::NotAllowed);
    EXPECT_EQ(outcome.failures.size(), 2u);
}

// Taken from the writer as it writes: a name the sweep would not know would stay behind a killed
// restore.
TEST_F(Extraction, EachFileIsWrittenUnderATemporaryNameOfTheProgramsOwn)
{
    FolderWatch watch(m_app);
    if (!watch.Watching())
        GTEST_SKIP() << "no inotify to see the names the restore makes";
    const ExtractionOutcome outcome
        = Extract({ { "User.ini", "users" }, { "001.ini", "register" }, { "User.ini", "again" } });
    EXPECT_TRUE(outcome.failures.empty());
    QStringList made = watch.Created();
    EXPECT_EQ(made.removeAll(QStringLiteral("User.ini")), 2);
    EXPECT_EQ(made.removeAll(QStringLiteral("001.ini")), 1);
    EXPECT_EQ(made.size(), 3);
    for (const QString& name : made) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(IsTemporaryName(name));
    }
}

// An archive made before the program and its temporary files were left out holds them: the newer
// program stays, and everything else is restored without a complaint.
TEST_F(Extraction, TheProgramItsLibrariesAndTemporaryFilesAreNeverWritten)
{
    m_folder.Write(QStringLiteral("app/Qelovan-512"), "newer program");
    m_folder.Write(QStringLiteral("app/libQt6Core.so.6"), "newer library");
    std::vector<HandEntry> entries = {
        { "Qelovan-512", "older program", 3, (0100755u << 16) },
        { "libQt6Core.so.6", "older library" },
        { "liblensctl.so", "older library" },
        { "User.ini", "users" },
        { "001/003/iris/a.jpg", "picture" },
        { "001/Qelovan-512", "a client's file of that name" },
        { "notes.so.txt", "notes" },
    };
    QStringList temporary;
    QStringList lookalikes; // a user's files
    for (const char* folder : { "", "001/", "001/003/iris/" }) {
        for (const QString& name : MadeTemporaryNames())
            temporary << QLatin1String(folder) + name;
        for (const QString& name : TemporaryLookalikes())
            lookalikes << QLatin1String(folder) + name;
    }
    for (const QString& name : temporary)
        entries.push_back({ QFile::encodeName(name), "half a file" });
    for (const QString& name : lookalikes)
        entries.push_back({ QFile::encodeName(name), "a user's file" });
    const ExtractionOutcome outcome = Extract(entries);
    EXPECT_EQ(outcome.kind, ExtractionOutcome::Finished);
    EXPECT_TRUE(outcome.failures.empty());
    EXPECT_EQ(TempFolder::Read(App("Qelovan-512")), QByteArray("newer program"));
    EXPECT_EQ(TempFolder::Read(App("libQt6Core.so.6")), QByteArray("newer library"));
    EXPECT_FALSE(QFileInfo::exists(App("liblensctl.so")));
    for (const QString& name : temporary)
        EXPECT_FALSE(QFileInfo::exists(m_app + name)) << name.toStdString();
    EXPECT_EQ(TempFolder::Read(App("User.ini")), QByteArray("users"));
    EXPECT_EQ(TempFolder::Read(App("001/003/iris/a.jpg")), QByteArray("picture"));
    EXPECT_EQ(TempFolder::Read(App("001/Qelovan-512")), QByteArray("a client's file of that name"));
    EXPECT_EQ(TempFolder::Read(App("notes.so.txt")), QByteArray("notes"));
    for (const QString& name : lookalikes)
        EXPECT_EQ(TempFolder::Read(m_app + name), QByteArray("a user's file"))
            << name.toStdString();
}

// A link inside the program folder is followed, so a name below it may land at the folder's top.
TEST_F(Extraction, TheProgramIsKnownByWhereAFileLandsNotByTheEntrysName)
{
    m_folder.Write(QStringLiteral("app/Qelovan-512"), "newer program");
    m_folder.Write(QStringLiteral("app/001/Qelovan-512"), "a client's file");
    ASSERT_EQ(::symlink(".", QFile::encodeName(App("same")).constData()), 0);
    ASSERT_EQ(::symlink("..", QFile::encodeName(App("001/up")).constData()), 0);
    ASSERT_EQ(::symlink("001", QFile::encodeName(App("client")).constData()), 0);
    const ExtractionOutcome outcome = Extract({
        { "same/Qelovan-512", "older program" },
        { "001/up/libQt6Core.so.6", "older library" },
        { "same/same/User.ini", "users" },
        { "client/Qelovan-512", "the client's file, restored" },
    });
    EXPECT_TRUE(outcome.failures.empty());
    EXPECT_EQ(TempFolder::Read(App("Qelovan-512")), QByteArray("newer program"));
    EXPECT_FALSE(QFileInfo::exists(App("libQt6Core.so.6")));
    EXPECT_EQ(TempFolder::Read(App("User.ini")), QByteArray("users"));
    EXPECT_EQ(TempFolder::Read(App("001/Qelovan-512")), QByteArray("the client's file, restored"));
}

// A file of 4 GiB or more has its sizes only in zip64 fields; the backup writes them, so the
// restore reads them. Built by hand: only the headers are large.
TEST_F(Extraction, SizesInZip64FieldsAreRestoredAndCounted)
{
    HandEntry small { "001/003/iris/a.jpg", "picture" };
    small.zip64 = true;
    HandEntry large { "001/003/iris/large.jpg", "the rest is missing" };
    large.zip64 = true;
    large.declaredSize = 0x100000005ll;
    const QString archive
        = WriteHandBuiltZip(m_folder.File(QStringLiteral("in.iri")), { small, large });
    const auto freeBlocks = [](quint64 blocks) {
        return [blocks](const QString&) {
            return std::optional<DiskRoom>({ 4096, blocks, 1000, true });
        };
    };
    // 4,096,000,000 bytes free: short of the large file's 4 GiB.
    const ExtractionOutcome refused = ExtractArchive(m_app, archive, {}, {}, freeBlocks(1000000));
    EXPECT_EQ(refused.kind, ExtractionOutcome::NoSpace);
    EXPECT_GT(refused.bytesNeeded, 0x100000000ull);

    const ExtractionOutcome outcome = ExtractArchive(m_app, archive, {}, {}, freeBlocks(2000000));
    EXPECT_EQ(outcome.kind, ExtractionOutcome::Finished);
    EXPECT_EQ(TempFolder::Read(App("001/003/iris/a.jpg")), QByteArray("picture"));
    EXPECT_EQ(FailureOf(outcome, "001/003/iris/large.jpg"), EntryFailure::Damaged);
    EXPECT_FALSE(QFileInfo::exists(App("001/003/iris/large.jpg")));
    EXPECT_EQ(outcome.failures.size(), 1u);
    EXPECT_TRUE(Leftovers().isEmpty());
}

// A restore in place replaces files: only what it adds to them, and the room for the largest new
// copy beside its old file until the rename, must be free.
// Names that are not ASCII, in each form an archive may hold them: archives written before the
// UTF-8 flag have none, with or without the Unicode path field.
TEST_F(Extraction, NamesThatAreNotAsciiAreRestoredWithOrWithoutTheUtf8Marks)
{
    struct Case
    {
        const char* form;
        bool utf8Flag;
        bool unicodePathField;
    };
    const Case cases[] = {
        { "marked UTF-8, with the field", true, true },
        { "unmarked, with the field", false, true },
        { "unmarked, without the field", false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        HandEntry entry { "001/003/보고서 Müller.txt", c.form };
        entry.utf8Flag = c.utf8Flag;
        entry.unicodePathField = c.unicodePathField;
        const ExtractionOutcome outcome = Extract({ entry });
        EXPECT_EQ(outcome.kind, ExtractionOutcome::Finished);
        EXPECT_TRUE(outcome.failures.empty());
        EXPECT_EQ(TempFolder::Read(App("001/003/보고서 Müller.txt")), QByteArray(c.form));
    }
}

TEST_F(Extraction, TheSpaceCheckCountsWhatTheRestoreAddsToTheFilesItReplaces)
{
    m_folder.Write(QStringLiteral("app/User.ini"), QByteArray(1000, 'u'));
    m_folder.Write(QStringLiteral("app/001/003/iris/a.jpg"), QByteArray(2000, 'a'));
    const QString archive = WriteHandBuiltZip(m_folder.File(QStringLiteral("in.zip")),
        {
            { "User.ini", QByteArray(1000, 'U') }, // grows by 0
            { "001/003/iris/a.jpg", QByteArray(2100, 'A') }, // by 100
            { "001/003/iris/b.jpg", QByteArray(500, 'B') }, // new: 500
            { "../outside.ini", QByteArray(9000, 'o') }, // never written
        });
    // 600 added, and 2000 of a.jpg's new copy that waits for the rename beside the old one; and
    // in bytes as blocks, 198 for the names: at the top a temporary name (41 with its entry),
    // in iris that and b.jpg's (16), each folder's twice and one more (83 and 115).
    // (Refused first: the restore that passes changes the files.)
    struct Case
    {
        quint64 free;
        ExtractionOutcome::Kind kind;
    };
    const Case cases[] = {
        { 2797, ExtractionOutcome::NoSpace },
        { 2798, ExtractionOutcome::Finished },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.free);
        const ExtractionOutcome outcome
            = ExtractArchive(m_app, archive, {}, {}, [&](const QString&) {
                  return std::optional<DiskRoom>({ 1, c.free, 1000, true });
              });
        EXPECT_EQ(outcome.kind, c.kind);
        if (c.kind == ExtractionOutcome::NoSpace) {
            EXPECT_EQ(outcome.bytesNeeded, 2798u);
            EXPECT_EQ(outcome.bytesFree, 2797u);
            EXPECT_EQ(TempFolder::Read(App("User.ini")), QByteArray(1000, 'u'));
            EXPECT_FALSE(QFileInfo::exists(App("001/003/iris/b.jpg")));
        } else {
            EXPECT_EQ(TempFolder::Read(App("001/003/iris/a.jpg")), QByteArray(2100, 'A'));
        }
    }
}

// The file system gives out whole blocks and one inode a file or folder: thousands of small files
// run out of inodes long before they fill the disk's bytes.
TEST(ArchiveExtraction, TheRoomOfARestoreIsCountedInBlocksAndInodes)
{
    const auto fresh = [](quint64 size) { return RestoreItem { false, size, false, 0, {} }; };
    const auto replacing = [](quint64 size, quint64 old) {
        return RestoreItem { false, size, true, old, {} };
    };
    const auto folder = [](bool exists) { return RestoreItem { true, 0, exists, 0, {} }; };
    // 6,008 small files (7.6 MB) in three new folders.
    std::vector<RestoreItem> small = { folder(false), folder(false), folder(false) };
    small.resize(small.size() + 6008, fresh(1265));

    struct Case
    {
        const char* what;
        std::vector<RestoreItem> items;
        DiskRoom disk; // block size, f_bavail, f_favail, inodes counted (f_files != 0)
        quint64 blocks;
        quint64 inodes;
        bool fits;
    };
    const Case cases[] = {
        { "a byte takes a block and an inode", { fresh(1) }, { 4096, 1, 1, true }, 1, 1, true },
        { "one block short", { fresh(1) }, { 4096, 0, 1, true }, 1, 1, false },
        { "no inode left", { fresh(1) }, { 4096, 1, 0, true }, 1, 1, false },
        { "no inode count kept (btrfs)", { fresh(1) }, { 4096, 1, 0, false }, 1, 1, true },
        { "sizes round up to whole blocks", { fresh(4096), fresh(4097), fresh(0) },
            { 4096, 3, 3, true }, 3, 3, true },
        { "in the disk's own block size", { fresh(4096), fresh(4097), fresh(0) },
            { 1024, 9, 3, true }, 9, 3, true },
        // 4 blocks over 3: it grows by 1, and its new copy stands beside the old one until the
        // rename, so all 4 are taken for a while.
        { "a replaced file counts its growth and its new copy", { replacing(16000, 12000) },
            { 4096, 4, 1, true }, 4, 1, true },
        { "a file that shrinks counts only its new copy", { replacing(4096, 20480) },
            { 4096, 1, 1, true }, 1, 1, true },
        { "the largest new copy counts once",
            { replacing(8192, 8192), replacing(20480, 20480), fresh(1) }, { 4096, 6, 2, true }, 6,
            2, true },
        { "a new folder takes a block and an inode", { folder(false), folder(true) },
            { 4096, 1, 1, true }, 1, 1, true },
        { "thousands of small files run out of inodes", small, { 4096, 500000, 4628, true }, 6011,
            6011, false },
        { "unless none are counted", small, { 4096, 500000, 0, false }, 6011, 6011, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RoomNeeded needed = RoomForRestore(c.disk.blockSize, c.items);
        EXPECT_EQ(needed.blocks, c.blocks);
        EXPECT_EQ(needed.inodes, c.inodes);
        EXPECT_EQ(RoomSuffices(needed, c.disk), c.fits);
    }
}

// A folder keeps its names in blocks of its own: thousands of long names fill blocks that no
// file's data takes.
TEST(ArchiveExtraction, NamesTakeBlocksInTheirFolders)
{
    struct Case
    {
        const char* what;
        quint64 blockSize;
        FolderNames names; // created, count, bytes
        quint64 blocks;
    };
    const Case cases[] = {
        { "no new name", 4096, { false, 0, 0 }, 0 },
        { "a few names in a new folder's first block", 4096, { true, 3, 30 }, 0 },
        { "one name in a folder that is there, which may be full", 4096, { false, 1, 10 }, 3 },
        // 1,500 names of 200 bytes, each 211 with its entry: 316,500 bytes and 24 for "." and
        // "..", twice in blocks as split blocks may be half full.
        { "long names in a new folder", 1024, { true, 1500, 300000 }, 620 },
        { "in larger blocks", 4096, { true, 1500, 300000 }, 156 },
        { "in a folder that is there, with the index's block", 4096, { false, 1500, 300000 }, 157 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DirectoryGrowth(c.blockSize, c.names), c.blocks);
    }

    // 1,500 one-byte files in a new folder took 1,501 blocks and inodes by the files alone, which
    // 2,100 free blocks seemed to hold; with the new folder's names (and its temporary name), and
    // its own name at the top, they need 2,124.
    std::vector<RestoreItem> items = { { true, 0, false, 0, {} } };
    items.resize(1501, { false, 1, false, 0, {} });
    const RoomNeeded needed = RoomForRestore(
        1024, items, { { true, 1501, 300000 + kLongestTemporaryName }, { false, 1, 3 } });
    EXPECT_EQ(needed.blocks, 2124u);
    EXPECT_EQ(needed.inodes, 1501u);
    EXPECT_FALSE(RoomSuffices(needed, { 1024, 2100, 2000, true }));
}

// A file beyond a few blocks takes blocks that map its data; a file that it replaces gives back
// what it holds on the disk, and no more.
TEST(ArchiveExtraction, TheBlocksThatMapAFileAreCountedWithIt)
{
    struct Case
    {
        const char* what;
        quint64 bytes;
        quint64 blockSize;
        BlockMapping mapping;
        quint64 blocks;
    };
    const Case cases[] = {
        { "nothing counted beside the data", 300 * 1024, 1024, BlockMapping::None, 300 },
        { "four blocks are mapped in the inode", 4 * 4096, 4096, BlockMapping::Ext, 4 },
        { "a fifth takes a block of the map", 4 * 4096 + 1, 4096, BlockMapping::Ext, 6 },
        // ext2 spends 3: a block of numbers, and two for the last 32 blocks.
        { "300 KiB in 1 KiB blocks", 300 * 1024, 1024, BlockMapping::Ext, 304 },
        // 772 blocks of extents and 3 above them: under 3 in 1,000.
        { "1 GiB in 4 KiB blocks", 1 << 30, 4096, BlockMapping::Ext, 262144 + 775 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FileBlocks(c.bytes, c.blockSize, c.mapping), c.blocks);
    }

    // Two files of 300 KiB replace two of that size: one with holes that holds no block, and one
    // that holds its data and 3 blocks of map. The first needs all its 304, the second 1 more,
    // and the 303 that its old file holds until the rename.
    const RestoreItem hollow { false, 300 * 1024, true, 300 * 1024, 0 };
    const RestoreItem held { false, 300 * 1024, true, 300 * 1024, 303 * 1024 };
    EXPECT_EQ(RoomForRestore(1024, { hollow, held }, {}, BlockMapping::Ext).blocks, 304u + 1 + 303);
}

// A program folder on a small file system of 1 KiB blocks of its own.
class SmallDiskExtraction : public Extraction
{
protected:
    // False when none can be mounted here (it needs root and a free loop device).
    bool Mount(qint64 bytes, int inodes, const QStringList& options = {})
    {
        m_disk = std::make_unique<ScratchMount>(m_folder, bytes,
            QStringList { QStringLiteral("-N"), QString::number(inodes), QStringLiteral("-b"),
                QStringLiteral("1024") }
                + options);
        if (!m_disk->Mounted())
            return false;
        m_app = m_disk->Point() + QStringLiteral("/app/");
        EXPECT_TRUE(QDir().mkpath(m_app));
        EXPECT_EQ(::statvfs(QFile::encodeName(m_app).constData(), &m_space), 0);
        return true;
    }

    // An archive of that many one-byte files in the folder 001, named by their number.
    QString ArchiveOf(quint64 files, const std::function<QByteArray(quint64)>& name) const
    {
        std::vector<HandEntry> entries;
        for (quint64 i = 0; i < files; ++i)
            entries.push_back({ "001/" + name(i), "x" });
        return WriteHandBuiltZip(m_folder.File(QStringLiteral("%1.zip").arg(files)), entries);
    }

    bool AppIsEmpty() const
    {
        return QDir(m_app).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    qsizetype FilesWritten() const
    {
        return QDir(m_app + QStringLiteral("001")).entryList(QDir::Files).size();
    }

    quint64 FreeBlocks() const
    {
        struct statvfs space
        {
        };
        ::statvfs(QFile::encodeName(m_app).constData(), &space);
        return space.f_bavail;
    }

    // Leaves that many blocks free, with files beside the program folder: a large one near the
    // mark, then files of up to twelve blocks, which take their data's blocks and no more.
    void LeaveFree(quint64 blocks)
    {
        const QString fill = m_disk->Point() + QStringLiteral("/fill/");
        QDir(fill).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(fill));
        for (int n = 0; FreeBlocks() > blocks; ++n) {
            const quint64 gap = FreeBlocks() - blocks;
            // A large file's own mapping blocks take under one in a hundred beside its data.
            const quint64 size = gap > 200 ? gap - gap / 100 - 8 : std::min<quint64>(gap, 12);
            m_folder.Write(
                QStringLiteral("mnt/fill/%1").arg(n), QByteArray(qsizetype(size) * 1024, 'f'));
        }
        ASSERT_EQ(FreeBlocks(), blocks);
    }

    std::unique_ptr<ScratchMount> m_disk;
    struct statvfs m_space
    {
    };
};

TEST_F(SmallDiskExtraction, ARestoreThatWouldRunOutOfInodesWritesNothing)
{
    if (!Mount(2 * 1024 * 1024, 32))
        GTEST_SKIP() << "no loop device to mount a small file system on";
    const auto shortName = [](quint64 i) { return "f" + QByteArray::number(i) + ".ini"; };

    // As many files as there are free inodes: with their folder, one too many.
    const ExtractionOutcome refused
        = ExtractArchive(m_app, ArchiveOf(m_space.f_favail, shortName), {}, {});
    EXPECT_EQ(refused.kind, ExtractionOutcome::NoSpace);
    EXPECT_EQ(refused.inodesNeeded, m_space.f_favail + 1);
    EXPECT_EQ(refused.inodesFree, m_space.f_favail);
    EXPECT_TRUE(AppIsEmpty());

    const ExtractionOutcome fits
        = ExtractArchive(m_app, ArchiveOf(m_space.f_favail - 1, shortName), {}, {});
    EXPECT_EQ(fits.kind, ExtractionOutcome::Finished);
    EXPECT_TRUE(fits.failures.empty());
    EXPECT_EQ(FilesWritten(), qsizetype(m_space.f_favail - 1));
}

// Long names in a new folder: the files' data fits, and the folder's blocks of names do not.
TEST_F(SmallDiskExtraction, ARestoreWhoseNamesWouldFillTheDiskWritesNothing)
{
    if (!Mount(4 * 1024 * 1024, 4096))
        GTEST_SKIP() << "no loop device to mount a small file system on";
    ASSERT_GT(m_space.f_favail, m_space.f_bavail) << "the blocks must run out first";
    const auto longName = [](quint64 i) { return QByteArray::number(i).rightJustified(200, 'n'); };

    // A block and an inode each would fit; their names would not.
    const quint64 many = m_space.f_bavail - 50;
    const ExtractionOutcome refused = ExtractArchive(m_app, ArchiveOf(many, longName), {}, {});
    EXPECT_EQ(refused.kind, ExtractionOutcome::NoSpace);
    EXPECT_TRUE(refused.failures.empty());
    EXPECT_TRUE(AppIsEmpty());

    // Half as many, with their names, fit and are written whole.
    const quint64 half = m_space.f_bavail / 2;
    const ExtractionOutcome fits = ExtractArchive(m_app, ArchiveOf(half, longName), {}, {});
    EXPECT_EQ(fits.kind, ExtractionOutcome::Finished);
    EXPECT_TRUE(fits.failures.empty());
    EXPECT_EQ(FilesWritten(), qsizetype(half));
}

// A file beyond twelve blocks takes blocks that map its data besides: a file system that runs out
// of them stops the restore at its last files.
TEST_F(SmallDiskExtraction, TheBlocksThatMapLargeFilesAreCounted)
{
    // Without blocks kept for root, which the tests run as, the disk is full where it says.
    if (!Mount(16 * 1024 * 1024, 256, { QStringLiteral("-m"), QStringLiteral("0") }))
        GTEST_SKIP() << "no loop device to mount a small file system on";
    std::vector<HandEntry> entries;
    for (int i = 0; i < 40; ++i)
        entries.push_back({ "001/" + QByteArray::number(i) + ".jpg", QByteArray(300 * 1024, 'p') });
    const QString archive = WriteHandBuiltZip(m_folder.File(QStringLiteral("large.zip")), entries);

    // What the restore takes, as the disk counts it: on ext2, 3 mapping blocks a file.
    const quint64 before = FreeBlocks();
    const ExtractionOutcome first = ExtractArchive(m_app, archive, {}, {});
    ASSERT_EQ(first.kind, ExtractionOutcome::Finished);
    ASSERT_TRUE(first.failures.empty());
    const quint64 taken = before - FreeBlocks();
    EXPECT_GE(taken, 40u * (300 + 3));
    ASSERT_TRUE(QDir(m_app + QStringLiteral("001")).removeRecursively());

    // A block short, nothing is written.
    LeaveFree(taken - 1);
    const ExtractionOutcome refused = ExtractArchive(m_app, archive, {}, {});
    EXPECT_EQ(refused.kind, ExtractionOutcome::NoSpace);
    EXPECT_TRUE(refused.failures.empty());
    EXPECT_TRUE(AppIsEmpty());

    // What the check asks for is a little more than what the disk takes, and it is enough.
    const quint64 asked = refused.bytesNeeded / 1024;
    EXPECT_GE(asked, taken);
    EXPECT_LE(asked, taken + taken / 100);
    LeaveFree(asked);
    const ExtractionOutcome fits = ExtractArchive(m_app, archive, {}, {});
    EXPECT_EQ(fits.kind, ExtractionOutcome::Finished);
    EXPECT_TRUE(fits.failures.empty());
    EXPECT_EQ(FilesWritten(), 40);
}

TEST_F(Extraction, AnArchiveLargerThanTheFreeSpaceWritesNothing)
{
    std::vector<HandEntry> entries;
    for (int i = 0; i < 1000; ++i) {
        HandEntry entry { "e" + QByteArray::number(i), "x" };
        entry.declaredSize = 0xFFFFFFF0;
        entries.push_back(entry);
    }
    const ExtractionOutcome outcome = Extract(entries);
    EXPECT_EQ(outcome.kind, ExtractionOutcome::NoSpace);
    EXPECT_GT(outcome.bytesNeeded, outcome.bytesFree);
    EXPECT_TRUE(QDir(m_app).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

    m_folder.Write(QStringLiteral("junk.zip"), "no archive");
    EXPECT_EQ(ExtractArchive(m_app, m_folder.File(QStringLiteral("junk.zip")), {}, {}).kind,
        ExtractionOutcome::NotAnArchive);
}

} // namespace
