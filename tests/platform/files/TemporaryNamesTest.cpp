#include "platform/files/TemporaryNames.h"

#include "platform/files/FileOperations.h"
#include "platform/profile/Profile.h"
#include "platform/zip/Zip.h"
#include "support/FolderWatch.h"
#include "support/TempFolder.h"
#include "support/TemporaryNameSamples.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

TEST(TemporaryNames, OnlyTheExactFormsWrittenAreTemporary)
{
    struct Case
    {
        const char* name;
        bool temporary;
    };
    const Case cases[] = {
        { ".profile-0123456789abcdef.tmp", true },
        { ".copy-0123456789abcdef", true },
        { ".archive-0123abcd.part", true },
        { ".restore-4242-0", true },
        { ".restore-4242-17", true },
        { ".pdf-0123456789abcdef", true },
        // A user's files that look like them.
        { ".profile-important.tmp", false },
        { ".profile-5f3a9c0d1e2b.tmp", false }, // twelve digits
        { ".profile-0123456789abcdef0.tmp", false },
        { ".profile-0123456789ABCDEF.tmp", false },
        { ".profile-0123456789abcdef.tmp\n", false },
        { ".copy-a1B2c3", false },
        { ".copy-0123456789abcdef.jpg", false },
        { ".archive-0123abc.part", false },
        { ".archive-0123abcd.part\n", false },
        { ".archive-0123abcd.part.iri", false },
        { ".archive-old.part", false },
        { "archive-0123abcd.part", false },
        { ".restore-4242-", false },
        { ".restore--7", false },
        { ".restore-0-7", false },
        { ".restore-04242-7", false },
        { ".restore-4242-07", false },
        { ".restore-4242-7.jpg", false },
        { ".restore-4242-7\n", false },
        { ".restore-+42-7", false },
        { ".restore-backup-1", false },
        { ".pdf-0123456789abcde", false },
        { ".pdf-0123456789abcdef.pdf", false },
        { "", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsTemporaryName(QString::fromLatin1(c.name)), c.temporary);
    }
}

// The names come from the writers as they write, not from what they are meant to make: a writer
// whose names the sweep does not know would leave them behind, and one whose forms are wider
// than it makes would take a user's files for its own.
TEST(TemporaryNames, TheWritersMakeNamesOfTheirOwnForms)
{
    TempFolder folder;
    FolderWatch watch(folder.Path());
    if (!watch.Watching())
        GTEST_SKIP() << "no inotify to see the names the writers make";
    const QString ini = folder.File(QStringLiteral("001.ini"));
    // Many writes, so that random parts with leading zeros are among them.
    for (int i = 0; i < 64; ++i)
        ASSERT_TRUE(profile::WriteString(
            ini, QStringLiteral("Name"), QStringLiteral("key"), QString::number(i)));
    QStringList settings = watch.Created();
    settings.removeAll(QStringLiteral("001.ini"));
    EXPECT_EQ(settings.size(), 64);

    ASSERT_EQ(
        TransferFiles(FileTransfer::Copy, ini, folder.File(QStringLiteral("001.bak")), true), 0);
    QStringList copies = watch.Created();
    copies.removeAll(QStringLiteral("001.bak"));
    EXPECT_EQ(copies.size(), 1);

    Zip::ZipWriter writer;
    ASSERT_TRUE(writer.Create(folder.File(QStringLiteral("backup.iri"))));
    ASSERT_TRUE(writer.AddFile(ini, QStringLiteral("001.ini")));
    ASSERT_TRUE(writer.Close());
    QStringList archives = watch.Created();
    archives.removeAll(QStringLiteral("backup.iri"));
    EXPECT_EQ(archives.size(), 1);

    for (const QString& name : settings + copies + archives) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(IsTemporaryName(name));
    }
    // Random parts of every length are padded to theirs.
    for (int i = 0; i < 1000; ++i)
        for (const TemporaryKind kind : kEveryTemporaryKind)
            ASSERT_TRUE(IsTemporaryName(NewTemporaryName(kind)));
}

// A taken name (a killed run's leftover) is passed over for another, a bounded number of times.
// The restore's names are counted, so the next ones can be taken beforehand.
TEST(TemporaryNames, ATakenNameIsPassedOverForAnother)
{
    TempFolder folder;
    const QByteArray dir = QFile::encodeName(folder.Path()) + '/';
    // Takes the restore's next names; the name that follows them.
    const auto takeNext = [&](int count) {
        const QString last = NewTemporaryName(TemporaryKind::Restore);
        const qsizetype dash = last.lastIndexOf(QLatin1Char('-'));
        const QString stem = last.left(dash + 1);
        const int serial = last.mid(dash + 1).toInt();
        for (int i = 1; i <= count; ++i)
            folder.Write(stem + QString::number(serial + i), "left");
        return stem + QString::number(serial + count + 1);
    };

    QByteArray name;
    const QString next = takeNext(3);
    const int fd = CreateTemporaryFile(AT_FDCWD, dir, TemporaryKind::Restore, 0600, name);
    EXPECT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(QFile::decodeName(name), folder.File(next));
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden).size(), 4);

    // A folder full of them is given up on, not tried for ever.
    takeNext(1000);
    errno = 0;
    EXPECT_EQ(CreateTemporaryFile(AT_FDCWD, dir, TemporaryKind::Restore, 0600, name), -1);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden).size(), 1004);
}

// The names that the next CreateTemporaryFile of the kind tries, in order: the first `count`.
// The random ones come from a seeded generator, which is seeded again for the writer.
QStringList NamesTriedNext(TemporaryKind kind, int count)
{
    QStringList names;
    if (kind == TemporaryKind::Restore) {
        // The count goes on from this name.
        const QString last = NewTemporaryName(kind);
        const qsizetype dash = last.lastIndexOf(QLatin1Char('-'));
        const int serial = last.mid(dash + 1).toInt();
        for (int i = 1; i <= count; ++i)
            names.append(last.left(dash + 1) + QString::number(serial + i));
        return names;
    }
    SeedTemporaryNamesForTesting(512);
    for (int i = 0; i < count; ++i)
        names.append(NewTemporaryName(kind));
    SeedTemporaryNamesForTesting(512);
    return names;
}

// A seed holds for the thread that set it: a writer working beside the test meanwhile neither
// takes the seed's names nor moves the test's on.
TEST(TemporaryNames, ASeedHoldsForTheThreadThatSetIt)
{
    const auto reset = qScopeGuard([] { SeedTemporaryNamesForTesting(std::nullopt); });
    SeedTemporaryNamesForTesting(512);
    const QString first = NewTemporaryName(TemporaryKind::Copy);
    const QString second = NewTemporaryName(TemporaryKind::Copy);

    SeedTemporaryNamesForTesting(512);
    EXPECT_EQ(NewTemporaryName(TemporaryKind::Copy), first);
    QStringList beside;
    std::thread([&beside] {
        for (int i = 0; i < 4; ++i)
            beside << NewTemporaryName(TemporaryKind::Copy);
    }).join();
    EXPECT_EQ(NewTemporaryName(TemporaryKind::Copy), second);
    EXPECT_FALSE(beside.contains(first) || beside.contains(second))
        << beside.join(u' ').toStdString();
    EXPECT_EQ(beside.removeDuplicates(), 0);
}

// Each writer tries its kind's number of names, one after another: with all of them taken but the
// last it takes the last, and with all of them taken it gives up.
TEST(TemporaryNames, AWriterTriesItsKindsNumberOfNames)
{
    struct Case
    {
        const char* writer;
        TemporaryKind kind;
        int attempts;
    };
    const Case cases[] = { { "settings", TemporaryKind::Settings, 16 },
        { "copy", TemporaryKind::Copy, 16 }, { "PDF", TemporaryKind::Pdf, 16 },
        { "archive", TemporaryKind::Archive, 100 }, { "restore", TemporaryKind::Restore, 100 } };
    const auto reset = qScopeGuard([] { SeedTemporaryNamesForTesting(std::nullopt); });
    for (const auto& [writer, kind, attempts] : cases) {
        SCOPED_TRACE(writer);
        TempFolder folder;
        const QByteArray dir = QFile::encodeName(folder.Path()) + '/';
        QStringList names = NamesTriedNext(kind, attempts);
        for (int i = 0; i + 1 < attempts; ++i)
            folder.Write(names[i], "left");
        QByteArray name;
        const int fd = CreateTemporaryFile(AT_FDCWD, dir, kind, 0600, name);
        EXPECT_GE(fd, 0);
        ::close(fd);
        EXPECT_EQ(QFile::decodeName(name), folder.File(names.last()));

        names = NamesTriedNext(kind, attempts);
        for (const QString& taken : names)
            if (!QFile::exists(folder.File(taken)))
                folder.Write(taken, "left");
        errno = 0;
        EXPECT_EQ(CreateTemporaryFile(AT_FDCWD, dir, kind, 0600, name), -1);
        EXPECT_EQ(errno, EEXIST);
    }
}

} // namespace
