#include "register/ProgramFiles.h"

#include "support/ScratchMount.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// A disk mounted inside the program folder is not the folder's: its files, whatever their names,
// are whoever mounted it's.
TEST(ProgramFiles, TheSweepStaysOnTheProgramFoldersOwnDisk)
{
    TempFolder folder;
    const QString app = folder.File(QStringLiteral("app/"));
    const QString stale = QStringLiteral("001/.archive-0123abcd.part");
    folder.Write(QStringLiteral("app/") + stale, "left");
    QDir().mkpath(app + QStringLiteral("mounted"));
    const ScratchMount disk(app + QStringLiteral("mounted"));
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here (needs root)";
    folder.Write(QStringLiteral("app/mounted/") + stale, "another disk's");

    RemoveStaleTemporaryFiles(app);
    EXPECT_FALSE(QFileInfo::exists(app + stale));
    EXPECT_EQ(
        TempFolder::Read(app + QStringLiteral("mounted/") + stale), QByteArray("another disk's"));
}

// A folder bound inside the program folder lies on the same disk, yet its files are another
// folder's.
TEST(ProgramFiles, TheSweepDoesNotEnterAFolderBoundInside)
{
    TempFolder folder;
    const QString app = folder.File(QStringLiteral("app/"));
    const QString stale = QStringLiteral(".archive-0123abcd.part");
    folder.Write(QStringLiteral("app/001/") + stale, "left");
    folder.Write(QStringLiteral("elsewhere/") + stale, "another folder's");
    QDir().mkpath(app + QStringLiteral("bound"));
    const ScratchMount bound(
        folder.File(QStringLiteral("elsewhere")), app + QStringLiteral("bound"));
    if (!bound.Mounted())
        GTEST_SKIP() << "no folder can be bound here (needs root)";

    RemoveStaleTemporaryFiles(app);
    EXPECT_FALSE(QFileInfo::exists(app + QStringLiteral("001/") + stale));
    EXPECT_EQ(TempFolder::Read(folder.File(QStringLiteral("elsewhere/")) + stale),
        QByteArray("another folder's"));
}

} // namespace
