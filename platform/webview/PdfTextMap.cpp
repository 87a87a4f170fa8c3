#include "platform/webview/PdfTextMap.h"

#include <QFile>
#include <QFont>
#include <QRawFont>
#include <QRegularExpression>
#include <algorithm>
#include <iterator>
#include <map>
#include <unordered_map>
#include <vector>

namespace {

bool IsRadical(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x2EFF) || (c >= 0x2F00 && c <= 0x2FDF);
}

bool IsArabicPresentationForm(char32_t c)
{
    return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// The ideograph that a CJK face draws with the radical's glyph, 0 for none: the radicals of the
// supplement (⻓ for 长, ⻅ for 见) have no decomposition that says which ideograph they look like,
// and the faces that share the glyph are the ones a page's Han is set in.
char32_t IdeographDrawnAlike(char32_t radical)
{
    static const auto faces = [] {
        std::vector<std::pair<QRawFont, std::unordered_map<quint32, char32_t>>> found;
        for (const char* family : { "Noto Sans CJK SC", "Noto Serif CJK SC", "Noto Sans CJK TC",
                 "Noto Serif CJK TC", "Noto Sans CJK KR", "Noto Sans CJK JP" }) {
            const QRawFont font = QRawFont::fromFont(QFont(QLatin1String(family)));
            if (font.familyName() != QLatin1String(family))
                continue;
            QString ideographs;
            for (char16_t c = 0x4E00; c <= 0x9FFF; ++c)
                ideographs += QChar(c);
            const QList<quint32> glyphs = font.glyphIndexesForString(ideographs);
            std::unordered_map<quint32, char32_t> byGlyph;
            for (qsizetype i = 0; i < glyphs.size(); ++i)
                if (glyphs[i] != 0)
                    byGlyph.emplace(glyphs[i], char32_t(ideographs[i].unicode()));
            found.emplace_back(font, std::move(byGlyph));
        }
        return found;
    }();
    const QString text = QString::fromUcs4(&radical, 1);
    for (const auto& [font, byGlyph] : faces) {
        const QList<quint32> glyph = font.glyphIndexesForString(text);
        const auto ideograph = glyph.isEmpty() ? byGlyph.end() : byGlyph.find(glyph.front());
        if (ideograph != byGlyph.end())
            return ideograph->second;
    }
    return 0;
}

QByteArray Hex(const QString& text)
{
    QByteArray hex = "<";
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

// One line of a bfrange section, "<first> <last> <text>" or "<first> <last> [<text> ...]",
// with each glyph's text mended.
QByteArray MendedRange(const QByteArray& line)
{
    static const QRegularExpression range(QStringLiteral(
        R"re(^<([0-9A-Fa-f]{4})> <([0-9A-Fa-f]{4})> (<[0-9A-Fa-f]*>|\[.*\])\s*$)re"));
    const QRegularExpressionMatch m = range.match(QString::fromLatin1(line));
    if (!m.hasMatch())
        return line;
    const uint first = m.captured(1).toUInt(nullptr, 16);
    const uint last = m.captured(2).toUInt(nullptr, 16);
    if (last < first)
        return line;
    std::vector<QString> texts; // one for each glyph of the range
    static const QRegularExpression hexString(QStringLiteral(R"re(<([0-9A-Fa-f]*)>)re"));
    QRegularExpressionMatchIterator it = hexString.globalMatch(m.captured(3));
    while (it.hasNext()) {
        const QString digits = it.next().captured(1);
        QString text;
        for (qsizetype i = 0; i + 4 <= digits.size(); i += 4)
            text += QChar(ushort(digits.mid(i, 4).toUInt(nullptr, 16)));
        texts.push_back(text);
    }
    if (texts.empty())
        return line;
    const bool array = m.captured(3).startsWith(QLatin1Char('['));
    if (!array) {
        // A range of consecutive code points from its first text's last unit.
        const QString base = texts.front();
        texts.clear();
        for (uint glyph = first; glyph <= last; ++glyph) {
            QString text = base;
            if (!text.isEmpty())
                text.back() = QChar(ushort(text.back().unicode() + (glyph - first)));
            texts.push_back(text);
        }
    }
    bool changed = false;
    for (QString& text : texts) {
        if (text.size() != 1)
            continue;
        const QString mended = PdfGlyphText(text.front().unicode());
        changed = changed || mended != text;
        text = mended;
    }
    if (!changed)
        return line;
    QByteArray out = line.left(14); // "<first> <last> "
    if (texts.size() == 1 && first == last)
        return out + Hex(texts.front());
    out += '[';
    for (const QString& text : texts)
        out += Hex(text) + ' ';
    return out + ']';
}

QByteArray MendedMap(const QByteArray& map)
{
    QList<QByteArray> lines = map.split('\n');
    bool inRanges = false;
    for (QByteArray& line : lines) {
        if (line.endsWith("beginbfrange"))
            inRanges = true;
        else if (line == "endbfrange")
            inRanges = false;
        else if (inRanges)
            line = MendedRange(line);
    }
    return lines.join('\n');
}

} // namespace

QString PdfGlyphText(char32_t named)
{
    const QString own = QString::fromUcs4(&named, 1);
    if (IsRadical(named)) {
        // The ideograph a radical stands for is its compatibility decomposition, where it has one.
        const QString ideograph = own.normalized(QString::NormalizationForm_KC);
        if (ideograph != own)
            return ideograph;
        const char32_t alike = IdeographDrawnAlike(named);
        return alike ? QString::fromUcs4(&alike, 1) : own;
    }
    if (named >= 0xFB00 && named <= 0xFB06) // Latin ligatures: ﬁ is "fi"
        return own.normalized(QString::NormalizationForm_KC);
    if (IsArabicPresentationForm(named)) {
        QString letters = own.normalized(QString::NormalizationForm_KC);
        std::reverse(letters.begin(), letters.end()); // as they stand on the page
        return letters.isEmpty() ? own : letters;
    }
    return own;
}

QByteArray MendPdfTextMaps(const QByteArray& pdf)
{
    // The cross-reference table that the last startxref names, with every object's offset.
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (startxref < 0)
        return pdf;
    bool ok = false;
    const qsizetype table
        = pdf.mid(startxref + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!ok || table <= 0 || table >= startxref || pdf.mid(table, 5) != "xref\n")
        return pdf;
    static const QRegularExpression heading(QStringLiteral(R"re(^xref\n(\d+) (\d+)\n)re"));
    const QRegularExpressionMatch head = heading.match(QString::fromLatin1(pdf.mid(table, 40)));
    if (!head.hasMatch() || head.captured(1) != QLatin1String("0"))
        return pdf;
    const int count = head.captured(2).toInt();
    const qsizetype entries = table + head.capturedLength(0);
    if (count <= 0 || entries + qsizetype(count) * 20 > startxref)
        return pdf;
    std::vector<qsizetype> offsets(count, -1);
    for (int i = 0; i < count; ++i) {
        const QByteArray entry = pdf.mid(entries + qsizetype(i) * 20, 20);
        if (entry.at(17) == 'n')
            offsets[i] = entry.left(10).toLongLong();
    }

    // The maps, each replaced whole: "N 0 obj\n<< /Length L >>\nstream\n" map "\nendstream".
    std::map<qsizetype, std::pair<qsizetype, QByteArray>> replaced; // start: end, new bytes
    static const QRegularExpression object(
        QStringLiteral(R"re(^(\d+) 0 obj\n<< /Length (\d+) >>\nstream\n)re"));
    for (int i = 0; i < count; ++i) {
        const qsizetype at = offsets[i];
        if (at <= 0 || at >= table)
            continue;
        const QRegularExpressionMatch m = object.match(QString::fromLatin1(pdf.mid(at, 64)));
        if (!m.hasMatch() || m.captured(1).toInt() != i)
            continue;
        const qsizetype body = at + m.capturedLength(0);
        const qsizetype length = m.captured(2).toLongLong();
        if (body + length > table || !pdf.mid(body, length).startsWith("/CIDInit "))
            continue;
        const QByteArray map = MendedMap(pdf.mid(body, length));
        if (map == pdf.mid(body, length))
            continue;
        replaced[at] = { body + length,
            QByteArray::number(i) + " 0 obj\n<< /Length " + QByteArray::number(map.size())
                + " >>\nstream\n" + map };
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
    out += pdf.mid(from, entries - from);
    for (int i = 0; i < count; ++i) {
        QByteArray entry = pdf.mid(entries + qsizetype(i) * 20, 20);
        if (offsets[i] >= 0)
            entry.replace(0, 10, QByteArray::number(moved(offsets[i])).rightJustified(10, '0'));
        out += entry;
    }
    out += pdf.mid(entries + qsizetype(count) * 20, startxref - (entries + qsizetype(count) * 20));
    QByteArray tail = pdf.mid(startxref);
    const qsizetype number = tail.indexOf(QByteArray::number(table));
    tail.replace(number, QByteArray::number(table).size(), QByteArray::number(moved(table)));
    return out + tail;
}

bool MendPdfTextMapsOf(const QString& pdfPath)
{
    QFile file(pdfPath);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const QByteArray pdf = file.readAll();
    const QByteArray mended = MendPdfTextMaps(pdf);
    if (mended == pdf)
        return true;
    return file.seek(0) && file.write(mended) == mended.size() && file.resize(mended.size());
}
