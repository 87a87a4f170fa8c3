#include "platform/webview/PdfTextMap.h"

#include "platform/notes/Notes.h"

#include <QList>
#include <QRegularExpression>
#include <algorithm>
#include <map>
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

// A stream object's data, inflated where it says so; nullopt when it does not read.
std::optional<QByteArray> StreamOf(const QByteArray& pdf, const Table& table, int number)
{
    const QByteArray dictionary = Dictionary(pdf, table, number);
    if (dictionary.isEmpty())
        return std::nullopt;
    const qsizetype data = table.offsets[number] + dictionary.size() + 7; // "stream\n"
    if (pdf.mid(data - 7, 7) != "stream\n")
        return std::nullopt;
    static const QRegularExpression lengthKey(QStringLiteral(R"re(/Length (\d+)( 0 R)?)re"));
    const QRegularExpressionMatch m = lengthKey.match(QString::fromLatin1(dictionary));
    if (!m.hasMatch())
        return std::nullopt;
    qsizetype length = m.captured(1).toLongLong();
    if (!m.captured(2).isEmpty()) {
        const QByteArray object = Dictionary(pdf, table, int(length));
        bool ok = false;
        length = object.mid(object.indexOf('\n') + 1).trimmed().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (length < 0 || data + length > pdf.size())
        return std::nullopt;
    const QByteArray bytes = pdf.mid(data, length);
    if (!dictionary.contains("/Filter"))
        return bytes;
    if (!dictionary.contains("/Filter /FlateDecode"))
        return std::nullopt;
    QByteArray out;
    z_stream z {};
    if (inflateInit(&z) != Z_OK)
        return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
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

// One text object of a page: its font and the glyphs it writes.
struct Written
{
    int font = -1;
    std::vector<uint> glyphs;
};

// The text objects of every page, first page first; nullopt when the pages do not read.
std::optional<std::vector<Written>> WrittenText(const QByteArray& pdf, const Table& table)
{
    const int root
        = Reference(pdf.mid(table.end, pdf.lastIndexOf("startxref") - table.end), "/Root");
    const int pages = Reference(Dictionary(pdf, table, root), "/Pages");
    const QByteArray tree = Dictionary(pdf, table, pages);
    static const QRegularExpression kidsKey(QStringLiteral(R"re(/Kids\s*\[([^\]]*)\])re"));
    const QRegularExpressionMatch kids = kidsKey.match(QString::fromLatin1(tree));
    if (!kids.hasMatch())
        return std::nullopt;
    std::vector<Written> written;
    static const QRegularExpression kid(QStringLiteral(R"re((\d+) 0 R)re"));
    for (const QRegularExpressionMatch& page : kid.globalMatch(kids.captured(1))) {
        const QByteArray dictionary = Dictionary(pdf, table, page.captured(1).toInt());
        if (!dictionary.contains("/Type /Page"))
            return std::nullopt;
        const std::optional<QByteArray> content
            = StreamOf(pdf, table, Reference(dictionary, "/Contents"));
        if (!content)
            return std::nullopt;
        bool inText = false;
        const QByteArrayView text(*content);
        for (qsizetype from = 0; from < text.size();) {
            qsizetype to = text.indexOf('\n', from);
            if (to < 0)
                to = text.size();
            const QByteArrayView line = text.sliced(from, to - from);
            from = to + 1;
            if (line == "BT") {
                inText = true;
                written.emplace_back();
            } else if (line == "ET") {
                inText = false;
            } else if (inText && line.startsWith("/F") && written.back().font < 0) {
                // "/F7 150 Tf ..."
                bool ok = false;
                const qsizetype space = line.indexOf(' ');
                written.back().font = space > 2 ? line.sliced(2, space - 2).toInt(&ok) : -1;
                if (!ok)
                    return std::nullopt;
            } else if (inText && line.endsWith("> Tj") && line.size() >= 9
                && line.at(line.size() - 9) == '<') {
                // "x y Td <0001> Tj", a glyph by its number
                bool ok = false;
                written.back().glyphs.push_back(line.sliced(line.size() - 8, 4).toUInt(&ok, 16));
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
    // The writer's number: each text drawn with it and how often, in the order first drawn.
    std::map<uint, std::vector<std::pair<QString, int>>> texts;
    std::map<uint, bool> rightToLeft;
};

// One glyph drawn, numbered as the writer numbered it.
struct Drawn
{
    int font;
    uint number;
    const DrawnGlyph* glyph;
    size_t cluster; // the same for the glyphs of one cluster
    bool shared; // its cluster has other glyphs
};

// The text each glyph drawn reads as. A cluster reads whole on its first glyph (a letter with
// its marks) unless one of its glyphs is drawn elsewhere for another text (the letter without
// a mark, or the mark on another letter): then each of its glyphs reads as its own characters.
void ReadAs(const std::vector<Drawn>& drawn, std::map<int, FontText>& fonts)
{
    std::map<size_t, bool> split;
    const auto textOf = [&](const Drawn& d) {
        return d.shared && !split[d.cluster] ? d.glyph->cluster : d.glyph->text;
    };
    for (bool changed = true; changed;) {
        changed = false;
        std::map<std::pair<int, uint>, QString> first;
        std::map<std::pair<int, uint>, bool> differs;
        for (const Drawn& d : drawn) {
            const auto key = std::pair(d.font, d.number);
            const auto [text, added] = first.emplace(key, textOf(d));
            if (!added && text->second != textOf(d))
                differs[key] = true;
        }
        for (const Drawn& d : drawn)
            if (d.shared && !split[d.cluster] && differs.count(std::pair(d.font, d.number))) {
                split[d.cluster] = true;
                changed = true;
            }
    }
    for (const Drawn& d : drawn) {
        FontText& font = fonts[d.font];
        auto& texts = font.texts[d.number];
        const QString text = textOf(d);
        const auto same = std::find_if(
            texts.begin(), texts.end(), [&](const auto& counted) { return counted.first == text; });
        if (same == texts.end())
            texts.emplace_back(text, 1);
        else
            ++same->second;
        font.rightToLeft[d.number] = d.glyph->rightToLeft;
    }
}

// Ties the drawn runs to the written text objects: the same count, each run's face one font and
// each font one face, and every glyph numbered as the writer numbers them (0 for its glyph 0,
// then each new glyph the next number, in the order first drawn). Nullopt when they do not tie.
std::optional<std::map<int, FontText>> Tie(
    const std::vector<Written>& written, const DrawnText& drawn)
{
    if (written.size() != drawn.size())
        return std::nullopt;
    std::map<int, FontText> fonts;
    std::map<QByteArray, int> fontOf;
    std::vector<Drawn> glyphs;
    for (size_t i = 0; i < drawn.size(); ++i) {
        const DrawnRun& run = drawn[i];
        const Written& text = written[i];
        const auto [known, added] = fontOf.emplace(run.face, text.font);
        if (known->second != text.font)
            return std::nullopt;
        FontText& font = fonts[text.font];
        if (added) {
            if (!font.face.isEmpty())
                return std::nullopt; // one font for two faces
            font.face = run.face;
            font.font = run.font;
            font.numbers.emplace(0, 0);
        }
        const size_t times = run.twice ? 2 : 1;
        if (text.glyphs.size() != run.glyphs.size() * times)
            return std::nullopt;
        for (size_t g = 0; g < text.glyphs.size(); ++g) {
            const DrawnGlyph& glyph = run.glyphs[g % run.glyphs.size()];
            const uint next = uint(font.numbers.size());
            const uint number = font.numbers.emplace(glyph.glyph, next).first->second;
            if (text.glyphs[g] != number)
                return std::nullopt;
            if (g >= run.glyphs.size() || !glyph.known)
                continue;
            const auto inCluster = [&](size_t other) {
                return other < run.glyphs.size()
                    && run.glyphs[other].clusterStart == glyph.clusterStart;
            };
            const size_t cluster = (i << 20) + size_t(glyph.clusterStart + 1);
            glyphs.push_back({ text.font, number, &glyph, cluster,
                (g > 0 && inCluster(g - 1)) || inCluster(g + 1) });
        }
    }
    ReadAs(glyphs, fonts);
    return fonts;
}

QByteArray Hex(const QString& text)
{
    QByteArray hex = "<";
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

// The writer's own map, by glyph number, for the glyphs whose text was not drawn readably.
std::map<uint, QByteArray> WritersMap(const QByteArray& map)
{
    std::map<uint, QByteArray> entries;
    static const QRegularExpression range(QStringLiteral(
        R"re(^<([0-9A-Fa-f]{4})> <([0-9A-Fa-f]{4})> (<[0-9A-Fa-f]*>|\[.*\])\s*$)re"));
    static const QRegularExpression hexString(QStringLiteral(R"re(<[0-9A-Fa-f]*>)re"));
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
                    entries[glyph++] = text.captured(0).toLatin1();
            continue;
        }
        // A range of consecutive code points from its first.
        const uint start = m.captured(3).mid(1, 4).toUInt(nullptr, 16);
        for (uint glyph = first; glyph <= last && glyph - first < 0x10000; ++glyph)
            entries[glyph] = Hex(QString(QChar(char16_t(start + (glyph - first)))));
    }
    return entries;
}

// The text a glyph reads as: the one drawn most often, the first drawn of those as often. The
// letters of a glyph in a right-to-left run stand in the order of the page, as a reader finds
// the glyphs around it, so that a reader that turns the line round reads them as typed.
QString ChosenText(const std::vector<std::pair<QString, int>>& texts, bool rightToLeft)
{
    const auto most = std::max_element(texts.begin(), texts.end(),
        [](const auto& a, const auto& b) { return a.second < b.second; });
    QString text = most->first;
    if (rightToLeft && text.size() > 1) {
        QList<uint> points = text.toUcs4();
        std::reverse(points.begin(), points.end());
        text = QString::fromUcs4(
            reinterpret_cast<const char32_t*>(points.constData()), points.size());
    }
    return text;
}

// The map written from what was drawn; nullopt when the writer's own map names a glyph by a
// character that the face draws with another glyph than the one drawn: not the font drawn.
std::optional<QByteArray> DrawnMap(const FontText& font, const QByteArray& writers)
{
    std::map<uint, QByteArray> entries = WritersMap(writers);
    std::map<uint, quint32> glyphs;
    for (const auto& [glyph, number] : font.numbers)
        glyphs[number] = glyph;
    for (const auto& [number, text] : entries) {
        if (number == 0)
            continue; // the glyph of no character
        const auto glyph = glyphs.find(number);
        if (glyph == glyphs.end())
            return std::nullopt;
        const QString character = text.size() == 6
            ? QString(QChar(char16_t(text.mid(1, 4).toUInt(nullptr, 16))))
            : QString();
        const QList<quint32> drawnAs = font.font.glyphIndexesForString(character);
        if (character.isEmpty() || drawnAs.size() != 1 || drawnAs.front() != glyph->second)
            return std::nullopt;
    }
    for (const auto& [number, texts] : font.texts) {
        const QString text = ChosenText(texts, font.rightToLeft.at(number));
        if (text.isEmpty())
            entries.erase(number);
        else
            entries[number] = Hex(text);
    }
    entries.erase(0);
    QByteArray map = "/CIDInit /ProcSet findresource begin\n"
                     "12 dict begin\n"
                     "begincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n"
                     "/CMapType 2 def\n"
                     "1 begincodespacerange\n"
                     "<0000> <FFFF>\n"
                     "endcodespacerange\n";
    // At most 100 entries a section, as the format asks.
    auto entry = entries.begin();
    while (entry != entries.end()) {
        QByteArray section;
        int count = 0;
        for (; entry != entries.end() && count < 100; ++entry, ++count)
            section += Hex(QString(QChar(char16_t(entry->first)))) + ' ' + entry->second + '\n';
        map += QByteArray::number(count) + " beginbfchar\n" + section + "endbfchar\n";
    }
    map += "endcmap\n"
           "CMapName currentdict /CMap defineresource pop\n"
           "end\n"
           "end\n";
    return map;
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
    const std::optional<std::vector<Written>> written = WrittenText(pdf, *table);
    if (!written)
        return left("its pages do not read as Qt's writer writes them");
    const std::optional<std::map<int, FontText>> fonts = Tie(*written, drawn);
    if (!fonts)
        return left("its text objects are not the glyphs drawn");

    // Each font's map replaced whole: "N 0 obj\n<< /Length L >>\nstream\n" map "\nendstream".
    std::map<qsizetype, std::pair<qsizetype, QByteArray>> replaced; // start: end, new bytes
    static const QRegularExpression mapObject(
        QStringLiteral(R"re(^(\d+) 0 obj\n<< /Length (\d+) >>\nstream\n)re"));
    for (const auto& [number, font] : *fonts) {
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
        const std::optional<QByteArray> mended = DrawnMap(font, pdf.mid(body, length));
        if (!mended)
            return left("the writer's own map names a glyph by a character that the face drawn "
                        "draws with another glyph");
        replaced[at] = { body + length,
            QByteArray::number(map) + " 0 obj\n<< /Length " + QByteArray::number(mended->size())
                + " >>\nstream\n" + *mended };
    }
    if (replaced.empty())
        return pdf;

    // The file again, each object moved by what the maps before it grew.
    QByteArray out;
    out.reserve(pdf.size() + 4096);
    qsizetype from = 0;
    std::map<qsizetype, qsizetype> shiftAfter; // old offset: shift of what starts there or later
    for (const auto& [start, replacement] : replaced) {
        out += pdf.mid(from, start - from);
        out += replacement.second;
        from = replacement.first;
        shiftAfter[from] = out.size() - from;
    }
    const auto moved = [&](qsizetype offset) {
        const auto after = shiftAfter.upper_bound(offset);
        return after == shiftAfter.begin() ? offset : offset + std::prev(after)->second;
    };
    out += pdf.mid(from, table->entries - from);
    for (size_t i = 0; i < table->offsets.size(); ++i) {
        QByteArray entry = pdf.mid(table->entries + qsizetype(i) * 20, 20);
        if (table->offsets[i] >= 0)
            entry.replace(
                0, 10, QByteArray::number(moved(table->offsets[i])).rightJustified(10, '0'));
        out += entry;
    }
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    out += pdf.mid(table->end, startxref - table->end);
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
