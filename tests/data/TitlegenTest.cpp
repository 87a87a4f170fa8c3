/*
 * Runs the title generator on a table of kind, language code and title lines, then checks the JPEG
 * pictures it draws, 360 by 90 pixels each, named by kind and language code.
 */
#include "register/ProductDatabase.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

int RunTitlegen(const QString& table, const QString& target)
{
    QProcess generator;
    generator.start(QStringLiteral(QELOVAN_TITLEGEN), { table, target });
    // -1 marks a timeout or crash, so a test can tell these from the tool's own failure exit.
    if (!generator.waitForFinished(30000) || generator.exitStatus() != QProcess::NormalExit)
        return -1;
    return generator.exitCode();
}

} // namespace

TEST(Titlegen, DrawsEveryTitleOfTheTable)
{
    TempFolder target;
    ASSERT_EQ(RunTitlegen(QStringLiteral(QELOVAN_TITLES), target.Path()), 0);
    // The report pages need the picture of each kind in every language.
    for (int language = 0; language < 14; ++language) {
        for (const char* kind : { "Iris", "Skin", "Hair" }) {
            const QString name
                = QLatin1String(kind) + LanguageDataCode(language) + QStringLiteral(".jpg");
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(QImage(target.File(name)).size(), QSize(360, 90));
        }
    }
}

TEST(Titlegen, ABadLineFailsTheRunAndWritesNothingForIt)
{
    TempFolder folder;
    const QString table = folder.Write(QStringLiteral("titles.txt"),
        "# comment\n"
        "Iris\tSp\tInforme de an\xC3\xA1lisis del iris\n"
        "Nail\tE\tNail Report\n"
        "Skin\t../x\tEscape\n");
    // Exit 1 while the good line still gets its picture: the Nail line and the ../x line fail on
    // their own, and nothing is written outside the target folder.
    EXPECT_EQ(RunTitlegen(table, folder.File(QStringLiteral("Data"))), 1);
    EXPECT_EQ(QImage(folder.File(QStringLiteral("Data/IrisSp.jpg"))).size(), QSize(360, 90));
    EXPECT_FALSE(QFile::exists(folder.File(QStringLiteral("Data/NailE.jpg"))));
    EXPECT_FALSE(QFile::exists(folder.File(QStringLiteral("x.jpg"))));
}
