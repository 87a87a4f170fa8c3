#pragma once
// Inside platform/profile: one settings file parsed into its lines, grouped by section, and the
// edits the profile functions make to it.
#include "platform/profile/Line.h"
#include "platform/profile/NameIndex.h"
#include "platform/profile/NameList.h"
#include "platform/profile/Names.h"
#include "platform/profile/Profile.h"

#include <QByteArray>
#include <QStringList>

#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace profile {

// The lines of one section, its "[name]" line first (where the name ends is kept as its Eq());
// the part before the first section has no such line.
//
// A line's place is its index here, and the key index holds places: so lines are never erased
// (a deleted key's line is only marked Removed) and a new key goes in right after the last key
// or other line, past every place the index holds. Sections are likewise never erased from the
// document (only marked removed), since the section index holds their numbers.
struct Section
{
    std::vector<Line> lines;
    bool removed = false;
    // Built with the key map: whether no two key lines share a name. Edits keep it so, since a
    // key is only added where its name is missing.
    bool uniqueKeys = false;
    // Built on first use for sections that are indexed (a register's client list): folded key ->
    // first line.
    std::unique_ptr<NameIndex> keys;
};

// How many key names a read of many sections keeps for sharing.
constexpr size_t kSharedKeyNames = 32;

// The first units of the text between begin and end of data without the blanks around it, at
// most max of them, as that text decodes: how many.
qsizetype TrimmedHead(const TextCoding& coding, const char* data, qsizetype begin, qsizetype end,
    char16_t* units, qsizetype max);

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

    // `guess` is a section or line to try before the index: a reader of thousands of sections or
    // keys in file order gives the one after the last it found, which is the one where no two
    // share a name.
    qsizetype FindSection(QStringView name, qsizetype guess = -1) const;
    qsizetype FindKey(qsizetype section, QStringView key, qsizetype guess = -1);
    // The same for a name as KeyNames makes it.
    qsizetype FindKey(qsizetype section, const FoldedName& name, qsizetype guess = -1);
    QString Value(qsizetype section, qsizetype line) const
    {
        const Line& l = m_sections[size_t(section)].lines[size_t(line)];
        return DecodeTrimmed(l, l.Eq() + m_coding.width, l.ContentEnd());
    }
    // The same, never null (an empty value is there all the same).
    QString PresentValue(qsizetype section, qsizetype line) const;
    QStringList Entries(qsizetype section) const;
    // The keys as FindValues looks for them.
    std::vector<FoldedName> KeyNames(const QStringList& keys) const;
    // Where the values of the keys in the section lie: the section (-1 where it is missing) and,
    // for each key, its line (-1 where it is missing), from one pass over a small section's lines
    // for all the keys. `guess` as FindSection's.
    qsizetype FindValues(QStringView section, const std::vector<FoldedName>& keys,
        std::span<qsizetype> lines, qsizetype guess = -1);
    // The first units of the line's value, at most max of them, as Value gives them: how many.
    qsizetype ValueHead(qsizetype section, qsizetype line, char16_t* units, qsizetype max) const
    {
        const Line& l = m_sections[size_t(section)].lines[size_t(line)];
        return TrimmedHead(m_coding, Data(l), l.Eq() + m_coding.width, l.ContentEnd(), units, max);
    }
    // The key names already made, so that sections of the same keys share them.
    using MadeNames = std::vector<std::pair<QByteArrayView, QString>>;
    KeyValues Pairs(qsizetype section, MadeNames& names) const;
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
    friend class ListedValues;
    Document() = default;

    const char* Data(const Line& line) const
    {
        return line.added ? m_added.constData() : m_bytes.constData();
    }
    char16_t UnitAt(const char* data, qsizetype at) const { return m_coding.UnitAt(data, at); }
    void AddLine(const Line& line);
    QString Decode(const char* data, qsizetype begin, qsizetype end) const
    {
        return m_coding.Decode(data, begin, end);
    }
    QString DecodeTrimmed(const Line& line, qsizetype begin, qsizetype end) const
    {
        return m_coding.DecodeTrimmed(Data(line), begin, end);
    }
    QByteArray Encode(QStringView text) const { return m_coding.Encode(text); }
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
    // Indexes a section read from the file, unless its name is already there.
    void IndexSectionName(qsizetype section, const FoldedName& name)
    {
        if (m_sectionIndex.Find(
                name.Hash(), [&](qsizetype other) { return SectionName(other) == name; })
            >= 0)
            m_uniqueSections = false;
        else
            m_sectionIndex.Put(name.Hash(), section);
    }
    // Where a key or section line's name lies, trimmed: a key's before its "=", a section's
    // between its "[" and its last "]".
    struct NameSpan
    {
        const char* data;
        qsizetype begin;
        qsizetype units;
    };
    // Inline: every look-up of a key in a small section runs it for each line.
    NameSpan NameSpanOf(const Line& line) const
    {
        const qsizetype width = m_coding.width;
        const char* data = Data(line);
        qsizetype begin = line.begin;
        if (line.kind == LineKind::Section) {
            while (UnitAt(data, begin) != u'[')
                begin += width;
            begin += width;
        }
        qsizetype end = line.Eq();
        while (begin < end && IsBlank(UnitAt(data, begin)))
            begin += width;
        while (end > begin && IsBlank(UnitAt(data, end - width)))
            end -= width;
        return { data, begin, (end - begin) / width };
    }
    // A name's units where it lies, one by one, and as a string.
    auto UnitsOf(const NameSpan& span) const
    {
        return [this, span](
                   qsizetype i) { return UnitAt(span.data, span.begin + i * m_coding.width); };
    }
    QString Text(const NameSpan& span) const
    {
        return Decode(span.data, span.begin, span.begin + span.units * m_coding.width);
    }
    // Whether a key line's name (lying at span) is the folded name, as SameName compares them.
    // Inline: a read of chosen keys runs it for each key on each line of a small section, and
    // most keys differ in their length or first letter.
    bool NameIs(const NameSpan& span, const FoldedName& name) const
    {
        // Folding keeps the number of UTF-16 units, so such names of other lengths never match.
        if (m_coding.width == 2 && span.units != qsizetype(name.View().size()))
            return false;
        return name.MatchesUnits(span.units, UnitsOf(span), [&] { return Text(span); });
    }
    // Gives visit the file's bytes in order, part after part as Bytes() joins them, as long as it
    // returns true; false when visit stopped it.
    template <typename Visit> bool ForEachPart(Visit&& visit) const;
    // The last line that the file shows, if any.
    Line* LastLine();
    void IndexSection(qsizetype section);

    QByteArray m_bytes; // the file as read
    QByteArray m_head; // what comes before the text: the byte-order mark, if any
    QByteArray m_tail; // a stray odd byte after the last UTF-16 unit, kept but not read
    QByteArray m_added; // the text of changed and new lines
    TextCoding m_coding; // UTF-16LE unless the file says otherwise
    qsizetype m_textEnd = 0;
    std::vector<Section> m_sections; // the head part first
    NameIndex m_sectionIndex; // folded name -> first section of that name still there
    // Whether no two sections of the file share a name; edits keep it so, since a section is only
    // added where its name is missing.
    bool m_uniqueSections = true;
};

// The reads of Profile.h over a document, for the file functions and a Batch alike. Without a
// document (a missing or unreadable file) each gives what a missing section gives.
QString SectionValue(
    Document* doc, const QString& section, const QString& key, const QString& defaultText);
QStringList SectionEntries(Document* doc, const QString& section);
// The key pairs of each of the sections.
QList<KeyValues> SectionPairs(const Document* doc, const QStringList& sections);

// The values of the keys in the sections that a list section's keys name (VisitListedValues),
// some rows at a time: the places of a few hundred rows' values are found in a document while
// its file is held, and the rows are visited once it is let go, while what they read is still
// in the processor's caches. A pass keeps the document's bytes (shared, not copied: a document
// never changes them, and keeps the text of an edit beside them) and where each value lies in
// them; so whatever becomes of the document meanwhile (an edit, also by the visit; the file
// read afresh) leaves what was handed out as it was.
class ListedValues
{
public:
    // The three are the caller's, and must outlive the pass.
    ListedValues(const QString& list, const QStringList& listed, const QStringList& keys);
    ListedValues(const ListedValues&) = delete;
    ListedValues& operator=(const ListedValues&) = delete;

    // Finds the values of the next rows of `listed`, from row `from`, in doc (none: every value
    // is null), and returns the row after them.
    qsizetype Find(Document* doc, qsizetype from);
    // Hands each row found to visit in turn.
    void Visit(const ListedVisit& visit) const;

    // A found value, by its place (StoredValue): never null, and its first units.
    QString Text(qsizetype place) const;
    qsizetype Head(qsizetype place, char16_t* units, qsizetype max) const
    {
        const Span& span = m_places[size_t(place)];
        return TrimmedHead(m_coding, Data(span), span.begin, span.begin + span.length, units, max);
    }

private:
    // Where a value lies, blanks around it included; missing where length is -1.
    struct Span
    {
        qsizetype begin = 0;
        qint32 length = -1;
        bool added = false; // in the document's added bytes
    };

    const char* Data(const Span& span) const
    {
        return span.added ? m_added.constData() : m_bytes.constData();
    }

    // Rows enough that finding them costs little beside visiting them, few enough that their
    // values are still in the processor's caches when they are visited.
    static constexpr qsizetype kRowsAtOnce = 256;

    const QString& m_list;
    const QStringList& m_listed;
    const QStringList& m_keys;
    QByteArray m_bytes; // the document's, shared
    QByteArray m_added;
    TextCoding m_coding;
    qsizetype m_columns = 1; // a row's places: the list's value, then each key's
    qsizetype m_first = 0; // the first row found
    std::vector<Span> m_places; // row after row
    // Each row's section name as its list key's value gives it, as far as it fits here: found
    // with it, so thousands of look-ups make no string; only a name too long is made into one.
    static constexpr qsizetype kNameUnits = 64;
    std::vector<char16_t> m_names; // kNameUnits for each row
    std::vector<qsizetype> m_nameSizes;
    // Where the last row's list key and section were found, to look first after them.
    qsizetype m_key = 0;
    qsizetype m_section = 0;
};

} // namespace profile
