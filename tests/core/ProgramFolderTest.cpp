/*
 * Checks that the program folder is the executable's folder with '/' added, and that
 * GetFolderOfPath keeps a path up to its last separator.
 */
#include "core/ProgramFolder.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

TEST(ProgramFolder, IsTheExecutablesFolderWithItsSeparator)
{
    EXPECT_EQ(GetProgramFolder(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
}

TEST(ProgramFolder, TheFolderOfAPathKeepsItsLastSeparator)
{
    struct Case
    {
        const char* path;
        const char* folder;
    };
    // Both '/' and '\' count as separators. A path with none gives an empty folder.
    const Case cases[] = {
        { "/opt/q/Data/logo.png", "/opt/q/Data/" },
        { "C:\\Program\\logo.png", "C:\\Program\\" },
        { "/opt/q/", "/opt/q/" },
        { "logo.png", "" },
        { "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetFolderOfPath(QLatin1String(c.path)), QLatin1String(c.folder));
    }
}

} // namespace
