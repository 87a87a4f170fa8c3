#pragma once
// The backup's core without a window: which files a backup holds, and the loop that writes a file
// list into a zip archive (shared with the CSV export's bundle).
#include "platform/zip/Zip.h"
#include "register/FileCollection.h"

#include <QString>
#include <atomic>
#include <functional>

enum class ArchiveRunEnd { Finished, Stopped, Failed };

// What a run tells its dialog as it goes; either may be unset.
struct ArchiveProgress
{
    // A file is being added (count from 1), or an entry extracted.
    std::function<void(int count, const QString& entryName)> onFile;
    // The share of the bytes done, 0..100; sent when it changes.
    std::function<void(int percent)> onPercent;
};

// Sends a run's percentage to progress.onPercent whenever it changes: the bytes done of
// totalBytes, or the items done of totalItems when there are no bytes to count.
class PercentReporter
{
public:
    PercentReporter(const ArchiveProgress& progress, quint64 totalBytes, quint64 totalItems);
    void Update(quint64 bytesDone, quint64 itemsDone);

private:
    const ArchiveProgress& m_progress;
    quint64 m_totalBytes;
    quint64 m_totalItems;
    int m_last = -1;
};

// The entry name of a file: its path behind the program folder's ("/" ending) path.
QString EntryNameOf(const QString& path, const QString& appFolder);

// The files of a backup of the program folder: everything below it except the program's own files
// (ProgramFiles.h: the program and its libraries at the top, its temporary files anywhere), backup
// archives (".iri", anywhere) and the bundles of the CSV exports in csvOutputFolder. Ends early
// once *stop is set.
void CollectBackupFiles(const QString& appFolder, const QString& csvOutputFolder,
    CAddInfoList* list, quint64* total, const std::atomic<bool>* stop);

// Writes the files of the list that still exist, in list order, into a new archive at
// archivePath, under their names behind the program folder; the archive itself, whatever its
// name, never goes in. Checks stop before each file and between the pieces of a large one.
// The archive takes the place of a file of that name only once it is complete: a stopped or
// failed run leaves no archive and an earlier file of the name as it was; *error then holds the
// reason of a failure (no error number when the run failed otherwise than by the system).
ArchiveRunEnd WriteFileList(const QString& appFolder, const CAddInfoList& list, quint64 total,
    const QString& archivePath, const std::atomic<bool>& stop, const ArchiveProgress& progress,
    Zip::SystemFailure* error);
