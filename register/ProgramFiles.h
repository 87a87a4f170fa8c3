#pragma once
// Which files of the program folder are the program's own rather than the practice's data: the
// program with its libraries at the folder's top, and the temporary files that its writers leave
// behind when a run is killed. A backup leaves them out, a restore never writes them (an older
// archive may hold them), and the start of the program removes the stale temporary ones.
#include "register/FileCollection.h"

#include <QString>
#include <QStringList>

// The names the program's writers give a file while it is written, before it is renamed into
// place: ".archive-XXXXXXXX.part" (an archive, eight hex digits), ".restore-<pid>-<n>" (a restored
// file) and ".profile-*.tmp" (a settings file).
bool IsProgramTemporaryName(const QString& fileName);

// A file given by its path's components below the program folder: one of the temporary files
// anywhere; at the top, the program "Qelovan-512", a shared library ("*.so", "*.so.1.2"), the exe,
// dll and dat files that stand at the top of a Windows installation, and the single-instance lock.
bool IsProgramFile(const QStringList& components);

// Drops the files that IsProgramFile names from a list of paths below the program folder (ending
// in "/"), and their sizes from *total.
void LeaveOutProgramFiles(const QString& appFolder, CAddInfoList* list, quint64* total);

// Removes the program's temporary files from the whole program folder: regular files of exactly
// those names, nothing else (links neither, nor what they lead to). Only for the one instance
// that holds the folder, before it writes anything: another run could be writing one.
void RemoveStaleTemporaryFiles(const QString& appFolder);
