#pragma once
// Which files of the program folder are the program's own rather than the practice's data: the
// program with its libraries at the folder's top, and the temporary files that its writers leave
// behind when a run is killed (platform/files/TemporaryNames.h says how they are known). A backup
// leaves them out, a restore never writes them (an older archive may hold them), and the start of
// the program removes the stale temporary ones.
#include "register/FileCollection.h"

#include <QString>
#include <QStringList>

// A file given by its path's components below the program folder: one of the temporary files
// anywhere; at the top, the program (its file name as the build gives it), a shared library
// ("*.so", "*.so.1.2"), the exe, dll and dat files that stand at the top of a Windows
// installation, and the single-instance lock.
bool IsProgramFile(const QStringList& components);

// Drops the files that IsProgramFile names from a list of paths below the program folder (ending
// in "/"), and their sizes from *total.
void LeaveOutProgramFiles(const QString& appFolder, CAddInfoList* list, quint64* total);

// Removes the program's temporary files from the program folder and its folders on the same
// mount: regular files of exactly those names, nothing else (links neither, nor what they lead
// to, nor a file system or a folder mounted inside the folder, which another program folder may
// hold). Only for the one instance that holds the folder, and not while it writes one itself:
// another run could be writing one, and so could this run's own writer. The start calls it on the
// thread of its windows between two events, once the main window is painted (or seconds after it
// shows, or as it closes, whichever comes first).
void RemoveStaleTemporaryFiles(const QString& appFolder);
