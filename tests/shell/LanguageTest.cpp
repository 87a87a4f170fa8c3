/*
 * Checks that the language index stored under the Qelo section's language key picks both the
 * language file name and the log line. Each case writes its value into a fresh temporary settings
 * file and passes that file through ReadLanguageIndex and LanguageFor.
 */
#include "shell/Language.h"

#include "shell/CIni.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(Language, TheIndexOfTheSettingsFileChoosesTheLanguageFile)
{
    struct Case { const char* stored; const char* file; const char* log; };
    // Indexes 0, 1, 6 and 13 map to their own files. Index 14, index -1, a non-number and a
    // missing key all fall back to the English file and its log line.
    const Case cases[] = {
        {"0", "Elanguage.ini", "set Eng language!"},
        {"1", "Tlanguage.ini", "set Trad language!"},
        {"6", "German.ini", "set German language!"},
        {"13", "Bulgarian.ini", "set Bulgarian language!"},
        {"14", "Elanguage.ini", "set Eng language!"},
        {"-1", "Elanguage.ini", "set Eng language!"},
        {"abc", "Elanguage.ini", "set Eng language!"},
        {nullptr, "Elanguage.ini", "set Eng language!"}, // no key at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        TempFolder folder;
        CIni settings;
        settings.SetFile(folder.File(QStringLiteral("Analysis.ini")));
        if (c.stored)
            settings.WriteString(QStringLiteral("Qelo"), QStringLiteral("language"),
                                 QLatin1String(c.stored));
        const LanguageChoice choice = LanguageFor(ReadLanguageIndex(settings));
        EXPECT_EQ(choice.fileName, QLatin1String(c.file));
        EXPECT_EQ(choice.logLine, QLatin1String(c.log));
    }
}

} // namespace
