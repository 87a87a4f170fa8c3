/*
 * Maps the settings file's language index to a language file name and the log line for it.
 */
#include "shell/Language.h"

#include "shell/CIni.h"

#include <iterator>

LanguageChoice LanguageFor(int index)
{
    static const char* const table[][2] = {
        {"Elanguage.ini", "set Eng language!"},
        {"Tlanguage.ini", "set Trad language!"},
        {"Slanguage.ini", "set Simp language!"},
        {"Spanish.ini", "set Spanish language!"},
        {"Malay.ini", "set Malay language!"},
        {"Korean.ini", "set Korean language!"},
        {"German.ini", "set German language!"},
        {"French.ini", "set French language!"},
        {"Arab.ini", "set Arab language!"},
        {"Portugal.ini", "set Portugal language!"},
        {"Russian.ini", "set Russian language!"},
        {"Czech.ini", "set Czech language!"},
        {"Polish.ini", "set Polish language!"},
        {"Bulgarian.ini", "set Bulgarian language!"},
    };
    // An index out of range falls back to row 0. Index 3 gives Spanish.ini, while -1 or 14 give
    // Elanguage.ini.
    const auto* row = table[index >= 0 && index < int(std::size(table)) ? index : 0];
    // The table holds plain ASCII, so the Latin-1 conversion keeps each text exactly as written.
    return {QLatin1String(row[0]), QLatin1String(row[1])};
}

int ReadLanguageIndex(const CIni& settings)
{
    // A missing key reads as 0, which is English. A stored number outside 0..13 is returned as it
    // is, and LanguageFor then maps it to English.
    return settings.GetInt(QStringLiteral("Qelo"), QStringLiteral("language"), 0, 10);
}
