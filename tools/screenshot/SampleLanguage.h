#pragma once
// The language the samples are shown in: a language index as the settings file holds it (0..13),
// chosen once before any sample is made. Every sample folder takes its language file, its
// settings and its language-dependent data (code letters of data files, the words of picture
// file names) from it, as the program does at start.
#include <QString>

struct SharedState;

void SetSampleLanguage(int index);
int SampleLanguage();
// The language file's name, as the program chooses it ("Elanguage.ini", "German.ini", ...).
QString SampleLanguageFile();

// Points a sample state, whose program folder is set, at the chosen language: the language file
// copied from the build's program folder, the language index, and the index in the settings
// file.
void UseSampleLanguage(SharedState& state);
// Writes the chosen index into a settings file, as [Qelo] language.
void WriteSampleLanguageSetting(const QString& settingsFile);

// A text of the chosen language file, read from the build's program folder; for sample data
// that the program would have written in the language (picture names, a client's sex).
QString SampleText(const QString& section, const QString& key);
