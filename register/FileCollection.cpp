/*
 * Builds the file lists for backups and the export bundle on top of std::filesystem, converting
 * paths with ToFsPath and FromFsPath. CollectFiles walks a folder recursively, AddMatchingFiles
 * takes what a pattern finds through FindFiles, and RemoveFilesByExtension takes file entries out
 * again. Each of them adjusts *total by the sizes of the file entries it adds or removes.
 */
#include "register/FileCollection.h"

#include "platform/files/FileSearch.h"
#include "platform/files/FsPath.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

QString WithoutTrailingSlashes(QString folder)
{
    // A lone "/" is kept so the root stays a path; "a/b//" becomes "a/b".
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

bool RegularFileSize(const QString& path, quint64& size)
{
    std::error_code ec;
    const fs::path fsPath = ToFsPath(path);
    // fs::status follows links, so a link to a regular file gives its target's size. Anything that
    // is not a regular file, and any error, gives false, and the file is not listed.
    if (!fs::is_regular_file(fs::status(fsPath, ec)))
        return false;
    const auto bytes = fs::file_size(fsPath, ec);
    if (ec)
        return false;
    size = bytes;
    return true;
}

} // namespace

void CollectFiles(QString folder, CAddInfoList* list, quint64* total, const std::atomic<bool>* stop)
{
    folder = WithoutTrailingSlashes(folder);
    std::error_code ec;
    fs::directory_iterator it(ToFsPath(folder), ec);
    if (ec)
        return;
    std::vector<QString> files;
    std::vector<QString> folders;
    // Names are gathered first and sorted afterwards, so the list order does not depend on the
    // order in which the system returns entries.
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        const QString name = FromFsPath(it->path().filename());
        std::error_code typeError;
        // symlink_status does not follow links. A link to a folder is therefore not taken as a
        // folder, and it is taken as a file only when its target is a regular file. Entries whose
        // type cannot be read are skipped.
        const fs::file_status own = it->symlink_status(typeError);
        if (typeError)
            continue;
        if (fs::is_directory(own))
            folders.push_back(name);
        else if (!fs::is_symlink(own) || fs::is_regular_file(it->status(typeError)))
            files.push_back(name);
    }
    std::sort(files.begin(), files.end(), FileNameLess);
    std::sort(folders.begin(), folders.end(), FileNameLess);

    const QString prefix = folder + QLatin1Char('/');
    for (const QString& name : files) {
        quint64 size = 0;
        // Sizes are read in a second pass; a file that is gone or has changed to another kind by
        // then is left out.
        if (RegularFileSize(prefix + name, size)) {
            list->push_back({ prefix + name, size, 0 });
            *total += size;
        }
    }
    for (const QString& name : folders) {
        // stop is checked only before each subfolder, so the files directly in the current folder
        // are listed before any check.
        if (stop && stop->load())
            return;
        list->push_back({ prefix + name, 0, 1 });
        CollectFiles(prefix + name, list, total, stop);
    }
}

void AddMatchingFiles(const QString& pattern, CAddInfoList* list, quint64* total)
{
    QString folder, last;
    SplitLastComponent(pattern, folder, last);
    for (const FileEntry& entry : FindFiles(pattern)) {
        quint64 size = 0;
        if (!entry.folder && RegularFileSize(folder + entry.name, size)) {
            list->push_back({ folder + entry.name, size, 0 });
            *total += size;
        }
    }
}

void RemoveFilesByExtension(
    QString folder, const QString& extension, CAddInfoList* list, quint64* total)
{
    folder = WithoutTrailingSlashes(folder);
    const QString prefix = folder + QLatin1Char('/');
    for (const FileEntry& entry : FindFiles(prefix + QStringLiteral("*.") + extension)) {
        if (entry.folder)
            continue;
        // Only a list entry whose path is exactly the prefix plus the found name is removed, at
        // most one entry per found file.
        const auto found = std::find_if(list->begin(), list->end(), [&](const CAddInfo& info) {
            return !info.m_bFolder && info.m_strPath == prefix + entry.name;
        });
        if (found != list->end()) {
            *total -= found->m_nSize;
            list->erase(found);
        }
    }
}
