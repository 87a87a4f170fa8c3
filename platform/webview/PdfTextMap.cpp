#include "platform/webview/PdfTextMap.h"

#include "platform/notes/Notes.h"

#include <QList>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <numeric>
#include <optional>
#include <vector>

#include <zlib.h>

namespace {

// The cross-reference table that the last startxref names, as Qt's writer writes it: one section
// from object 0, every object in use where the table says it is.
struct Table
{
    qsizetype at = 0; // "xref"
    qsizetype entries = 0; // the first entry
    qsizetype end = 0; // after the last entry
    std::vector<qsizetype> offsets; // -1 for an object not in use
};

bool LandsOnObject(const QByteArray& pdf, qsizetype offset, int number)
{
    const QByteArray head = QByteArray::number(number) + " 0 obj";
    return offset > 0 && offset + head.size() < pdf.size() && pdf.mid(offset, head.size()) == head
        && pdf.at(offset - 1) == '\n'
        && QByteArrayView("\n\r <").contains(pdf.at(offset + head.size()));
}

std::optional<Table> ReadTable(const QByteArray& pdf)
{
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (startxref < 0)
        return std::nullopt;
    bool ok = false;
    const qsizetype at
        = pdf.mid(startxref + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!ok || at <= 0 || at >= startxref)
        return std::nullopt;
    static const QRegularExpression heading(QStringLiteral(R"re(^xref\n0 (\d+)\n)re"));
    const QRegularExpressionMatch head = heading.match(QString::fromLatin1(pdf.mid(at, 40)));
    if (!head.hasMatch())
        return std::nullopt;
    Table table;
    table.at = at;
    const int count = head.captured(1).toInt();
    table.entries = at + head.capturedLength(0);
    table.end = table.entries + qsizetype(count) * 20;
    // A second section would hold entries that a table read as one moves wrongly.
    if (count <= 0 || table.end > startxref
        || !pdf.mid(table.end, startxref - table.end).startsWith("trailer"))
        return std::nullopt;
    table.offsets.assign(count, -1);
    for (int i = 0; i < count; ++i) {
        const QByteArray entry = pdf.mid(table.entries + qsizetype(i) * 20, 20);
        if (entry.at(10) != ' ' || entry.at(16) != ' ' || entry.right(2).trimmed().size() > 1)
            return std::nullopt;
        if (entry.at(17) == 'f')
            continue;
        if (entry.at(17) != 'n')
            return std::nullopt;
        table.offsets[i] = entry.left(10).toLongLong(&ok);
        if (!ok || !LandsOnObject(pdf, table.offsets[i], i) || table.offsets[i] >= at)
            return std::nullopt;
    }
    return table;
}

// An object's dictionary: from its "N 0 obj" line up to its stream or its end.
QByteArray Dictionary(const QByteArray& pdf, const Table& table, int number)
{
    if (number <= 0 || number >= int(table.offsets.size()) || table.offsets[number] < 0)
        return {};
    const qsizetype at = table.offsets[number];
    qsizetype end = pdf.indexOf("endobj", at);
    const qsizetype stream = pdf.indexOf("stream\n", at);
    if (stream >= 0 && (end < 0 || stream < end))
        end = stream;
    return end < 0 ? QByteArray() : pdf.mid(at, end - at);
}

int Reference(const QByteArray& dictionary, const char* key)
{
    const QRegularExpression reference(QLatin1String(key) + QStringLiteral(R"re(\s+(\d+) 0 R)re"));
    const QRegularExpressionMatch m = reference.match(QString::fromLatin1(dictionary));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A stream's data as the file holds it, where its length is written, and the data inflated.
struct Stream
{
    qsizetype data = 0; // the data's first byte in the file
    qsizetype size = 0; // its length in the file
    qsizetype lengthAt = 0; // the digits of its length, in its dictionary or its length object
    qsizetype lengthDigits = 0;
    bool deflated = false;
    QByteArray bytes; // inflated where it says so
};

std::optional<QByteArray> Inflated(QByteArrayView bytes)
{
    QByteArray out;
    z_stream z {};
    if (inflateInit(&z) != Z_OK)
        return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = uInt(bytes.size());
    int rc = Z_OK;
    char chunk[65536];
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(chunk, qsizetype(sizeof chunk - z.avail_out));
    }
    inflateEnd(&z);
    if (rc != Z_STREAM_END)
        return std::nullopt;
    return out;
}

std::optional<QByteArray> Deflated(const QByteArray& bytes)
{
    QByteArray out(qsizetype(compressBound(uLong(bytes.size()))), Qt::Uninitialized);
    uLongf size = uLongf(out.size());
    // The fastest level: the pages are written once, and their size matters less than the time.
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
            reinterpret_cast<const Bytef*>(bytes.constData()), uLong(bytes.size()), Z_BEST_SPEED)
        != Z_OK)
        return std::nullopt;
    out.truncate(qsizetype(size));
    return out;
}

// A stream object's data; nullopt when it does not read.
std::optional<Stream> StreamOf(const QByteArray& pdf, const Table& table, int number)
{
    const QByteArray dictionary = Dictionary(pdf, table, number);
    if (dictionary.isEmpty())
        return std::nullopt;
    Stream stream;
    stream.data = table.offsets[number] + dictionary.size() + 7; // "stream\n"
    if (pdf.mid(stream.data - 7, 7) != "stream\n")
        return std::nullopt;
    static const QRegularExpression lengthKey(QStringLiteral(R"re(/Length (\d+)( 0 R)?)re"));
    const QRegularExpressionMatch m = lengthKey.match(QString::fromLatin1(dictionary));
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = true;
    if (m.captured(2).isEmpty()) {
        stream.lengthAt = table.offsets[number] + m.capturedStart(1);
        stream.lengthDigits = m.capturedLength(1);
    } else {
        // "L 0 obj\n131\nendobj"
        const QByteArray object = Dictionary(pdf, table, m.captured(1).toInt());
        const qsizetype digits = object.indexOf('\n') + 1;
        const qsizetype end = object.indexOf('\n', digits);
        if (digits <= 0 || end < 0)
            return std::nullopt;
        stream.lengthAt = table.offsets[m.captured(1).toInt()] + digits;
        stream.lengthDigits = end - digits;
    }
    stream.size = pdf.mid(stream.lengthAt, stream.lengthDigits).toLongLong(&ok);
    if (!ok || stream.size < 0 || stream.data + stream.size > pdf.size())
        return std::nullopt;
    const QByteArrayView bytes = QByteArrayView(pdf).sliced(stream.data, stream.size);
    if (!dictionary.contains("/Filter")) {
        stream.bytes = bytes.toByteArray();
        return stream;
    }
    if (!dictionary.contains("/Filter /FlateDecode"))
        return std::nullopt;
    std::optional<QByteArray> inflated = Inflated(bytes);
    if (!inflated)
        return std::nullopt;
    stream.deflated = true;
    stream.bytes = std::move(*inflated);
    return stream;
}

// One text object of a page: its font, the glyphs it writes, and where each glyph's line
// ("x y Td <0001> Tj") starts in its page's content.
struct Written
{
    int font = -1;
    size_t page = 0;
    std::vector<uint> glyphs;
    std::vector<qsizetype> lines;
    std::vector<bool> marked; // inside marked content already: a reading given before
    // The object with the state it is drawn in, "q" to "Q", in its page's content: the writer
    // writes each glyph run so; empty where it stands otherwise.
    qsizetype blockStart = -1;
    qsizetype blockEnd = -1;
};

struct WrittenPages
{
    std::vector<Stream> contents; // each page's, first page first
    std::vector<Written> texts; // in the order written
};

// The text objects of every page; nullopt when the pages do not read.
std::optional<WrittenPages> WrittenText(const QByteArray& pdf, const Table& table)
{
    const int root
        = Reference(pdf.mid(table.end, pdf.lastIndexOf("startxref") - table.end), "/Root");
    const int pages = Reference(Dictionary(pdf, table, root), "/Pages");
    const QByteArray tree = Dictionary(pdf, table, pages);
    static const QRegularExpression kidsKey(QStringLiteral(R"re(/Kids\s*\[([^\]]*)\])re"));
    const QRegularExpressionMatch kids = kidsKey.match(QString::fromLatin1(tree));
    if (!kids.hasMatch())
        return std::nullopt;
    WrittenPages written;
    static const QRegularExpression kid(QStringLiteral(R"re((\d+) 0 R)re"));
    for (const QRegularExpressionMatch& page : kid.globalMatch(kids.captured(1))) {
        const QByteArray dictionary = Dictionary(pdf, table, page.captured(1).toInt());
        if (!dictionary.contains("/Type /Page"))
            return std::nullopt;
        std::optional<Stream> content = StreamOf(pdf, table, Reference(dictionary, "/Contents"));
        if (!content)
            return std::nullopt;
        const size_t pageIndex = written.contents.size();
        written.contents.push_back(std::move(*content));
        bool inText = false;
        int markedDepth = 0;
        qsizetype lastSave = -1; // the last "q" line
        bool closing = false; // after an ET, before anything else
        const QByteArrayView text(written.contents.back().bytes);
        for (qsizetype from = 0; from < text.size();) {
            qsizetype to = text.indexOf('\n', from);
            if (to < 0)
                to = text.size();
            const QByteArrayView line = text.sliced(from, to - from);
            const qsizetype lineStart = from;
            from = to + 1;
            if (closing && line == "Q")
                written.texts.back().blockEnd = std::min(from, text.size());
            closing = false;
            if (line == "q") {
                lastSave = lineStart;
            } else if (line == "Q") {
                lastSave = -1;
            } else if (line == "BT") {
                inText = true;
                written.texts.emplace_back();
                written.texts.back().page = pageIndex;
                written.texts.back().blockStart = lastSave;
                lastSave = -1;
            } else if (line == "ET") {
                inText = false;
                closing = true;
            } else if (line.endsWith("BDC")) {
                ++markedDepth;
            } else if (line == "EMC") {
                --markedDepth;
            } else if (inText && line.startsWith("/F") && written.texts.back().font < 0) {
                // "/F7 150 Tf ..."
                bool ok = false;
                const qsizetype space = line.indexOf(' ');
                written.texts.back().font = space > 2 ? line.sliced(2, space - 2).toInt(&ok) : -1;
                if (!ok)
                    return std::nullopt;
            } else if (inText && line.endsWith("> Tj") && line.size() >= 9
                && line.at(line.size() - 9) == '<') {
                // "x y Td <0001> Tj", a glyph by its number
                bool ok = false;
                Written& object = written.texts.back();
                object.glyphs.push_back(line.sliced(line.size() - 8, 4).toUInt(&ok, 16));
                object.lines.push_back(lineStart);
                object.marked.push_back(markedDepth > 0);
                if (!ok)
                    return std::nullopt;
            }
        }
    }
    return written;
}

// What one embedded font's glyphs were drawn for, by the number the writer gave each glyph.
struct FontText
{
    QByteArray face;
    QRawFont font;
    std::map<quint32, uint> numbers; // face's glyph: the writer's number
    // The writer's number: the characters each drawing of it stood for on its own, and how
    // often, in the order first drawn.
    std::map<uint, std::vector<std::pair<QString, int>>> texts;
};

// The text that a reader which places characters by where they are drawn (poppler) is to find
// for one drawing of a glyph: given as marked content wherever its font's map says otherwise.
struct Reading
{
    size_t text; // the text object
    size_t glyph; // the glyph in it
    QString actual;
};

struct Tied
{
    std::map<int, FontText> fonts;
    std::vector<Reading> readings;
};

constexpr QChar kRightToLeftMark(0x200F);

bool HasRightToLeftLetter(const QString& text)
{
    return std::any_of(text.begin(), text.end(),
        [](QChar c) { return c.direction() == QChar::DirR || c.direction() == QChar::DirAL; });
}

// What a reader that places characters by where they are drawn is to find for a glyph: the
// characters of its cluster on its first glyph, nothing on the others, so that a letter's marks
// stay with it. Such a reader orders a line's characters from their places, left to right, and
// turns its right-to-left stretches round by their letters' directions: a glyph of a
// right-to-left run gives its characters in the order drawn, right to left; a number's separator
// (a colon, a comma, a full stop) that it would take for part of a left-to-right stretch stands
// between two right-to-left marks; and the blank at the right end of a right-to-left run that a
// left-to-right run follows on its right, which the left-to-right stretch would take on its other
// side, is held by a mark at its right.
QString ReadingOf(const DrawnRun& run, size_t g, bool leftToRightAfter)
{
    const DrawnGlyph& glyph = run.glyphs[g];
    // Marks of direction and joining that the layout kept in the cluster are no letters a reader
    // places, and such a reader takes them for a letter of their own.
    QList<uint> points = glyph.cluster.toUcs4();
    points.removeIf([](uint c) { return QChar::category(c) == QChar::Other_Format; });
    if (!glyph.rightToLeft)
        return QString::fromUcs4(
            reinterpret_cast<const char32_t*>(points.constData()), points.size());
    std::reverse(points.begin(), points.end());
    QString text
        = QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), points.size());
    const bool separator = std::any_of(text.begin(), text.end(), [](QChar c) {
        const QChar::Direction d = c.direction();
        return d == QChar::DirEN || d == QChar::DirAN || d == QChar::DirES || d == QChar::DirET
            || d == QChar::DirCS;
    });
    if (separator)
        return kRightToLeftMark + text + kRightToLeftMark;
    if (g == 0 && leftToRightAfter && !text.isEmpty() && !HasRightToLeftLetter(text))
        return text + kRightToLeftMark;
    return text;
}

// Ties the drawn runs to the written text objects: the same count, each run's face one font and
// each font one face, and every glyph numbered as the writer numbers them (0 for its glyph 0,
// then each new glyph the next number, in the order first drawn). Nullopt when they do not tie.
std::optional<Tied> Tie(const std::vector<Written>& written, const DrawnText& drawn)
{
    if (written.size() != drawn.size())
        return std::nullopt;
    Tied tied;
    std::map<QByteArray, int> fontOf;
    for (size_t i = 0; i < drawn.size(); ++i) {
        const DrawnRun& run = drawn[i];
        const Written& text = written[i];
        const auto [known, added] = fontOf.emplace(run.face, text.font);
        if (known->second != text.font)
            return std::nullopt;
        FontText& font = tied.fonts[text.font];
        if (added) {
            if (!font.face.isEmpty())
                return std::nullopt; // one font for two faces
            font.face = run.face;
            font.font = run.font;
            font.numbers.emplace(0, 0);
        }
        // A face the writer emboldens it draws twice, the second time as no text.
        const size_t times = run.syntheticBold ? 2 : 1;
        if (text.glyphs.size() != run.glyphs.size() * times)
            return std::nullopt;
        const bool leftToRightAfter = i + 1 < drawn.size() && !drawn[i + 1].glyphs.empty()
            && !drawn[i + 1].glyphs.front().rightToLeft;
        for (size_t g = 0; g < text.glyphs.size(); ++g) {
            const DrawnGlyph& glyph = run.glyphs[g % run.glyphs.size()];
            const uint next = uint(font.numbers.size());
            const uint number = font.numbers.emplace(glyph.glyph, next).first->second;
            if (text.glyphs[g] != number)
                return std::nullopt;
            if (g >= run.glyphs.size() || !glyph.known)
                continue;
            auto& texts = font.texts[number];
            const auto same = std::find_if(texts.begin(), texts.end(),
                [&](const auto& counted) { return counted.first == glyph.text; });
            if (same == texts.end())
                texts.emplace_back(glyph.text, 1);
            else
                ++same->second;
            if (!text.marked[g])
                tied.readings.push_back({ i, g, ReadingOf(run, g, leftToRightAfter) });
        }
    }
    return tied;
}

QByteArray Hex(const QString& text)
{
    QByteArray hex = "<";
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

QString FromHex(QStringView hex)
{
    QString text;
    for (qsizetype at = 0; at + 4 <= hex.size(); at += 4)
        text += QChar(char16_t(hex.mid(at, 4).toUInt(nullptr, 16)));
    return text;
}

// The writer's own map, by glyph number.
std::map<uint, QString> WritersMap(const QByteArray& map)
{
    std::map<uint, QString> entries;
    static const QRegularExpression range(QStringLiteral(
        R"re(^<([0-9A-Fa-f]{4})> <([0-9A-Fa-f]{4})> (<[0-9A-Fa-f]*>|\[.*\])\s*$)re"));
    static const QRegularExpression hexString(QStringLiteral(R"re(<([0-9A-Fa-f]*)>)re"));
    bool inRanges = false;
    for (const QByteArray& line : map.split('\n')) {
        if (line.endsWith("beginbfrange")) {
            inRanges = true;
            continue;
        }
        if (line == "endbfrange")
            inRanges = false;
        const QRegularExpressionMatch m = range.match(QString::fromLatin1(line));
        if (!inRanges || !m.hasMatch())
            continue;
        const uint first = m.captured(1).toUInt(nullptr, 16);
        const uint last = m.captured(2).toUInt(nullptr, 16);
        if (m.captured(3).startsWith(QLatin1Char('['))) {
            uint glyph = first;
            for (const QRegularExpressionMatch& text : hexString.globalMatch(m.captured(3)))
                if (glyph <= last)
                    entries[glyph++] = FromHex(text.capturedView(1));
            continue;
        }
        // A range of consecutive code points from its first.
        const uint start = m.captured(3).mid(1, 4).toUInt(nullptr, 16);
        for (uint glyph = first; glyph <= last && glyph - first < 0x10000; ++glyph)
            entries[glyph] = QString(QChar(char16_t(start + (glyph - first))));
    }
    return entries;
}

// One font's map: the text each glyph number reads as, and the map's bytes.
struct FontMap
{
    std::map<uint, QString> texts;
    QByteArray bytes;
};

// The map written from what was drawn: each glyph reads as the characters it stood for on its
// own, the ones it stood for most often (the first drawn of those as often), in their logical
// order, as a reader that takes characters in the order drawn finds them (MuPDF); a glyph drawn
// as no text keeps the writer's entry. Nullopt when the writer's own map names a glyph by a
// character that the face draws with another glyph than the one drawn: not the font drawn.
std::optional<FontMap> DrawnMap(const FontText& font, const QByteArray& writers)
{
    FontMap map;
    map.texts = WritersMap(writers);
    std::map<uint, quint32> glyphs;
    for (const auto& [glyph, number] : font.numbers)
        glyphs[number] = glyph;
    for (const auto& [number, text] : map.texts) {
        if (number == 0)
            continue; // the glyph of no character
        const auto glyph = glyphs.find(number);
        if (glyph == glyphs.end() || text.size() != 1)
            return std::nullopt;
        const QList<quint32> drawnAs = font.font.glyphIndexesForString(text);
        if (drawnAs.size() != 1 || drawnAs.front() != glyph->second)
            return std::nullopt;
    }
    for (const auto& [number, texts] : font.texts) {
        const auto most = std::max_element(texts.begin(), texts.end(),
            [](const auto& a, const auto& b) { return a.second < b.second; });
        if (most->first.isEmpty())
            map.texts.erase(number);
        else
            map.texts[number] = most->first;
    }
    map.texts.erase(0);
    map.bytes = "/CIDInit /ProcSet findresource begin\n"
                "12 dict begin\n"
                "begincmap\n"
                "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                "/CMapName /Adobe-Identity-UCS def\n"
                "/CMapType 2 def\n"
                "1 begincodespacerange\n"
                "<0000> <FFFF>\n"
                "endcodespacerange\n";
    // At most 100 entries a section, as the format asks.
    auto entry = map.texts.begin();
    while (entry != map.texts.end()) {
        QByteArray section;
        int count = 0;
        for (; entry != map.texts.end() && count < 100; ++entry, ++count)
            section
                += Hex(QString(QChar(char16_t(entry->first)))) + ' ' + Hex(entry->second) + '\n';
        map.bytes += QByteArray::number(count) + " beginbfchar\n" + section + "endbfchar\n";
    }
    map.bytes += "endcmap\n"
                 "CMapName currentdict /CMap defineresource pop\n"
                 "end\n"
                 "end\n";
    return map;
}

// The text as a PDF text string: UTF-16 with its byte-order mark, in hexadecimal.
QByteArray TextString(const QString& text)
{
    return text.isEmpty() ? QByteArray("<>") : "<FEFF" + Hex(text).mid(1);
}

// The order in which the text objects are to be written, by where each is written now: each
// line's runs in their logical order, so that a reader that takes a line's text in the order it
// is written (MuPDF) reads a line of two directions as typed, where the layout draws its runs
// in the order they stand. A line is the runs drawn one after another on one baseline of one
// page whose characters lie side by side in one text.
std::vector<size_t> LogicalOrder(const std::vector<Written>& texts, const DrawnText& drawn)
{
    std::vector<size_t> order(texts.size());
    std::iota(order.begin(), order.end(), size_t(0));
    const auto rightToLeft
        = [&](size_t i) { return !drawn[i].glyphs.empty() && drawn[i].glyphs.front().rightToLeft; };
    for (size_t i = 0; i < texts.size();) {
        size_t j = i + 1;
        while (j < texts.size() && texts[j].page == texts[i].page
            && std::abs(drawn[j].baseline - drawn[i].baseline) < 1e-6)
            ++j;
        std::vector<size_t> byText(size_t(j - i));
        std::iota(byText.begin(), byText.end(), i);
        std::sort(byText.begin(), byText.end(),
            [&](size_t a, size_t b) { return drawn[a].textAt < drawn[b].textAt; });
        for (size_t from = 0; from < byText.size();) {
            size_t to = from + 1;
            while (to < byText.size()
                && drawn[byText[to]].textAt
                    == drawn[byText[to - 1]].textAt
                        + quintptr(drawn[byText[to - 1]].textLength) * sizeof(QChar))
                ++to;
            std::vector<size_t> line(
                byText.begin() + qsizetype(from), byText.begin() + qsizetype(to));
            const bool movable = std::all_of(line.begin(), line.end(), [&](size_t k) {
                return texts[k].blockStart >= 0 && texts[k].blockEnd > texts[k].blockStart;
            });
            if (line.size() > 1 && movable && std::any_of(line.begin(), line.end(), rightToLeft)) {
                std::vector<size_t> places = line;
                std::sort(places.begin(), places.end());
                for (size_t k = 0; k < places.size(); ++k)
                    order[places[k]] = line[k];
            }
            from = to;
        }
        i = j;
    }
    return order;
}

// A page's content written again: its text objects in the order given (slot: object, both
// indexes into the page's objects) and each glyph line given (start, text) inside marked content
// that gives the text its glyph stands for (ActualText).
QByteArray Rewritten(const QByteArray& content, const std::vector<const Written*>& objects,
    const std::vector<size_t>& order, std::vector<std::pair<qsizetype, QString>> spans)
{
    std::sort(
        spans.begin(), spans.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QByteArray out;
    out.reserve(content.size() + qsizetype(spans.size()) * 48);
    const QByteArrayView bytes(content);
    // The bytes from..to with the spans that start there.
    const auto copy = [&](qsizetype from, qsizetype to) {
        auto span = std::lower_bound(spans.begin(), spans.end(), from,
            [](const auto& s, qsizetype at) { return s.first < at; });
        for (; span != spans.end() && span->first < to; ++span) {
            qsizetype end = content.indexOf('\n', span->first);
            end = end < 0 ? to : std::min(end + 1, to);
            out += bytes.sliced(from, span->first - from);
            out += "/Span << /ActualText " + TextString(span->second) + " >> BDC\n";
            out += bytes.sliced(span->first, end - span->first);
            if (!out.endsWith('\n'))
                out += '\n';
            out += "EMC\n";
            from = end;
        }
        out += bytes.sliced(from, to - from);
    };
    qsizetype from = 0;
    for (size_t slot = 0; slot < objects.size(); ++slot) {
        if (order[slot] == slot)
            continue;
        const Written& here = *objects[slot];
        const Written& moved = *objects[order[slot]];
        copy(from, here.blockStart);
        copy(moved.blockStart, moved.blockEnd);
        from = here.blockEnd;
    }
    copy(from, content.size());
    return out;
}

} // namespace

QByteArray MendPdfTextMaps(const QByteArray& pdf, const DrawnText& drawn)
{
    // The file stays as the writer wrote it, readable as the writer names its glyphs.
    const auto left = [&](const char* why) {
        Note(QStringLiteral("PDF text maps not mended: ") + QLatin1String(why));
        return pdf;
    };
    const std::optional<Table> table = ReadTable(pdf);
    if (!table)
        return left("its cross-reference table is not one as Qt's writer writes it");
    const std::optional<WrittenPages> written = WrittenText(pdf, *table);
    if (!written)
        return left("its pages do not read as Qt's writer writes them");
    const std::optional<Tied> tied = Tie(written->texts, drawn);
    if (!tied)
        return left("its text objects are not the glyphs drawn");

    // Each font's map replaced whole: "N 0 obj\n<< /Length L >>\nstream\n" map "\nendstream".
    std::map<qsizetype, std::pair<qsizetype, QByteArray>> replaced; // start: end, new bytes
    std::map<int, std::map<uint, QString>> mapped; // font: what each glyph number reads as
    static const QRegularExpression mapObject(
        QStringLiteral(R"re(^(\d+) 0 obj\n<< /Length (\d+) >>\nstream\n)re"));
    for (const auto& [number, font] : tied->fonts) {
        const QByteArray dictionary = Dictionary(pdf, *table, number);
        const int map = Reference(dictionary, "/ToUnicode");
        if (!dictionary.contains("/Subtype /Type0") || map <= 0 || map >= int(table->offsets.size())
            || table->offsets[map] < 0)
            return left("a font has no glyph map as Qt's writer writes one");
        const qsizetype at = table->offsets[map];
        const QRegularExpressionMatch m = mapObject.match(QString::fromLatin1(pdf.mid(at, 64)));
        const qsizetype body = at + m.capturedLength(0);
        const qsizetype length = m.captured(2).toLongLong();
        if (!m.hasMatch() || m.captured(1).toInt() != map || body + length > table->at
            || !pdf.mid(body, length).startsWith("/CIDInit "))
            return left("a font has no glyph map as Qt's writer writes one");
        std::optional<FontMap> mended = DrawnMap(font, pdf.mid(body, length));
        if (!mended)
            return left("the writer's own map names a glyph by a character that the face drawn "
                        "draws with another glyph");
        replaced[at] = { body + length,
            QByteArray::number(map) + " 0 obj\n<< /Length "
                + QByteArray::number(mended->bytes.size()) + " >>\nstream\n" + mended->bytes };
        mapped[number] = std::move(mended->texts);
    }

    // Each drawing of a glyph whose map does not say what it stood for is given its text as
    // marked content, and each line's runs are written in their logical order.
    std::vector<std::vector<std::pair<qsizetype, QString>>> spans(written->contents.size());
    for (const Reading& reading : tied->readings) {
        const Written& text = written->texts[reading.text];
        const std::map<uint, QString>& texts = mapped[text.font];
        const auto entry = texts.find(text.glyphs[reading.glyph]);
        if (reading.actual != (entry == texts.end() ? QString() : entry->second))
            spans[text.page].emplace_back(text.lines[reading.glyph], reading.actual);
    }
    const std::vector<size_t> order = LogicalOrder(written->texts, drawn);
    for (size_t page = 0, first = 0; page < written->contents.size(); ++page) {
        std::vector<const Written*> objects;
        std::vector<size_t> pageOrder;
        bool moves = false;
        for (; first < written->texts.size() && written->texts[first].page == page; ++first) {
            objects.push_back(&written->texts[first]);
            pageOrder.push_back(order[first] - (first - objects.size() + 1));
            moves = moves || order[first] != first;
        }
        if (spans[page].empty() && !moves)
            continue;
        const Stream& content = written->contents[page];
        QByteArray bytes = Rewritten(content.bytes, objects, pageOrder, std::move(spans[page]));
        if (content.deflated) {
            std::optional<QByteArray> deflated = Deflated(bytes);
            if (!deflated)
                return left("a page's content could not be compressed again");
            bytes = std::move(*deflated);
        }
        replaced[content.lengthAt]
            = { content.lengthAt + content.lengthDigits, QByteArray::number(bytes.size()) };
        replaced[content.data] = { content.data + content.size, std::move(bytes) };
    }
    if (replaced.empty())
        return pdf;

    // The file again, each object moved by what the replacements before it grew.
    QByteArray out;
    out.reserve(pdf.size() + 4096);
    qsizetype from = 0;
    std::map<qsizetype, qsizetype> shiftAfter; // old offset: shift of what starts there or later
    for (const auto& [start, replacement] : replaced) {
        if (start < from || replacement.first > table->at)
            return left("its objects overlap");
        out += QByteArrayView(pdf).sliced(from, start - from);
        out += replacement.second;
        from = replacement.first;
        shiftAfter[from] = out.size() - from;
    }
    const auto moved = [&](qsizetype offset) {
        const auto after = shiftAfter.upper_bound(offset);
        return after == shiftAfter.begin() ? offset : offset + std::prev(after)->second;
    };
    out += QByteArrayView(pdf).sliced(from, table->entries - from);
    for (size_t i = 0; i < table->offsets.size(); ++i) {
        QByteArray entry = pdf.mid(table->entries + qsizetype(i) * 20, 20);
        if (table->offsets[i] >= 0)
            entry.replace(
                0, 10, QByteArray::number(moved(table->offsets[i])).rightJustified(10, '0'));
        out += entry;
    }
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    out += QByteArrayView(pdf).sliced(table->end, startxref - table->end);
    out += "startxref\n" + QByteArray::number(moved(table->at)) + "\n%%EOF\n";

    // Used only when every entry of its table lands on its object.
    const std::optional<Table> check = ReadTable(out);
    if (!check || check->offsets.size() != table->offsets.size())
        return left("its cross-reference table, moved, would miss its objects");
    return out;
}

bool IsWholePdf(const QByteArray& pdf)
{
    if (!pdf.startsWith("%PDF-") || !pdf.trimmed().endsWith("%%EOF"))
        return false;
    const std::optional<Table> table = ReadTable(pdf);
    return table && std::any_of(table->offsets.begin(), table->offsets.end(), [](qsizetype offset) {
        return offset >= 0;
    });
}
