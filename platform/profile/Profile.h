#pragma once
// Private-profile (INI) files: what GetPrivateProfileStringW, GetPrivateProfileSectionW and
// WritePrivateProfileStringW do for the program, on files of our own reading and writing.
//
// The file: "[section]" lines, then "key=value" lines. Lines end in CR LF (LF alone is accepted).
// A section line starts, after blanks, with "[" and its name runs to the last "]"; a key line is
// split at its first "="; names and values are trimmed of blanks (space, tab, CR). Lines starting
// with ";", blank lines and lines without "=" are kept but never match a key. Names match without
// regard to letter case; the first matching section and, in it, the first matching key win.
// Values come back as stored (no quote stripping).
//
// Encoding: a file starting with FF FE is UTF-16LE; any other file is read as UTF-8 (a UTF-8
// byte-order mark is skipped). A rewrite keeps the file's encoding and every byte of the lines it
// does not change. Files created here, and files that were empty, are written as UTF-16LE with
// FF FE.
//
// Files: a path whose file is missing opens its case twin, the first name of its folder that is
// equal to it without regard to letter case (ResolveCaseBlind), as on Windows; the file is
// created under the path as given only when it has no twin.
//
// Writing: each change replaces the whole file atomically (a temporary file in the same folder,
// flushed to disk, then renamed over the old one), so a failed write returns false and leaves the
// old file as it was. Where no file can be made in the folder (no write permission there), a
// writable file is written over in place instead, as Windows does: the new text goes behind the
// old one first, with a record that commits it, and only then over the front, so a write killed
// at any moment still reads as the old or the new text, and the next read or write by a process
// that may write the file leaves it holding that text alone. A change that would leave the file
// as it is writes nothing. A file without write permission is not written; a symbolic link keeps
// pointing at the file it names. Many changes to one file at once go in a Batch.
//
// Parsed files are kept per path within a memory budget (the least recently used dropped first)
// and told from a changed file by its stamp: device, inode, size, modification and change times
// to the nanosecond (the change time moves with every write and every setting of the times, and
// no writer can set it back). A file changed in the last moments (50 ms where the file system
// keeps parts of a second, 2 s where it keeps whole seconds) may change again without its times
// showing it, so a read then compares its bytes with the kept copy; once the file has stood
// longer, the stamp alone tells. After a write made here the file is what was written: only a
// rewrite in place to the same size by another process within the same tick of the file
// system's clock as that write can go unseen, until the file next changes. Every function may be
// called from any thread; writes to one file are serialised, so concurrent writers lose nothing (a
// path is one file with or without "." and doubled "/"; ".." and links are taken as separate
// spellings).
#include "platform/profile/Names.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <span>
#include <utility>

namespace profile {

class ListedValues;

// The value of `key` in `section`, or defaultText when the file, the section or the key is
// missing or the file cannot be read.
QString ReadString(const QString& path, const QString& section, const QString& key,
    const QString& defaultText = QString());

// The section's entries in file order, as GetPrivateProfileSectionW lists them: "key=value" with
// name and value trimmed, or the trimmed line for a line without "="; comments and blank lines
// are left out. Empty for a missing file or section.
QStringList ReadSection(const QString& path, const QString& section);

// The key lines of each of the sections, in their order, as (name, value) pairs trimmed as
// ReadSection trims them, from one look at the file: for readers of thousands of sections,
// which would otherwise look the file up once each. Lines without "=" are left out.
using KeyValues = QList<std::pair<QString, QString>>;
QList<KeyValues> ReadSections(const QString& path, const QStringList& sections);

// One value as it lay in the file when VisitListedValues read it, handed out by it and valid
// only during the visit: nothing of it is decoded until asked for.
class StoredValue
{
public:
    StoredValue() = default;
    StoredValue(const ListedValues* pass, qsizetype place)
        : m_pass(pass)
        , m_place(place)
    {
    }

    // Whether the section or the key is missing.
    bool IsNull() const { return m_place < 0; }
    // The value as ReadString gives it; null where it is missing, an empty string where it is
    // empty.
    QString Text() const;
    // The first units of that text, at most max of them, copied to units; how many there are.
    qsizetype Head(char16_t* units, qsizetype max) const;

private:
    const ListedValues* m_pass = nullptr;
    qsizetype m_place = -1;
};

// The values of the keys in the sections that the keys `listed` of section `list` name by their
// values (a register's [Name] section, "client name=client id", names the clients' sections),
// from one look at the file and without making strings: visit is given, for each of `listed` in
// turn, its row number, the name its value gives (as ReadString gives the value; null where
// `list` or that key is missing, or `list` is null) and the values of `keys` in the first section
// of that name, as they lie in the file. So a reader of thousands of sections decodes only what it
// keeps (a number's first characters, the texts of the rows it shows). The places of the values
// are found while the file is held, a few hundred rows at a time, and visit runs while it is let
// go: it may read and write the file. What it was given stays as it was whatever it writes; a
// row it has yet to be given is read as the file then stands, its own writes included.
using ListedVisit
    = std::function<void(qsizetype row, QStringView section, std::span<const StoredValue> values)>;
void VisitListedValues(const QString& path, const QString& list, const QStringList& listed,
    const QStringList& keys, const ListedVisit& visit);

// The names of the file's sections in file order, trimmed, as GetPrivateProfileSectionNamesW
// lists them (a name that stands twice is listed twice). Empty for a missing file.
QStringList ReadSectionNames(const QString& path);

// Sets the value of `key` in `section`: an existing key's line gets the new value, a new key is
// added after the last entry of its section, a new section is added at the end of the file, and
// a missing file is created. A value is never trimmed on writing; blanks around it are lost on
// reading, as with every private-profile file.
// Returns false when the file cannot be written, and also when the text could not be read back as
// written: a value or name holding CR or LF (it would split the line), a key holding "=" or
// starting with "[" or ";" (it would read as another key, a section or a comment), or a line
// longer than the largest file that is read (512 MB).
bool WriteString(
    const QString& path, const QString& section, const QString& key, const QString& value);

// Removes the first key of that name in the first section of that name (the null-value form of
// WritePrivateProfileStringW). True when the key is gone, also when there was none.
bool DeleteKey(const QString& path, const QString& section, const QString& key);

// Removes the first section of that name with every line up to the next section (the null-key
// form of WritePrivateProfileStringW). True when the section is gone, also when there was none.
bool DeleteSection(const QString& path, const QString& section);

// Changes to one file that are stored together by one replace of the file (Commit), where each
// call of WriteString above would rewrite the file. Reads through the batch see its changes; other
// readers see the file as it was until Commit. A change is refused (false) as WriteString refuses
// it, or when the file cannot be read; the file is only written by Commit, which returns false
// when it could not be written and then stores none of the changes. Changes that another writer
// made to the file meanwhile are kept: the batch's changes are then made again on top of them.
// What is not committed when the batch ends is dropped. One thread at a time.
class Batch
{
public:
    explicit Batch(const QString& path);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    QString ReadString(
        const QString& section, const QString& key, const QString& defaultText = QString()) const;
    QStringList ReadSection(const QString& section) const;
    QList<KeyValues> ReadSections(const QStringList& sections) const;
    void VisitListedValues(const QString& list, const QStringList& listed, const QStringList& keys,
        const ListedVisit& visit) const;
    bool WriteString(const QString& section, const QString& key, const QString& value);
    bool DeleteKey(const QString& section, const QString& key);
    bool DeleteSection(const QString& section);

    // Whether the batch holds changes that Commit would store.
    bool IsPending() const;
    // Stores the changes with one replace of the file; the batch then starts afresh.
    bool Commit();

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace profile
