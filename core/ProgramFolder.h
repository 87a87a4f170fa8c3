#pragma once
// Where the program lives: its folder holds the settings, language and users files, the run log,
// the data folder and every user's clients.
#include <QString>

// The folder of the running executable, ending in "/".
QString GetProgramFolder();

// The folder part of a path, ending in "/" ("/" and "\" both separate); empty when the path has
// no folder part.
QString GetFolderOfPath(const QString& path);
