#pragma once
// The restore's core without a window, shared with the CSV import: every entry of a zip archive
// written back into the program folder, and nowhere else.
//
// Safety rules:
// - Names are cleaned first (CleanEntryName); an entry whose name still leads out of the folder
//   ("..") is not written.
// - Folders are opened one level at a time from the program folder. A symbolic link met on the
//   way is followed only when the folder it leads to lies inside the program folder; no link is
//   ever created, and the file itself is opened without following one.
// - Each file is written under a temporary name beside its target, checked (CRC and size), and
//   only then renamed over the old file, so a damaged entry never destroys a good file.
// - The program's own files (ProgramFiles.h) are never written: an older archive may hold the
//   program, its libraries or a killed run's temporary files. They are passed over without a word.
//   A file is judged by where it lands, not by its entry's name: a link inside the folder may lead
//   a name below it to the folder's top.
// - An archive whose files would need more room than the disk has is refused before anything is
//   written. The room is counted as the file system counts it, in blocks and inodes, with the
//   blocks that map large files and those that the new names take in their folders
//   (RoomForRestore).
#include "register/BackupArchive.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// The stored name made relative, by repeating until none applies: drop a leading drive letter
// with its colon; drop one leading "/" or "\"; drop everything up to and including the first
// "/../", "/..\", "\../" or "\..\".
QString CleanEntryName(QString name);

// The components of a cleaned name ("/" and "\" both separate; empty and "." components dropped);
// nothing when a ".." component remains.
std::optional<QStringList> EntryComponents(const QString& cleanedName);

// The entries that a CSV export writes: User.ini, a register file "<digits>.ini", and what lies
// in a client folder "<digits>/<digits>/..." (with those two folders themselves).
bool IsExportEntry(const QStringList& components, bool folder);

enum class EntryFailure {
    Outside, // the name leads out of the program folder
    NotAllowed, // refused by the caller's filter
    Link, // the entry is a symbolic link
    Unsupported, // encrypted or compressed in a way we cannot read
    Damaged, // data, size or CRC do not match
    NameTooLong, // longer than the file system takes
    WriteFailed, // the file or a folder could not be written (errorNumber says why)
};

struct FailedEntry
{
    QString name;
    EntryFailure reason;
    int errorNumber = 0;
};

struct ExtractionOutcome
{
    enum Kind {
        Finished, // every entry was looked at (failures lists those not written)
        NotAnArchive, // nothing was written
        NoSpace, // nothing was written
    } kind
        = Finished;
    std::vector<FailedEntry> failures;
    quint64 bytesNeeded = 0; // NoSpace: what the entries need, and what is free
    quint64 bytesFree = 0;
    quint64 inodesNeeded = 0;
    quint64 inodesFree = 0;
};

// Which entries to write: the components of the cleaned name, and whether it names a folder.
using EntryFilter = std::function<bool(const QStringList& components, bool folder)>;

// How a file system maps a file's data to its blocks, as far as the blocks that the map itself
// takes go.
enum class BlockMapping {
    None, // nothing counted beside the data
    // ext2, ext3 and ext4, which statfs does not tell apart. ext4 maps a file by a tree of
    // extents: four in the inode, then blocks of them, counted at worst, one extent a block, as a
    // disk with scattered free blocks gives them. That is never fewer than the blocks of block
    // numbers that ext2 and ext3 spend beyond a file's first twelve blocks (one for every 256 or
    // more data blocks, against one for every 84 or more extents).
    Ext,
};

// The blocks a file of that many bytes takes: its data in whole blocks and the blocks that map
// them, as the file system spends them on a file written from start to end.
quint64 FileBlocks(quint64 bytes, quint64 blockSize, BlockMapping mapping);

// What the disk that holds the program folder has free for a user, as statvfs tells it.
struct DiskRoom
{
    quint64 blockSize = 1; // f_frsize: the unit of the block counts
    quint64 freeBlocks = 0; // f_bavail
    quint64 freeInodes = 0; // f_favail
    // False where the file system keeps no count of inodes (f_files == 0, as btrfs): none can
    // run out.
    bool inodesCounted = true;
    BlockMapping mapping = BlockMapping::None; // by the file system's type (statfs)
};

// One file or folder that a restore writes, as the space check sees it.
struct RestoreItem
{
    bool folder = false;
    quint64 size = 0; // a file's bytes
    // A folder: it is there already. A file: it replaces a regular file whose room the rename
    // gives back (one with no other link), of replacedSize bytes.
    bool exists = false;
    quint64 replacedSize = 0;
    // The bytes the replaced file holds on the disk (st_blocks), when known: the rename gives back
    // no more, whatever its size would take (a file with holes holds less).
    std::optional<quint64> replacedHeld;
};

// The names a restore adds to one folder: the new files and folders in it, and the temporary
// name its files are written under.
struct FolderNames
{
    bool created = false; // the restore makes the folder
    quint64 count = 0;
    quint64 bytes = 0; // the names' lengths in bytes, together
};

struct RoomNeeded
{
    quint64 blocks = 0;
    quint64 inodes = 0;
};

// The room a restore takes, as the file system counts it. A new file takes its blocks
// (FileBlocks) and an inode; a new folder a block and an inode. A file that replaces another
// keeps only its growth, but it is written beside the old one and renamed over it, so for a while
// it takes all its blocks and an inode of its own: the largest such wait beyond the growth (the
// smaller of the two sizes) and one inode are counted besides, as files are written one by one.
// A folder's names take blocks of their own, roughly but never short (DirectoryGrowth).
RoomNeeded RoomForRestore(quint64 blockSize, const std::vector<RestoreItem>& items,
    const std::vector<FolderNames>& names = {}, BlockMapping mapping = BlockMapping::None);

// The blocks a folder grows by when the names are added to it, roughly but never short on the
// usual file systems. Each name is counted as ext2, ext3 and ext4 keep it, 8 bytes and the name,
// rounded up to 4 (others keep theirs in about as much). A folder of one block keeps them there; a
// folder beyond one block is indexed, and its blocks of names may be only half full after they
// split, beside the index's own block: so twice the names' blocks and one more. A new folder's
// first block, with "." and "..", is counted with the folder; a folder that is there already may
// have no room left in its last block.
quint64 DirectoryGrowth(quint64 blockSize, const FolderNames& names);
bool RoomSuffices(const RoomNeeded& needed, const DiskRoom& disk);

// The disk's room for the program folder; nothing when unknown. Null: the file system's own
// figures.
using FreeSpaceQuery = std::function<std::optional<DiskRoom>(const QString& appFolder)>;

// Extracts the archive into the program folder (which ends in "/"); a null filter takes every
// entry. progress tells each entry (count from 1, cleaned name) and the percentage of the
// uncompressed bytes done.
ExtractionOutcome ExtractArchive(const QString& appFolder, const QString& archivePath,
    const EntryFilter& filter, const ArchiveProgress& progress,
    const FreeSpaceQuery& freeSpace = {});
