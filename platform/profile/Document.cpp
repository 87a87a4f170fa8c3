/*
 * Parses a profile file's bytes into sections of line records that point either into the original
 * buffer or into m_added, so an edit appends text and swaps records instead of rewriting the file.
 * Bytes and Holds rebuild the output from the head, every line not marked removed with its ending,
 * and the tail. Sections are found through m_sectionIndex by folded name, and keys through a
 * per-section index built lazily for sections large enough. Removals only mark records, so the
 * indexes' line places stay valid. ListedValues reads values in batches into spans over its own
 * copies of the document's buffers, so a visit may change the document.
 */
#include "platform/profile/Document.h"

#include <algorithm>
#include <cstring>

namespace profile {

namespace {

// Leaves out the blanks at either end of the text between begin and end, as DecodeTrimmed does.
void Trim(const TextCoding& coding, const char* data, qsizetype& begin, qsizetype& end)
{
    // Both ends move one unit of coding.width bytes at a time; the end test reads the unit just
    // before end, since end is exclusive.
    while (begin < end && IsBlank(coding.UnitAt(data, begin)))
        begin += coding.width;
    while (end > begin && IsBlank(coding.UnitAt(data, end - coding.width)))
        end -= coding.width;
}

} // namespace

// Copies at most max UTF-16 units of the trimmed text and returns how many. Callers treat a result
// equal to max as a head that may be cut short. Example: max 4 over the bytes "ab" followed by
// non-ASCII text copies 'a' and 'b', then decodes the rest and copies at most 2 more units.
qsizetype TrimmedHead(const TextCoding& coding, const char* data, qsizetype begin, qsizetype end,
    char16_t* units, qsizetype max)
{
    Trim(coding, data, begin, end);
    qsizetype n = 0;
    for (qsizetype at = begin; n < max && at < end; at += coding.width) {
        const char16_t unit = coding.UnitAt(data, at);
        // Only the byte-wide coding can hold multi-byte sequences; in the two-byte coding each
        // unit read is copied as it is.
        if (coding.width == 1 && unit >= 0x80) {
            // Past ASCII a UTF-8 byte is no unit of its own: the rest is decoded as a whole.
            const QString rest = coding.Decode(data, at, end);
            const qsizetype more = std::min(max - n, rest.size());
            std::copy(rest.utf16(), rest.utf16() + more, units + n);
            return n + more;
        }
        units[n++] = unit;
    }
    return n;
}

Document::Document(QByteArray data)
    : m_bytes(std::move(data))
{
    // Section 0 holds the lines before the first header, so every lookup of a named section starts
    // at 1.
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
        // An odd trailing byte is left out of the text: n = 7 gives 2 + 5 / 2 * 2 = 6, so byte 6
        // goes to m_tail and is written back unchanged.
        m_textEnd = 2 + (n - 2) / 2 * 2;
    } else {
        // Without the UTF-16 mark the text is byte-wide, after a UTF-8 mark when there is one;
        // otherwise m_coding keeps its default.
        m_coding.width = 1;
        textBegin = n >= 3 && std::memcmp(p, kUtf8Bom, 3) == 0 ? 3 : 0;
        m_textEnd = n;
    }
    // Head and tail are kept byte for byte; ForEachPart writes them around the lines.
    m_head = m_bytes.left(textBegin);
    m_tail = m_bytes.mid(m_textEnd);
    for (qsizetype pos = textBegin; pos < m_textEnd;) {
        const qsizetype lf = FindLineFeed(m_coding, p, textBegin, pos, m_textEnd);
        qsizetype contentEnd = lf;
        // A line with no line feed after it is the last one and keeps Ending::None, so no ending
        // is invented on output.
        Ending ending = lf < m_textEnd ? Ending::Lf : Ending::None;
        // A carriage return counts as part of the ending only when it lies within this line and
        // right before the line feed; anywhere else it stays in the content.
        if (lf < m_textEnd && lf - m_coding.width >= pos
            && UnitAt(p, lf - m_coding.width) == u'\r') {
            contentEnd = lf - m_coding.width;
            ending = Ending::CrLf;
        }
        // false marks the line as lying in m_bytes; lines made by NewLine pass true and lie in
        // m_added.
        AddLine(ParseLine(m_coding, p, pos, contentEnd, ending, false));
        pos = lf < m_textEnd ? lf + m_coding.width : m_textEnd;
    }
}

std::unique_ptr<Document> Document::Clone() const
{
    // Buffers and line records are copied, but no section's key index is: FindKey builds one again
    // the first time a large section is searched.
    std::unique_ptr<Document> copy(new Document);
    copy->m_bytes = m_bytes;
    copy->m_head = m_head;
    copy->m_tail = m_tail;
    copy->m_added = m_added;
    copy->m_coding = m_coding;
    copy->m_textEnd = m_textEnd;
    copy->m_sectionIndex = m_sectionIndex;
    copy->m_uniqueSections = m_uniqueSections;
    copy->m_sections.reserve(m_sections.size());
    for (const Section& s : m_sections)
        copy->m_sections.push_back({ s.lines, s.removed, false, nullptr });
    return copy;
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
    // Any other line joins the last section, which is section 0 until the first header.
    m_sections.back().lines.push_back(line);
}

Line Document::NewLine(QStringView text)
{
    // New text is encoded in the document's coding and always ends in CR LF. Its record points
    // into m_added by offset, so a later append that moves the buffer leaves it valid.
    const qsizetype begin = m_added.size();
    m_added += Encode(text);
    return ParseLine(m_coding, m_added.constData(), begin, m_added.size(), Ending::CrLf, true);
}

// The last line that will be written, skipping removed ones; SetValue gives it an ending before
// appending after it.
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

qsizetype Document::FindSection(QStringView name, qsizetype guess) const
{
    QString stored;
    const FoldedName wanted(m_coding.AsStored(name, stored));
    // The guess is trusted only when no two sections share a name; otherwise it might be a later
    // duplicate rather than the first one the index returns. guess > 0 because section 0 has no
    // name.
    if (m_uniqueSections && guess > 0 && guess < qsizetype(m_sections.size())
        && !m_sections[size_t(guess)].removed && SectionName(guess) == wanted)
        return guess;
    return m_sectionIndex.Find(
        wanted.Hash(), [&](qsizetype s) { return SectionName(s) == wanted; });
}

FoldedName Document::NameOf(const Line& line) const
{
    const NameSpan span = NameSpanOf(line);
    return FoldedName::Of(span.units, UnitsOf(span), [&] { return Text(span); });
}

void Document::IndexSection(qsizetype section)
{
    // Each key name maps to its first line only; a repeat clears uniqueKeys and is left out, so
    // indexed and linear lookups agree on the first line of a name.
    Section& s = m_sections[size_t(section)];
    s.keys = std::make_unique<NameIndex>();
    s.uniqueKeys = true;
    for (qsizetype i = 1; i < qsizetype(s.lines.size()); ++i) {
        if (s.lines[size_t(i)].kind != LineKind::Key)
            continue;
        const FoldedName name = NameOf(s.lines[size_t(i)]);
        if (FindIndexedKey(s, name) >= 0)
            s.uniqueKeys = false;
        else
            s.keys->Put(name.Hash(), i);
    }
}

qsizetype Document::FindKey(qsizetype section, QStringView key, qsizetype guess)
{
    QString stored;
    return FindKey(section, FoldedName(m_coding.AsStored(key, stored)), guess);
}

qsizetype Document::FindKey(qsizetype section, const FoldedName& wanted, qsizetype guess)
{
    Section& s = m_sections[size_t(section)];
    // Small sections are scanned line by line, and only larger ones get an index; IsIndexed
    // decides from the line count.
    if (IsIndexed(qsizetype(s.lines.size()))) {
        if (!s.keys)
            IndexSection(section);
        // As in FindSection, a guess is taken only when the section has no repeated key names.
        if (s.uniqueKeys && guess > 0 && guess < qsizetype(s.lines.size())) {
            const Line& line = s.lines[size_t(guess)];
            if (line.kind == LineKind::Key && NameIs(NameSpanOf(line), wanted))
                return guess;
        }
        return FindIndexedKey(s, wanted);
    }
    for (qsizetype i = 1; i < qsizetype(s.lines.size()); ++i) {
        const Line& line = s.lines[size_t(i)];
        if (line.kind == LineKind::Key && NameIs(NameSpanOf(line), wanted))
            return i;
    }
    // -1 means no key line of that name; Removed lines never match since their kind is no longer
    // Key.
    return -1;
}

QStringList Document::Entries(qsizetype section) const
{
    // Key lines come out as trimmed name, "=", value; lines of kind Other come out trimmed whole.
    // The header and removed lines are left out.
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

std::vector<FoldedName> Document::KeyNames(const QStringList& keys) const
{
    std::vector<FoldedName> names;
    names.reserve(size_t(keys.size()));
    QString stored;
    for (const QString& key : keys)
        names.emplace_back(m_coding.AsStored(key, stored));
    return names;
}

QString Document::PresentValue(qsizetype section, qsizetype line) const
{
    QString value = Value(section, line);
    if (value.isNull()) // an empty value is there all the same
        value = QLatin1String("");
    return value;
}

qsizetype Document::FindValues(QStringView section, const std::vector<FoldedName>& keys,
    std::span<qsizetype> lines, qsizetype guess)
{
    // Every slot starts at -1, so keys not found, or a missing section, leave -1 for the caller.
    std::fill(lines.begin(), lines.end(), -1);
    const qsizetype s = FindSection(section, guess);
    if (s < 0)
        return s;
    const Section& found = m_sections[size_t(s)];
    if (IsIndexed(qsizetype(found.lines.size()))) {
        for (size_t j = 0; j < keys.size(); ++j)
            lines[j] = FindKey(s, keys[j]);
        return s;
    }
    // Each line is matched against the keys not found yet; the first line of a name counts.
    size_t left = keys.size();
    for (qsizetype i = 1; left > 0 && i < qsizetype(found.lines.size()); ++i) {
        const Line& line = found.lines[size_t(i)];
        if (line.kind != LineKind::Key)
            continue;
        const NameSpan name = NameSpanOf(line);
        for (size_t j = 0; j < keys.size(); ++j) {
            if (lines[j] < 0 && NameIs(name, keys[j])) {
                lines[j] = i;
                --left;
            }
        }
    }
    return s;
}

KeyValues Document::Pairs(qsizetype section, MadeNames& names) const
{
    // names maps the raw bytes of a key name to its decoded text and outlives this call in
    // SectionPairs. Its byte views point into this document's buffers, so it must not be used once
    // the document changes.
    const Section& s = m_sections[size_t(section)];
    KeyValues pairs;
    pairs.reserve(qsizetype(s.lines.size()) - 1);
    for (qsizetype i = 1; i < qsizetype(s.lines.size()); ++i) {
        const Line& line = s.lines[size_t(i)];
        if (line.kind != LineKind::Key)
            continue;
        // The raw bytes include any blanks around the name, so names spelt with different spacing
        // get separate entries even when they decode alike.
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
    // Each section not marked removed is listed, so a name repeated in the file appears as often
    // as it occurs.
    for (size_t i = 1; i < m_sections.size(); ++i) { // the head part has no name
        const Section& s = m_sections[i];
        if (s.removed)
            continue;
        names.append(Text(NameSpanOf(s.lines.front())));
    }
    return names;
}

bool Document::SetValue(QStringView section, QStringView key, QStringView value)
{
    // The key is trimmed, but the value goes in exactly as given.
    QString entry = TrimBlanks(key).toString() + QLatin1Char('=');
    entry += value;
    const qsizetype s = FindSection(section);
    if (s < 0) {
        // The line that ended the file without a line feed gets CR LF, so the new header starts a
        // line of its own.
        if (Line* last = LastLine(); last && last->ending == Ending::None)
            last->ending = Ending::CrLf;
        Section added;
        added.lines.push_back(
            NewLine(QLatin1Char('[') + TrimBlanks(section).toString() + QLatin1Char(']')));
        added.lines.push_back(NewLine(entry));
        m_sections.push_back(std::move(added));
        // Indexed by the name as it is stored, which is how it is looked for.
        const qsizetype last = qsizetype(m_sections.size()) - 1;
        // Put without a duplicate check: FindSection found no live section of this name.
        m_sectionIndex.Put(SectionName(last).Hash(), last);
        return true;
    }
    Section& found = m_sections[size_t(s)];
    const qsizetype k = FindKey(s, key);
    if (k >= 0) {
        Line& line = found.lines[size_t(k)];
        // The line keeps everything up to its "=", so indentation and the name's case stay.
        const qsizetype from = line.Eq() + m_coding.width;
        const QByteArray encoded = Encode(value);
        // An unchanged value returns false and stores nothing; Batch relies on this result to know
        // whether anything changed.
        if (encoded == QByteArrayView(Data(line) + from, line.ContentEnd() - from))
            return false;
        // Copied out first because appending to m_added may move the buffer this text lies in.
        const QByteArray head(Data(line) + line.begin, from - line.begin); // may lie in m_added
        const qsizetype begin = m_added.size();
        m_added += head;
        m_added += encoded;
        // The "=" keeps its offset from the line's start within the new text, and the line keeps
        // its old ending.
        line = Line(begin, m_added.size(), begin + (line.Eq() - line.begin), LineKind::Key,
            line.ending, true);
        return true;
    }
    // The new key goes after the last key or Other line, or right after the header when there is
    // none, so trailing lines of other kinds stay below it.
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
    // The record stays in place as Removed, so no line index held by the key map or by callers
    // shifts.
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
    // Only the first live section of the name is removed per call; its key index is dropped, since
    // nothing looks into a removed section.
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

// Visits the head, every kept line's content with its ending encoded in the file's coding, then
// the tail, and returns false at the first visit that does.
template <typename Visit> bool Document::ForEachPart(Visit&& visit) const
{
    const QByteArray crlf = Encode(u"\r\n");
    const QByteArray lf = Encode(u"\n");
    if (!visit(QByteArrayView(m_head)))
        return false;
    for (const Section& s : m_sections) {
        if (s.removed)
            continue;
        for (const Line& l : s.lines) {
            if (l.kind == LineKind::Removed)
                continue;
            if (!visit(QByteArrayView(Data(l) + l.begin, l.ContentEnd() - l.begin))
                || (l.ending == Ending::CrLf && !visit(QByteArrayView(crlf)))
                || (l.ending == Ending::Lf && !visit(QByteArrayView(lf))))
                return false;
        }
    }
    return visit(QByteArrayView(m_tail));
}

QByteArray Document::Bytes() const
{
    qsizetype size = 0;
    // The first pass only adds up sizes, so the second fills a buffer reserved once.
    ForEachPart([&size](QByteArrayView part) {
        size += part.size();
        return true;
    });
    QByteArray out;
    out.reserve(size);
    ForEachPart([&out](QByteArrayView part) {
        out.append(part);
        return true;
    });
    return out;
}

bool Document::Holds(QByteArrayView bytes) const
{
    // True only when the parts, in order, make up exactly these bytes; it stops at the first
    // difference without building the output.
    return ForEachPart([&bytes](QByteArrayView part) {
        if (!bytes.startsWith(part))
            return false;
        bytes = bytes.sliced(part.size());
        return true;
    }) && bytes.isEmpty();
}

qsizetype Document::Cost() const
{
    // What the heap holds for it, as allocated (a buffer may hold more than its size), with what
    // the allocator keeps beside each block: the cache's budget is memory, not text.
    constexpr qsizetype kBlockOverhead = 16;
    // The four byte arrays each count one block overhead; each section adds its line array, and an
    // index where one exists.
    qsizetype cost = qsizetype(sizeof(Document)) + m_bytes.capacity() + m_added.capacity()
        + m_head.capacity() + m_tail.capacity() + 4 * kBlockOverhead + m_sectionIndex.Bytes()
        + qsizetype(m_sections.capacity() * sizeof(Section));
    for (const Section& s : m_sections) {
        cost += qsizetype(s.lines.capacity() * sizeof(Line)) + kBlockOverhead;
        if (s.keys)
            cost += qsizetype(sizeof(NameIndex)) + s.keys->Bytes() + 2 * kBlockOverhead;
    }
    return cost;
}

QString SectionValue(
    Document* doc, const QString& section, const QString& key, const QString& defaultText)
{
    // A null document, a missing section or a missing key all give defaultText.
    const qsizetype s = doc ? doc->FindSection(section) : -1;
    const qsizetype k = s < 0 ? -1 : doc->FindKey(s, key);
    return k < 0 ? defaultText : doc->Value(s, k);
}

QStringList SectionEntries(Document* doc, const QString& section)
{
    const qsizetype s = doc ? doc->FindSection(section) : -1;
    return s < 0 ? QStringList() : doc->Entries(s);
}

QList<KeyValues> SectionPairs(const Document* doc, const QStringList& sections)
{
    // One KeyValues per requested name, in order; sections not found stay empty.
    QList<KeyValues> result(sections.size());
    if (!doc)
        return result;
    // Thousands of client sections use the same dozen keys: their names are made once.
    Document::MadeNames names;
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const qsizetype s = doc->FindSection(sections[i]);
        if (s >= 0)
            result[i] = doc->Pairs(s, names);
    }
    return result;
}

ListedValues::ListedValues(const QString& list, const QStringList& listed, const QStringList& keys)
    : m_list(list)
    , m_listed(listed)
    , m_keys(keys)
    , m_columns(1 + keys.size())
{
}

qsizetype ListedValues::Find(Document* doc, qsizetype from)
{
    m_first = from;
    // At most kRowsAtOnce rows per call; the returned index is where Batch::VisitListedValues
    // starts the next call.
    const qsizetype rows = std::min(kRowsAtOnce, m_listed.size() - from);
    m_places.assign(size_t(rows * m_columns), Span());
    if (!doc)
        return from + rows;
    // Copies of the document's buffers, so the spans still read the same text after visit writes
    // through the batch.
    m_bytes = doc->m_bytes;
    m_added = doc->m_added;
    m_coding = doc->m_coding;
    const auto keep = [&](qsizetype section, qsizetype line, Span& span) {
        const Line& found = doc->m_sections[size_t(section)].lines[size_t(line)];
        const qsizetype begin = found.Eq() + m_coding.width;
        span = { begin, qint32(found.ContentEnd() - begin), found.added };
    };
    std::vector<qsizetype> lines(size_t(m_keys.size()), -1);
    const std::vector<FoldedName> names = doc->KeyNames(m_keys);
    const qsizetype l = m_list.isNull() ? -1 : doc->FindSection(m_list);
    m_names.resize(size_t(rows * kNameUnits));
    m_nameSizes.assign(size_t(rows), 0);
    QString longName;
    for (qsizetype i = 0; i < rows; ++i) {
        const QString& key = m_listed[from + i];
        // In file order each key and each section is most likely the one after the last found.
        m_key = l < 0 || key.isNull() ? -1 : doc->FindKey(l, key, m_key + 1);
        if (m_key < 0) {
            // Without a list entry the row has no section, so the next section guess restarts from
            // the index.
            m_section = -1;
            continue;
        }
        Span* row = m_places.data() + i * m_columns;
        keep(l, m_key, row[0]);
        char16_t* units = m_names.data() + i * kNameUnits;
        const qsizetype n = doc->ValueHead(l, m_key, units, kNameUnits);
        m_nameSizes[size_t(i)] = n;
        QStringView name(units, n);
        // A head that fills all kNameUnits units may be cut short, so the whole value is decoded
        // to name the section.
        if (n == kNameUnits) {
            longName = doc->PresentValue(l, m_key);
            name = longName;
        }
        m_section = doc->FindValues(name, names, lines, m_section + 1);
        if (m_section < 0)
            continue;
        for (size_t j = 0; j < lines.size(); ++j)
            if (lines[j] >= 0)
                keep(m_section, lines[j], row[1 + j]);
    }
    return from + rows;
}

void ListedValues::Visit(const ListedVisit& visit) const
{
    // Spans with a negative length stand for values not found; place turns them into -1, which
    // StoredValue treats as absent.
    std::vector<StoredValue> values(size_t(m_columns - 1));
    QString longName;
    const qsizetype rows = qsizetype(m_places.size()) / m_columns;
    for (qsizetype i = 0; i < rows; ++i) {
        const qsizetype first = i * m_columns;
        const auto place = [&](qsizetype column) {
            return m_places[size_t(first + column)].length < 0 ? -1 : first + column;
        };
        QStringView name;
        if (place(0) >= 0) {
            const qsizetype n = m_nameSizes[size_t(i)];
            // The same test as in Find: a shorter name lies complete in m_names, and a full one is
            // decoded again from its span.
            if (n < kNameUnits) {
                name = QStringView(m_names.data() + i * kNameUnits, n);
            } else {
                longName = Text(first);
                name = longName;
            }
        }
        for (size_t j = 0; j < values.size(); ++j)
            values[j] = StoredValue(this, place(qsizetype(j) + 1));
        // Rows are numbered by their place in the whole listed list, not within this batch.
        visit(m_first + i, name, values);
    }
}

QString ListedValues::Text(qsizetype place) const
{
    const Span& span = m_places[size_t(place)];
    QString value = m_coding.DecodeTrimmed(Data(span), span.begin, span.begin + span.length);
    // An empty value stays non-null, so callers can tell it from an absent one, which
    // StoredValue::Text returns as a null QString.
    if (value.isNull()) // an empty value is there all the same
        value = QLatin1String("");
    return value;
}

QString StoredValue::Text() const
{
    // Absent values give a null string and a head of 0 units; present ones read from the pass's
    // own buffers.
    return IsNull() ? QString() : m_pass->Text(m_place);
}

qsizetype StoredValue::Head(char16_t* units, qsizetype max) const
{
    return IsNull() ? 0 : m_pass->Head(m_place, units, max);
}

} // namespace profile
