#pragma once
// Wildcard searches over one folder, with the results a Windows directory search gives: names
// matched and ordered without regard to letter case, "." and ".." listed as folders.
#include <QString>
#include <QtGlobal>
#include <vector>

struct FileEntry
{
    QString name; // without the folder
    bool folder = false;
    bool hidden = false; // the name begins with "." ("." and ".." themselves are not hidden)
    quint64 size = 0; // bytes; 0 for folders
};

// The entries of one folder that the last component of pathOrPattern matches ("*" any run of
// characters, "?" exactly one, every other character itself, letter case ignored), sorted ascending
// without regard to case. The folder part is taken as it stands. A path to an existing folder
// without a trailing "/" finds that folder; with the trailing "/" the pattern is empty and nothing
// is found. A name without wildcards that exists exactly as written is the only result, since
// that is the one a caller goes on to open; otherwise its case-blind twins are looked for.
std::vector<FileEntry> FindFiles(const QString& pathOrPattern);

// The path that a Windows file system opens for `path` (no wildcards): the path itself when
// anything stands there, else the folder part joined with the first name of the folder (in
// FileNameLess order) that equals the last component without regard to letter case; an empty
// text when neither exists. Settings files are opened, created and replaced through this.
QString ResolveCaseBlind(const QString& path);

// True when name matches the wildcard pattern without regard to letter case. A pattern ending in
// ".*" also matches the names without that extension, so "*.*" matches every name.
bool MatchesWildcard(const QString& name, const QString& pattern);

bool HasWildcards(const QString& pattern);

// Ascending order of names without regard to letter case (upper-case code units, as the Windows
// file system orders them); names that differ only in case keep a fixed order.
bool FileNameLess(const QString& a, const QString& b);

// Splits a path at its last "/": the folder part (with the "/", empty when there is none) and the
// last component.
void SplitLastComponent(const QString& path, QString& folder, QString& last);
