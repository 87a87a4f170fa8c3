#pragma once
// The names the program's writers give a file while they write it, beside the file it is to
// become: made here for every writer, and recognised here for the backup, the restore and the
// sweep at start-up, so that the forms made and the forms recognised never drift apart.
//
// The forms, each renamed over its file when complete or deleted when the write fails:
// - a settings file: ".profile-" followed by 16 lower-case hexadecimal digits (random), ".tmp";
// - a copied file: ".copy-" followed by 16 lower-case hexadecimal digits (random);
// - an archive: ".archive-" followed by 8 lower-case hexadecimal digits (random), ".part";
// - an exported PDF: ".pdf-" followed by 16 lower-case hexadecimal digits (random);
// - a restored file: ".restore-" followed by the writing process's id, "-" and a count of that
//   process's own, both decimal without leading zeros.
//
// How a file is known for one of the program's own: by its name alone, when the name has
// exactly one of these forms, to the last character (a name with a line break after it, letters
// in upper case, one digit more or less, or other text in the random part is not one). Such a
// file is either a killed run's leftover or the work of a writer that renames it within moments;
// neither is the practice's data, so the backup leaves it out, the restore does not write it,
// and the sweep at start-up removes it. The random parts and the process id make a user's file
// of such a name implausible, while a user's file that merely looks like one
// (".profile-important.tmp", ".archive-old.part") is data like any other. Whether the file is
// open or how old it is is not looked at: a large archive may be written for an hour.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

#include <sys/types.h>

enum class TemporaryKind {
    Settings, // platform/profile
    Copy, // platform/files: CopyPath's copies
    Archive, // platform/zip
    Restore, // the restore's extraction
    Pdf, // reports: an exported PDF
};

// The longest of the names, in bytes: ".restore-" with two numbers of ten digits.
inline constexpr quint64 kLongestTemporaryName = 30;

// A new name of the kind, without a folder; CreateTemporaryFile creates one.
QString NewTemporaryName(TemporaryKind kind);

// Creates a new file for writing under a new name of the kind, exclusively and never through a
// link: folder (ending in "/", or empty) is put before the name and taken relative to dirFd
// (AT_FDCWD for the working folder). A name that is taken is replaced by another, as often as
// the kind's names may plausibly meet taken ones: 16 names in all for the kinds of 16 random
// digits, 100 for the archive's 8 digits and for the restore's counted names. The descriptor, or
// -1 with errno set (EEXIST when every name tried was taken); name is the last one tried, with its
// folder.
int CreateTemporaryFile(
    int dirFd, const QByteArray& folder, TemporaryKind kind, mode_t mode, QByteArray& name);

// Whether a file name (without a folder) has exactly one of the forms above, and which.
bool IsTemporaryName(QStringView fileName);
std::optional<TemporaryKind> TemporaryKindOf(QStringView fileName);

// For tests: the random parts of the names that the calling thread makes come from a generator
// seeded with seed, the same names again for the same seed, whatever other threads make; without
// one (nullopt) they come from the system's, as they do in use.
void SeedTemporaryNamesForTesting(std::optional<quint32> seed);
