#pragma once
// Zip archives: writing on minizip (create, add a file under an entry name, close), and reading
// (count, entry name, sizes, attributes, times, extract an entry into an open file) on zlib and a
// reader of the central directory of our own, since the system's minizip reads no zip64 field of
// the central directory and so no file of 4 GiB or more.
//
// What the archives we write hold:
// - Entry names use "/" between folders (a "\" given is written as "/") and are stored as UTF-8
//   bytes. A non-ASCII name is marked UTF-8 (general purpose bit 11) and also carries Info-ZIP's
//   Unicode path field, for zip programs that read only one of the two; without either, other
//   programs take it for the old DOS code page. Names are read as UTF-8 with or without them, as
//   archives written before the flag have them.
// - A name whose last extension is .Z .zip .zoo .arc .lzh .arj .gz or .tgz, in any letter case, is
//   stored; every other file is deflated at level 8, and stored after all when deflating would not
//   make it smaller (as Info-ZIP's zip does).
// - Each entry carries its file's last-write time as a DOS date and time (local time, 1980 at the
//   earliest), its attributes (the Unix mode in the high half of the external attributes, with the
//   DOS read-only and hidden bits in the low byte; a name beginning with "." is hidden) and the
//   extended-timestamp field with the last-write, last-access and creation times that fit in it.
// - Zip64 records appear where the format needs them: an archive past 4 GiB or 65,535 entries, or
//   a file of 4 GiB or more.
// - No passwords: encrypted entries are reported as not supported and never extracted.
//
// Linux differences: a file's creation time is its birth time where the file system keeps one;
// extraction cannot set it, so it sets the last-write and last-access times only.
//
// The writer compresses small files on a few threads of its own while it writes earlier ones,
// but writes every entry in the order the files were added, on the caller's thread.
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace Zip {

// True when a file of this name is stored rather than deflated.
bool IsStoredName(const QString& entryName);

// A failure of the system: the path concerned and the error number (errno), which the program
// turns into words of its own language.
struct SystemFailure
{
    QString path;
    int errorNumber = 0; // 0: nothing failed
};

class ZipWriter
{
public:
    ZipWriter();
    // An archive that is not complete is discarded.
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Compression threads beside the caller's (0: the default, by the number of processors;
    // 1: everything on the caller's thread). Takes effect at the next Create.
    void SetThreads(int threads);
    // Called on the caller's thread, inside AddFile and Close, with the bytes of the added files
    // that are in the archive so far; it moves inside a large file too.
    void SetProgress(std::function<void(quint64 bytesDone)> progress);
    // Read on the caller's thread between the pieces of a large file too: once it is set, AddFile
    // abandons the file it is adding and returns false, Stopped() is true, and what is left to do
    // is Discard.
    void SetStop(const std::atomic<bool>* stop);

    // Starts an archive that will replace an existing regular file of that name (nothing else).
    // It is written under a temporary name in the same folder; the file of the name is only
    // replaced when Close succeeds, and a link there is followed to the file it names.
    bool Create(const QString& path);
    // Adds the file under the entry name. It may still be queued when this returns; Close writes
    // it. False once anything has failed: the source cannot be read, or the archive cannot be
    // written; every later call then fails too, and ErrorString says what went wrong first.
    bool AddFile(const QString& sourcePath, const QString& entryName);
    // Writes what is queued and the central directory, closes the file and renames it over the
    // chosen one; false on any failure (the chosen file is then untouched: Discard the rest).
    bool Close();
    // Abandons the archive: stops the compression, closes and deletes the temporary file. The
    // file of the chosen name is left as it was.
    void Discard();

    bool IsOpen() const;
    // The stop was seen (not a failure: Error says nothing).
    bool Stopped() const;
    // The first failure: the path concerned and the system's error number.
    SystemFailure Error() const;
    // The same as "path: the system's reason", in the system's locale (for logs and tests).
    QString ErrorString() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// One entry as the central directory describes it.
struct EntryInfo
{
    QByteArray rawName; // the stored bytes
    QString name; // read as UTF-8
    quint64 size = 0; // uncompressed
    quint64 compressedSize = 0;
    quint32 crc = 0;
    int method = 0; // 0 stored, 8 deflated
    bool encrypted = false;
    bool folder = false; // the name ends in "/" or "\"
    int hostSystem = 0; // the high byte of "version made by": 3 is Unix
    quint32 externalAttributes = 0;
    // Seconds since 1970 (UTC): from the extended-timestamp field, else the DOS date and time.
    qint64 modified = 0;

    // The Unix mode when the archive holds one (made on Unix with a non-zero mode).
    std::optional<quint32> UnixMode() const;
    bool IsSymbolicLink() const;
};

enum class ExtractError {
    None,
    Unsupported, // encrypted, or a compression method other than store and deflate
    Damaged, // unreadable data, or a size or CRC that does not match
    WriteFailed, // the target file could not be written (errno in ExtractResult)
};

struct ExtractResult
{
    ExtractError error = ExtractError::None;
    int errorNumber = 0;
    // From the local extended-timestamp field, when it holds them.
    std::optional<qint64> accessed;
    std::optional<qint64> created;
};

class ZipReader
{
public:
    ZipReader();
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // Reads the central directory; false when the file is no zip archive we can read (also one
    // spread over several disks). An archive behind other bytes (a self-extracting program) is
    // read where it lies.
    bool Open(const QString& path);
    void Close();
    quint64 Count() const;
    const EntryInfo& Entry(quint64 index) const;

    // Writes the entry's data into the open file descriptor and checks its size and CRC.
    // progress gets the bytes of this entry written so far.
    ExtractResult ExtractTo(
        quint64 index, int fd, const std::function<void(quint64 bytesDone)>& progress = {});

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace Zip
