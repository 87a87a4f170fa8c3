#include "register/ProgramFiles.h"

#include "platform/files/FsPath.h"
#include "register/BackupArchive.h"

#include <QRegularExpression>
#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The executable's name as the build lays it out.
const QString kProgramName = QStringLiteral("Qelovan-512");

bool IsSharedLibraryName(const QString& name)
{
    // "libx.so" and its versioned names "libx.so.1.2"; "notes.so.txt" is data.
    static const QRegularExpression library(QStringLiteral(R"(^.+\.so(\.[0-9]+)*$)"));
    return library.match(name).hasMatch();
}

} // namespace

bool IsProgramTemporaryName(const QString& fileName)
{
    // The archive writer (platform/zip), the extraction (ArchiveExtraction) and the settings
    // files (platform/profile) make these names.
    if (!fileName.startsWith(QLatin1Char('.')))
        return false;
    static const QRegularExpression temporary(QStringLiteral(
        R"(^(\.archive-[0-9a-f]{8}\.part|\.restore-[0-9]+-[0-9]+|\.profile-.+\.tmp)$)"));
    return temporary.match(fileName).hasMatch();
}

bool IsProgramFile(const QStringList& components)
{
    if (components.isEmpty())
        return false;
    if (IsProgramTemporaryName(components.last()))
        return true;
    if (components.size() != 1)
        return false;
    const QString& name = components.first();
    if (name == kProgramName || IsSharedLibraryName(name))
        return true;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    const QStringView extension = QStringView(name).mid(dot + 1);
    // "lock": the running program's single-instance lock belongs to the process, not the data.
    static const char* const programExtensions[] = { "exe", "dll", "dat", "lock" };
    return std::any_of(
        std::begin(programExtensions), std::end(programExtensions), [&](const char* program) {
            return extension.compare(QLatin1String(program), Qt::CaseInsensitive) == 0;
        });
}

void LeaveOutProgramFiles(const QString& appFolder, CAddInfoList* list, quint64* total)
{
    const auto program = [&](const CAddInfo& info) {
        return !info.m_bFolder
            && IsProgramFile(EntryNameOf(info.m_strPath, appFolder).split(QLatin1Char('/')));
    };
    for (const CAddInfo& info : *list)
        if (program(info))
            *total -= info.m_nSize;
    list->erase(std::remove_if(list->begin(), list->end(), program), list->end());
}

void RemoveStaleTemporaryFiles(const QString& appFolder)
{
    // The names alone decide, so the walk reads the folders and looks at no file it does not
    // remove: a start over a large register stays quick. Links to folders are not followed, as
    // CollectFiles does not follow them either.
    std::error_code ec;
    fs::directory_iterator it(ToFsPath(appFolder), ec);
    if (ec)
        return;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        // The listing's own file types: no call to the system for an entry.
        std::error_code typeError;
        if (it->is_symlink(typeError) || typeError)
            continue;
        if (it->is_directory(typeError))
            RemoveStaleTemporaryFiles(FromFsPath(it->path()));
        else if (it->is_regular_file(typeError)
            && IsProgramTemporaryName(FromFsPath(it->path().filename())))
            fs::remove(it->path(), typeError);
    }
}
