/*
 * Copies and moves the files that a pattern finds, each through a temporary file beside its
 * target, and keeps a per-thread error code for the file helpers. TransferFiles decides whether
 * the destination is a folder or a new name, creates the folder, and hands each file to
 * CopyOneFile or MoveOneFile, which report errno values.
 */
#include "platform/files/FileOperations.h"

#include "platform/files/FileSearch.h"
#include "platform/files/FsPath.h"
#include "platform/files/TemporaryNames.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

thread_local unsigned t_lastError = 0;

// symlink_status, so a dangling link at the target counts as existing and is not replaced without
// `replace`.
bool Exists(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

int CopyOneFile(const fs::path& source, const fs::path& target, bool replace)
{
    if (!replace && Exists(target))
        return EEXIST;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    QByteArray name;
    // The temporary file is created empty with mode 0600 in the target's folder (the current
    // folder for a bare name) and closed at once; only its name is kept, and the copy overwrites
    // it.
    const int fd = CreateTemporaryFile(AT_FDCWD, QByteArray::fromStdString((folder / "").native()),
        TemporaryKind::Copy, 0600, name);
    if (fd < 0)
        return errno;
    const fs::path temp(name.toStdString());
    ::close(fd);
    std::error_code ec;
    fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec);
    if (!ec) {
        // A copy keeps the source's modification time, as a Windows copy does.
        std::error_code timeError;
        // A failure to carry the time over is ignored; only the copy and the rename decide the
        // result.
        const auto time = fs::last_write_time(source, timeError);
        if (!timeError)
            fs::last_write_time(temp, time, timeError);
        fs::rename(temp, target, ec);
    }
    // On any failure the temporary file is removed, so the target is either untouched or wholly
    // replaced by the rename.
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return ec.value();
    }
    return 0;
}

int MoveOneFile(const fs::path& source, const fs::path& target, bool replace)
{
    if (!replace && Exists(target))
        return EEXIST;
    std::error_code ec;
    fs::rename(source, target, ec);
    // 0 on success; any failure but EXDEV is returned as it is.
    if (ec.value() != EXDEV)
        return ec.value();
    // Another file system: copy, then remove the source only once the copy is in place.
    if (const int error = CopyOneFile(source, target, replace))
        return error;
    fs::remove(source, ec);
    return ec.value();
}

} // namespace

int TransferFiles(FileTransfer mode, const QString& from, const QString& to, bool replace)
{
    QString sourceFolder, pattern;
    SplitLastComponent(from, sourceFolder, pattern);
    std::vector<FileEntry> files = FindFiles(from);
    std::erase_if(files, [](const FileEntry& e) { return e.folder; });
    if (files.empty() || to.isEmpty())
        return ENOENT;

    const fs::path destination = ToFsPath(to);
    std::error_code ec;
    const bool intoFolder = HasWildcards(pattern) || to.endsWith(QLatin1Char('/'))
        || fs::is_directory(destination, ec);
    // A plain name is one file, even when its case-blind twins match it: transferring them all to
    // one name would leave only the last, and a move would lose the others.
    if (!intoFolder)
        files.resize(1);
    const fs::path targetFolder = intoFolder ? destination : destination.parent_path();
    if (!targetFolder.empty() && !fs::is_directory(targetFolder, ec)) {
        fs::create_directories(targetFolder, ec);
        if (ec)
            return ec.value();
    }

    // Every file is tried; only the first error is kept.
    int firstError = 0;
    for (const FileEntry& file : files) {
        const fs::path source = ToFsPath(sourceFolder + file.name);
        const fs::path target = intoFolder ? destination / ToFsPath(file.name) : destination;
        const int error = mode == FileTransfer::Copy ? CopyOneFile(source, target, replace)
                                                     : MoveOneFile(source, target, replace);
        if (error && !firstError)
            firstError = error;
    }
    return firstError;
}

bool MakeFolder(const QString& path)
{
    return ::mkdir(QFile::encodeName(path).constData(), 0777) == 0;
}

unsigned GetLastErrorCode()
{
    return t_lastError;
}

void SetLastErrorCode(unsigned code)
{
    t_lastError = code;
}
