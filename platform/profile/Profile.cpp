#include "platform/profile/Profile.h"

#include "platform/files/FileSearch.h"
#include "platform/files/TemporaryNames.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QVarLengthArray>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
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

char16_t FoldAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

// A name case-folded. ASCII names, nearly all of them, are folded here, as Unicode folds them.
QString FoldName(QStringView name)
{
    if (name.isEmpty())
        return QString();
    QString folded(name.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(folded.data());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (c >= 0x80)
            return name.toString().toCaseFolded();
        out[i] = FoldAscii(c);
    }
    return folded;
}

// A name trimmed and case-folded, as names are matched: on the stack for the names of nearly every
// file, so that thousands of look-ups make no strings.
class FoldedName
{
public:
    FoldedName() = default;
    explicit FoldedName(QStringView name)
    {
        name = TrimBlanks(name);
        m_units.resize(name.size());
        for (qsizetype i = 0; i < name.size(); ++i) {
            const char16_t c = name[i].unicode();
            if (c >= 0x80) {
                Assign(FoldName(name));
                return;
            }
            m_units[i] = FoldAscii(c);
        }
    }
    void Assign(QStringView folded)
    {
        m_units.resize(folded.size());
        std::copy(folded.utf16(), folded.utf16() + folded.size(), m_units.data());
    }
    std::u16string_view View() const
    {
        return std::u16string_view(m_units.data(), size_t(m_units.size()));
    }
    quint32 Hash() const { return quint32(std::hash<std::u16string_view> {}(View())); }
    bool operator==(const FoldedName& o) const { return View() == o.View(); }

    QVarLengthArray<char16_t, 64> m_units;
};

// Folded names -> the first section, or the first key line of a section, of that name: one flat
// array of hashes and places, open addressed, whose names are compared where they lie in the
// text. A register's thousands of clients are looked up here; a map of separately stored string
// keys chased scattered memory at every look-up, so the time grew faster than the register.
class NameIndex
{
public:
    // The place whose name `same` confirms, or -1.
    template <typename Same> qsizetype Find(quint32 hash, const Same& same) const
    {
        if (m_slots.empty())
            return -1;
        for (size_t i = hash & Mask();; i = (i + 1) & Mask()) {
            const Slot& slot = m_slots[i];
            if (slot.place < 0)
                return -1;
            if (slot.hash == hash && same(slot.place))
                return slot.place;
        }
    }
    // Adds the place unless its name is already there: the first of a name wins.
    template <typename Same> void Add(quint32 hash, qsizetype place, const Same& same)
    {
        if (Find(hash, same) < 0)
            Put(hash, place);
    }
    // Adds a place whose name is not there.
    void Put(quint32 hash, qsizetype place)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            Grow();
        size_t i = hash & Mask();
        while (m_slots[i].place >= 0)
            i = (i + 1) & Mask();
        m_slots[i] = { hash, qint32(place) };
        ++m_count;
    }
    void Remove(quint32 hash, qsizetype place)
    {
        if (m_slots.empty())
            return;
        size_t i = hash & Mask();
        while (m_slots[i].place >= 0 && m_slots[i].place != place)
            i = (i + 1) & Mask();
        if (m_slots[i].place < 0)
            return;
        --m_count;
        // The slots after it that it kept from their home slot move back, so no search stops
        // short of them at the gap.
        for (size_t j = i;;) {
            m_slots[i].place = -1;
            for (;;) {
                j = (j + 1) & Mask();
                if (m_slots[j].place < 0)
                    return;
                const size_t home = m_slots[j].hash & Mask();
                const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
                if (!stays)
                    break;
            }
            m_slots[i] = m_slots[j];
            i = j;
        }
    }
    qsizetype Bytes() const { return qsizetype(m_slots.capacity() * sizeof(Slot)); }

private:
    struct Slot
    {
        quint32 hash = 0;
        qint32 place = -1;
    };
    size_t Mask() const { return m_slots.size() - 1; }
    void Grow()
    {
        std::vector<Slot> old(std::max<size_t>(16, m_slots.size() * 2));
        old.swap(m_slots);
        m_count = 0;
        for (const Slot& slot : old)
            if (slot.place >= 0)
                Put(slot.hash, slot.place);
    }

    std::vector<Slot> m_slots;
    size_t m_count = 0;
};

struct NameHash
{
    size_t operator()(const QString& s) const noexcept
    {
        const auto* units = reinterpret_cast<const char16_t*>(s.constData());
        return std::hash<std::u16string_view> {}(std::u16string_view(units, size_t(s.size())));
    }
};

enum class LineKind : quint8 { Blank, Comment, Section, Key, Other, Removed };
enum class Ending : quint8 { None, Lf, CrLf };

// One line, in 16 bytes: a register holds hundreds of thousands of them. Offsets fit 40 bits and
// a line's length 32, since no line is longer than the largest file that is read (Edit refuses
// longer text).
struct Line
{
    Line(qsizetype begin, qsizetype contentEnd, qsizetype eq, LineKind kind, Ending ending,
        bool added)
        : begin(begin)
        , kind(kind)
        , ending(ending)
        , added(added)
        , length(quint32(contentEnd - begin))
    {
        SetEq(eq);
    }

    // The first byte after its text (its ending is not part of it).
    qsizetype ContentEnd() const { return begin + length; }
    // A key line's first "=", in the same buffer; -1 otherwise.
    qsizetype Eq() const { return eqAt < 0 ? -1 : begin + eqAt; }
    void SetEq(qsizetype eq) { eqAt = eq < 0 ? -1 : qint32(eq - begin); }

    qint64 begin : 40; // first byte of the line's text in its buffer
    LineKind kind;
    Ending ending;
    bool added; // the text lies in the document's added bytes, not in the file's
    quint32 length;
    qint32 eqAt;
};
static_assert(sizeof(Line) == 16);

// The lines of one section, its "[name]" line first (where the name ends is kept as its Eq());
// the part before the first section has no such line.
struct Section
{
    std::vector<Line> lines;
    bool removed = false;
    // Built on first use for big sections (a register's client list): folded key -> first line.
    std::unique_ptr<NameIndex> keys;
};

// Sections up to this many lines are searched line by line; bigger ones get a key map.
constexpr qsizetype kScannedSectionLines = 64;
// How many key names a read of many sections keeps for sharing.
constexpr size_t kSharedKeyNames = 32;

// One file's text as its lines, grouped by section. The lines that no edit touches keep their
// bytes exactly; changed and new lines are kept in added bytes, so an edit costs about as much
// as the line it changes and the file is written out in one pass.
class Document
{
public:
    explicit Document(QByteArray data);
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    // A copy to edit apart from this one (the key maps are built again when needed).
    std::unique_ptr<Document> Clone() const;

    qsizetype FindSection(QStringView name) const;
    qsizetype FindKey(qsizetype section, QStringView key);
    QString Value(qsizetype section, qsizetype line) const
    {
        const Line& l = m_sections[size_t(section)].lines[size_t(line)];
        return DecodeTrimmed(l, l.Eq() + m_width, l.ContentEnd());
    }
    QStringList Entries(qsizetype section) const;
    // The values of the keys in the section, null where it or a key is missing.
    QStringList Values(QStringView section, const QStringList& keys);
    // The key names already made, so that sections of the same keys share them.
    using KeyNames = std::vector<std::pair<QByteArrayView, QString>>;
    KeyValues Pairs(qsizetype section, KeyNames& names) const;
    QStringList SectionNames() const;

    // Each returns whether the document changed.
    bool SetValue(QStringView section, QStringView key, QStringView value);
    bool RemoveKey(QStringView section, QStringView key);
    bool RemoveSection(QStringView section);

    QByteArray Bytes() const;
    // Whether Bytes() would give exactly these, without making them.
    bool Holds(QByteArrayView bytes) const;
    // Bytes held beside the file's own: a document with many of them is better read afresh.
    qsizetype AddedBytes() const { return m_added.size(); }
    qsizetype Cost() const;

private:
    Document() = default;

    const char* Data(const Line& line) const
    {
        return line.added ? m_added.constData() : m_bytes.constData();
    }
    char16_t UnitAt(const char* data, qsizetype at) const
    {
        const auto* p = reinterpret_cast<const uchar*>(data) + at;
        return m_width == 2 ? char16_t(p[0] | p[1] << 8) : char16_t(p[0]);
    }
    qsizetype FindLineFeed(qsizetype from) const;
    Line ParseLine(
        const char* data, qsizetype begin, qsizetype contentEnd, Ending ending, bool added) const;
    void AddLine(const Line& line);
    QString Decode(const char* data, qsizetype begin, qsizetype end) const;
    QString DecodeTrimmed(const Line& line, qsizetype begin, qsizetype end) const;
    QByteArray Encode(QStringView text) const;
    // A new line of text (no line break in it), kept in the added bytes.
    Line NewLine(QStringView text);
    // The folded name of a key or section line.
    FoldedName NameOf(const Line& line) const;
    FoldedName SectionName(qsizetype section) const
    {
        return NameOf(m_sections[size_t(section)].lines.front());
    }
    // The first key line of that name in an indexed section, or -1.
    qsizetype FindIndexedKey(const Section& s, const FoldedName& name) const
    {
        return s.keys->Find(
            name.Hash(), [&](qsizetype line) { return NameOf(s.lines[size_t(line)]) == name; });
    }
    void IndexSectionName(qsizetype section, const FoldedName& name)
    {
        m_sectionIndex.Add(
            name.Hash(), section, [&](qsizetype other) { return SectionName(other) == name; });
    }
    // Whether a key line's name is the trimmed name, letter case aside, as SameName compares.
    bool KeyIs(const Line& line, QStringView name) const;
    // The last line that the file shows, if any.
    Line* LastLine();
    void IndexSection(qsizetype section);

    QByteArray m_bytes; // the file as read
    QByteArray m_head; // what comes before the text: the byte-order mark, if any
    QByteArray m_tail; // a stray odd byte after the last UTF-16 unit, kept but not read
    QByteArray m_added; // the text of changed and new lines
    qsizetype m_width = 2; // bytes per code unit: 2 for UTF-16LE, 1 for UTF-8
    qsizetype m_textEnd = 0;
    std::vector<Section> m_sections; // the head part first
    NameIndex m_sectionIndex; // folded name -> first section of that name still there
};

const char kUtf16Bom[] = "\xFF\xFE";
const char kUtf8Bom[] = "\xEF\xBB\xBF";

Document::Document(QByteArray data)
    : m_bytes(std::move(data))
{
    m_sections.emplace_back();
    const qsizetype n = m_bytes.size();
    const char* p = m_bytes.constData();
    qsizetype textBegin = 0;
    if (n == 0) {
        m_head = QByteArray(kUtf16Bom, 2); // an empty file is written like a new one
        return;
    }
    if (n >= 2 && std::memcmp(p, kUtf16Bom, 2) == 0) {
        textBegin = 2;
        m_textEnd = 2 + (n - 2) / 2 * 2;
    } else {
        m_width = 1;
        textBegin = n >= 3 && std::memcmp(p, kUtf8Bom, 3) == 0 ? 3 : 0;
        m_textEnd = n;
    }
    m_head = m_bytes.left(textBegin);
    m_tail = m_bytes.mid(m_textEnd);
    for (qsizetype pos = textBegin; pos < m_textEnd;) {
        const qsizetype lf = FindLineFeed(pos);
        qsizetype contentEnd = lf;
        Ending ending = lf < m_textEnd ? Ending::Lf : Ending::None;
        if (lf < m_textEnd && lf - m_width >= pos && UnitAt(p, lf - m_width) == u'\r') {
            contentEnd = lf - m_width;
            ending = Ending::CrLf;
        }
        AddLine(ParseLine(p, pos, contentEnd, ending, false));
        pos = lf < m_textEnd ? lf + m_width : m_textEnd;
    }
}

std::unique_ptr<Document> Document::Clone() const
{
    std::unique_ptr<Document> copy(new Document);
    copy->m_bytes = m_bytes;
    copy->m_head = m_head;
    copy->m_tail = m_tail;
    copy->m_added = m_added;
    copy->m_width = m_width;
    copy->m_textEnd = m_textEnd;
    copy->m_sectionIndex = m_sectionIndex;
    copy->m_sections.reserve(m_sections.size());
    for (const Section& s : m_sections)
        copy->m_sections.push_back({ s.lines, s.removed, nullptr });
    return copy;
}

qsizetype Document::FindLineFeed(qsizetype from) const
{
    const char* p = m_bytes.constData();
    const qsizetype textBegin = m_head.size();
    for (qsizetype at = from; at < m_textEnd;) {
        const void* hit = std::memchr(p + at, '\n', size_t(m_textEnd - at));
        if (!hit)
            break;
        const qsizetype off = static_cast<const char*>(hit) - p;
        // In UTF-16 only a 0A byte that starts a unit whose high byte is 00 is a line feed.
        if (m_width == 1 || ((off - textBegin) % 2 == 0 && p[off + 1] == 0))
            return off;
        at = off + 1;
    }
    return m_textEnd;
}

Line Document::ParseLine(
    const char* data, qsizetype begin, qsizetype contentEnd, Ending ending, bool added) const
{
    Line line { begin, contentEnd, -1, LineKind::Other, ending, added };
    qsizetype i = begin;
    while (i < contentEnd && IsBlank(UnitAt(data, i)))
        i += m_width;
    if (i == contentEnd)
        line.kind = LineKind::Blank;
    else if (UnitAt(data, i) == u';')
        line.kind = LineKind::Comment;
    if (line.kind != LineKind::Other)
        return line;
    if (UnitAt(data, i) == u'[') {
        qsizetype close = contentEnd - m_width;
        while (close > i && UnitAt(data, close) != u']')
            close -= m_width;
        if (close > i) {
            line.kind = LineKind::Section;
            line.SetEq(close); // where the name ends, for AddLine
            return line;
        }
    }
    for (qsizetype j = i; j < contentEnd; j += m_width) {
        if (UnitAt(data, j) == u'=') {
            line.kind = LineKind::Key;
            line.SetEq(j);
            break;
        }
    }
    return line;
}

void Document::AddLine(const Line& parsed)
{
    Line line = parsed;
    if (line.kind == LineKind::Section) {
        Section section;
        section.lines.push_back(line);
        m_sections.push_back(std::move(section));
        const qsizetype added = qsizetype(m_sections.size()) - 1;
        IndexSectionName(added, SectionName(added));
        return;
    }
    m_sections.back().lines.push_back(line);
}

QString Document::Decode(const char* data, qsizetype begin, qsizetype end) const
{
    const char* p = data + begin;
    if (m_width == 1)
        return QString::fromUtf8(p, end - begin);
    QString text((end - begin) / 2, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(p, text.size(), text.data());
    return text;
}

QString Document::DecodeTrimmed(const Line& line, qsizetype begin, qsizetype end) const
{
    const char* data = Data(line);
    while (begin < end && IsBlank(UnitAt(data, begin)))
        begin += m_width;
    while (end > begin && IsBlank(UnitAt(data, end - m_width)))
        end -= m_width;
    return Decode(data, begin, end);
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

Line Document::NewLine(QStringView text)
{
    const qsizetype begin = m_added.size();
    m_added += Encode(text);
    return ParseLine(m_added.constData(), begin, m_added.size(), Ending::CrLf, true);
}

Line* Document::LastLine()
{
    for (auto s = m_sections.rbegin(); s != m_sections.rend(); ++s) {
        if (s->removed)
            continue;
        for (auto l = s->lines.rbegin(); l != s->lines.rend(); ++l)
            if (l->kind != LineKind::Removed)
                return &*l;
    }
    return nullptr;
}

qsizetype Document::FindSection(QStringView name) const
{
    const FoldedName wanted(name);
    return m_sectionIndex.Find(
        wanted.Hash(), [&](qsizetype s) { return SectionName(s) == wanted; });
}

FoldedName Document::NameOf(const Line& line) const
{
    const char* data = Data(line);
    qsizetype begin = line.begin;
    if (line.kind == LineKind::Section) {
        while (UnitAt(data, begin) != u'[')
            begin += m_width;
        begin += m_width;
    }
    qsizetype end = line.Eq();
    while (begin < end && IsBlank(UnitAt(data, begin)))
        begin += m_width;
    while (end > begin && IsBlank(UnitAt(data, end - m_width)))
        end -= m_width;
    FoldedName name;
    const qsizetype units = (end - begin) / m_width;
    name.m_units.resize(units);
    for (qsizetype i = 0; i < units; ++i) {
        const char16_t c = UnitAt(data, begin + i * m_width);
        if (c >= 0x80) {
            name.Assign(FoldName(Decode(data, begin, end)));
            break;
        }
        name.m_units[i] = FoldAscii(c);
    }
    return name;
}

void Document::IndexSection(qsizetype section)
{
    Section& s = m_sections[size_t(section)];
    s.keys = std::make_unique<NameIndex>();
    for (qsizetype i = 1; i < qsizetype(s.lines.size()); ++i) {
        if (s.lines[size_t(i)].kind != LineKind::Key)
            continue;
        const FoldedName name = NameOf(s.lines[size_t(i)]);
        s.keys->Add(
            name.Hash(), i, [&](qsizetype line) { return NameOf(s.lines[size_t(line)]) == name; });
    }
}

bool Document::KeyIs(const Line& line, QStringView name) const
{
    const char* data = Data(line);
    qsizetype begin = line.begin;
    qsizetype end = line.Eq();
    while (begin < end && IsBlank(UnitAt(data, begin)))
        begin += m_width;
    while (end > begin && IsBlank(UnitAt(data, end - m_width)))
        end -= m_width;
    const qsizetype units = (end - begin) / m_width;
    // Letter case is folded unit by unit, so UTF-16 names of other lengths never match.
    if (m_width == 2 && units != name.size())
        return false;
    // ASCII names, nearly all of them, are compared where they lie, without making a string.
    if (units == name.size()) {
        qsizetype i = 0;
        for (; i < units; ++i) {
            const char16_t have = UnitAt(data, begin + i * m_width);
            const char16_t want = name[i].unicode();
            if (have >= 0x80 || want >= 0x80)
                break;
            if (FoldAscii(have) != FoldAscii(want))
                return false;
        }
        if (i == units)
            return true;
    }
    return Decode(data, begin, end).compare(name, Qt::CaseInsensitive) == 0;
}

qsizetype Document::FindKey(qsizetype section, QStringView key)
{
    Section& s = m_sections[size_t(section)];
    const QStringView wanted = TrimBlanks(key);
    if (qsizetype(s.lines.size()) > kScannedSectionLines) {
        if (!s.keys)
            IndexSection(section);
        return FindIndexedKey(s, FoldedName(wanted));
    }
    for (qsizetype i = 1; i < qsizetype(s.lines.size()); ++i) {
        const Line& line = s.lines[size_t(i)];
        if (line.kind == LineKind::Key && KeyIs(line, wanted))
            return i;
    }
    return -1;
}

QStringList Document::Entries(qsizetype section) const
{
    QStringList entries;
    const Section& s = m_sections[size_t(section)];
    for (qsizetype i = 1; i < qsizetype(s.lines.size()); ++i) {
        const Line& line = s.lines[size_t(i)];
        if (line.kind == LineKind::Key)
            entries.append(
                DecodeTrimmed(line, line.begin, line.Eq()) + QLatin1Char('=') + Value(section, i));
        else if (line.kind == LineKind::Other)
            entries.append(DecodeTrimmed(line, line.begin, line.ContentEnd()));
    }
    return entries;
}

QStringList Document::Values(QStringView section, const QStringList& keys)
{
    QStringList values(keys.size());
    const qsizetype s = FindSection(section);
    if (s < 0)
        return values;
    for (qsizetype j = 0; j < keys.size(); ++j) {
        const qsizetype k = FindKey(s, keys[j]);
        if (k < 0)
            continue;
        values[j] = Value(s, k);
        if (values[j].isNull()) // an empty value is there all the same
            values[j] = QLatin1String("");
    }
    return values;
}

KeyValues Document::Pairs(qsizetype section, KeyNames& names) const
{
    const Section& s = m_sections[size_t(section)];
    KeyValues pairs;
    pairs.reserve(qsizetype(s.lines.size()) - 1);
    for (qsizetype i = 1; i < qsizetype(s.lines.size()); ++i) {
        const Line& line = s.lines[size_t(i)];
        if (line.kind != LineKind::Key)
            continue;
        const QByteArrayView raw(Data(line) + line.begin, line.Eq() - line.begin);
        auto known = std::find_if(
            names.begin(), names.end(), [&](const auto& name) { return name.first == raw; });
        if (known != names.end()) {
            pairs.emplace_back(known->second, Value(section, i));
            continue;
        }
        QString name = DecodeTrimmed(line, line.begin, line.Eq());
        // Only a handful are kept: a section of thousands of names (a register's client list)
        // shares none, and searching them all would cost more than it saves.
        if (names.size() < kSharedKeyNames)
            names.emplace_back(raw, name);
        pairs.emplace_back(std::move(name), Value(section, i));
    }
    return pairs;
}

QStringList Document::SectionNames() const
{
    QStringList names;
    names.reserve(qsizetype(m_sections.size()));
    for (size_t i = 1; i < m_sections.size(); ++i) { // the head part has no name
        const Section& s = m_sections[i];
        if (s.removed)
            continue;
        const Line& line = s.lines.front();
        const char* data = Data(line);
        qsizetype open = line.begin;
        while (UnitAt(data, open) != u'[')
            open += m_width;
        qsizetype close = line.ContentEnd() - m_width;
        while (UnitAt(data, close) != u']')
            close -= m_width;
        names.append(DecodeTrimmed(line, open + m_width, close));
    }
    return names;
}

bool Document::SetValue(QStringView section, QStringView key, QStringView value)
{
    QString entry = TrimBlanks(key).toString() + QLatin1Char('=');
    entry += value;
    const qsizetype s = FindSection(section);
    if (s < 0) {
        if (Line* last = LastLine(); last && last->ending == Ending::None)
            last->ending = Ending::CrLf;
        Section added;
        added.lines.push_back(
            NewLine(QLatin1Char('[') + TrimBlanks(section).toString() + QLatin1Char(']')));
        added.lines.push_back(NewLine(entry));
        m_sections.push_back(std::move(added));
        m_sectionIndex.Put(FoldedName(section).Hash(), qsizetype(m_sections.size()) - 1);
        return true;
    }
    Section& found = m_sections[size_t(s)];
    const qsizetype k = FindKey(s, key);
    if (k >= 0) {
        Line& line = found.lines[size_t(k)];
        // The line keeps everything up to its "=", so indentation and the name's case stay.
        const qsizetype from = line.Eq() + m_width;
        const QByteArray encoded = Encode(value);
        if (encoded == QByteArrayView(Data(line) + from, line.ContentEnd() - from))
            return false;
        const QByteArray head(Data(line) + line.begin, from - line.begin); // may lie in m_added
        const qsizetype begin = m_added.size();
        m_added += head;
        m_added += encoded;
        line = Line(begin, m_added.size(), begin + (line.Eq() - line.begin), LineKind::Key,
            line.ending, true);
        return true;
    }
    qsizetype after = 0;
    for (qsizetype i = qsizetype(found.lines.size()) - 1; i > 0; --i) {
        const LineKind kind = found.lines[size_t(i)].kind;
        if (kind == LineKind::Key || kind == LineKind::Other) {
            after = i;
            break;
        }
    }
    if (found.lines[size_t(after)].ending == Ending::None)
        found.lines[size_t(after)].ending = Ending::CrLf;
    const Line line = NewLine(entry);
    // Every key line lies at or before `after`, so the map's places stay right.
    if (found.keys)
        found.keys->Put(NameOf(line).Hash(), after + 1);
    found.lines.insert(found.lines.begin() + after + 1, line);
    return true;
}

bool Document::RemoveKey(QStringView section, QStringView key)
{
    const qsizetype s = FindSection(section);
    const qsizetype k = s < 0 ? -1 : FindKey(s, key);
    if (k < 0)
        return false;
    Section& found = m_sections[size_t(s)];
    if (found.keys) {
        const FoldedName name = NameOf(found.lines[size_t(k)]);
        // The next key of the same name, if any, is now the first.
        found.keys->Remove(name.Hash(), k);
        for (qsizetype i = k + 1; i < qsizetype(found.lines.size()); ++i) {
            const Line& line = found.lines[size_t(i)];
            if (line.kind == LineKind::Key && NameOf(line) == name) {
                found.keys->Put(name.Hash(), i);
                break;
            }
        }
    }
    found.lines[size_t(k)].kind = LineKind::Removed;
    return true;
}

bool Document::RemoveSection(QStringView section)
{
    const qsizetype s = FindSection(section);
    if (s < 0)
        return false;
    Section& found = m_sections[size_t(s)];
    const FoldedName name = SectionName(s);
    found.removed = true;
    found.keys.reset();
    // The next section of the same name, if any, is now the first.
    m_sectionIndex.Remove(name.Hash(), s);
    for (qsizetype i = s + 1; i < qsizetype(m_sections.size()); ++i) {
        if (!m_sections[size_t(i)].removed && SectionName(i) == name) {
            m_sectionIndex.Put(name.Hash(), i);
            break;
        }
    }
    return true;
}

QByteArray Document::Bytes() const
{
    const QByteArray crlf = Encode(u"\r\n");
    const QByteArray lf = Encode(u"\n");
    qsizetype size = m_head.size() + m_tail.size();
    for (const Section& s : m_sections)
        if (!s.removed)
            for (const Line& l : s.lines)
                size += l.ContentEnd() - l.begin + crlf.size();
    QByteArray out;
    out.reserve(size);
    out += m_head;
    for (const Section& s : m_sections) {
        if (s.removed)
            continue;
        for (const Line& l : s.lines) {
            if (l.kind == LineKind::Removed)
                continue;
            out.append(Data(l) + l.begin, l.ContentEnd() - l.begin);
            if (l.ending == Ending::CrLf)
                out += crlf;
            else if (l.ending == Ending::Lf)
                out += lf;
        }
    }
    out += m_tail;
    return out;
}

bool Document::Holds(QByteArrayView bytes) const
{
    const QByteArray crlf = Encode(u"\r\n");
    const QByteArray lf = Encode(u"\n");
    const auto take = [&bytes](QByteArrayView part) {
        if (!bytes.startsWith(part))
            return false;
        bytes = bytes.sliced(part.size());
        return true;
    };
    if (!take(m_head))
        return false;
    for (const Section& s : m_sections) {
        if (s.removed)
            continue;
        for (const Line& l : s.lines) {
            if (l.kind == LineKind::Removed)
                continue;
            if (!take(QByteArrayView(Data(l) + l.begin, l.ContentEnd() - l.begin))
                || (l.ending == Ending::CrLf && !take(crlf))
                || (l.ending == Ending::Lf && !take(lf)))
                return false;
        }
    }
    return take(m_tail) && bytes.isEmpty();
}

qsizetype Document::Cost() const
{
    qsizetype cost = m_bytes.size() + m_added.size() + m_sectionIndex.Bytes()
        + qsizetype(m_sections.size()) * qsizetype(sizeof(Section));
    for (const Section& s : m_sections)
        cost += qsizetype(s.lines.capacity() * sizeof(Line));
    return cost;
}

bool SameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// How far a file system's times may lag the clock. Times kept to the second or coarser (FAT's
// two seconds, old ext small inodes) say nothing of a change within the same second or two;
// finer ones move at least once a clock tick of the kernel (at most 10 ms) or of the file system
// (exFAT's 10 ms).
constexpr qint64 kCoarseTimeGrainNs = 2'000'000'000;
constexpr qint64 kFineTimeGrainNs = 50'000'000;

qint64 Nanoseconds(const timespec& t)
{
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

qint64 Now()
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}

// What tells a cached copy from a changed file. The change time moves with every write and with
// every setting of the modification time, which no writer can set back.
struct Stamp
{
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    timespec mtime {};
    timespec ctime {};

    static Stamp Of(const struct stat& st)
    {
        return { st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim };
    }
    bool operator==(const Stamp& o) const
    {
        return dev == o.dev && ino == o.ino && size == o.size && SameTime(mtime, o.mtime)
            && SameTime(ctime, o.ctime);
    }
    // Whether any later change is bound to show in the times: taken (at `taken`, before the
    // file was looked at) when its last change was longer ago than the file system's times lag.
    // A file changed just before may change again within the same tick, or get back the number
    // of a file just replaced, and look the same.
    bool Settled(qint64 taken) const
    {
        // A time with a part of a second shows that the file system keeps finer times.
        const qint64 grain
            = mtime.tv_nsec != 0 || ctime.tv_nsec != 0 ? kFineTimeGrainNs : kCoarseTimeGrainNs;
        return std::max(Nanoseconds(mtime), Nanoseconds(ctime)) < taken - grain;
    }
};

struct Entry
{
    explicit Entry(const QString& path)
        : native(QFile::encodeName(path))
    {
    }

    const QByteArray native;
    std::mutex lock; // serialises everything done with this file
    std::unique_ptr<Document> doc; // under lock
    Stamp stamp; // under lock
    // Under lock: whether the stamp alone tells a change; otherwise the file's bytes are compared.
    bool settled = false;
    // Under lock: counts the documents held, so a reader knows whether the text changed since.
    quint64 version = 0;
    qsizetype cost = 0; // under the cache's lock
    std::atomic<quint64> lastUse { 0 };
};

// The key of a file in the cache: absolute, without "." or empty components, which never change
// which file a path names. ".." stays, since after a symbolic link it may.
QString AbsolutePath(const QString& path)
{
    const QString absolute
        = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path;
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
class Cache
{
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
    std::atomic<quint64> m_tick { 0 };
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
    if (entry.doc)
        ++entry.version;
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

bool WriteAt(int fd, QByteArrayView bytes, off_t at)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t put
            = ::pwrite(fd, bytes.data() + done, size_t(bytes.size() - done), at + off_t(done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += put;
    }
    return true;
}

// --- writing in place ----------------------------------------------------------------------
//
// Where no file can be made beside a file, it is written over in place, and a kill at any moment
// must still leave the old or the new text. So the new text is first laid down behind all that
// the file holds, with a record in the file's last bytes that says where it lies:
//
//     [old text][zeros][new text][zeros][record]
//
// Until the record is committed the file's text is the old text at its front; once it is, the
// text is the new one behind, whatever has become of the front. Only then is the front written
// over and the file cut to the new text. Readers take the text that the record names, and the
// next reader or writer that may write the file settles it.
//
// Whole-file locks of the open file description keep the steps apart: a writer in place holds one
// for writing, readers wait for it with one for reading, and only a process that finds no writer
// at work settles what a killed one left. Where the file system has no locks, all goes on
// without them.

constexpr qsizetype kRecordSize = 64;
// The record: magic, then little-endian: the old text's length, where the new text lies and its
// length (8 bytes each), the CRC-32 of the new text and of the record's bytes before it (4
// each), 8 bytes of zeros and the state (8 bytes: zero while the new text is being written).
constexpr char kRecordMagic[16]
    = { '\xFE', 'P', 'r', 'o', 'f', 'i', 'l', 'e', '-', 'T', 'a', 'i', 'l', '\x1A', '\n', '\xFF' };
constexpr qsizetype kStateAt = 56;
constexpr quint64 kCommitted = 0x445454494d4d4f43; // "COMMITTD"

quint32 Crc32(QByteArrayView bytes)
{
    return quint32(
        ::crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), size_t(bytes.size())));
}

qsizetype RecordPlace(qsizetype textEnd)
{
    return (textEnd + kRecordSize - 1) / kRecordSize * kRecordSize;
}

struct Record
{
    qsizetype oldLength = 0;
    qsizetype at = 0; // where the new text lies
    qsizetype length = 0; // of the new text
    quint32 sum = 0; // of the new text

    // The record as first written, not yet committed.
    QByteArray Bytes() const
    {
        QByteArray out(kRecordSize, '\0');
        char* p = out.data();
        std::memcpy(p, kRecordMagic, sizeof kRecordMagic);
        qToLittleEndian<quint64>(quint64(oldLength), p + 16);
        qToLittleEndian<quint64>(quint64(at), p + 24);
        qToLittleEndian<quint64>(quint64(length), p + 32);
        qToLittleEndian<quint32>(sum, p + 40);
        qToLittleEndian<quint32>(Crc32(QByteArrayView(p, 44)), p + 44);
        return out;
    }
};

// What the end of a file tells of a write in place that did not finish.
struct Tail
{
    enum Kind { None, Begun, Prepared, Committed } kind = None;
    qsizetype textAt = 0;
    qsizetype textLength = 0;
};

// Where the old text ends in front of the zeros that a write in place put behind it.
qsizetype OldTextEnd(QByteArrayView data, qsizetype end)
{
    if (end >= 2 && data[0] == kUtf16Bom[0] && data[1] == kUtf16Bom[1]) {
        while (end > 2 && data[end - 1] == 0 && data[end - 2] == 0)
            end -= 2;
    } else {
        while (end > 0 && data[end - 1] == 0)
            --end;
    }
    return end;
}

Tail FindTail(QByteArrayView data)
{
    const qsizetype n = data.size();
    if (n < kRecordSize || n % kRecordSize != 0)
        return {};
    const char* slot = data.data() + n - kRecordSize;
    const qsizetype place = n - kRecordSize;
    qsizetype same = 0;
    while (same < qsizetype(sizeof kRecordMagic) && slot[same] == kRecordMagic[same])
        ++same;
    // Room made, the record not yet whole: the old text is there, with only zeros behind it.
    const Tail begun { Tail::Begun, 0, OldTextEnd(data, place) };
    if (same < qsizetype(sizeof kRecordMagic))
        return std::all_of(slot + same, slot + kRecordSize, [](char c) { return c == 0; })
            ? begun
            : Tail {};
    Record r;
    r.oldLength = qsizetype(qFromLittleEndian<quint64>(slot + 16));
    r.at = qsizetype(qFromLittleEndian<quint64>(slot + 24));
    r.length = qsizetype(qFromLittleEndian<quint64>(slot + 32));
    r.sum = qFromLittleEndian<quint32>(slot + 40);
    if (qFromLittleEndian<quint32>(slot + 44) != Crc32(QByteArrayView(slot, 44)) || r.oldLength < 0
        || r.length < 0 || r.at != std::max(r.oldLength, r.length)
        || RecordPlace(r.at + r.length) != place)
        return begun;
    if (qFromLittleEndian<quint64>(slot + kStateAt) != kCommitted)
        return { Tail::Prepared, 0, r.oldLength };
    // Committed only once the new text was whole; a text that does not match is nothing of ours.
    if (Crc32(data.sliced(r.at, r.length)) != r.sum)
        return {};
    return { Tail::Committed, r.at, r.length };
}

QByteArrayView TextOf(QByteArrayView data, const Tail& tail)
{
    return tail.kind == Tail::None ? data : data.sliced(tail.textAt, tail.textLength);
}

// Finishes or undoes the write in place that left the tail, so the file holds its text alone;
// call with the file locked for writing. A kill meanwhile leaves a tail to settle next time.
bool Settle(int fd, QByteArrayView data, const Tail& tail)
{
    const QByteArrayView text = TextOf(data, tail);
    return (tail.kind != Tail::Committed || WriteAt(fd, text, 0))
        && ::ftruncate(fd, off_t(text.size())) == 0 && ::fsync(fd) == 0;
}

void WaitForLock(int fd, short type)
{
    struct flock lock
    {
    };
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    while (::fcntl(fd, F_OFD_SETLKW, &lock) != 0 && errno == EINTR) { }
}

bool TryWriteLock(int fd)
{
    struct flock lock
    {
    };
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Settles a file whose tail Load found, when this process may write it and no writer is at work
// on it. Then data holds the file's text and st the file as it is now.
void SettleFile(const QByteArray& path, QByteArray& data, struct stat& st)
{
    const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return;
    struct stat now;
    QByteArray bytes;
    if (TryWriteLock(fd) && ::fstat(fd, &now) == 0 && S_ISREG(now.st_mode)
        && now.st_size <= kLargestFile && ReadAll(fd, now.st_size, bytes)) {
        const Tail tail = FindTail(bytes);
        if ((tail.kind == Tail::None || Settle(fd, bytes, tail)) && ::fstat(fd, &now) == 0) {
            data = TextOf(bytes, tail).toByteArray();
            st = now;
        }
    }
    ::close(fd);
}

// Brings the entry's document up to date with the file; call with the entry's lock held.
FileState Load(Entry& entry)
{
    const qint64 taken = Now();
    struct stat st;
    if (::stat(entry.native.constData(), &st) != 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            return FileState::Unreadable;
        Forget(entry);
        return FileState::Missing;
    }
    if (!S_ISREG(st.st_mode))
        return FileState::Unreadable;
    if (entry.doc && entry.settled && entry.stamp == Stamp::Of(st))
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
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok)
        WaitForLock(fd, F_RDLCK); // a write in place is read whole, never half-way
    ok = ok && ::fstat(fd, &st) == 0 && st.st_size <= kLargestFile && ReadAll(fd, st.st_size, data);
    ::close(fd);
    if (!ok) {
        Forget(entry);
        return FileState::Unreadable;
    }
    if (const Tail tail = FindTail(data); tail.kind != Tail::None) {
        data = TextOf(data, tail).toByteArray();
        SettleFile(entry.native, data, st);
    }
    entry.stamp = Stamp::Of(st);
    entry.settled = entry.stamp.Settled(taken);
    // A file that only looks changed (its times moved, or its text is back as it was) keeps
    // its parsed copy.
    if (entry.doc && entry.doc->Holds(data))
        return FileState::Present;
    entry.doc = std::make_unique<Document>(std::move(data));
    ++entry.version;
    Cache::Instance().Charge(entry, entry.doc->Cost());
    return FileState::Present;
}

// Settles what an earlier write in place left, so that the next starts from the file's text.
bool SettleLeftover(int fd, struct stat& st)
{
    if (st.st_size < kRecordSize || st.st_size % kRecordSize != 0)
        return true;
    QByteArray data;
    if (st.st_size > kLargestFile || !ReadAll(fd, st.st_size, data))
        return false;
    const Tail tail = FindTail(data);
    return tail.kind == Tail::None || (Settle(fd, data, tail) && ::fstat(fd, &st) == 0);
}

// Writes the file over in place: used only where no file can be made beside it (a folder
// without write permission), as Windows then writes there too. The room for the new text is
// taken first, so a full disk leaves the old file as it was.
bool OverwriteFile(const QByteArray& target, const QByteArray& bytes, struct stat& st)
{
    const int fd = ::open(target.constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    WaitForLock(fd, F_WRLCK);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !SettleLeftover(fd, st))
        return false;
    Record record;
    record.oldLength = qsizetype(st.st_size);
    record.length = bytes.size();
    record.at = std::max(record.oldLength, record.length);
    record.sum = Crc32(bytes);
    const qsizetype place = RecordPlace(record.at + record.length);
    quint64 committed = 0;
    qToLittleEndian<quint64>(kCommitted, &committed);
    const bool ok = ::ftruncate(fd, off_t(place + kRecordSize)) == 0
        && ::posix_fallocate(
               fd, off_t(record.oldLength), off_t(place + kRecordSize - record.oldLength))
            == 0
        && WriteAt(fd, record.Bytes(), off_t(place)) && WriteAt(fd, bytes, off_t(record.at))
        && ::fdatasync(fd) == 0
        && WriteAt(fd, QByteArrayView(reinterpret_cast<const char*>(&committed), 8),
            off_t(place + kStateAt))
        && ::fdatasync(fd) == 0;
    if (!ok) {
        (void)::ftruncate(fd, off_t(record.oldLength)); // a failed step leaves a tail at worst
        return false;
    }
    // The new text stands from here on; what is left undone settles on the next read or write.
    (void)(WriteAt(fd, bytes, 0) && ::ftruncate(fd, off_t(bytes.size())) == 0 && ::fsync(fd) == 0);
    return ::fstat(fd, &st) == 0;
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
        temp = folder + QFile::encodeName(NewTemporaryName(TemporaryKind::Settings));
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno == EEXIST)
            continue;
        struct stat st;
        if (exists && (errno == EACCES || errno == EPERM) && OverwriteFile(target, bytes, st)) {
            stamp = Stamp::Of(st);
            return true;
        }
        return false;
    }
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = (!exists || ::fchmod(fd, mode) == 0) && WriteAt(fd, bytes, 0) && ::fsync(fd) == 0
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

// One change to a file, as the public calls and batches make it.
struct Edit
{
    enum Kind { Write, RemoveKey, RemoveSection } kind;
    QString section;
    QString key;
    QString value;

    // False for text that the file could not give back as written, and for lines longer than
    // the largest file that is read (up to three bytes a unit in UTF-8).
    bool IsStorable() const
    {
        return kind != Write
            || (!HoldsLineBreak(section) && IsStorableKey(key) && !HoldsLineBreak(value)
                && (section.size() + key.size() + value.size() + 3) * 3 <= kLargestFile);
    }
    // Whether the document changed.
    bool ApplyTo(Document& doc) const
    {
        switch (kind) {
        case Write:
            return doc.SetValue(section, key, value);
        case RemoveKey:
            return doc.RemoveKey(section, key);
        case RemoveSection:
            return doc.RemoveSection(section);
        }
        return false;
    }
};

// A file's cache entry, locked and brought up to date with the file. A missing file is looked
// for under another letter case first, as a Windows file system would find it.
struct OpenFile
{
    std::shared_ptr<Entry> entry;
    std::unique_lock<std::mutex> lock;
    FileState state = FileState::Missing;
};

OpenFile Open(const QString& path)
{
    OpenFile file;
    file.entry = Cache::Instance().Get(path);
    file.lock = std::unique_lock(file.entry->lock);
    file.state = Load(*file.entry);
    if (file.state != FileState::Missing)
        return file;
    const QString twin = ResolveCaseBlind(path);
    if (twin.isEmpty() || twin == path)
        return file;
    file.lock.unlock();
    file.entry = Cache::Instance().Get(twin);
    file.lock = std::unique_lock(file.entry->lock);
    file.state = Load(*file.entry);
    return file;
}

// Writes the document as the entry's file and keeps it as the entry's parsed copy; call with the
// entry's lock held. On failure the entry forgets its copy, which may hold the failed change.
bool Store(Entry& entry, std::unique_ptr<Document> doc, bool exists)
{
    QByteArray bytes = doc->Bytes();
    Stamp stamp;
    if (!ReplaceFile(entry.native, exists, bytes, stamp)) {
        Forget(entry);
        return false;
    }
    // Changed lines pile up beside the file's own bytes; past the file's size, read it afresh.
    if (doc->AddedBytes() > bytes.size())
        doc = std::make_unique<Document>(std::move(bytes));
    entry.doc = std::move(doc);
    ++entry.version;
    entry.stamp = stamp;
    entry.settled = false; // just changed: the next read compares the bytes
    Cache::Instance().Charge(entry, entry.doc->Cost());
    return true;
}

bool ChangeFile(const QString& path, const Edit& edit)
{
    if (path.isEmpty() || !edit.IsStorable())
        return false;
    OpenFile file = Open(path);
    if (file.state == FileState::Unreadable)
        return false;
    if (file.state == FileState::Missing) {
        // Deleting from a missing file leaves it missing.
        auto doc = std::make_unique<Document>(QByteArray());
        return !edit.ApplyTo(*doc) || Store(*file.entry, std::move(doc), false);
    }
    if (!edit.ApplyTo(*file.entry->doc))
        return true;
    return Store(*file.entry, std::move(file.entry->doc), true);
}

// The key pairs of each of the sections.
QList<KeyValues> SectionPairs(const Document& doc, const QStringList& sections)
{
    QList<KeyValues> result(sections.size());
    // Thousands of client sections use the same dozen keys: their names are made once.
    Document::KeyNames names;
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const qsizetype s = doc.FindSection(sections[i]);
        if (s >= 0)
            result[i] = doc.Pairs(s, names);
    }
    return result;
}

} // namespace

QString ReadString(
    const QString& path, const QString& section, const QString& key, const QString& defaultText)
{
    if (path.isEmpty())
        return defaultText;
    OpenFile file = Open(path);
    if (file.state != FileState::Present)
        return defaultText;
    Document& doc = *file.entry->doc;
    const qsizetype s = doc.FindSection(section);
    const qsizetype k = s < 0 ? -1 : doc.FindKey(s, key);
    return k < 0 ? defaultText : doc.Value(s, k);
}

QStringList ReadSection(const QString& path, const QString& section)
{
    if (path.isEmpty())
        return {};
    OpenFile file = Open(path);
    if (file.state != FileState::Present)
        return {};
    const qsizetype s = file.entry->doc->FindSection(section);
    return s < 0 ? QStringList() : file.entry->doc->Entries(s);
}

QList<KeyValues> ReadSections(const QString& path, const QStringList& sections)
{
    if (path.isEmpty())
        return QList<KeyValues>(sections.size());
    OpenFile file = Open(path);
    if (file.state != FileState::Present)
        return QList<KeyValues>(sections.size());
    return SectionPairs(*file.entry->doc, sections);
}

QList<QStringList> ReadValues(
    const QString& path, const QStringList& sections, const QStringList& keys)
{
    OpenFile file;
    if (!path.isEmpty())
        file = Open(path);
    QList<QStringList> rows;
    rows.reserve(sections.size());
    for (const QString& section : sections)
        rows.append(file.state == FileState::Present ? file.entry->doc->Values(section, keys)
                                                     : QStringList(keys.size()));
    return rows;
}

QStringList ReadSectionNames(const QString& path)
{
    if (path.isEmpty())
        return {};
    OpenFile file = Open(path);
    if (file.state != FileState::Present)
        return {};
    return file.entry->doc->SectionNames();
}

bool WriteString(
    const QString& path, const QString& section, const QString& key, const QString& value)
{
    return ChangeFile(path, { Edit::Write, section, key, value });
}

bool DeleteKey(const QString& path, const QString& section, const QString& key)
{
    return ChangeFile(path, { Edit::RemoveKey, section, key, {} });
}

bool DeleteSection(const QString& path, const QString& section)
{
    return ChangeFile(path, { Edit::RemoveSection, section, {}, {} });
}

bool SameName(QStringView a, QStringView b)
{
    return TrimBlanks(a).compare(TrimBlanks(b), Qt::CaseInsensitive) == 0;
}

// --- batches -----------------------------------------------------------------------------------

struct Batch::State
{
    QString path;
    bool loaded = false;
    std::shared_ptr<Entry> entry; // the file, found as Open finds it
    FileState state = FileState::Missing;
    quint64 version = 0; // the entry's, when the copy was taken
    std::unique_ptr<Document> doc; // the file with the batch's changes
    std::vector<Edit> edits; // those changes, to make again on a file changed meanwhile
    bool changed = false;

    void Load()
    {
        if (loaded || path.isEmpty())
            return;
        OpenFile file = Open(path);
        entry = file.entry;
        state = file.state;
        if (state == FileState::Present) {
            doc = entry->doc->Clone();
            version = entry->version;
        } else {
            doc = std::make_unique<Document>(QByteArray());
        }
        loaded = true;
    }

    bool Make(const Edit& edit)
    {
        if (path.isEmpty() || !edit.IsStorable())
            return false;
        Load();
        if (state == FileState::Unreadable)
            return false;
        edits.push_back(edit);
        changed = edit.ApplyTo(*doc) || changed;
        return true;
    }
};

Batch::Batch(const QString& path)
    : d(std::make_unique<State>())
{
    d->path = path;
}

Batch::~Batch() = default;

QString Batch::ReadString(
    const QString& section, const QString& key, const QString& defaultText) const
{
    d->Load();
    if (!d->doc || d->state == FileState::Unreadable)
        return defaultText;
    const qsizetype s = d->doc->FindSection(section);
    const qsizetype k = s < 0 ? -1 : d->doc->FindKey(s, key);
    return k < 0 ? defaultText : d->doc->Value(s, k);
}

QStringList Batch::ReadSection(const QString& section) const
{
    d->Load();
    if (!d->doc || d->state == FileState::Unreadable)
        return {};
    const qsizetype s = d->doc->FindSection(section);
    return s < 0 ? QStringList() : d->doc->Entries(s);
}

QList<KeyValues> Batch::ReadSections(const QStringList& sections) const
{
    d->Load();
    if (!d->doc || d->state == FileState::Unreadable)
        return QList<KeyValues>(sections.size());
    return SectionPairs(*d->doc, sections);
}

QList<QStringList> Batch::ReadValues(const QStringList& sections, const QStringList& keys) const
{
    d->Load();
    const bool readable = d->doc && d->state != FileState::Unreadable;
    QList<QStringList> rows;
    rows.reserve(sections.size());
    for (const QString& section : sections)
        rows.append(readable ? d->doc->Values(section, keys) : QStringList(keys.size()));
    return rows;
}

bool Batch::WriteString(const QString& section, const QString& key, const QString& value)
{
    return d->Make({ Edit::Write, section, key, value });
}

bool Batch::DeleteKey(const QString& section, const QString& key)
{
    return d->Make({ Edit::RemoveKey, section, key, {} });
}

bool Batch::DeleteSection(const QString& section)
{
    return d->Make({ Edit::RemoveSection, section, {}, {} });
}

bool Batch::IsPending() const
{
    return d->changed;
}

bool Batch::Commit()
{
    State& b = *d;
    const auto reset = qScopeGuard([&b] {
        b.loaded = false;
        b.entry.reset();
        b.doc.reset();
        b.edits.clear();
        b.changed = false;
    });
    if (!b.changed)
        return true;
    std::unique_lock lock(b.entry->lock);
    const FileState now = profile::Load(*b.entry);
    if (now == FileState::Unreadable)
        return false;
    // Untouched since the batch began: its copy is the new file. Otherwise its changes are made
    // again on what the file holds now, so nothing another writer stored meanwhile is lost.
    const bool untouched
        = now == b.state && (now != FileState::Present || b.entry->version == b.version);
    if (!untouched) {
        b.doc = now == FileState::Present ? b.entry->doc->Clone()
                                          : std::make_unique<Document>(QByteArray());
        bool changed = false;
        for (const Edit& edit : b.edits)
            changed = edit.ApplyTo(*b.doc) || changed;
        if (!changed)
            return true;
    }
    return Store(*b.entry, std::move(b.doc), now == FileState::Present);
}

} // namespace profile
