/*
 * Matches and orders file names without regard to letter case, the way a Windows directory search
 * does, on top of std::filesystem listings. FindFiles splits the path with SplitLastComponent and
 * returns an exact hit for a name without wildcards that exists. Otherwise it lists the folder,
 * keeps the names MatchesWildcard accepts plus "." and "..", and sorts them with FileNameLess.
 * ResolveCaseBlind uses the same split and comparison to pick one case-blind twin when the exact
 * path is missing. Upper is the one case-folding rule shared by matching, ordering and resolving,
 * so they always agree.
 */
#include "platform/files/FileSearch.h"

#include "platform/files/FsPath.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// ASCII letters 'a' to 'z' are folded by subtracting 32, and other characters below 0x80 are
// returned unchanged.
char16_t Upper(QChar c)
{
    // Most names are ASCII; spare them the Unicode table.
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= 'a' && u <= 'z') ? u - ('a' - 'A') : u;
    return c.toUpper().unicode();
}

// For example, with name "ab.txt" and pattern "*.txt", the star records starP 0 and starN 0. The
// "." then fails against "a" and "b", each failure moving the restart one name character on, until
// ".txt" matches at n 2.
bool MatchPlain(const QString& name, const QString& pattern)
{
    // Greedy match that backs up to the last "*" on a mismatch: linear for the usual patterns,
    // never exponential.
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starP = p++;
            starN = n;
        } else if (p < pattern.size()
            && (pattern[p] == QLatin1Char('?') || Upper(pattern[p]) == Upper(name[n]))) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            // On a mismatch, the last star retries by swallowing one more name character.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty remainder, so "abc*" matches "abc".
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

FileEntry MakeEntry(const QString& name, bool folder, quint64 size)
{
    const bool dots = name == QLatin1String(".") || name == QLatin1String("..");
    return FileEntry { name, folder, !dots && name.startsWith(QLatin1Char('.')),
        folder ? 0 : size };
}

// Follows links, as a link to a folder is used like the folder; a broken link counts as a file.
// The listing already knows each entry's type, so only a file's size costs a look-up.
FileEntry EntryOf(const QString& name, const fs::directory_entry& entry)
{
    std::error_code ec;
    // An error (a broken link, say) makes is_directory false, so the entry counts as a file; a
    // failing file_size leaves the size 0.
    const bool folder = entry.is_directory(ec);
    quint64 size = 0;
    if (!folder) {
        const auto bytes = entry.file_size(ec);
        if (!ec)
            size = bytes;
    }
    return MakeEntry(name, folder, size);
}

} // namespace

bool HasWildcards(const QString& pattern)
{
    return pattern.contains(QLatin1Char('*')) || pattern.contains(QLatin1Char('?'));
}

bool MatchesWildcard(const QString& name, const QString& pattern)
{
    if (MatchPlain(name, pattern))
        return true;
    // This also lets "report.*" match a bare "report".
    return pattern.endsWith(QLatin1String(".*")) && MatchPlain(name, pattern.chopped(2));
}

bool FileNameLess(const QString& a, const QString& b)
{
    // Compares upper-cased code units first, so "apple" sorts before "Banana". At an equal prefix,
    // the shorter name comes first.
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ua = Upper(a[i]), ub = Upper(b[i]);
        if (ua != ub)
            return ua < ub;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    // Names equal apart from case fall back to exact code-unit order, "A" before "a", which keeps
    // the ordering strict for std::sort.
    return a < b;
}

void SplitLastComponent(const QString& path, QString& folder, QString& last)
{
    // With no slash, lastIndexOf gives -1, so the folder is empty and last is the whole path.
    // "a/b/c.txt" gives "a/b/" and "c.txt".
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    folder = path.left(slash + 1);
    last = path.mid(slash + 1);
}

QString ResolveCaseBlind(const QString& path)
{
    QString folder, name;
    SplitLastComponent(path, folder, name);
    if (name.isEmpty())
        return {};
    std::error_code ec;
    // symlink_status does not follow the link, so a dangling link still counts as something
    // standing there and is returned unchanged.
    if (fs::exists(fs::symlink_status(ToFsPath(path), ec)))
        return path;
    const auto sameName = [&name](const QString& other) {
        if (other.size() != name.size())
            return false;
        for (qsizetype i = 0; i < name.size(); ++i)
            if (Upper(name[i]) != Upper(other[i]))
                return false;
        return true;
    };
    QString first;
    // An empty folder part means the working folder. Any listing error ends the scan, leaving
    // whatever was found so far.
    fs::directory_iterator it(ToFsPath(folder.isEmpty() ? QStringLiteral(".") : folder), ec);
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const QString other = FromFsPath(it->path().filename());
        // Among several twins, the least in FileNameLess order wins, so the result does not depend
        // on listing order.
        if (sameName(other) && (first.isEmpty() || FileNameLess(other, first)))
            first = other;
    }
    return first.isEmpty() ? QString() : folder + first;
}

std::vector<FileEntry> FindFiles(const QString& pathOrPattern)
{
    QString folder, pattern;
    SplitLastComponent(pathOrPattern, folder, pattern);
    if (pattern.isEmpty())
        return {};

    if (!HasWildcards(pattern)) {
        const fs::path exact = ToFsPath(pathOrPattern);
        std::error_code ec;
        // A dangling link is found here too; EntryOf then reports it as a file of size 0.
        if (fs::exists(fs::symlink_status(exact, ec)))
            return { EntryOf(pattern, fs::directory_entry(exact, ec)) };
    }

    std::error_code ec;
    fs::directory_iterator it(ToFsPath(folder.isEmpty() ? QStringLiteral(".") : folder), ec);
    // A missing or unreadable folder yields no results rather than an error.
    if (ec)
        return {};
    std::vector<FileEntry> found;
    // The listing leaves these two out; a Windows search returns them as folders.
    for (const QString& dots : { QStringLiteral("."), QStringLiteral("..") })
        if (MatchesWildcard(dots, pattern))
            found.push_back(MakeEntry(dots, true, 0));
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        const QString name = FromFsPath(it->path().filename());
        if (MatchesWildcard(name, pattern))
            found.push_back(EntryOf(name, *it));
    }
    // Directory listing order is unspecified, hence the sort.
    std::sort(found.begin(), found.end(),
        [](const FileEntry& a, const FileEntry& b) { return FileNameLess(a.name, b.name); });
    return found;
}
