#include "platform/files/ReplaceFile.h"

#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

QStringList FilesIn(const TempFolder& folder)
{
    return QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

mode_t ModeOf(const QString& path)
{
    struct stat st
    {
    };
    ::stat(Native(path).constData(), &st);
    return st.st_mode & 07777;
}

} // namespace

// The file a link names is replaced and the link stays; a second name of the old file keeps the
// old bytes, the file its permissions, and nothing is left beside it.
TEST(ReplaceFile, ReplacesTheFileALinkNamesWholeAndLeavesNothingBeside)
{
    TempFolder folder;
    const QString file = folder.Write(QStringLiteral("report.pdf"), "old");
    ASSERT_EQ(::chmod(Native(file).constData(), 0640), 0);
    const QString link = folder.File(QStringLiteral("link.pdf"));
    ASSERT_TRUE(QFile::link(file, link));
    const QString hard = folder.File(QStringLiteral("hard.pdf"));
    ASSERT_EQ(::link(Native(file).constData(), Native(hard).constData()), 0);

    struct stat written;
    ASSERT_EQ(ReplaceFile(Native(link), "new", TemporaryKind::Pdf, &written), Replaced::Done);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(TempFolder::Read(file), "new");
    EXPECT_EQ(TempFolder::Read(hard), "old");
    EXPECT_EQ(ModeOf(file), 0640u);
    struct stat now;
    ASSERT_EQ(::stat(Native(file).constData(), &now), 0);
    EXPECT_EQ(written.st_ino, now.st_ino);
    EXPECT_EQ(written.st_ctim.tv_nsec, now.st_ctim.tv_nsec);
    EXPECT_EQ(FilesIn(folder),
        QStringList({ QStringLiteral("hard.pdf"), QStringLiteral("link.pdf"),
            QStringLiteral("report.pdf") }));

    // A missing file is made.
    const QString made = folder.File(QStringLiteral("made.pdf"));
    ASSERT_EQ(ReplaceFile(Native(made), "made", TemporaryKind::Pdf), Replaced::Done);
    EXPECT_EQ(TempFolder::Read(made), "made");
}

// What may not be written is refused and left as it is: a folder in the file's place, and, for a
// user who may not write it, a file made read-only. A disk that fills up halfway leaves the old
// file whole and no part of the new one.
TEST(ReplaceFile, WhatCannotBeReplacedStaysAsItWas)
{
    TempFolder folder;
    const QString place = folder.File(QStringLiteral("place"));
    ASSERT_TRUE(QDir().mkdir(place));
    EXPECT_EQ(ReplaceFile(Native(place), "new", TemporaryKind::Pdf), Replaced::Refused);
    EXPECT_TRUE(QFileInfo(place).isDir());

    const QString file = folder.Write(QStringLiteral("report.pdf"), QByteArray(100, 'o'));
    {
        FileSizeLimit limit(150);
        ASSERT_TRUE(limit.active());
        EXPECT_EQ(
            ReplaceFile(Native(file), QByteArray(200, 'n'), TemporaryKind::Pdf), Replaced::Failed);
    }
    EXPECT_EQ(TempFolder::Read(file), QByteArray(100, 'o'));

    // Root may write any file: the user a read-only file is refused to is "nobody".
    ASSERT_EQ(::chmod(Native(folder.Path()).constData(), 0777), 0);
    ASSERT_EQ(::chmod(Native(file).constData(), 0444), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        ::_exit(ReplaceFile(Native(file), "new", TemporaryKind::Pdf) == Replaced::Refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(TempFolder::Read(file), QByteArray(100, 'o'));
    EXPECT_EQ(FilesIn(folder), QStringList({ QStringLiteral("report.pdf") }));
}

// A new version that is never committed is removed; what a killed writer left beside a file
// (plain files of the kind's names) is removed, and nothing else.
TEST(ReplaceFile, LeftOversAreRemovedAndNothingElse)
{
    TempFolder folder;
    const QString file = folder.Write(QStringLiteral("report.pdf"), "old");
    {
        FileReplacement replacement(Native(file), TemporaryKind::Pdf);
        ASSERT_EQ(replacement.Made(), Replaced::Done);
        ASSERT_TRUE(QFileInfo::exists(QFile::decodeName(replacement.Name())));
    }
    EXPECT_EQ(FilesIn(folder), QStringList({ QStringLiteral("report.pdf") }));

    folder.Write(QStringLiteral(".pdf-0123456789abcdef"), "left by a killed export");
    folder.Write(QStringLiteral(".pdf-important"), "the user's");
    folder.Write(QStringLiteral(".copy-0123456789abcdef"), "another writer's");
    ASSERT_TRUE(QDir().mkdir(folder.File(QStringLiteral(".pdf-fedcba9876543210"))));
    ASSERT_TRUE(QFile::link(file, folder.File(QStringLiteral(".pdf-aaaaaaaaaaaaaaaa"))));
    RemoveLeftTemporaryFiles(Native(file), TemporaryKind::Pdf);
    EXPECT_EQ(FilesIn(folder),
        QStringList(
            { QStringLiteral(".copy-0123456789abcdef"), QStringLiteral(".pdf-aaaaaaaaaaaaaaaa"),
                QStringLiteral(".pdf-important"), QStringLiteral("report.pdf") }));
    EXPECT_TRUE(QFileInfo(folder.File(QStringLiteral(".pdf-fedcba9876543210"))).isDir());
    EXPECT_EQ(TempFolder::Read(file), "old");
}
