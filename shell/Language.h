#pragma once
// The language index of Analysis.ini and what it chooses: the language file in the program folder
// and the line the run log writes about it. (The data files' language codes: LanguageDataCode.)
#include <QString>

class CIni;

struct LanguageChoice {
    QString fileName; // "Elanguage.ini", ...
    QString logLine;  // "set Eng language!", ...
};

// Index 0..13; any other index chooses English.
LanguageChoice LanguageFor(int index);

// [Qelo] language of the settings file, in base 10; 0 when missing.
int ReadLanguageIndex(const CIni& settings);
