#pragma once
// File copy, move and folder creation as the shell's file operations do them, on the files that a
// wildcard pattern finds. Paths are never cut, whatever their length.
#include <QString>

enum class FileTransfer { Copy, Move };

// Copies or moves the files (never folders) that `from` finds (see FindFiles). When the last
// component of `from` holds wildcards, or `to` is an existing folder or ends in "/", the files go
// into the folder `to` under their own names; otherwise `to` is the new name of the one file.
// Missing destination folders are created. An existing file is replaced only when `replace` is
// set; otherwise it is kept and counts as a failure, as there is nobody to ask. Every file is
// written to a temporary name beside its target first, so a failed copy never leaves a partial
// file in the target's place. Returns 0 when every file was transferred, else the errno value of
// the first failure (ENOENT when nothing matched); the other files are still transferred.
int TransferFiles(FileTransfer mode, const QString& from, const QString& to, bool replace);

// Creates one folder level with the default permissions; false when it exists already or its
// parent is missing.
bool MakeFolder(const QString& path);

// The calling thread's last error code, as the file helpers set it.
unsigned GetLastErrorCode();
void SetLastErrorCode(unsigned code);
