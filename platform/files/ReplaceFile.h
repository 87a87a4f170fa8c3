#pragma once
// Replacing a file by a new one whole: how every writer of the program replaces a file that a
// kill, a full disk or a crash must never leave cut short (settings files, PDFs).
//
// The new file is written under one of the program's temporary names (TemporaryNames.h) beside
// the file, synced to the disk and renamed over it: at every moment the name holds the old file
// whole or the new one whole. A symbolic link keeps naming the file it named, which is the one
// replaced; the file keeps its permissions, and one made read-only (or anything but a plain
// file) is refused and left as it is, as a write to it would be.
#include "platform/files/TemporaryNames.h"

#include <QByteArray>

#include <sys/stat.h>

enum class Replaced {
    Done,
    Refused, // the file may not be written: read-only, or not a plain file
    NoRoom, // no file can be made in its folder (no right to, or a read-only file system)
    Failed, // writing, syncing or renaming failed (a full disk, say); nothing changed
};

// A new version of a file, made beside it for a writer to fill, and put in its place by Commit.
// Left uncommitted, it is removed.
class FileReplacement
{
public:
    FileReplacement(const QByteArray& path, TemporaryKind kind);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Whether the new file could be made; else why not (Refused, NoRoom or Failed).
    Replaced Made() const { return m_made; }
    // The new file, empty and open for writing, and its name.
    int Descriptor() const { return m_fd; }
    const QByteArray& Name() const { return m_temporary; }
    // Syncs what was written to the new file and renames it over the file; written is the file
    // as written.
    Replaced Commit(struct stat* written = nullptr);

private:
    QByteArray m_target;
    QByteArray m_temporary;
    int m_fd = -1;
    Replaced m_made = Replaced::Failed;
    bool m_committed = false;
};

// The file that a path names, through links; the path itself where it names none.
QByteArray RealFile(const QByteArray& path);

// Replaces the file at path (made where missing) by bytes.
Replaced ReplaceFile(const QByteArray& path, const QByteArray& bytes, TemporaryKind kind,
    struct stat* written = nullptr);

// Removes the files of the kind's temporary names that a writer killed part-way left beside the
// file at path: plain files only, never through a link.
void RemoveLeftTemporaryFiles(const QByteArray& path, TemporaryKind kind);
