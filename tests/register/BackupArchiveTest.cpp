/*
 * Tests backup collection and archive writing against a program folder that BackupTree builds with
 * data files, program files, old archives, an export bundle, an empty folder and two links.
 * CollectBackupFiles walks the folder into a CAddInfoList and a byte total, and WriteFileList
 * takes both, so collection comes first in every test. The tests check which names are collected
 * and in what order, and that the archive reopens with ZipReader and ExtractArchive brings back
 * the same bytes and times. They also check how onFile and onPercent report, and that a stop, a
 * missing folder or a file-size cap leaves either no archive or the earlier one untouched.
 */
#include "register/BackupArchive.h"
#include "register/ArchiveExtraction.h"

#include "platform/zip/Zip.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"
#include "support/TemporaryNameSamples.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kStamp = 1700000000; // 14 November 2023

// Fills size bytes from a generator seeded with seed, so a given seed yields the same bytes on
// every run; such bytes hardly compress, unlike the repeated text used elsewhere in these tests.
QByteArray Noise(int size, quint32 seed)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator generator(seed);
    for (char& c : bytes)
        c = char(generator.bounded(256));
    return bytes;
}

// Sets both the access and the modification time to seconds with zero nanoseconds;
// AT_SYMLINK_NOFOLLOW stamps a link itself rather than its target, and AT_FDCWD resolves a
// relative path against the working folder.
void SetModified(const QString& path, qint64 seconds)
{
    const struct timespec times[2] = { { time_t(seconds), 0 }, { time_t(seconds), 0 } };
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW);
}

// A program folder with what a practice keeps in it.
class BackupTree : public testing::Test
{
protected:
    // Every file goes under app/ with the time kStamp, so archive entries and restored files can
    // be compared against one exact second; link targets and the folders made on the way keep
    // their own times.
    BackupTree()
    {
        // m_app ends in a slash, so paths below it are built by plain concatenation, as m_app +
        // name does in the round trip.
        m_app = m_folder.File(QStringLiteral("app/"));
        // Of these, the collection test expects the four top-level program and program-state
        // files, older.iri, 001/Copy.IRI and the zip inside cvsOutput to be left out, while
        // Data/pack.ZIP, the empty file and the hidden file go in.
        const std::pair<const char*, QByteArray> files[] = {
            { "Qelovan-512.exe", "MZ" },
            { "lensctl.dll", "dll" },
            { "Qelovan512_Mutex.lock", "4242" },
            { "SkinE.dat", "top-level data" },
            { "User.ini", QByteArray("[Name]\r\nanna=Anna\r\n").repeated(50) },
            { "001.ini", QByteArray("[Name]\r\nBerg=001\r\n").repeated(50) },
            { "Elanguage.ini", QByteArray("[BackupDlg]\r\n") },
            { "empty.txt", QByteArray() },
            { "Data/zone.dat", QByteArray("zone data").repeated(30) },
            { "Data/pack.ZIP", QByteArray("already packed").repeated(30) },
            { "001/003/iris/R20231114120000.jpg", Noise(40000, 3) },
            { "001/003/report/20231114120000.rpt", QByteArray("[Report]\r\n").repeated(40) },
            { "001/003/.hidden", "h" },
            { "older.iri", "an older backup" },
            { "001/Copy.IRI", "another" },
            { "cvsOutput/20231114120000.zip", "bundle" },
            { "cvsOutput/20231114120000.cvs", "export text" },
        };
        // Write returns the full path of the written file, which is what SetModified stamps.
        for (const auto& [name, bytes] : files)
            SetModified(
                m_folder.Write(QStringLiteral("app/") + QLatin1String(name), bytes), kStamp);
        // Both 001/004/ and 001/004/skin/ still show up as folder entries in the collected list,
        // though neither holds a file.
        QDir().mkpath(m_app + QStringLiteral("001/004/skin")); // an empty folder
        // A link to a folder outside is not followed; a link to a file is the file.
        m_folder.Write(QStringLiteral("outside/secret.txt"), "secret");
        ::symlink(QFile::encodeName(m_folder.File(QStringLiteral("outside"))).constData(),
            QFile::encodeName(m_app + QStringLiteral("Data/outside")).constData());
        ::symlink(
            "../User.ini", QFile::encodeName(m_app + QStringLiteral("Data/users.ini")).constData());
    }

    // Turns an absolute path into its name relative to m_app, the same form the expected list and
    // the archive entries use.
    QString RelativeName(const QString& path) const { return EntryNameOf(path, m_app); }

    TempFolder m_folder;
    QString m_app;
};

// Data/outside, the link to a folder, and everything behind it are missing from the expected list,
// while Data/users.ini, a link to a file, is listed like a plain file.
TEST_F(BackupTree, CollectionLeavesOutTopLevelProgramFilesArchivesAndFolderLinks)
{
    CAddInfoList list;
    quint64 total = 0;
    CollectBackupFiles(m_app, m_app + QStringLiteral("cvsOutput"), &list, &total, nullptr);
    QStringList names;
    quint64 sum = 0;
    for (const CAddInfo& info : list) {
        // A trailing slash marks folders, so one list checks files and folders together.
        names << RelativeName(info.m_strPath) + (info.m_bFolder ? QStringLiteral("/") : QString());
        sum += info.m_nSize;
    }
    // A folder's files first, in case-blind order, then each folder followed by its content.
    const QStringList expected = { QStringLiteral("001.ini"), QStringLiteral("Elanguage.ini"),
        QStringLiteral("empty.txt"), QStringLiteral("User.ini"), QStringLiteral("001/"),
        QStringLiteral("001/003/"), QStringLiteral("001/003/.hidden"),
        QStringLiteral("001/003/iris/"), QStringLiteral("001/003/iris/R20231114120000.jpg"),
        QStringLiteral("001/003/report/"), QStringLiteral("001/003/report/20231114120000.rpt"),
        QStringLiteral("001/004/"), QStringLiteral("001/004/skin/"), QStringLiteral("cvsOutput/"),
        QStringLiteral("cvsOutput/20231114120000.cvs"), QStringLiteral("Data/"),
        QStringLiteral("Data/pack.ZIP"), QStringLiteral("Data/users.ini"),
        QStringLiteral("Data/zone.dat") };
    EXPECT_EQ(names, expected);
    // total has to equal the sum of m_nSize over every entry, folders included.
    EXPECT_EQ(total, sum);
}

// On Linux the program and its libraries carry no exe or dll extension; the program's temporary
// files stay out wherever a killed run left them, and a user's files that only look like them go
// in.
TEST(BackupFiles, TheProgramItsLibrariesAndItsTemporaryFilesStayOut)
{
    // name is relative to the program folder; kept says whether collection must include the file.
    struct Case
    {
        const char* name;
        bool kept;
    };
    // Version-suffixed libraries such as libz.so.1.2.13 stay out, while libx.so.1a and a name
    // ending in a newline go in, as do the program name one folder down and a library inside Data.
    const Case cases[] = {
        { "Qelovan-512", false },
        { "liblensctl.so", false },
        { "libQt6Core.so.6", false },
        { "libz.so.1.2.13", false },
        { "lensctl.dll", false },
        { "001.ini", true },
        { "001/Qelovan-512", true }, // only the program folder's top holds the program
        { "Data/libfilter.so", true },
        { "notes.so.txt", true },
        { "libx.so.1a", true },
        { "libQt6Core.so.6\n", true },
    };
    QList<std::pair<QString, bool>> names;
    for (const Case& c : cases)
        names.append({ QLatin1String(c.name), c.kept });
    // Each made temporary name and each lookalike is placed at the top and in three nested
    // folders, so the temporary-file rule is checked at every depth, unlike the program-file rule,
    // which holds only at the top.
    for (const char* folder : { "", "Data/", "001/", "001/003/iris/" }) {
        for (const QString& name : MadeTemporaryNames())
            names.append({ QLatin1String(folder) + name, false });
        for (const QString& name : TemporaryLookalikes())
            names.append({ QLatin1String(folder) + name, true });
    }
    TempFolder folder;
    const QString app = folder.File(QStringLiteral("app/"));
    // Every file holds the single byte x, so the total must equal the number of collected files.
    for (const auto& [name, kept] : names)
        folder.Write(QStringLiteral("app/") + name, "x");
    CAddInfoList list;
    quint64 total = 0;
    CollectBackupFiles(app, app + QStringLiteral("cvsOutput"), &list, &total, nullptr);
    QStringList collected;
    for (const CAddInfo& info : list)
        if (!info.m_bFolder)
            collected << EntryNameOf(info.m_strPath, app);
    for (const auto& [name, kept] : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(collected.contains(name), kept);
    }
    EXPECT_EQ(total, quint64(collected.size()));
}

TEST_F(BackupTree, RoundTripKeepsNamesDataTimesAndStoresPackedFiles)
{
    CAddInfoList list;
    quint64 total = 0;
    CollectBackupFiles(m_app, m_app + QStringLiteral("cvsOutput"), &list, &total, nullptr);
    // Saved inside the program folder: the archive does not go into itself.
    const QString archive = m_app + QStringLiteral("backup.iri");
    QFile(archive).open(QIODevice::WriteOnly); // an old archive of that name is replaced
    // The archive itself is listed as a zero-size entry; the eleven entries counted below are the
    // collected files alone, so the writer passes over its own target.
    list.push_back({ archive, 0, 0 });
    std::atomic<bool> stop { false };
    std::vector<int> percents;
    QStringList lines;
    ArchiveProgress progress;
    // onFile gets a running count starting at 1 and the entry name; folders bring no call, so
    // eleven lines match the eleven files.
    progress.onFile = [&](int count, const QString& name) {
        lines << QStringLiteral("File %1: %2").arg(count).arg(name);
    };
    progress.onPercent = [&](int percent) { percents.push_back(percent); };
    Zip::SystemFailure error;
    ASSERT_EQ(
        WriteFileList(m_app, list, total, archive, stop, progress, &error), ArchiveRunEnd::Finished)
        << error.path.toStdString() << " " << error.errorNumber;
    // 001.ini comes first because it is first in collection order.
    EXPECT_EQ(lines.first(), QStringLiteral("File 1: 001.ini"));
    EXPECT_EQ(lines.size(), 11);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(percents.back(), 100);

    Zip::ZipReader reader;
    ASSERT_TRUE(reader.Open(archive));
    ASSERT_EQ(reader.Count(), 11u);
    for (quint64 i = 0; i < reader.Count(); ++i) {
        const Zip::EntryInfo& entry = reader.Entry(i);
        SCOPED_TRACE(entry.name.toStdString());
        // Data/users.ini also carries kStamp, which can only come from User.ini, since the link
        // itself was never stamped.
        EXPECT_EQ(entry.modified, kStamp);
        // Stored (method 0) for .ZIP and .jpg names and for files under 20 bytes, deflated (8)
        // otherwise; Elanguage.ini, for instance, holds 13 bytes and so is stored.
        const bool packed = entry.name.endsWith(QLatin1String(".ZIP"))
            || entry.name.endsWith(QLatin1String(".jpg")) || entry.size < 20;
        EXPECT_EQ(entry.method, packed ? 0 : 8);
    }

    // Restored into an empty program folder, every file is back under its relative path.
    const QString restored = m_folder.File(QStringLiteral("restored/"));
    QDir().mkpath(restored);
    const ExtractionOutcome outcome = ExtractArchive(restored, archive, {}, {});
    EXPECT_EQ(outcome.kind, ExtractionOutcome::Finished);
    EXPECT_TRUE(outcome.failures.empty());
    for (quint64 i = 0; i < reader.Count(); ++i) {
        const QString name = reader.Entry(i).name;
        SCOPED_TRACE(name.toStdString());
        const QString source = m_app + name;
        const QFileInfo back(restored + name);
        // source for Data/users.ini follows the link to User.ini, so the restored plain file must
        // hold the target's bytes.
        EXPECT_EQ(TempFolder::Read(back.filePath()), TempFolder::Read(source));
        EXPECT_EQ(back.lastModified().toSecsSinceEpoch(), kStamp);
        EXPECT_FALSE(back.isSymLink());
    }
}

TEST_F(BackupTree, EmptyFilesMoveTheCountAndFinishAtAHundred)
{
    // A folder of its own with two empty files, one nested, makes total 0 while the list still
    // holds files and a folder.
    TempFolder app;
    const QString root = app.File(QStringLiteral("p/"));
    app.Write(QStringLiteral("p/a.ini"), QByteArray());
    app.Write(QStringLiteral("p/b/c.ini"), QByteArray());
    CAddInfoList list;
    quint64 total = 0;
    CollectBackupFiles(root, root + QStringLiteral("cvsOutput"), &list, &total, nullptr);
    ASSERT_EQ(total, 0u);
    std::atomic<bool> stop { false };
    std::vector<int> percents;
    ArchiveProgress progress;
    progress.onPercent = [&](int percent) { percents.push_back(percent); };
    // Even with a total of 0 the last reported percent must be 100; nullptr is passed for the
    // failure details.
    EXPECT_EQ(WriteFileList(
                  root, list, total, app.File(QStringLiteral("e.iri")), stop, progress, nullptr),
        ArchiveRunEnd::Finished);
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.back(), 100);
}

TEST_F(BackupTree, StopAndFailuresLeaveNoArchive)
{
    CAddInfoList list;
    quint64 total = 0;
    CollectBackupFiles(m_app, m_app + QStringLiteral("cvsOutput"), &list, &total, nullptr);
    const QString archive = m_folder.File(QStringLiteral("b.iri"));

    std::atomic<bool> stop { false };
    ArchiveProgress progress;
    int files = 0;
    // stop is raised while the second file is announced; files staying at 2 shows no later file
    // was started.
    progress.onFile = [&](int count, const QString&) {
        files = count;
        if (count == 2)
            stop = true;
    };
    EXPECT_EQ(WriteFileList(m_app, list, total, archive, stop, progress, nullptr),
        ArchiveRunEnd::Stopped);
    EXPECT_EQ(files, 2);
    // A stopped run leaves no partial file at the target.
    EXPECT_FALSE(QFileInfo::exists(archive));

    // A target that cannot be written.
    stop = false;
    Zip::SystemFailure error;
    // The parent folder does not exist, so creating the target fails with ENOENT and the failure
    // names the target path.
    const QString nowhere = m_folder.File(QStringLiteral("missing/b.iri"));
    EXPECT_EQ(WriteFileList(m_app, list, total, nowhere, stop, {}, &error), ArchiveRunEnd::Failed);
    EXPECT_EQ(error.path, nowhere);
    EXPECT_EQ(error.errorNumber, ENOENT);

    // A disk that fills up half way.
    {
        // With files capped at 20000 bytes the 40000-byte noise image alone cannot fit, so the
        // write fails part way; the cap ends with this scope, before the checks below.
        FileSizeLimit limit(20000);
        ASSERT_TRUE(limit.active());
        EXPECT_EQ(
            WriteFileList(m_app, list, total, archive, stop, {}, &error), ArchiveRunEnd::Failed);
    }
    // The reason is the write's own, not a stale one from an earlier call.
    EXPECT_EQ(error.errorNumber, EFBIG);
    // The failed run, like the stopped one, leaves no file at the target.
    EXPECT_FALSE(QFileInfo::exists(archive));
}

TEST_F(BackupTree, AnEarlierArchiveStaysByteForByteUntilANewOneIsComplete)
{
    CAddInfoList list;
    quint64 total = 0;
    CollectBackupFiles(m_app, m_app + QStringLiteral("cvsOutput"), &list, &total, nullptr);
    // 3000 bytes of noise stand for an archive from an earlier run.
    const QByteArray earlier = Noise(3000, 9);
    const QString archive = m_folder.Write(QStringLiteral("backups/b.iri"), earlier);
    // True only when b.iri is the sole entry in backups, hidden ones included, so no temporary
    // file of a run is left beside it.
    const auto nothingElseInItsFolder = [&] {
        return QDir(m_folder.File(QStringLiteral("backups")))
                   .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
            == QStringList { QStringLiteral("b.iri") };
    };

    std::atomic<bool> stop { false };
    ArchiveProgress stopAtTwo;
    // stop becomes true when the second file is announced.
    stopAtTwo.onFile = [&](int count, const QString&) { stop = count == 2; };
    EXPECT_EQ(WriteFileList(m_app, list, total, archive, stop, stopAtTwo, nullptr),
        ArchiveRunEnd::Stopped);
    // The stopped run leaves the earlier archive unchanged.
    EXPECT_EQ(TempFolder::Read(archive), earlier);
    EXPECT_TRUE(nothingElseInItsFolder());

    stop = false;
    Zip::SystemFailure error;
    {
        FileSizeLimit limit(20000); // the disk fills up half way
        ASSERT_TRUE(limit.active());
        EXPECT_EQ(
            WriteFileList(m_app, list, total, archive, stop, {}, &error), ArchiveRunEnd::Failed);
    }
    // Any error number will do here; what counts is that the earlier bytes survive.
    EXPECT_NE(error.errorNumber, 0);
    EXPECT_EQ(TempFolder::Read(archive), earlier);
    EXPECT_TRUE(nothingElseInItsFolder());

    // A run that finishes replaces the earlier archive with a readable one and still leaves no
    // other file beside it.
    EXPECT_EQ(
        WriteFileList(m_app, list, total, archive, stop, {}, nullptr), ArchiveRunEnd::Finished);
    EXPECT_TRUE(nothingElseInItsFolder());
    Zip::ZipReader reader;
    ASSERT_TRUE(reader.Open(archive));
    EXPECT_GT(reader.Count(), 5u);
}

} // namespace
