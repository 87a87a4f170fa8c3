#include "platform/profile/Profile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace profile {
namespace {

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r';
}

QStringView TrimBlanks(QStringView s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && IsBlank(s[b].unicode()))
        ++b;
    while (e > b && IsBlank(s[e - 1].unicode()))
        --e;
    return s.sliced(b, e - b);
}

// Names match case-blind: the section map holds them trimmed and case-folded.
QString Fold(QStringView name)
{
    return TrimBlanks(name).toString().toCaseFolded();
}

struct NameHash {
    size_t operator()(const QString& s) const noexcept
    {
        const auto* units = reinterpret_cast<const char16_t*>(s.constData());
        return std::hash<std::u16string_view>{}(std::u16string_view(units, size_t(s.size())));
    }
};
using NameMap = std::unordered_map<QString, qsizetype, NameHash>;

qsizetype Lookup(const NameMap& map, const QString& name)
{
    const auto it = map.find(name);
    return it == map.end() ? -1 : it->second;
}

enum class LineKind : quint8 { Blank, Comment, Section, Key, Other };

struct Line {
    qsizetype begin;      // first byte of the line
    qsizetype contentEnd; // first byte of its terminator (CR LF or LF), or the end of the text
    qsizetype eq;         // a key line's first "="
    LineKind kind;
};

struct Section {
    qsizetype header; // its "[name]" line
    qsizetype end;    // the line after its last line
    // Built on first use for big sections (a register's client list): folded key -> first line.
    std::unique_ptr<NameMap> keys;
};

// Sections up to this many lines are searched line by line; bigger ones get a key map.
constexpr qsizetype kScannedSectionLines = 64;
// How many key names a read of many sections keeps for sharing.
constexpr size_t kSharedKeyNames = 32;

// One file's bytes with an index of its lines and sections. Edits are computed against the
// bytes, so every line that an edit does not touch keeps its bytes exactly.
class Document {
public:
    explicit Document(QByteArray data);

    qsizetype FindSection(QStringView name) const { return Lookup(m_sectionIndex, Fold(name)); }
    qsizetype FindKey(qsizetype section, QStringView key);
    QString Value(qsizetype line) const
    {
        return DecodeTrimmed(m_lines[line].eq + m_width, m_lines[line].contentEnd);
    }
    QStringList Entries(qsizetype section) const;
    // The key names already made, so that sections of the same keys share them.
    using KeyNames = std::vector<std::pair<QByteArrayView, QString>>;
    KeyValues Pairs(qsizetype section, KeyNames& names) const;
    QStringList SectionNames() const;

    struct Change {
        qsizetype at;
        qsizetype remove;
        QString insert;
    };
    std::optional<Change> SetValue(QStringView section, QStringView key, QStringView value);
    std::optional<Change> RemoveKey(QStringView section, QStringView key);
    std::optional<Change> RemoveSection(QStringView section);
    QByteArray Apply(const Change& change) const;

    qsizetype Cost() const
    {
        return m_bytes.size() + qsizetype(m_lines.capacity() * sizeof(Line))
            + qsizetype(m_sections.capacity() * sizeof(Section))
            + qsizetype(m_sectionIndex.size()) * 64;
    }

private:
    char16_t UnitAt(qsizetype at) const
    {
        const auto* p = reinterpret_cast<const uchar*>(m_bytes.constData()) + at;
        return m_width == 2 ? char16_t(p[0] | p[1] << 8) : char16_t(p[0]);
    }
    qsizetype FindLineFeed(qsizetype from) const;
    void AddLine(qsizetype begin, qsizetype contentEnd);
    QString Decode(qsizetype begin, qsizetype end) const;
    QString DecodeTrimmed(qsizetype begin, qsizetype end) const;
    QByteArray Encode(QStringView text) const;
    qsizetype LineEnd(qsizetype line) const
    {
        return line + 1 < qsizetype(m_lines.size()) ? m_lines[line + 1].begin : m_textEnd;
    }
    bool HasTerminator(qsizetype line) const { return LineEnd(line) > m_lines[line].contentEnd; }

    QByteArray m_bytes;
    qsizetype m_width = 2; // bytes per code unit: 2 for UTF-16LE, 1 for UTF-8
    qsizetype m_textBegin = 0;
    qsizetype m_textEnd = 0; // a stray odd byte after the last UTF-16 unit is kept but not read
    std::vector<Line> m_lines;
    std::vector<Section> m_sections;
    NameMap m_sectionIndex; // folded name -> first section of that name
};

const char kUtf16Bom[] = "\xFF\xFE";
const char kUtf8Bom[] = "\xEF\xBB\xBF";

Document::Document(QByteArray data) : m_bytes(std::move(data))
{
    const qsizetype n = m_bytes.size();
    const char* p = m_bytes.constData();
    if (n == 0)
        return; // an empty file is written like a new one: UTF-16LE with the mark
    if (n >= 2 && std::memcmp(p, kUtf16Bom, 2) == 0) {
        m_textBegin = 2;
        m_textEnd = 2 + (n - 2) / 2 * 2;
    } else {
        m_width = 1;
        m_textBegin = n >= 3 && std::memcmp(p, kUtf8Bom, 3) == 0 ? 3 : 0;
        m_textEnd = n;
    }
    for (qsizetype pos = m_textBegin; pos < m_textEnd;) {
        const qsizetype lf = FindLineFeed(pos);
        qsizetype contentEnd = lf;
        if (lf < m_textEnd && lf - m_width >= pos && UnitAt(lf - m_width) == u'\r')
            contentEnd = lf - m_width;
        AddLine(pos, contentEnd);
        pos = lf < m_textEnd ? lf + m_width : m_textEnd;
    }
    if (!m_sections.empty())
        m_sections.back().end = qsizetype(m_lines.size());
}

qsizetype Document::FindLineFeed(qsizetype from) const
{
    const char* p = m_bytes.constData();
    for (qsizetype at = from; at < m_textEnd;) {
        const void* hit = std::memchr(p + at, '\n', size_t(m_textEnd - at));
        if (!hit)
            break;
        const qsizetype off = static_cast<const char*>(hit) - p;
        // In UTF-16 only a 0A byte that starts a unit whose high byte is 00 is a line feed.
        if (m_width == 1 || ((off - m_textBegin) % 2 == 0 && p[off + 1] == 0))
            return off;
        at = off + 1;
    }
    return m_textEnd;
}

void Document::AddLine(qsizetype begin, qsizetype contentEnd)
{
    Line line{begin, contentEnd, -1, LineKind::Other};
    qsizetype i = begin;
    while (i < contentEnd && IsBlank(UnitAt(i)))
        i += m_width;
    if (i == contentEnd) {
        line.kind = LineKind::Blank;
    } else if (UnitAt(i) == u';') {
        line.kind = LineKind::Comment;
    } else {
        if (UnitAt(i) == u'[') {
            qsizetype close = contentEnd - m_width;
            while (close > i && UnitAt(close) != u']')
                close -= m_width;
            if (close > i) {
                line.kind = LineKind::Section;
                if (!m_sections.empty())
                    m_sections.back().end = qsizetype(m_lines.size());
                m_sections.push_back({qsizetype(m_lines.size()), 0, nullptr});
                const QString name = DecodeTrimmed(i + m_width, close).toCaseFolded();
                m_sectionIndex.try_emplace(name, qsizetype(m_sections.size()) - 1);
            }
        }
        if (line.kind != LineKind::Section) {
            for (qsizetype j = i; j < contentEnd; j += m_width) {
                if (UnitAt(j) == u'=') {
                    line.kind = LineKind::Key;
                    line.eq = j;
                    break;
                }
            }
        }
    }
    m_lines.push_back(line);
}

QString Document::Decode(qsizetype begin, qsizetype end) const
{
    const char* p = m_bytes.constData() + begin;
    if (m_width == 1)
        return QString::fromUtf8(p, end - begin);
    QString text((end - begin) / 2, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(p, text.size(), text.data());
    return text;
}

QString Document::DecodeTrimmed(qsizetype begin, qsizetype end) const
{
    while (begin < end && IsBlank(UnitAt(begin)))
        begin += m_width;
    while (end > begin && IsBlank(UnitAt(end - m_width)))
        end -= m_width;
    return Decode(begin, end);
}

QByteArray Document::Encode(QStringView text) const
{
    if (m_width == 1)
        return text.toUtf8();
    // An empty view may carry no data pointer at all, which the copy below must not see.
    if (text.isEmpty())
        return {};
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data());
    return bytes;
}

qsizetype Document::FindKey(qsizetype section, QStringView key)
{
    Section& s = m_sections[section];
    const QStringView wanted = TrimBlanks(key);
    if (s.end - s.header > kScannedSectionLines) {
        if (!s.keys) {
            s.keys = std::make_unique<NameMap>();
            for (qsizetype i = s.header + 1; i < s.end; ++i) {
                if (m_lines[i].kind != LineKind::Key)
                    continue;
                const QString name = DecodeTrimmed(m_lines[i].begin, m_lines[i].eq).toCaseFolded();
                s.keys->try_emplace(name, i);
            }
        }
        return Lookup(*s.keys, wanted.toString().toCaseFolded());
    }
    for (qsizetype i = s.header + 1; i < s.end; ++i) {
        const Line& line = m_lines[i];
        if (line.kind == LineKind::Key
            && DecodeTrimmed(line.begin, line.eq).compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QStringList Document::Entries(qsizetype section) const
{
    const Section& s = m_sections[section];
    QStringList entries;
    for (qsizetype i = s.header + 1; i < s.end; ++i) {
        const Line& line = m_lines[i];
        if (line.kind == LineKind::Key)
            entries.append(DecodeTrimmed(line.begin, line.eq) + QLatin1Char('=') + Value(i));
        else if (line.kind == LineKind::Other)
            entries.append(DecodeTrimmed(line.begin, line.contentEnd));
    }
    return entries;
}

KeyValues Document::Pairs(qsizetype section, KeyNames& names) const
{
    const Section& s = m_sections[section];
    KeyValues pairs;
    pairs.reserve(s.end - s.header - 1);
    for (qsizetype i = s.header + 1; i < s.end; ++i) {
        const Line& line = m_lines[i];
        if (line.kind != LineKind::Key)
            continue;
        const QByteArrayView raw(m_bytes.constData() + line.begin, line.eq - line.begin);
        auto known = std::find_if(names.begin(), names.end(),
                                  [&](const auto& name) { return name.first == raw; });
        if (known != names.end()) {
            pairs.emplace_back(known->second, Value(i));
            continue;
        }
        QString name = DecodeTrimmed(line.begin, line.eq);
        // Only a handful are kept: a section of thousands of names (a register's client list)
        // shares none, and searching them all would cost more than it saves.
        if (names.size() < kSharedKeyNames)
            names.emplace_back(raw, name);
        pairs.emplace_back(std::move(name), Value(i));
    }
    return pairs;
}

QStringList Document::SectionNames() const
{
    QStringList names;
    names.reserve(qsizetype(m_sections.size()));
    for (const Section& s : m_sections) {
        const Line& line = m_lines[s.header];
        qsizetype open = line.begin;
        while (UnitAt(open) != u'[')
            open += m_width;
        qsizetype close = line.contentEnd - m_width;
        while (UnitAt(close) != u']')
            close -= m_width;
        names.append(DecodeTrimmed(open + m_width, close));
    }
    return names;
}

std::optional<Document::Change> Document::SetValue(QStringView section, QStringView key,
                                                   QStringView value)
{
    QString entry = TrimBlanks(key).toString() + QLatin1Char('=');
    entry += value;
    const qsizetype s = FindSection(section);
    if (s < 0) {
        QString text;
        if (!m_lines.empty() && !HasTerminator(qsizetype(m_lines.size()) - 1))
            text += QLatin1String("\r\n");
        text += QLatin1Char('[') + TrimBlanks(section).toString() + QLatin1String("]\r\n")
            + entry + QLatin1String("\r\n");
        return Change{m_textEnd, 0, text};
    }
    const qsizetype k = FindKey(s, key);
    if (k >= 0) {
        // The line keeps everything up to its "=", so indentation and the name's case stay.
        const qsizetype from = m_lines[k].eq + m_width;
        const qsizetype length = m_lines[k].contentEnd - from;
        if (Encode(value) == QByteArrayView(m_bytes.constData() + from, length))
            return std::nullopt;
        return Change{from, length, value.toString()};
    }
    qsizetype after = m_sections[s].header;
    for (qsizetype i = m_sections[s].end - 1; i > after; --i) {
        if (m_lines[i].kind == LineKind::Key || m_lines[i].kind == LineKind::Other) {
            after = i;
            break;
        }
    }
    QString text = HasTerminator(after) ? QString() : QStringLiteral("\r\n");
    text += entry + QLatin1String("\r\n");
    return Change{LineEnd(after), 0, text};
}

std::optional<Document::Change> Document::RemoveKey(QStringView section, QStringView key)
{
    const qsizetype s = FindSection(section);
    const qsizetype k = s < 0 ? -1 : FindKey(s, key);
    if (k < 0)
        return std::nullopt;
    return Change{m_lines[k].begin, LineEnd(k) - m_lines[k].begin, {}};
}

std::optional<Document::Change> Document::RemoveSection(QStringView section)
{
    const qsizetype s = FindSection(section);
    if (s < 0)
        return std::nullopt;
    const Section& found = m_sections[s];
    const qsizetype begin = m_lines[found.header].begin;
    const qsizetype end =
        found.end < qsizetype(m_lines.size()) ? m_lines[found.end].begin : m_textEnd;
    return Change{begin, end - begin, {}};
}

QByteArray Document::Apply(const Change& change) const
{
    const QByteArray insert = Encode(change.insert);
    if (m_bytes.isEmpty())
        return QByteArray(kUtf16Bom, 2) + insert;
    QByteArray out;
    out.reserve(m_bytes.size() - change.remove + insert.size());
    out.append(m_bytes.constData(), change.at);
    out.append(insert);
    const qsizetype rest = change.at + change.remove;
    out.append(m_bytes.constData() + rest, m_bytes.size() - rest);
    return out;
}

// What tells a cached copy from a changed file.
struct Stamp {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    timespec mtime{};

    static Stamp Of(const struct stat& st)
    {
        return {st.st_dev, st.st_ino, st.st_size, st.st_mtim};
    }
    bool operator==(const Stamp& o) const
    {
        return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec
            && mtime.tv_nsec == o.mtime.tv_nsec;
    }
};

struct Entry {
    explicit Entry(const QString& path) : native(QFile::encodeName(path)) { }

    const QByteArray native;
    std::mutex lock;               // serialises everything done with this file
    std::unique_ptr<Document> doc; // under lock
    Stamp stamp;                   // under lock
    qsizetype cost = 0;            // under the cache's lock
    std::atomic<quint64> lastUse{0};
};

// The key of a file in the cache: absolute, without "." or empty components, which never change
// which file a path names. ".." stays, since after a symbolic link it may.
QString AbsolutePath(const QString& path)
{
    const QString absolute =
        QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path;
    if (!absolute.contains(QLatin1String("//")) && !absolute.contains(QLatin1String("/./"))
        && !absolute.endsWith(QLatin1String("/.")))
        return absolute;
    QStringList parts = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    QString cleaned = QLatin1Char('/') + parts.join(QLatin1Char('/'));
    if (absolute.endsWith(QLatin1Char('/')) && !cleaned.endsWith(QLatin1Char('/')))
        cleaned += QLatin1Char('/');
    return cleaned;
}

// Parsed files by absolute path. Entries stay for the life of the process, so one path always has
// one lock; only their documents are dropped, least recently used first, when the cache grows
// beyond its budget.
class Cache {
public:
    static Cache& Instance()
    {
        static Cache cache;
        return cache;
    }

    std::shared_ptr<Entry> Get(const QString& path)
    {
        const QString absolute = AbsolutePath(path);
        std::lock_guard guard(m_lock);
        std::shared_ptr<Entry>& entry = m_entries[absolute];
        if (!entry)
            entry = std::make_shared<Entry>(absolute);
        entry->lastUse = ++m_tick;
        return entry;
    }

    // Records what an entry's document costs; called with the entry's lock held.
    void Charge(Entry& entry, qsizetype cost);

private:
    static constexpr qsizetype kBudget = 64 * 1024 * 1024;

    std::mutex m_lock;
    std::unordered_map<QString, std::shared_ptr<Entry>, NameHash> m_entries;
    qsizetype m_total = 0;
    std::atomic<quint64> m_tick{0};
};

void Cache::Charge(Entry& entry, qsizetype cost)
{
    std::vector<std::shared_ptr<Entry>> victims;
    {
        std::lock_guard guard(m_lock);
        m_total += cost - entry.cost;
        entry.cost = cost;
        if (m_total <= kBudget)
            return;
        for (const auto& [path, e] : m_entries) {
            if (e.get() != &entry && e->cost > 0)
                victims.push_back(e);
        }
    }
    std::sort(victims.begin(), victims.end(),
              [](const auto& a, const auto& b) { return a->lastUse < b->lastUse; });
    for (const auto& victim : victims) {
        // Entries in use are skipped: waiting for them here could deadlock.
        std::unique_lock held(victim->lock, std::try_to_lock);
        if (!held)
            continue;
        victim->doc.reset();
        std::lock_guard guard(m_lock);
        m_total -= victim->cost;
        victim->cost = 0;
        if (m_total <= kBudget)
            break;
    }
}

enum class FileState { Present, Missing, Unreadable };

// Far beyond any settings file; a bigger one is refused rather than exhausting memory.
constexpr off_t kLargestFile = 512 * 1024 * 1024;

void Forget(Entry& entry)
{
    entry.doc.reset();
    Cache::Instance().Charge(entry, 0);
}

bool ReadAll(int fd, qsizetype sizeHint, QByteArray& data)
{
    data.resize(sizeHint + 1); // one spare byte, so the final read sees the end without growing
    qsizetype have = 0;
    for (;;) {
        if (have == data.size())
            data.resize(data.size() * 2);
        const ssize_t got = ::read(fd, data.data() + have, size_t(data.size() - have));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        have += got;
    }
    data.resize(have);
    return true;
}

// Brings the entry's document up to date with the file; call with the entry's lock held.
FileState Load(Entry& entry)
{
    struct stat st;
    if (::stat(entry.native.constData(), &st) != 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            return FileState::Unreadable;
        Forget(entry);
        return FileState::Missing;
    }
    if (!S_ISREG(st.st_mode))
        return FileState::Unreadable;
    if (entry.doc && entry.stamp == Stamp::Of(st))
        return FileState::Present;

    // Non-blocking, so a FIFO put in the file's place cannot hang the caller.
    const int fd = ::open(entry.native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT)
            return FileState::Unreadable;
        Forget(entry);
        return FileState::Missing;
    }
    QByteArray data;
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kLargestFile
        && ReadAll(fd, st.st_size, data);
    ::close(fd);
    if (!ok) {
        Forget(entry);
        return FileState::Unreadable;
    }
    entry.doc = std::make_unique<Document>(std::move(data));
    entry.stamp = Stamp::Of(st);
    Cache::Instance().Charge(entry, entry.doc->Cost());
    return FileState::Present;
}

bool WriteAll(int fd, const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t put = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += put;
    }
    return true;
}

// Replaces the file by the bytes through a temporary file beside it, so the file is always
// either whole and old or whole and new. A symbolic link keeps pointing at the file it named.
bool ReplaceFile(const QByteArray& path, bool exists, const QByteArray& bytes, Stamp& stamp)
{
    QByteArray target = path;
    mode_t mode = 0;
    if (exists) {
        if (char* real = ::realpath(path.constData(), nullptr)) {
            target = real;
            std::free(real);
        }
        // Replacing through the folder would bypass a file made read-only.
        struct stat st;
        if (::stat(target.constData(), &st) != 0 || ::access(target.constData(), W_OK) != 0)
            return false;
        mode = st.st_mode & 07777;
    }
    const QByteArray folder = target.left(target.lastIndexOf('/') + 1);
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
        temp = folder + ".profile-"
            + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + ".tmp";
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = (!exists || ::fchmod(fd, mode) == 0) && WriteAll(fd, bytes) && ::fsync(fd) == 0
        && ::fstat(fd, &st) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.constData(), target.constData()) == 0;
    if (!ok) {
        ::unlink(temp.constData());
        return false;
    }
    stamp = Stamp::Of(st);
    return true;
}

bool HoldsLineBreak(QStringView text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

// A key that would read back as another key, a section line or a comment.
bool IsStorableKey(QStringView key)
{
    const QStringView name = TrimBlanks(key);
    return !HoldsLineBreak(key) && !name.contains(u'=') && !name.startsWith(u'[')
        && !name.startsWith(u';');
}

template <typename Edit>
bool ChangeFile(const QString& path, bool createMissing, Edit edit)
{
    if (path.isEmpty())
        return false;
    const std::shared_ptr<Entry> entry = Cache::Instance().Get(path);
    std::lock_guard guard(entry->lock);
    const FileState state = Load(*entry);
    if (state == FileState::Unreadable)
        return false;
    if (state == FileState::Missing && !createMissing)
        return true;
    Document none{QByteArray()};
    Document& doc = state == FileState::Present ? *entry->doc : none;
    const std::optional<Document::Change> change = edit(doc);
    if (!change)
        return true;
    QByteArray bytes = doc.Apply(*change);
    Stamp stamp;
    if (!ReplaceFile(entry->native, state == FileState::Present, bytes, stamp))
        return false;
    entry->doc = std::make_unique<Document>(std::move(bytes));
    entry->stamp = stamp;
    Cache::Instance().Charge(*entry, entry->doc->Cost());
    return true;
}

} // namespace

QString ReadString(const QString& path, const QString& section, const QString& key,
                   const QString& defaultText)
{
    if (path.isEmpty())
        return defaultText;
    const std::shared_ptr<Entry> entry = Cache::Instance().Get(path);
    std::lock_guard guard(entry->lock);
    if (Load(*entry) != FileState::Present)
        return defaultText;
    Document& doc = *entry->doc;
    const qsizetype s = doc.FindSection(section);
    const qsizetype k = s < 0 ? -1 : doc.FindKey(s, key);
    return k < 0 ? defaultText : doc.Value(k);
}

QStringList ReadSection(const QString& path, const QString& section)
{
    if (path.isEmpty())
        return {};
    const std::shared_ptr<Entry> entry = Cache::Instance().Get(path);
    std::lock_guard guard(entry->lock);
    if (Load(*entry) != FileState::Present)
        return {};
    const qsizetype s = entry->doc->FindSection(section);
    return s < 0 ? QStringList() : entry->doc->Entries(s);
}

QList<KeyValues> ReadSections(const QString& path, const QStringList& sections)
{
    QList<KeyValues> result(sections.size());
    if (path.isEmpty())
        return result;
    const std::shared_ptr<Entry> entry = Cache::Instance().Get(path);
    std::lock_guard guard(entry->lock);
    if (Load(*entry) != FileState::Present)
        return result;
    // Thousands of client sections use the same dozen keys: their names are made once.
    Document::KeyNames names;
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const qsizetype s = entry->doc->FindSection(sections[i]);
        if (s >= 0)
            result[i] = entry->doc->Pairs(s, names);
    }
    return result;
}

QStringList ReadSectionNames(const QString& path)
{
    if (path.isEmpty())
        return {};
    const std::shared_ptr<Entry> entry = Cache::Instance().Get(path);
    std::lock_guard guard(entry->lock);
    if (Load(*entry) != FileState::Present)
        return {};
    return entry->doc->SectionNames();
}

bool WriteString(const QString& path, const QString& section, const QString& key,
                 const QString& value)
{
    if (HoldsLineBreak(section) || !IsStorableKey(key) || HoldsLineBreak(value))
        return false;
    return ChangeFile(path, true,
                      [&](Document& doc) { return doc.SetValue(section, key, value); });
}

bool DeleteKey(const QString& path, const QString& section, const QString& key)
{
    return ChangeFile(path, false, [&](Document& doc) { return doc.RemoveKey(section, key); });
}

bool DeleteSection(const QString& path, const QString& section)
{
    return ChangeFile(path, false, [&](Document& doc) { return doc.RemoveSection(section); });
}

bool SameName(QStringView a, QStringView b)
{
    return TrimBlanks(a).compare(TrimBlanks(b), Qt::CaseInsensitive) == 0;
}

} // namespace profile
