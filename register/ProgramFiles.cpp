#include "register/ProgramFiles.h"

#include "platform/files/FileDescriptor.h"
#include "platform/files/TemporaryNames.h"
#include "platform/instance/SingleInstance.h"
#include "register/BackupArchive.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The executable's file name, as the build names it (CMakeLists.txt).
const QString kProgramName = QStringLiteral(QELOVAN_PROGRAM_NAME);

bool IsSharedLibraryName(const QString& name)
{
    // "libx.so" and its versioned names "libx.so.1.2"; "notes.so.txt" is data.
    static const QRegularExpression library(QStringLiteral(R"(\A.+\.so(\.[0-9]+)*\z)"));
    return library.match(name).hasMatch();
}

// The entry's type from the listing, asking the system only where the listing does not say.
unsigned char TypeOf(int folder, const dirent& entry)
{
    if (entry.d_type != DT_UNKNOWN)
        return entry.d_type;
    struct stat st
    {
    };
    if (::fstatat(folder, entry.d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return DT_UNKNOWN;
    return S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
}

// The mount that the folder lies on, as the kernel numbers mounts; nothing where it does not say
// (kernels before 5.8).
std::optional<quint64> MountOf(int folder)
{
    struct statx st
    {
    };
    if (::statx(folder, "", AT_EMPTY_PATH, STATX_MNT_ID, &st) != 0 || !(st.stx_mask & STATX_MNT_ID))
        return std::nullopt;
    return st.stx_mnt_id;
}

// The names alone decide, so the walk reads the folders and looks at no file it does not remove:
// a start over a large register stays quick. Links are not followed, as CollectFiles does not
// follow them either, and a folder on another mount is not the program folder's: a disk mounted
// there, or a folder bound there from elsewhere, even of the same disk. Without the mounts'
// numbers no folder is entered.
void SweepFolder(int folder, std::optional<quint64> mount)
{
    // The listing takes a descriptor of its own and closes it with itself.
    const int listing = ::dup(folder);
    DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!dir) {
        if (listing >= 0)
            ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        const unsigned char type = TypeOf(folder, *entry);
        if (type == DT_DIR) {
            const FileDescriptor sub(
                ::openat(folder, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (sub.Valid() && mount && MountOf(sub.Get()) == mount)
                SweepFolder(sub.Get(), mount);
        } else if (type == DT_REG && IsTemporaryName(QFile::decodeName(entry->d_name))) {
            ::unlinkat(folder, entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

} // namespace

bool IsProgramFile(const QStringList& components)
{
    if (components.isEmpty())
        return false;
    if (IsTemporaryName(components.last()))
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
    static const char* const programExtensions[] = { "exe", "dll", "dat", kInstanceLockExtension };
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
    const FileDescriptor root(
        ::open(QFile::encodeName(appFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (root.Valid())
        SweepFolder(root.Get(), MountOf(root.Get()));
}
