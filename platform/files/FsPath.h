#pragma once
// QString paths at the system call: Qt's file-name encoding (UTF-8 on Linux).
#include <QFile>
#include <QString>
#include <filesystem>

inline std::filesystem::path ToFsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

inline QString FromFsPath(const std::filesystem::path& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}
