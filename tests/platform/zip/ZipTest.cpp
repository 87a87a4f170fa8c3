/*
 * Tests the zip layer from both ends. ZipWriter builds an archive through Create, AddFile for each
 * entry, then Close or Discard, choosing stored or deflated per entry. ZipReader opens an archive,
 * gives EntryInfo by index and extracts one entry into an open file descriptor, reporting an
 * ExtractResult. Round trips check names, data, times, modes and methods. Hand-built and
 * byte-patched archives check zip64 records, leading programs, comments, damaged data and end
 * records pointing where they cannot. Info-ZIP's zip and unzip, when installed, check the archives
 * against another implementation.
 */
#include "platform/zip/Zip.h"

#include "support/HandZip.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QtEndian>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Both stamps are whole seconds. SetTimes writes them to the sources, and they must come back
// unchanged: kStamp as each entry's modified time, kAccessStamp as the access time ExtractTo
// reports.
constexpr qint64 kStamp = 1614834368; // 4 March 2021 05:06:08 UTC
constexpr qint64 kAccessStamp = 1617000000;

void SetTimes(const QString& path, qint64 modified, qint64 accessed)
{
    // utimensat takes the access time first and the modification time second. Flags 0 follows
    // symbolic links, and a relative path is resolved from the working directory through AT_FDCWD.
    const struct timespec times[2] = { { time_t(accessed), 0 }, { time_t(modified), 0 } };
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

QByteArray RandomBytes(int size)
{
    QByteArray bytes(size, '\0');
    // The fixed seed 7 makes every call with the same size return the same bytes, so expected data
    // can be rebuilt; the bytes do not compress.
    QRandomGenerator generator(7);
    for (char& c : bytes)
        c = char(generator.bounded(256));
    return bytes;
}

// Extracts an entry into a new file and returns its bytes.
QByteArray Extract(Zip::ZipReader& reader, quint64 index, const QString& target,
    Zip::ExtractResult* result = nullptr)
{
    // O_TRUNC lets several extractions reuse one target path, each starting from an empty file.
    const int fd = ::open(
        QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    EXPECT_GE(fd, 0);
    const Zip::ExtractResult got = reader.ExtractTo(index, fd);
    ::close(fd);
    // A caller asking for the result checks its error itself; otherwise any error fails the test
    // here.
    if (result)
        *result = got;
    else
        EXPECT_EQ(got.error, Zip::ExtractError::None);
    return TempFolder::Read(target);
}

QString Tool(const char* name)
{
    return QStandardPaths::findExecutable(QLatin1String(name));
}

// Returns -1 if the tool runs past 120 seconds or does not exit normally, otherwise its exit code;
// only standard output is captured.
int RunTool(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return -1;
    if (output)
        *output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

struct Sample
{
    const char* name;
    QByteArray data;
    // The method the writer is expected to choose: 8 is deflate, 0 is stored.
    int method;
};

std::vector<Sample> Samples()
{
    // The .ZIP and .Tgz names are stored for their suffix, although their repeated text would
    // deflate well. .gzip is no such suffix and is deflated. The random, empty and one-byte
    // entries are expected stored. The Cyrillic name checks non-ASCII names.
    return {
        { "User.ini", QByteArray("[Name]\r\nanna=001\r\n").repeated(200), 8 },
        { "001/003/iris/R20240101120000.jpg", RandomBytes(70000), 0 }, // deflate would not help
        { "cvsOutput/20240101120000.ZIP", QByteArray("zip").repeated(1000), 0 },
        { "Data/old.Tgz", QByteArray("tgz").repeated(1000), 0 },
        { "Data/notes.gzip", QByteArray("gzip").repeated(1000), 8 },
        { "Data/empty.dat", QByteArray(), 0 },
        { "001/.hidden", QByteArray("h"), 0 },
        { "001/Отчёт.txt", QByteArray("report ").repeated(100), 8 },
    };
}

class ZipRoundTrip : public testing::TestWithParam<int>
{
};

TEST_P(ZipRoundTrip, EntriesKeepNamesDataTimesAndTheStoredSuffixes)
{
    TempFolder folder;
    const std::vector<Sample> samples = Samples();
    for (const Sample& sample : samples) {
        const QString path
            = folder.Write(QStringLiteral("src/") + QString::fromUtf8(sample.name), sample.data);
        SetTimes(path, kStamp, kAccessStamp);
    }
    ::chmod(QFile::encodeName(folder.File(QStringLiteral("src/User.ini"))).constData(), 0640);

    Zip::ZipWriter writer;
    // Run with 1 and with 4 threads; entries must still come back in the order they were added.
    writer.SetThreads(GetParam());
    quint64 lastProgress = 0;
    // done is cumulative: it must never go back, and after Close it must equal the sum of
    // uncompressed sizes.
    writer.SetProgress([&](quint64 done) {
        EXPECT_GE(done, lastProgress);
        lastProgress = done;
    });
    const QString archive = folder.File(QStringLiteral("a.iri"));
    ASSERT_TRUE(writer.Create(archive));
    for (const Sample& sample : samples) {
        // A backslash is a folder separator in the names we are given.
        QString entry = QString::fromUtf8(sample.name);
        if (entry.startsWith(QLatin1String("001/003")))
            entry.replace(QLatin1Char('/'), QLatin1Char('\\'));
        ASSERT_TRUE(writer.AddFile(
            folder.File(QStringLiteral("src/") + QString::fromUtf8(sample.name)), entry));
    }
    ASSERT_TRUE(writer.Close()) << writer.ErrorString().toStdString();

    Zip::ZipReader reader;
    ASSERT_TRUE(reader.Open(archive));
    ASSERT_EQ(reader.Count(), samples.size());
    quint64 total = 0;
    for (quint64 i = 0; i < reader.Count(); ++i) {
        const Zip::EntryInfo& entry = reader.Entry(i);
        // Entries are read in the order they were added, so index i matches samples[i].
        const Sample& sample = samples[i];
        SCOPED_TRACE(sample.name);
        EXPECT_EQ(entry.name, QString::fromUtf8(sample.name));
        EXPECT_EQ(entry.size, quint64(sample.data.size()));
        EXPECT_EQ(entry.method, sample.method);
        EXPECT_EQ(entry.modified, kStamp);
        EXPECT_FALSE(entry.encrypted);
        EXPECT_FALSE(entry.folder);
        Zip::ExtractResult result;
        EXPECT_EQ(Extract(reader, i, folder.File(QStringLiteral("out")), &result), sample.data);
        EXPECT_EQ(result.error, Zip::ExtractError::None);
        // The access time stored for the entry comes back through ExtractResult, not only the
        // modified time.
        EXPECT_EQ(result.accessed, kAccessStamp);
        total += entry.size;
    }
    EXPECT_EQ(lastProgress, total);
    // Entry 0 is User.ini, set to 0640 above; the mode must carry both the permission bits and the
    // regular-file type.
    EXPECT_EQ(reader.Entry(0).UnixMode().value_or(0) & 07777, 0640u);
    EXPECT_TRUE(S_ISREG(reader.Entry(0).UnixMode().value_or(0)));
    EXPECT_EQ(reader.Entry(6).externalAttributes & 0x02, 0x02u) << "a dot name is hidden";
}

// Both thread counts run the same round trip, so the archive must not depend on parallel
// compression.
INSTANTIATE_TEST_SUITE_P(Threads, ZipRoundTrip, testing::Values(1, 4));

TEST(ZipLayer, StoredSuffixesAreTheLastExtensionInAnyCase)
{
    struct Case
    {
        const char* name;
        bool stored;
    };
    // Only the last extension of the final path part counts, in any case: "x.tar.gz" is stored for
    // its gz suffix, while "a.zip.txt", "dir.zip/file" and a bare "zip" are not.
    const Case cases[] = { { "a.zip", true }, { "a.ZIP", true }, { "a.Z", true }, { "a.z", true },
        { "b/c.tgz", true }, { "x.tar.gz", true }, { "a.zip.txt", false }, { "zip", false },
        { "dir.zip/file", false }, { "a.gzip", false }, { "a.arj", true }, { "a.LzH", true },
        { "a.zoo", true }, { "a.arc", true }, { "a.jpg", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Zip::IsStoredName(QString::fromLatin1(c.name)), c.stored);
    }
}

TEST(ZipLayer, LargeFilesAreStreamedWithProgressInsideThem)
{
    TempFolder folder;
    // 1114112 copies of a 16-byte pattern make 17 MiB. The 1000 random bytes at the end make the
    // data not purely periodic, yet it still deflates to less than a tenth.
    QByteArray big = QByteArray("0123456789abcdef").repeated(17 * 1024 * 1024 / 16);
    big.append(RandomBytes(1000));
    const QString source = folder.Write(QStringLiteral("big.bin"), big);
    Zip::ZipWriter writer;
    int calls = 0;
    writer.SetProgress([&](quint64) { ++calls; });
    const QString archive = folder.File(QStringLiteral("big.zip"));
    ASSERT_TRUE(writer.Create(archive));
    ASSERT_TRUE(writer.AddFile(source, QStringLiteral("big.bin")));
    ASSERT_TRUE(writer.Close());
    // More than ten progress calls for a single file show that progress is reported while the file
    // is being compressed, not only once it is done.
    EXPECT_GT(calls, 10);
    EXPECT_LT(QFileInfo(archive).size(), big.size() / 10);

    Zip::ZipReader reader;
    ASSERT_TRUE(reader.Open(archive));
    EXPECT_EQ(Extract(reader, 0, folder.File(QStringLiteral("out"))), big);
}

TEST(ZipLayer, FailuresAreReportedAndDiscardDeletesTheArchive)
{
    TempFolder folder;
    Zip::ZipWriter writer;
    EXPECT_FALSE(writer.Create(folder.File(QStringLiteral("missing/a.zip"))));
    // The error string names the path that could not be created.
    EXPECT_TRUE(writer.ErrorString().contains(QLatin1String("missing/a.zip")));

    // A source that cannot be read fails the archive, at once or when it is written.
    const QString archive = folder.File(QStringLiteral("a.zip"));
    ASSERT_TRUE(writer.Create(archive));
    EXPECT_TRUE(writer.ErrorString().isEmpty());
    const bool added
        = writer.AddFile(folder.File(QStringLiteral("gone.txt")), QStringLiteral("gone.txt"));
    // The writer may reject the missing source in AddFile or only in Close; either failure passes,
    // and the error must then name the file.
    EXPECT_FALSE(added && writer.Close());
    EXPECT_TRUE(writer.ErrorString().contains(QLatin1String("gone.txt")));
    writer.Discard();
    EXPECT_FALSE(QFileInfo::exists(archive));
}

TEST(ZipLayer, AnArchiveTakesThePlaceOfAnEarlierOneOnlyWhenItIsComplete)
{
    TempFolder folder;
    const QByteArray earlier = "an earlier archive";
    const QString archive = folder.Write(QStringLiteral("a.zip"), earlier);
    const QString source = folder.Write(QStringLiteral("src/a.txt"), "data");
    const auto nothingBesideTheArchive = [&] {
        // Hidden files are listed too, so a leftover temporary file of any name beside the archive
        // makes this false.
        return QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)
            == QStringList { QStringLiteral("a.zip") };
    };

    Zip::ZipWriter writer;
    ASSERT_TRUE(writer.Create(archive));
    ASSERT_TRUE(writer.AddFile(source, QStringLiteral("a.txt")));
    // Until Close, the earlier archive at the target stays untouched.
    EXPECT_EQ(TempFolder::Read(archive), earlier);
    writer.Discard();
    EXPECT_EQ(TempFolder::Read(archive), earlier);
    EXPECT_TRUE(nothingBesideTheArchive());
    {
        // Destroying a writer that was never closed must leave the earlier archive and no other
        // file behind, the same as Discard.
        Zip::ZipWriter dropped; // never closed
        ASSERT_TRUE(dropped.Create(archive));
    }
    EXPECT_EQ(TempFolder::Read(archive), earlier);
    EXPECT_TRUE(nothingBesideTheArchive());

    // The same writer is used again after Discard.
    ASSERT_TRUE(writer.Create(archive));
    ASSERT_TRUE(writer.AddFile(source, QStringLiteral("a.txt")));
    ASSERT_TRUE(writer.Close());
    EXPECT_TRUE(nothingBesideTheArchive());
    Zip::ZipReader reader;
    ASSERT_TRUE(reader.Open(archive));
    ASSERT_EQ(reader.Count(), 1u);

    // An archive without entries, as a backup of nothing but program files makes, reads empty.
    ASSERT_TRUE(writer.Create(archive));
    ASSERT_TRUE(writer.Close());
    ASSERT_TRUE(reader.Open(archive));
    EXPECT_EQ(reader.Count(), 0u);
}

TEST(ZipLayer, AWrongCrcOrATruncatedArchiveIsReportedDamaged)
{
    TempFolder folder;
    const QString archive = WriteHandBuiltZip(folder.File(QStringLiteral("h.zip")),
        { { "good.txt", "good data", 0, 0, false }, { "bad.txt", "bad data", 0, 0, true } });
    Zip::ZipReader reader;
    ASSERT_TRUE(reader.Open(archive));
    ASSERT_EQ(reader.Count(), 2u);
    // The hand-built entry names host system 0, which carries no Unix mode, so UnixMode is empty.
    EXPECT_EQ(reader.Entry(0).hostSystem, 0);
    EXPECT_FALSE(reader.Entry(0).UnixMode());
    EXPECT_EQ(Extract(reader, 0, folder.File(QStringLiteral("out"))), QByteArray("good data"));
    Zip::ExtractResult result;
    Extract(reader, 1, folder.File(QStringLiteral("out")), &result);
    // The second entry is built with its last flag set and must extract as Damaged while the first
    // still extracts whole.
    EXPECT_EQ(result.error, Zip::ExtractError::Damaged);

    QByteArray cut = HandBuiltZip({ { "a.txt", "data", 0, 0, false } });
    // Cutting 30 bytes removes the 22-byte end record and part of the directory, so no end record
    // is left to open by.
    cut.chop(30);
    folder.Write(QStringLiteral("cut.zip"), cut);
    EXPECT_FALSE(reader.Open(folder.File(QStringLiteral("cut.zip"))));
    folder.Write(QStringLiteral("text.zip"), "not an archive at all");
    EXPECT_FALSE(reader.Open(folder.File(QStringLiteral("text.zip"))));
}

// Info-ZIP's programs are the common zip programs of this platform.
TEST(ZipLayer, UnzipTestsAndListsOurArchive)
{
    const QString unzip = Tool("unzip");
    if (unzip.isEmpty())
        GTEST_SKIP() << "unzip is not installed (tools/install-deps installs it)";
    TempFolder folder;
    const std::vector<Sample> samples = Samples();
    Zip::ZipWriter writer;
    const QString archive = folder.File(QStringLiteral("a.iri"));
    ASSERT_TRUE(writer.Create(archive));
    for (const Sample& sample : samples) {
        const QString path
            = folder.Write(QStringLiteral("src/") + QString::fromUtf8(sample.name), sample.data);
        SetTimes(path, kStamp, kAccessStamp);
        ASSERT_TRUE(writer.AddFile(path, QString::fromUtf8(sample.name)));
    }
    ASSERT_TRUE(writer.Close());

    // -t tests every entry's data and CRC; -q keeps the output short.
    EXPECT_EQ(RunTool(unzip, { QStringLiteral("-tq"), archive }), 0);
    QByteArray listing;
    // -Z1 lists only the entry names, one per line, so the listing must equal the names in the
    // order they were added.
    EXPECT_EQ(RunTool(unzip, { QStringLiteral("-Z1"), archive }, &listing), 0);
    QStringList names;
    for (const Sample& sample : samples)
        names << QString::fromUtf8(sample.name);
    EXPECT_EQ(QString::fromUtf8(listing).split(QLatin1Char('\n'), Qt::SkipEmptyParts), names);

    // unzip gives back the times and the mode.
    const QString out = folder.File(QStringLiteral("out"));
    // unzip extracts into the out folder; the checks below read User.ini's time and data from
    // there.
    EXPECT_EQ(RunTool(unzip, { QStringLiteral("-q"), archive, QStringLiteral("-d"), out }), 0);
    const QFileInfo ini(out + QStringLiteral("/User.ini"));
    EXPECT_EQ(ini.lastModified().toSecsSinceEpoch(), kStamp);
    EXPECT_EQ(TempFolder::Read(ini.filePath()), samples[0].data);
}

TEST(ZipLayer, ArchivesOfInfoZipOpenInOurs)
{
    const QString zip = Tool("zip");
    if (zip.isEmpty())
        GTEST_SKIP() << "zip is not installed (tools/install-deps installs it)";
    TempFolder folder;
    const QByteArray text = QByteArray("line of text\n").repeated(500);
    SetTimes(folder.Write(QStringLiteral("src/sub/a.txt"), text), kStamp, kAccessStamp);
    folder.Write(QStringLiteral("src/b.bin"), RandomBytes(5000));
    QProcess process;
    process.setWorkingDirectory(folder.File(QStringLiteral("src")));
    // zip runs inside src on ".", so entries are named relative to it, such as sub/a.txt.
    process.start(zip,
        { QStringLiteral("-q"), QStringLiteral("-r"), QStringLiteral("../z.zip"),
            QStringLiteral(".") });
    ASSERT_TRUE(process.waitForFinished());
    ASSERT_EQ(process.exitCode(), 0);

    Zip::ZipReader reader;
    ASSERT_TRUE(reader.Open(folder.File(QStringLiteral("z.zip"))));
    bool sawFile = false;
    for (quint64 i = 0; i < reader.Count(); ++i) {
        const Zip::EntryInfo& entry = reader.Entry(i);
        // The archive also holds b.bin and may hold folder entries; only the text file is checked.
        if (entry.name != QLatin1String("sub/a.txt"))
            continue;
        sawFile = true;
        EXPECT_EQ(entry.method, 8);
        EXPECT_EQ(entry.modified, kStamp);
        EXPECT_TRUE(entry.UnixMode());
        Zip::ExtractResult result;
        EXPECT_EQ(Extract(reader, i, folder.File(QStringLiteral("out")), &result), text);
        // The access time written by SetTimes must be read back from the Info-ZIP archive too.
        EXPECT_EQ(result.accessed, kAccessStamp);
    }
    EXPECT_TRUE(sawFile);
}

TEST(ZipLayer, MoreThan65535EntriesGetTheZip64EndRecord)
{
    TempFolder folder;
    const QString source = folder.Write(QStringLiteral("one.txt"), "x");
    const QString archive = folder.File(QStringLiteral("many.zip"));
    // 65546 entries are more than the 65535 a plain end record's 16-bit counts can hold.
    constexpr int kEntries = 65536 + 10;
    {
        Zip::ZipWriter writer;
        writer.SetThreads(1);
        ASSERT_TRUE(writer.Create(archive));
        for (int i = 0; i < kEntries; ++i)
            ASSERT_TRUE(writer.AddFile(source, QStringLiteral("f%1").arg(i)));
        ASSERT_TRUE(writer.Close());
    }
    Zip::ZipReader reader;
    ASSERT_TRUE(reader.Open(archive));
    EXPECT_EQ(reader.Count(), quint64(kEntries));
    EXPECT_EQ(reader.Entry(kEntries - 1).name, QStringLiteral("f%1").arg(kEntries - 1));

    const QString unzip = Tool("unzip");
    if (!unzip.isEmpty()) {
        // unzip is optional here; when present it must accept the zip64 end record as well.
        EXPECT_EQ(RunTool(unzip, { QStringLiteral("-tq"), archive }), 0);
    }
}

} // namespace

namespace {

// A file of 4 GiB or more has its sizes and place only in the zip64 field of the central
// directory, whose 32-bit fields hold all ones; a streaming writer may use the field for small
// files too. Built by hand, so no test needs 4 GiB of data.
TEST(ZipLayer, SizesAndPlacesInZip64FieldsAreRead)
{
    TempFolder folder;
    HandEntry big { "001/003/iris/big.jpg", "only the headers are big" };
    big.zip64 = true;
    // 0x100000005 is 4294967301, just past the 32-bit limit of 4294967295, so only the zip64 field
    // can hold it.
    big.declaredSize = 0x100000005ll; // 4 GiB and 5 bytes
    HandEntry small { "User.ini", "[Name]\r\nanna=001\r\n" };
    small.zip64 = true;
    const QString archive = WriteHandBuiltZip(
        folder.File(QStringLiteral("z64.iri")), { { "first.txt", "plain" }, small, big });
    Zip::ZipReader reader;
    ASSERT_TRUE(reader.Open(archive));
    ASSERT_EQ(reader.Count(), 3u);
    // These entries are stored, so the compressed size equals the size, for both the small and the
    // big entry.
    EXPECT_EQ(reader.Entry(1).size, quint64(small.data.size()));
    EXPECT_EQ(reader.Entry(1).compressedSize, quint64(small.data.size()));
    EXPECT_EQ(reader.Entry(2).size, 0x100000005ull);
    EXPECT_EQ(reader.Entry(2).compressedSize, 0x100000005ull);
    // The small one's data is found through its zip64 offset and checks out.
    EXPECT_EQ(Extract(reader, 1, folder.File(QStringLiteral("out"))), small.data);
    EXPECT_EQ(Extract(reader, 0, folder.File(QStringLiteral("out"))), QByteArray("plain"));
}

// What other programs put around an archive: a self-extracting program in front, a comment
// behind; and a deflated entry whose data was changed.
TEST(ZipLayer, ArchivesBehindAProgramOrWithACommentOpenAndBadDataIsDamaged)
{
    TempFolder folder;
    const QByteArray text = QByteArray("[Name]\r\nanna=001\r\n").repeated(200);
    const QString source = folder.Write(QStringLiteral("User.ini"), text);
    Zip::ZipWriter writer;
    const QString archive = folder.File(QStringLiteral("a.iri"));
    ASSERT_TRUE(writer.Create(archive));
    ASSERT_TRUE(writer.AddFile(source, QStringLiteral("User.ini")));
    ASSERT_TRUE(writer.Close());
    const QByteArray plain = TempFolder::Read(archive);

    // Ten 17-byte shell lines put 170 bytes in front of the archive, so every offset written in it
    // is 170 short, and the end record gains a 9-byte comment.
    QByteArray wrapped = QByteArray("#!/bin/sh\nexit 0\n").repeated(10) + plain + "a comment";
    // The comment length is the end record's last two bytes, right before the 9 comment bytes; its
    // high byte is already zero.
    wrapped[wrapped.size() - 9 - 2] = char(9); // the end record's comment length
    Zip::ZipReader reader;
    ASSERT_TRUE(reader.Open(folder.Write(QStringLiteral("wrapped.zip"), wrapped)));
    ASSERT_EQ(reader.Count(), 1u);
    EXPECT_EQ(reader.Entry(0).method, 8);
    EXPECT_EQ(Extract(reader, 0, folder.File(QStringLiteral("out"))), text);

    QByteArray changed = plain;
    changed[60] = char(changed[60] ^ 0x55); // inside the deflated data
    ASSERT_TRUE(reader.Open(folder.Write(QStringLiteral("changed.zip"), changed)));
    Zip::ExtractResult result;
    Extract(reader, 0, folder.File(QStringLiteral("out")), &result);
    EXPECT_EQ(result.error, Zip::ExtractError::Damaged);
}

} // namespace

namespace {

// Put and Get read and write little-endian 32-bit fields at a byte offset, as zip headers store
// them.
void Put(QByteArray& bytes, qsizetype at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

quint32 Get(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// The zip64 end record at recordAt saying the directory has `entries` entries, `size` bytes and
// begins at `offset`, followed by the locator that leads to it.
QByteArray Zip64EndRecords(quint64 recordAt, quint64 entries, quint64 size, quint64 offset)
{
    // A 56-byte zip64 end record followed by its 20-byte locator.
    QByteArray records(56 + 20, '\0');
    char* p = records.data();
    qToLittleEndian<quint32>(0x06064b50, p);
    // 44 is the record's length without its signature and this field: 56 minus 12.
    qToLittleEndian<quint64>(44, p + 4);
    qToLittleEndian<quint16>(0x031e, p + 12);
    // 45 is the version needed to extract that zip64 records call for.
    qToLittleEndian<quint16>(45, p + 14);
    // The same count goes into entries on this disk and total entries.
    qToLittleEndian<quint64>(entries, p + 24);
    qToLittleEndian<quint64>(entries, p + 32);
    qToLittleEndian<quint64>(size, p + 40);
    qToLittleEndian<quint64>(offset, p + 48);
    qToLittleEndian<quint32>(0x07064b50, p + 56);
    qToLittleEndian<quint64>(recordAt, p + 56 + 8);
    // The locator's last field, the total number of disks, is 1.
    qToLittleEndian<quint32>(1, p + 56 + 16);
    return records;
}

// End records that lie about the central directory, and a directory whose header lies about its
// length: each is refused, though the entry's data and headers are all there.
TEST(ZipLayer, ADirectoryOutsideItsPlaceIsRefused)
{
    const QByteArray plain = HandBuiltZip({ { "a.txt", QByteArray(100, 'x') } });
    // The plain archive has no comment, so its end record is its last 22 bytes, with the directory
    // size at +12 and its offset at +16.
    const qsizetype endAt = plain.size() - 22;
    const quint32 directorySize = Get(plain, endAt + 12);
    const quint32 directoryAt = Get(plain, endAt + 16);
    const QByteArray local = plain.left(directoryAt);
    const QByteArray directory = plain.mid(directoryAt, directorySize);
    const QByteArray end = plain.mid(endAt);
    // As a writer of large archives ends it: the zip64 records between directory and end record.
    const auto withZip64 = [&](quint64 size, quint64 offset) {
        // The records are inserted at endAt, right after the directory, so a locator pointing at
        // endAt points at its own zip64 record.
        return plain.left(endAt) + Zip64EndRecords(endAt, 1, size, offset) + end;
    };

    struct Case
    {
        const char* what;
        QByteArray archive;
        bool opens;
    };
    std::vector<Case> cases = {
        { "the zip64 records in their place", withZip64(directorySize, directoryAt), true },
        { "a directory larger than the bytes before the end records",
            withZip64(quint64(endAt) + 1, 0), false },
        { "a directory claiming a terabyte", withZip64(1ull << 40, directoryAt), false },
    };
    {
        // The directory and its zip64 end record in the end record's comment, behind the locator
        // that points at them: the record must lie in front of its locator.
        const quint64 directoryThere = quint64(local.size()) + 20 + 22;
        const QByteArray comment
            = directory + Zip64EndRecords(0, 1, directorySize, directoryThere).left(56);
        QByteArray locator = Zip64EndRecords(directoryThere + directorySize, 1, 0, 0).mid(56);
        QByteArray behind = end;
        // Bytes 20 and 21 of the end record are its comment length, stretched to cover the
        // directory and the zip64 end record.
        qToLittleEndian<quint16>(quint16(comment.size()), behind.data() + 20);
        cases.push_back({ "the zip64 end record behind its locator",
            local + locator + behind + comment, false });
    }
    {
        QByteArray later = plain;
        // Moving the directory offset forward by one byte leaves it no room to end where the end
        // records begin.
        Put(later, endAt + 16, directoryAt + 1);
        cases.push_back({ "a directory that begins past where it can", later, false });
    }
    {
        // The header's comment runs 10 bytes into the end record.
        QByteArray longer = plain;
        // Byte 32 of a central header is the low byte of its comment length.
        longer[directoryAt + 32] = char(10);
        cases.push_back({ "a header running past the directory's end", longer, false });
    }

    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Zip::ZipReader reader;
        EXPECT_EQ(reader.Open(folder.Write(QStringLiteral("lying.zip"), c.archive)), c.opens);
        if (c.opens) {
            ASSERT_EQ(reader.Count(), 1u);
            EXPECT_EQ(Extract(reader, 0, folder.File(QStringLiteral("out"))), QByteArray(100, 'x'));
        }
    }
}

// A sparse file takes no room on the disk whatever size it claims: its directory is read as far
// as it holds headers, not allocated as large as the end records say.
TEST(ZipLayer, ASparseArchiveClaimingAHugeDirectoryIsRefusedWithoutReadingIt)
{
    TempFolder folder;
    const QString path = folder.File(QStringLiteral("sparse.iri"));
    // 64 GiB is 68719476736 bytes. Subtracting the 98 bytes of zip64 record, locator and end
    // record gives recordAt = 68719476638, so the file ends exactly at 64 GiB.
    constexpr quint64 kClaimed = 64ull << 30;
    const quint64 recordAt = kClaimed - 56 - 20 - 22;
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Resizing leaves a hole that takes no disk space; a file system that refuses a 64 GiB
        // file skips the test.
        if (!file.resize(qint64(recordAt)))
            GTEST_SKIP() << "no file of 64 GiB here";
        QByteArray end(22, '\0');
        Put(end, 0, 0x06054b50);
        // All-ones fields send the reader to the zip64 record. The 32-bit write at +8 fills both
        // 16-bit entry counts.
        Put(end, 8, 0xFFFFFFFF);
        Put(end, 12, 0xFFFFFFFF);
        Put(end, 16, 0xFFFFFFFF);
        // One entry, and a directory of everything in front of the end records.
        ASSERT_TRUE(file.seek(qint64(recordAt)));
        // One entry, with a directory claimed to be recordAt bytes long starting at offset 0;
        // those bytes are all hole.
        file.write(Zip64EndRecords(recordAt, 1, recordAt, 0) + end);
    }
    Zip::ZipReader reader;
    EXPECT_FALSE(reader.Open(path));
}

} // namespace

namespace {

struct HeaderFlags
{
    QByteArray name;
    quint32 local = 0;
    quint32 central = 0;
    // Set when any central extra field has id 0x7075, the Unicode path field.
    bool unicodePathField = false; // in the central header's extra field
};

// The general purpose flags of each entry's local and central headers, by the central directory
// that the plain end record at the archive's end describes.
std::vector<HeaderFlags> FlagsOfEntries(const QByteArray& archive)
{
    const auto get16
        = [&](qsizetype at) { return qFromLittleEndian<quint16>(archive.data() + at); };
    const qsizetype endAt = archive.size() - 22;
    std::vector<HeaderFlags> found;
    // The walk starts at the directory offset from the end record. It stops at the end record or
    // at the first bytes that are not a central header's signature, stepping over the 46 fixed
    // bytes plus the name, extra and comment lengths at +28, +30 and +32.
    for (qsizetype at = Get(archive, endAt + 16); at < endAt && Get(archive, at) == 0x02014b50;
         at += 46 + get16(at + 28) + get16(at + 30) + get16(at + 32)) {
        HeaderFlags entry;
        entry.name = archive.mid(at + 46, get16(at + 28));
        // The central header's +42 holds the local header's offset, and a local header keeps its
        // flags at +6.
        entry.local = get16(Get(archive, at + 42) + 6);
        entry.central = get16(at + 8);
        const QByteArray extra = archive.mid(at + 46 + get16(at + 28), get16(at + 30));
        // Each extra field has a 4-byte head, a 16-bit id and a 16-bit size, followed by that many
        // data bytes.
        for (qsizetype field = 0; field + 4 <= extra.size();
             field += 4 + qFromLittleEndian<quint16>(extra.data() + field + 2))
            entry.unicodePathField |= qFromLittleEndian<quint16>(extra.data() + field) == 0x7075;
        found.push_back(entry);
    }
    return found;
}

// Names that are not ASCII are marked UTF-8 in both headers, so that zip programs reading no
// Unicode path field do not take them for the DOS code page; they keep the field for those that
// read only that. ASCII names stay as they were.
TEST(ZipLayer, NamesThatAreNotAsciiAreMarkedUtf8)
{
    TempFolder folder;
    const QString small = folder.Write(QStringLiteral("small.txt"), "small");
    // Larger files are streamed, through another way into the archive.
    const QString large = folder.File(QStringLiteral("large.bin"));
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Resize makes a 17 MiB file of zero bytes without writing it, large enough to go the
        // streamed way.
        ASSERT_TRUE(file.resize(17 * 1024 * 1024));
    }
    struct Case
    {
        const char* name;
        bool large;
        bool utf8;
    };
    const Case cases[] = {
        { "User.ini", false, false },
        { "001/003/보고서.txt", false, true },
        { "001/003/iris/큰 사진.bmp", true, true },
        { "001/003/iris/large.bmp", true, false },
    };
    const QString archive = folder.File(QStringLiteral("a.iri"));
    Zip::ZipWriter writer;
    ASSERT_TRUE(writer.Create(archive));
    for (const Case& c : cases)
        ASSERT_TRUE(writer.AddFile(c.large ? large : small, QString::fromUtf8(c.name)));
    ASSERT_TRUE(writer.Close()) << writer.ErrorString().toStdString();

    const std::vector<HeaderFlags> flags = FlagsOfEntries(TempFolder::Read(archive));
    ASSERT_EQ(flags.size(), std::size(cases));
    for (size_t i = 0; i < flags.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(flags[i].name, QByteArray(cases[i].name));
        // Bit 11 of the general purpose flags, 0x800, marks a UTF-8 name; it must match in the
        // local and central headers.
        const quint32 utf8 = cases[i].utf8 ? 0x800 : 0;
        EXPECT_EQ(flags[i].local & 0x800, utf8);
        EXPECT_EQ(flags[i].central & 0x800, utf8);
        EXPECT_EQ(flags[i].unicodePathField, cases[i].utf8);
    }
}

} // namespace
