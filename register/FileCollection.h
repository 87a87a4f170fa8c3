#pragma once
// File lists for the backup and the CSV export's bundle: the files below a folder, the files a
// pattern matches, and the removal of one extension's files from a folder's top.
// Paths use "/"; folder paths are given without a trailing "/" (trailing ones are dropped).
#include <QString>
#include <QtGlobal>
#include <atomic>
#include <vector>

// One entry of a file list.
struct CAddInfo
{
    QString m_strPath; // full path of the file or folder
    quint64 m_nSize = 0; // bytes; 0 for a folder
    quint8 m_bFolder = 0; // 1 for a folder entry

    bool operator==(const CAddInfo& other) const = default;
};

using CAddInfoList = std::vector<CAddInfo>;

// Appends every regular file and folder below the folder, recursively, and adds the file sizes
// to *total: a folder's files first, in case-blind name order, then each subfolder as a folder
// entry followed by its whole content. Hidden files are included. A symbolic link to a file
// counts as the file; a link to a folder is not followed (it could lead out of the folder or
// round in a loop), and neither broken links nor devices, pipes or sockets are listed. The walk
// ends early, leaving what it found, once *stop is set.
void CollectFiles(
    QString folder, CAddInfoList* list, quint64* total, const std::atomic<bool>* stop = nullptr);

// Appends the regular files that a path or wildcard pattern matches (see GetPathKind), without
// recursion and without folders, and adds their sizes to *total.
void AddMatchingFiles(const QString& pattern, CAddInfoList* list, quint64* total);

// Removes from the list the files that lie directly in the folder and carry the extension (no
// dot, letter case ignored), and subtracts their sizes from *total.
void RemoveFilesByExtension(
    QString folder, const QString& extension, CAddInfoList* list, quint64* total);
