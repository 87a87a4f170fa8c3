/*
 * Restores a zip archive into the program folder in two passes over its entries. The first pass
 * cleans each name and splits it into components. It then decides whether the entry is refused,
 * passed over as a program file, or written. For the entries it will write, it records RestoreItem
 * and FolderNames figures, which RoomForRestore turns into blocks and inodes to compare against
 * DiskRoomOf or the caller's query. Only if the room suffices does the second pass open folders
 * through FolderOpener and write each file through ExtractFile; FolderOpener caches the last
 * folder and keeps every step inside the program folder. Plans are indexed like the archive's
 * entries, so both passes must walk the same reader in the same order.
 */
#include "register/ArchiveExtraction.h"

#include "core/FileHelpers.h"
#include "platform/files/FileDescriptor.h"
#include "platform/files/TemporaryNames.h"
#include "platform/zip/Zip.h"
#include "register/ProgramFiles.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <limits>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>

namespace {

// Both the Unix and the Windows separator count, since stored names may use either.
bool IsSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// Opens folders below the program folder one level at a time, creating missing ones.
class FolderOpener
{
public:
    // Opens the program folder and records its real path; Valid needs both, and every later
    // inside-check compares against that path.
    explicit FolderOpener(const QString& appFolder)
    {
        m_root.Reset(
            ::open(QFile::encodeName(appFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (m_root.Valid())
            m_rootReal = RealPathOf(m_root.Get());
    }

    bool Valid() const { return m_root.Valid() && !m_rootReal.isEmpty(); }

    // Where the folder that Open gave last really lies below the program folder, as components:
    // a link inside the folder may have led it elsewhere than its name says.
    const QStringList& Place() const { return m_cachedPlace; }

    // The folder of the components (the program folder for none); the last one opened is kept
    // for the next call, as entries come folder by folder. Sets errno on failure (EXDEV for a
    // link that leads out of the program folder).
    int Open(const QStringList& components)
    {
        // Same components as last time: the cached descriptor is handed back, and it stays owned
        // by the opener, so the caller must not close it.
        if (m_cached.Valid() && components == m_cachedPath)
            return m_cached.Get();
        // Starts from a duplicate so that stepping down and resetting current never touches
        // m_root.
        FileDescriptor current(::dup(m_root.Get()));
        for (const QString& component : components) {
            const QByteArray name = QFile::encodeName(component);
            // A missing component is created; EEXIST is accepted whatever the name holds, since
            // the openat below decides what it really is.
            if (::mkdirat(current.Get(), name.constData(), 0755) != 0 && errno != EEXIST)
                return -1;
            // O_NOFOLLOW makes the open fail on a symbolic link instead of silently following it.
            int next = ::openat(
                current.Get(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            // Either error may mean the component is a link, so it is opened again with following;
            // a plain file fails again and ends at the check below.
            if (next < 0 && (errno == ELOOP || errno == ENOTDIR)) {
                // A link: followed only into a folder inside the program folder.
                next
                    = ::openat(current.Get(), name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                // A link is kept only when its target's real path lies under the program folder;
                // otherwise EXDEV, which FailureOfErrno turns into Outside.
                if (next >= 0 && !Inside(next)) {
                    ::close(next);
                    errno = EXDEV;
                    return -1;
                }
            }
            if (next < 0)
                return -1;
            current.Reset(next);
        }
        // The final folder's real path is checked once more and turned into the components Place
        // returns; with no components it is the program folder and the list is empty.
        const std::optional<QStringList> place = PlaceOf(current.Get());
        if (!place) {
            errno = EXDEV;
            return -1;
        }
        // The cache changes only on success, so a failed call leaves the previous folder cached.
        m_cached = std::move(current);
        m_cachedPath = components;
        m_cachedPlace = *place;
        return m_cached.Get();
    }

private:
    // Reads the descriptor's link under /proc/self/fd, which names the folder's real path with
    // links resolved; readlink writes no terminating zero, hence the explicit length, and an empty
    // result means failure.
    static QString RealPathOf(int fd)
    {
        char buffer[PATH_MAX + 1];
        const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
        const ssize_t n = ::readlink(link.constData(), buffer, PATH_MAX);
        if (n <= 0)
            return QString();
        return QFile::decodeName(QByteArray(buffer, n));
    }

    // The components of the folder's real path below the program folder's; nothing when it lies
    // outside.
    std::optional<QStringList> PlaceOf(int fd) const
    {
        const QString real = RealPathOf(fd);
        if (real.isEmpty())
            return std::nullopt;
        if (real == m_rootReal)
            return QStringList();
        // The trailing slash keeps a sibling such as "/x/app2" from passing as lying under
        // "/x/app".
        const QString root
            = m_rootReal.endsWith(QLatin1Char('/')) ? m_rootReal : m_rootReal + QLatin1Char('/');
        if (!real.startsWith(root))
            return std::nullopt;
        // Example: root "/x/app" and real path "/x/app/12/3" give ["12", "3"].
        return real.mid(root.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    }

    bool Inside(int fd) const { return PlaceOf(fd).has_value(); }

    FileDescriptor m_root;
    QString m_rootReal;
    FileDescriptor m_cached;
    QStringList m_cachedPath;
    QStringList m_cachedPlace;
};

// Keeps only the permission bits of a stored Unix mode and adds owner read; without a Unix mode,
// the DOS read-only flag in the low attribute bit picks 0444 over 0644.
mode_t ModeOf(const Zip::EntryInfo& entry)
{
    if (const std::optional<quint32> mode = entry.UnixMode())
        return mode_t((*mode & 0777) | S_IRUSR);
    return (entry.externalAttributes & 0x01) ? 0444 : 0644;
}

// ENAMETOOLONG and EXDEV get reasons of their own; every other errno is WriteFailed.
EntryFailure FailureOfErrno(int errorNumber)
{
    if (errorNumber == ENAMETOOLONG)
        return EntryFailure::NameTooLong;
    if (errorNumber == EXDEV)
        return EntryFailure::Outside;
    return EntryFailure::WriteFailed;
}

// Writes one file entry into its folder under a temporary name, then renames it into place.
std::optional<FailedEntry> ExtractFile(Zip::ZipReader& reader, quint64 index, int folder,
    const QString& fileName, const QString& entryName, const std::function<void(quint64)>& progress)
{
    const Zip::EntryInfo& entry = reader.Entry(index);
    const QByteArray target = QFile::encodeName(fileName);
    // Checked before anything is created, so an overlong name leaves no temporary file behind.
    if (target.size() > NAME_MAX)
        return FailedEntry { entryName, EntryFailure::NameTooLong };

    QByteArray temporary;
    // The temporary file lies in the target's own folder, so renameat stays on one file system;
    // mode 0600 holds until fchmod sets the archive's mode.
    FileDescriptor file(
        CreateTemporaryFile(folder, QByteArray(), TemporaryKind::Restore, 0600, temporary));
    if (!file.Valid())
        return FailedEntry { entryName, FailureOfErrno(errno), errno };

    // Data, size or CRC mismatches come back as Damaged, and then nothing reaches the target name.
    const Zip::ExtractResult result = reader.ExtractTo(index, file.Get(), progress);
    std::optional<FailedEntry> failure;
    if (result.error == Zip::ExtractError::Unsupported)
        failure = FailedEntry { entryName, EntryFailure::Unsupported };
    else if (result.error == Zip::ExtractError::Damaged)
        failure = FailedEntry { entryName, EntryFailure::Damaged };
    else if (result.error == Zip::ExtractError::WriteFailed)
        failure = FailedEntry { entryName, EntryFailure::WriteFailed, result.errorNumber };
    if (!failure) {
        // Access time comes from the archive when it stored one, else the modification time;
        // nanoseconds are zero.
        const struct timespec times[2] = {
            { time_t(result.accessed.value_or(entry.modified)), 0 },
            { time_t(entry.modified), 0 },
        };
        ::fchmod(file.Get(), ModeOf(entry));
        ::futimens(file.Get(), times);
        // Close is checked before the rename, since a delayed write error may show only here;
        // errno is saved at once because later calls may change it.
        const int closed = file.Close();
        const int closeError = errno;
        if (closed != 0)
            failure = FailedEntry { entryName, EntryFailure::WriteFailed, closeError };
        else if (::renameat(folder, temporary.constData(), folder, target.constData()) != 0)
            failure = FailedEntry { entryName, FailureOfErrno(errno), errno };
    }
    // On any failure the descriptor is dropped and the temporary name removed; the file under the
    // target name has not been touched.
    if (failure) {
        file.Reset();
        ::unlinkat(folder, temporary.constData(), 0);
    }
    return failure;
}

// Caps at the largest quint64 instead of wrapping, so a huge archive yields a huge requirement
// rather than a small one.
quint64 SaturatingAdd(quint64 a, quint64 b)
{
    return a > std::numeric_limits<quint64>::max() - b ? std::numeric_limits<quint64>::max()
                                                       : a + b;
}

// The same cap for products; b of zero gives zero without dividing.
quint64 SaturatingMultiply(quint64 a, quint64 b)
{
    return b != 0 && a > std::numeric_limits<quint64>::max() / b
        ? std::numeric_limits<quint64>::max()
        : a * b;
}

// "." and "..", which a new folder holds from the start.
constexpr quint64 kDotEntries = 24;

// Ceiling division: 4097 bytes in 4096-byte blocks give 2, and 0 bytes give 0.
quint64 BlocksOf(quint64 bytes, quint64 blockSize)
{
    return bytes / blockSize + (bytes % blockSize ? 1 : 0);
}

// The blocks of an extent tree for a file of that many extents: four are named in the inode;
// beyond them the extents fill blocks of their own (full, as the file is written from start to
// end), and those blocks are named likewise, level by level, until four entries are left for the
// inode.
quint64 ExtentTreeBlocks(quint64 extents, quint64 blockSize)
{
    // A block holds a header and entries of 12 bytes each.
    const quint64 perBlock = std::max<quint64>(blockSize / 12, 3) - 1;
    // Each pass packs the previous level's entries into full blocks and adds those blocks, until
    // four or fewer remain for the inode; perBlock is at least 2, so the count shrinks and the
    // loop ends. With 4096-byte blocks perBlock is 340, so 1000 extents need 3 blocks, which fit
    // in the inode.
    quint64 mapping = 0;
    for (quint64 entries = extents; entries > 4;) {
        entries = BlocksOf(entries, perBlock);
        mapping = SaturatingAdd(mapping, entries);
    }
    return mapping;
}

// A file or folder to be written at the components, with what stands there now.
RestoreItem PlannedItem(
    const QString& appFolder, const QStringList& components, bool folder, quint64 size)
{
    RestoreItem item;
    item.folder = folder;
    item.size = folder ? 0 : size;
    // An empty component list stands for the program folder, returned as not existing without
    // looking at the disk.
    if (components.isEmpty())
        return item;
    struct stat st
    {
    };
    // appFolder ends in "/", so the join gives a full path.
    const QByteArray path = QFile::encodeName(appFolder + components.join(QLatin1Char('/')));
    // A folder is found with stat, which follows links, just as FolderOpener follows a link that
    // stays inside.
    if (folder) {
        item.exists = ::stat(path.constData(), &st) == 0;
    } else if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1) {
        // Another link would keep the old data, and its inode, after the rename.
        item.exists = true;
        // Setting replacedHeld lets RoomForRestore cap the blocks given back at what the old file
        // really holds.
        item.replacedSize = quint64(st.st_size);
        item.replacedHeld = quint64(st.st_blocks) * 512;
    }
    return item;
}

// A negative descriptor, as from a failed FolderOpener::Open, or a failed call gives nothing, and
// ExtractArchive then skips the space check.
std::optional<DiskRoom> DiskRoomOf(int folder)
{
    struct statvfs space
    {
    };
    if (folder < 0 || ::fstatvfs(folder, &space) != 0)
        return std::nullopt;
    DiskRoom room;
    // The block counts are in f_frsize units; f_bsize is used only when f_frsize is zero.
    room.blockSize = space.f_frsize ? space.f_frsize : space.f_bsize;
    // f_bavail and f_favail are what an unprivileged user may take, without the reserved part.
    room.freeBlocks = space.f_bavail;
    room.freeInodes = space.f_favail;
    room.inodesCounted = space.f_files != 0;
    struct statfs type
    {
    };
    // statfs reports one magic number for ext2, ext3 and ext4; any other type, or a failed call,
    // leaves the mapping at None.
    if (::fstatfs(folder, &type) == 0 && type.f_type == EXT2_SUPER_MAGIC)
        room.mapping = BlockMapping::Ext;
    return room;
}

} // namespace

// Repeats until a pass changes nothing, since each removal can expose another prefix. Example:
// C:\a\..\b loses "C:", then the leading "\", then everything through "\..\", leaving "b". A name
// starting "../" has no separator before the dots, stays as it is, and EntryComponents rejects it.
QString CleanEntryName(QString name)
{
    static const QRegularExpression parentStep(QStringLiteral(R"([/\\]\.\.[/\\])"));
    for (bool changed = true; changed;) {
        changed = false;
        // Only an ASCII letter counts as a drive letter.
        if (name.size() >= 2 && name[1] == QLatin1Char(':') && name[0].isLetter()
            && name[0].unicode() < 0x80) {
            name.remove(0, 2);
            changed = true;
        }
        if (!name.isEmpty() && IsSeparator(name[0])) {
            name.remove(0, 1);
            changed = true;
        }
        const QRegularExpressionMatch step = parentStep.match(name);
        if (step.hasMatch()) {
            // Everything before the match goes too, so "a/../b" becomes "b".
            name.remove(0, step.capturedEnd());
            changed = true;
        }
    }
    return name;
}

std::optional<QStringList> EntryComponents(const QString& cleanedName)
{
    QStringList components;
    qsizetype start = 0;
    // Running to one past the last character flushes the final component. Example: "a//./b/" gives
    // ["a", "b"].
    for (qsizetype i = 0; i <= cleanedName.size(); ++i) {
        if (i < cleanedName.size() && !IsSeparator(cleanedName[i]))
            continue;
        const QString part = cleanedName.mid(start, i - start);
        start = i + 1;
        if (part.isEmpty() || part == QLatin1String("."))
            continue;
        // A remaining ".." refuses the whole name rather than being resolved.
        if (part == QLatin1String(".."))
            return std::nullopt;
        components << part;
    }
    return components;
}

bool IsExportEntry(const QStringList& components, bool folder)
{
    if (components.isEmpty())
        return false;
    const QString& first = components[0];
    if (components.size() == 1) {
        if (folder)
            return IsPlainId(first);
        return first == QLatin1String("User.ini")
            || (first.endsWith(QLatin1String(".ini")) && IsPlainId(first.chopped(4)));
    }
    if (!IsPlainId(first) || !IsPlainId(components[1]))
        return false;
    // At depth two only a folder passes; a file must lie at least one level deeper.
    return folder || components.size() > 2;
}

quint64 FileBlocks(quint64 bytes, quint64 blockSize, BlockMapping mapping)
{
    // A zero block size becomes 1 so the divisions below cannot fail.
    blockSize = std::max<quint64>(blockSize, 1);
    const quint64 data = BlocksOf(bytes, blockSize);
    if (mapping == BlockMapping::None)
        return data;
    // The map is sized by taking each data block as its own extent, the worst case.
    return SaturatingAdd(data, ExtentTreeBlocks(data, blockSize));
}

quint64 DirectoryGrowth(quint64 blockSize, const FolderNames& names)
{
    // No new names means no growth, even for a created folder, whose first block is counted with
    // the folder.
    if (names.count == 0)
        return 0;
    blockSize = std::max<quint64>(blockSize, 1);
    // Each name with its 8 bytes and up to 3 of padding.
    constexpr quint64 kBesideName = 11;
    // count is capped so the multiplication by 11 cannot overflow; the addition saturates instead.
    const quint64 most = std::numeric_limits<quint64>::max() / kBesideName;
    quint64 bytes = SaturatingAdd(std::min(names.count, most) * kBesideName, names.bytes);
    if (!names.created)
        return SaturatingAdd(SaturatingMultiply(BlocksOf(bytes, blockSize), 2), 1);
    bytes = SaturatingAdd(bytes, kDotEntries);
    // Example for a created folder: 3 names of 10 bytes take 33 + 30 + 24 = 87 bytes, which fit
    // its first 4096-byte block, so 0.
    return bytes <= blockSize ? 0 : SaturatingMultiply(BlocksOf(bytes, blockSize), 2);
}

RoomNeeded RoomForRestore(quint64 blockSize, const std::vector<RestoreItem>& items,
    const std::vector<FolderNames>& names, BlockMapping mapping)
{
    blockSize = std::max<quint64>(blockSize, 1);
    RoomNeeded needed;
    // Only the largest copy is added, since ExtractArchive writes files one at a time and renames
    // each before the next.
    quint64 largestCopy = 0;
    bool replaces = false;
    for (const RestoreItem& item : items) {
        if (item.folder) {
            if (!item.exists) {
                // A new folder takes one block and one inode.
                needed.blocks = SaturatingAdd(needed.blocks, 1);
                ++needed.inodes;
            }
            continue;
        }
        const quint64 blocks = FileBlocks(item.size, blockSize, mapping);
        if (!item.exists) {
            needed.blocks = SaturatingAdd(needed.blocks, blocks);
            ++needed.inodes;
            continue;
        }
        // Blocks the old file gives back at the rename, capped by what it holds on disk.
        quint64 replaced = FileBlocks(item.replacedSize, blockSize, mapping);
        if (item.replacedHeld)
            replaced = std::min(replaced, BlocksOf(*item.replacedHeld, blockSize));
        // Only growth is added here. Example: 10 new blocks over 4 old add 6, and 4 is a candidate
        // for largestCopy, covering the time both exist.
        needed.blocks = SaturatingAdd(needed.blocks, blocks > replaced ? blocks - replaced : 0);
        largestCopy = std::max(largestCopy, std::min(blocks, replaced));
        replaces = true;
    }
    needed.blocks = SaturatingAdd(needed.blocks, largestCopy);
    // One inode covers the temporary copy that stands beside its target while being written.
    if (replaces)
        ++needed.inodes;
    for (const FolderNames& folder : names)
        needed.blocks = SaturatingAdd(needed.blocks, DirectoryGrowth(blockSize, folder));
    return needed;
}

bool RoomSuffices(const RoomNeeded& needed, const DiskRoom& disk)
{
    // Inodes are compared only where the file system counts them.
    return needed.blocks <= disk.freeBlocks
        && (!disk.inodesCounted || needed.inodes <= disk.freeInodes);
}

ExtractionOutcome ExtractArchive(const QString& appFolder, const QString& archivePath,
    const EntryFilter& filter, const ArchiveProgress& progress, const FreeSpaceQuery& freeSpace)
{
    ExtractionOutcome outcome;
    Zip::ZipReader reader;
    FolderOpener folders(appFolder);
    // An archive that cannot be read and a program folder that cannot be opened both end as
    // NotAnArchive before anything is written.
    if (!reader.Open(archivePath) || !folders.Valid()) {
        outcome.kind = ExtractionOutcome::NotAnArchive;
        return outcome;
    }

    // Decide every entry first, so that the space check counts only what will be written.
    struct Plan
    {
        QString name;
        QStringList components;
        std::optional<EntryFailure> refusal;
        bool programFile = false; // passed over without a word
    };
    // One plan per entry, in the reader's order, so the write pass indexes plans by entry number.
    std::vector<Plan> plans;
    plans.reserve(reader.Count());
    quint64 total = 0;
    std::vector<RestoreItem> items;
    QSet<QString> folderPaths; // every folder the written entries lie in, once
    // The names each folder gains, by the folder's path ("" the program folder's).
    QHash<QString, FolderNames> names;
    QSet<QString> temporaryNamed;
    // Adds the last component as a new name in its parent's FolderNames, keyed by the parent's
    // joined path.
    const auto addName = [&](const QStringList& components) {
        FolderNames& folder
            = names[components.mid(0, components.size() - 1).join(QLatin1Char('/'))];
        ++folder.count;
        folder.bytes += quint64(QFile::encodeName(components.last()).size());
    };
    // Each ancestor up to depth is recorded once. A folder not yet on disk costs a block and an
    // inode, adds its name to its parent, and marks its own FolderNames as created.
    const auto addFolders = [&](const QStringList& components, qsizetype depth) {
        for (qsizetype n = 1; n <= depth; ++n) {
            const QStringList folder = components.mid(0, n);
            const QString key = folder.join(QLatin1Char('/'));
            if (folderPaths.contains(key))
                continue;
            folderPaths.insert(key);
            items.push_back(PlannedItem(appFolder, folder, true, 0));
            if (!items.back().exists) {
                addName(folder);
                names[key].created = true;
            }
        }
    };
    const auto addFile = [&](const QStringList& components, quint64 size) {
        items.push_back(PlannedItem(appFolder, components, false, size));
        if (!items.back().exists)
            addName(components);
        // Written under a temporary name first, one at a time in each folder.
        const QString folder = components.mid(0, components.size() - 1).join(QLatin1Char('/'));
        // Counted once per folder, as a single temporary name of kLongestTemporaryName bytes.
        if (!temporaryNamed.contains(folder)) {
            temporaryNamed.insert(folder);
            ++names[folder].count;
            names[folder].bytes += kLongestTemporaryName;
        }
    };
    for (quint64 i = 0; i < reader.Count(); ++i) {
        const Zip::EntryInfo& entry = reader.Entry(i);
        Plan plan;
        plan.name = CleanEntryName(entry.name);
        const std::optional<QStringList> components = EntryComponents(plan.name);
        // Order matters: escaping names, a file cleaned down to nothing or a name holding a NUL
        // count as Outside. A program file is passed over before the filter or the link check sees
        // it, and the program folder's own entry skips the filter.
        if (!components || (components->isEmpty() && !entry.folder) || plan.name.contains(QChar()))
            plan.refusal = EntryFailure::Outside;
        else if (!entry.folder && IsProgramFile(*components))
            plan.programFile = true;
        else if (filter && !entry.folder && !filter(*components, false))
            plan.refusal = EntryFailure::NotAllowed;
        else if (filter && entry.folder && !components->isEmpty() && !filter(*components, true))
            plan.refusal = EntryFailure::NotAllowed;
        else if (entry.IsSymbolicLink())
            plan.refusal = EntryFailure::Link;
        if (components)
            plan.components = *components;
        // Every entry's size goes into total, written or not, because the write pass adds each
        // size to done too, so the percentage reaches 100.
        total += entry.size;
        if (!plan.refusal && !plan.programFile) {
            if (entry.folder) {
                addFolders(plan.components, plan.components.size());
            } else {
                // A file's folders are all of its components but the last.
                addFolders(plan.components, plan.components.size() - 1);
                addFile(plan.components, entry.size);
            }
        }
        plans.push_back(std::move(plan));
    }
    // The caller's query takes precedence; otherwise the program folder is opened through the
    // opener, which also fills its cache. With no figures at all the check is skipped and
    // extraction goes ahead.
    const std::optional<DiskRoom> disk
        = freeSpace ? freeSpace(appFolder) : DiskRoomOf(folders.Open({}));
    if (disk) {
        const RoomNeeded needed = RoomForRestore(
            disk->blockSize, items, { names.cbegin(), names.cend() }, disk->mapping);
        if (!RoomSuffices(needed, *disk)) {
            const quint64 blockSize = std::max<quint64>(disk->blockSize, 1);
            // Counts are capped before multiplying by the block size, so the byte figures saturate
            // instead of wrapping.
            const quint64 most = std::numeric_limits<quint64>::max() / blockSize;
            outcome.kind = ExtractionOutcome::NoSpace;
            outcome.bytesNeeded = std::min(needed.blocks, most) * blockSize;
            outcome.bytesFree = std::min(disk->freeBlocks, most) * blockSize;
            outcome.inodesNeeded = needed.inodes;
            // Zero is reported where the file system keeps no inode count.
            outcome.inodesFree = disk->inodesCounted ? disk->freeInodes : 0;
            return outcome;
        }
    }

    PercentReporter percent(progress, total, reader.Count());
    quint64 done = 0;
    for (quint64 i = 0; i < reader.Count(); ++i) {
        const Zip::EntryInfo& entry = reader.Entry(i);
        const Plan& plan = plans[i];
        // onFile hears of every entry, skipped ones included, with a one-based number clamped to
        // INT_MAX.
        if (progress.onFile)
            progress.onFile(int(std::min<quint64>(i + 1, INT_MAX)), plan.name);
        std::optional<FailedEntry> failure;
        if (plan.programFile) {
            // Not the practice's data: passed over, and no failure either.
        } else if (plan.refusal) {
            failure = FailedEntry { plan.name, *plan.refusal };
        } else if (entry.folder) {
            // A folder entry needs only its folders opened, which creates any that are missing.
            if (folders.Open(plan.components) < 0)
                failure = FailedEntry { plan.name, FailureOfErrno(errno), errno };
        } else {
            // The parent folder; consecutive files in one folder reuse the cached descriptor.
            const int folder = folders.Open(plan.components.mid(0, plan.components.size() - 1));
            if (folder < 0) {
                failure = FailedEntry { plan.name, FailureOfErrno(errno), errno };
            } else if (IsProgramFile(folders.Place() + QStringList { plan.components.last() })) {
                // Led to the folder's top by a link: passed over as by its name.
            } else {
                // The callback reports the current entry's bytes on top of the sizes of the
                // entries before it.
                failure = ExtractFile(reader, i, folder, plan.components.last(), plan.name,
                    [&](quint64 bytes) { percent.Update(done + bytes, i); });
            }
        }
        if (failure)
            outcome.failures.push_back(*failure);
        // done advances by the entry's size whatever happened, matching total from the first pass.
        done += entry.size;
        percent.Update(done, i + 1);
    }
    return outcome;
}
