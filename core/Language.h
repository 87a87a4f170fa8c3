#pragma once
// The language index of Analysis.ini and what it chooses: the language file in the program folder,
// the line the run log writes about it and the locale that Qt's dialogs and the date pickers
// take. (The data files' language codes: LanguageDataCode.)
#include <QString>

class CIni;

struct LanguageChoice
{
    QString fileName; // "Elanguage.ini", ...
    QString logLine; // "set Eng language!", ...
    QString locale; // "en", "zh_TW", "de", "pt_PT", ...
    bool rightToLeft = false; // written right to left (Arabic): the report pages say so
};

// Index 0..13; any other index chooses English.
LanguageChoice LanguageFor(int index);

// [Qelo] language of the settings file, in base 10; 0 when missing.
int ReadLanguageIndex(const CIni& settings);

// Tells the dialog layer the language the program runs in, each time the language file is read:
// its own texts from the section [Program], the locale of its date pickers, and Qt's catalogue for
// the message-box buttons and Qt's own dialogs. False when Qt has no catalogue of the language
// (Malay): Qt's own words then stay English.
bool ApplyProgramLanguage(int index, const CIni& language);
