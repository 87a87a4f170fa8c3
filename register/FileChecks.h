#pragma once
// Exact-path checks for the register's own files. The settings-file class opens a path exactly as
// written, so whether a file "exists" must be asked the same way (no wildcards, no case folding).
#include <QDir>
#include <QFile>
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

// One level, like the program's folder helper; an existing folder is left alone.
inline bool MakeFolder(const QString& path)
{
    return IsFolder(path) || QDir().mkdir(path);
}

// Replaces `to` with a copy of `from`.
inline bool ReplaceWithCopy(const QString& from, const QString& to)
{
    QFile::remove(to);
    return QFile::copy(from, to);
}
