#include "platform/shell/OpenWithDefaultProgram.h"

#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

// The desktop's opener reports success even where no program for the file's type is installed;
// the default program is asked for first, and none means the file is not opened.
TEST(OpenWithDefaultProgram, NoProgramForTheTypeMeansTheFileIsNotOpened)
{
    TempFolder folder;
    // An xdg-mime that knows no program and notes what it was asked; an xdg-open that notes
    // being run.
    const QString bin = folder.File(QStringLiteral("bin"));
    for (const char* name : { "xdg-mime", "xdg-open" }) {
        const QString script = folder.Write(QStringLiteral("bin/") + QLatin1String(name),
            QByteArray("#!/bin/sh\necho \"$@\" >> \"$(dirname \"$0\")/") + name + ".txt\"\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QString pdf = folder.Write(QStringLiteral("Mara.pdf"), "%PDF-1.4\n");
    {
        const ScopedEnvironment path("PATH", QFile::encodeName(bin) + ':' + qgetenv("PATH"));
        EXPECT_FALSE(OpenWithDefaultProgram(pdf));
    }
    EXPECT_EQ(TempFolder::Read(folder.File(QStringLiteral("bin/xdg-mime.txt"))),
        "query default application/pdf\n");
    EXPECT_FALSE(QFile::exists(folder.File(QStringLiteral("bin/xdg-open.txt"))));
}
