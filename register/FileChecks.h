#pragma once
// Exact-path checks for the register's own files. The settings-file class opens a path exactly as
// written, so whether such a file exists is asked the same way: no wildcards, no case folding.
#include <QFileInfo>
#include <QString>

inline bool IsFile(const QString& path)
{
    return QFileInfo(path).isFile();
}

inline bool IsFolder(const QString& path)
{
    return QFileInfo(path).isDir();
}
