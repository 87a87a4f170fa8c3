#pragma once
// The shell's "open" action on a file: the user's default program for its type, started by the
// desktop through the file's URL, so no command line is ever built from the name.
#include <QString>
#include <functional>

// False when the file is missing or the desktop cannot open it.
bool OpenWithDefaultProgram(const QString& path);

// Tests: takes the place of the desktop; a null handler restores it.
void SetOpenWithDefaultProgramHandler(std::function<bool(const QString& path)> handler);
