/*
 * Maps a language index to its language file, log line and locale, reads that index from the
 * settings, and hands a language file's program texts and locale to the dialog layer. LanguageFor
 * holds the only table, and ApplyProgramLanguage takes its locale from that table, so both
 * functions agree on what each index means.
 */
#include "core/Language.h"

#include "core/CIni.h"
#include "platform/ui/LayerLanguage.h"

#include <iterator>

LanguageChoice LanguageFor(int index)
{
    static const char* const table[][3] = {
        { "Elanguage.ini", "set Eng language!", "en" },
        { "Tlanguage.ini", "set Trad language!", "zh_TW" },
        { "Slanguage.ini", "set Simp language!", "zh_CN" },
        { "Spanish.ini", "set Spanish language!", "es" },
        { "Malay.ini", "set Malay language!", "ms" },
        { "Korean.ini", "set Korean language!", "ko" },
        { "German.ini", "set German language!", "de" },
        { "French.ini", "set French language!", "fr" },
        { "Arab.ini", "set Arab language!", "ar" },
        { "Portugal.ini", "set Portugal language!", "pt_PT" },
        { "Russian.ini", "set Russian language!", "ru" },
        { "Czech.ini", "set Czech language!", "cs" },
        { "Polish.ini", "set Polish language!", "pl" },
        { "Bulgarian.ini", "set Bulgarian language!", "bg" },
    };
    // An index outside the table falls back to row 0, English; -1 and 14 both give
    // "Elanguage.ini".
    const auto* row = table[index >= 0 && index < int(std::size(table)) ? index : 0];
    // Right to left is decided by which row was picked, so moving the Arabic row means changing
    // this index too.
    const bool arabic = row == table[8];
    return { QLatin1String(row[0]), QLatin1String(row[1]), QLatin1String(row[2]), arabic };
}

int ReadLanguageIndex(const CIni& settings)
{
    return settings.GetInt(QStringLiteral("Qelo"), QStringLiteral("language"), 0, 10);
}

bool ApplyProgramLanguage(int index, const CIni& language)
{
    static const std::pair<LayerText, const char*> texts[] = {
        { LayerText::CreateFileQuestion, "string_createfile" },
        { LayerText::NoCameraSettings, "string_nocamerasettings" },
        { LayerText::VideoFormat, "videoformat" },
        { LayerText::OutputSize, "outputsize" },
    };
    for (const auto& [which, key] : texts)
        LayerLanguage::SetText(
            which, language.GetString(QStringLiteral("Program"), QLatin1String(key)));
    const QString locale = LanguageFor(index).locale;
    LayerLanguage::SetLocale(QLocale(locale));
    // English returns true whatever the load of an empty catalogue gives, so it never counts as a
    // language without a catalogue.
    if (locale == QLatin1String("en")) {
        LayerLanguage::LoadQtCatalogue(QString()); // Qt's own words are English already
        return true;
    }
    return LayerLanguage::LoadQtCatalogue(locale);
}
