/*
 * Runs the data generator from a source folder into a target folder: a settings file written with
 * a byte-order mark and mixed line ends must come out as UTF-16LE text with CRLF ends that CIni
 * reads back, and any other file must be copied byte for byte over what the target held.
 */
#include "core/CIni.h"
#include "support/BuildPaths.h"
#include "support/TempFolder.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

bool RunGenerator(const QString& source, const QString& target)
{
    QProcess generator;
    generator.start(DatagenProgram(), { source, target });
    return generator.waitForFinished(30000) && generator.exitStatus() == QProcess::NormalExit
        && generator.exitCode() == 0;
}

TEST(Datagen, LaysOutSettingsFilesAsUtf16AndCopiesTheRest)
{
    TempFolder source;
    TempFolder target;
    // Written by an editor that puts a byte-order mark first and mixes line ends.
    source.Write(QStringLiteral("Elanguage.ini"), QByteArray("\xEF\xBB\xBF[A]\nk=v\xC3\xA9\r\n"));
    // The explicit length keeps the embedded zero byte, so a copy that stopped at it or rewrote
    // the CR LF inside would differ.
    const QByteArray picture("\x89PNG\r\n\x1A\n\0\x01", 10);
    source.Write(QStringLiteral("Data/logo.png"), picture);
    // An older installed file is replaced.
    target.Write(QStringLiteral("Data/logo.png"), QByteArray("old"));

    ASSERT_TRUE(RunGenerator(source.Path(), target.Path()));

    EXPECT_EQ(TempFolder::Read(target.File(QStringLiteral("Elanguage.ini"))),
        Utf16le(QStringLiteral("[A]\r\nk=vé\r\n")));
    EXPECT_EQ(TempFolder::Read(target.File(QStringLiteral("Data/logo.png"))), picture);
    CIni ini;
    ini.SetFile(target.File(QStringLiteral("Elanguage.ini")));
    EXPECT_EQ(ini.GetString(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("vé"));
}

} // namespace
