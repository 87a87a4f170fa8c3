#pragma once
// The shell's "open" action on a file: the user's default program for its type, started by the
// desktop through the file's URL, so no command line is ever built from the name.
//
// Linux difference: the desktop's opener (xdg-open) starts and reports success whether or not a
// program for the file's type is installed, and says the rest on stderr only. Where xdg-mime is
// installed, it is asked first for the default program of the file's type; none means the file
// cannot be opened.
#include <QString>
#include <functional>

// False when the file is missing, no program is known for its type or the desktop cannot open
// it.
bool OpenWithDefaultProgram(const QString& path);

// Tests: takes the place of the desktop; a null handler restores it.
void SetOpenWithDefaultProgramHandler(std::function<bool(const QString& path)> handler);
