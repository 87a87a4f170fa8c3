/*
 * Keeps the chosen language index in one file-local value. The language file name, a sample
 * state's language setup and the settings entry are all derived from that value. SetSampleLanguage
 * has to run before anything reads it.
 */
#include "SampleLanguage.h"

#include "core/CIni.h"
#include "core/Language.h"
#include "core/SharedState.h"

#include <QFile>

namespace {

// Stays 0 until SetSampleLanguage is called.
int g_language = 0;

} // namespace

void SetSampleLanguage(int index)
{
    g_language = index;
}

int SampleLanguage()
{
    return g_language;
}

QString SampleLanguageFile()
{
    return LanguageFor(g_language).fileName;
}

void UseSampleLanguage(SharedState& state)
{
    state.m_nLanguage = g_language;
    state.m_strLanguageFile = state.m_strAppFolder + SampleLanguageFile();
    // The file is copied into the sample's program folder before SetFile and ApplyProgramLanguage
    // read it from there.
    QFile::copy(
        QStringLiteral(QELOVAN_PROGRAM_DIR "/") + SampleLanguageFile(), state.m_strLanguageFile);
    state.m_iniLanguage.SetFile(state.m_strLanguageFile);
    // What the main window applies at its start: the layer's texts and the locale of dates.
    ApplyProgramLanguage(g_language, state.m_iniLanguage);
    WriteSampleLanguageSetting(state.m_strSettingsFile);
}

void WriteSampleLanguageSetting(const QString& settingsFile)
{
    CIni settings;
    settings.SetFile(settingsFile);
    settings.WriteInt(QStringLiteral("Qelo"), QStringLiteral("language"), g_language);
}

QString SampleText(const QString& section, const QString& key)
{
    CIni language;
    language.SetFile(QStringLiteral(QELOVAN_PROGRAM_DIR "/") + SampleLanguageFile());
    // Reads from the build's program folder, so it works before any sample folder exists.
    return language.GetString(section, key);
}
