#pragma once
// The restore's core without a window, shared with the CSV import: every entry of a zip archive
// written back into the program folder, and nowhere else.
//
// Safety rules:
// - Names are cleaned first (CleanEntryName); an entry whose name still leads out of the folder
//   ("..") is not written.
// - Folders are opened one level at a time from the program folder. A symbolic link met on the
//   way is followed only when the folder it leads to lies inside the program folder; no link is
//   ever created, and the file itself is opened without following one.
// - Each file is written under a temporary name beside its target, checked (CRC and size), and
//   only then renamed over the old file, so a damaged entry never destroys a good file.
// - The program's own files (ProgramFiles.h) are never written: an older archive may hold the
//   program, its libraries or a killed run's temporary files. They are passed over without a word.
// - An archive whose files would need more than the free space is refused before anything is
//   written. What counts is what the restore adds: each file's growth over the one it replaces,
//   and room for the largest copy that waits beside its old file for the rename.
#include "register/BackupArchive.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// The stored name made relative, by repeating until none applies: drop a leading drive letter
// with its colon; drop one leading "/" or "\"; drop everything up to and including the first
// "/../", "/..\", "\../" or "\..\".
QString CleanEntryName(QString name);

// The components of a cleaned name ("/" and "\" both separate; empty and "." components dropped);
// nothing when a ".." component remains.
std::optional<QStringList> EntryComponents(const QString& cleanedName);

// The entries that a CSV export writes: User.ini, a register file "<digits>.ini", and what lies
// in a client folder "<digits>/<digits>/..." (with those two folders themselves).
bool IsExportEntry(const QStringList& components, bool folder);

enum class EntryFailure {
    Outside, // the name leads out of the program folder
    NotAllowed, // refused by the caller's filter
    Link, // the entry is a symbolic link
    Unsupported, // encrypted or compressed in a way we cannot read
    Damaged, // data, size or CRC do not match
    NameTooLong, // longer than the file system takes
    WriteFailed, // the file or a folder could not be written (errorNumber says why)
};

struct FailedEntry
{
    QString name;
    EntryFailure reason;
    int errorNumber = 0;
};

struct ExtractionOutcome
{
    enum Kind {
        Finished, // every entry was looked at (failures lists those not written)
        NotAnArchive, // nothing was written
        NoSpace, // nothing was written
    } kind
        = Finished;
    std::vector<FailedEntry> failures;
    quint64 bytesNeeded = 0; // NoSpace: what the entries need, and what is free
    quint64 bytesFree = 0;
};

// Which entries to write: the components of the cleaned name, and whether it names a folder.
using EntryFilter = std::function<bool(const QStringList& components, bool folder)>;

// The free bytes of the disk that holds the program folder; nothing when unknown. Null: the
// file system's own figure.
using FreeSpaceQuery = std::function<std::optional<quint64>(const QString& appFolder)>;

// Extracts the archive into the program folder (which ends in "/"); a null filter takes every
// entry. progress tells each entry (count from 1, cleaned name) and the percentage of the
// uncompressed bytes done.
ExtractionOutcome ExtractArchive(const QString& appFolder, const QString& archivePath,
    const EntryFilter& filter, const ArchiveProgress& progress,
    const FreeSpaceQuery& freeSpace = {});
