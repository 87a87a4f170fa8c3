/*
 * Turns a report page's bytes into the HTML that the rich-text document is given. DecodePageText
 * picks the encoding. RewriteStyleSizes moves width, height and a cell's vertical-align out of
 * style attributes into attributes, and stretches rows of percentage cells. MendCellContents fixes
 * trailing breaks and empty cells. IsolateDirectedSpans brackets directed spans with isolate
 * marks, and on a right-to-left page MirrorTableColumns aligns tables right and reverses each
 * row's cells. Each pass finds tags with regular expressions, records their places in the text,
 * and copies everything between them unchanged. RichTextPage runs the passes in a fixed order.
 */
#include "platform/webview/PageMarkup.h"

#include "platform/text/BidiMarks.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <vector>

namespace {

// A size that an attribute can carry: "794px", "794", "50%", "12.5%".
bool AttributeSize(const QString& value, QString& size)
{
    // Digits with an optional decimal part and an optional px or % unit, in any case: "794px" and
    // "794PX" give "794", "12.5%" gives "12.5%", and "12em" or "auto" fail.
    static const QRegularExpression form(QStringLiteral(R"re(^(\d+(?:\.\d+)?)(px|%)?$)re"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(value);
    if (!m.hasMatch())
        return false;
    size = m.captured(1);
    // A pixel unit is dropped, since a bare number already means pixels, while a percentage keeps
    // its sign.
    if (m.captured(2) == QLatin1String("%"))
        size += QLatin1Char('%');
    return true;
}

// The value of an attribute ("" when it has none), found outside quoted values only.
QString AttributeValue(const QString& attributes, const QString& name)
{
    // Matched on a copy with the quoted values blanked out, read from the text itself.
    static const QRegularExpression quoted(QStringLiteral(R"re("[^"]*"|'[^']*')re"));
    // Every quoted value keeps its quotes and its length and has its inside turned to x's, so
    // positions in bare are positions in attributes, and a name written inside another attribute's
    // value cannot match.
    QString bare = attributes;
    QRegularExpressionMatchIterator it = quoted.globalMatch(attributes);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        for (qsizetype i = m.capturedStart() + 1; i < m.capturedEnd() - 1; ++i)
            bare[i] = QLatin1Char('x');
    }
    // The value is either quoted in either kind of quote or runs up to whitespace, a quote, '>' or
    // '/'. The name goes into the pattern as it is given.
    const QRegularExpression attribute(QStringLiteral(R"re((?:^|\s))re") + name
            + QStringLiteral(R"re(\s*=\s*("[^"]*"|'[^']*'|[^\s"'>/]+))re"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = attribute.match(bare);
    if (!m.hasMatch())
        return {};
    // The value is cut from the original text at the match's place, so it comes back as written
    // and not as x's.
    QString value = attributes.mid(m.capturedStart(1), m.capturedLength(1));
    if (value.startsWith(QLatin1Char('"')) || value.startsWith(QLatin1Char('\'')))
        value = value.mid(1, value.size() - 2);
    return value.trimmed();
}

bool HasAttribute(const QString& attributes, const QString& name)
{
    const QRegularExpression attribute(
        QStringLiteral(R"re((?:^|\s))re") + name + QStringLiteral(R"re(\s*=)re"),
        QRegularExpression::CaseInsensitiveOption);
    // Only outside quoted values: drop them first.
    static const QRegularExpression quoted(QStringLiteral(R"re("[^"]*"|'[^']*')re"));
    QString bare = attributes;
    // Unlike AttributeValue, the quoted values shrink to "" here, because only whether the name
    // matches is needed and not where.
    bare.replace(quoted, QStringLiteral("\"\""));
    return attribute.match(bare).hasMatch();
}

// One start tag as the rewrite leaves it: its attributes without the moved style values, and
// the attributes that take their place.
struct TagEdit
{
    qsizetype begin = 0; // the tag's place in the page
    qsizetype end = 0;
    QString name; // as written
    QString attributes; // without the moved declarations, "/" of a self-closing tag excluded
    bool selfClosing = false;
    QString width;
    QString height;
    QString valign;
    double percent = -1; // a cell's width in percent, -1 for none
};

// Edits only the first style attribute, and only one led by whitespace. attributeText keeps its
// leading whitespace as matched by the caller.
TagEdit RewriteTag(const QString& name, const QString& attributeText)
{
    TagEdit edit;
    edit.name = name;
    QString attributes = attributeText;
    // For "<img src=a.png />" the captured text is " src=a.png /": the slash comes off here and
    // Assemble puts it back after any added attributes.
    if (attributes.endsWith(QLatin1Char('/'))) {
        attributes.chop(1);
        edit.selfClosing = true;
    }
    const QString tag = name.toLower();
    const bool cell = tag == QLatin1String("td") || tag == QLatin1String("th");

    static const QRegularExpression styleAttribute(
        QStringLiteral(R"re((\sstyle\s*=\s*)("([^"]*)"|'([^']*)'))re"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = styleAttribute.match(attributes);
    if (m.hasMatch()) {
        // Group 3 is null when the value was single-quoted, so group 4 holds it.
        const QString style = m.captured(3).isNull() ? m.captured(4) : m.captured(3);
        QStringList kept;
        for (const QString& declaration : style.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
            const QString property = declaration.left(colon).trimmed().toLower();
            const QString value = declaration.mid(colon + 1).trimmed();
            QString size;
            // A declaration without a colon gives colon -1 and is never taken for a size. For
            // style="width: 50%; color: red" on a td, width becomes "50%" and only "color: red"
            // stays in the style.
            if (colon > 0
                && (property == QLatin1String("width") || property == QLatin1String("height"))
                && AttributeSize(value, size)) {
                // An attribute that is already written wins over the style, and the declaration is
                // dropped either way, so the tag never says it twice.
                if (!HasAttribute(attributes, property))
                    (property == QLatin1String("width") ? edit.width : edit.height) = size;
                continue;
            }
            if (colon > 0 && cell && property == QLatin1String("vertical-align")) {
                if (!HasAttribute(attributes, QStringLiteral("valign")))
                    edit.valign = value.toLower();
                continue;
            }
            if (!declaration.trimmed().isEmpty())
                kept.append(declaration.trimmed());
        }
        // The style is written back in double quotes with its remaining declarations. When none
        // remain, the attribute disappears with its leading whitespace.
        QString rest = attributes.left(m.capturedStart());
        if (!kept.isEmpty())
            rest += m.captured(1) + QLatin1Char('"') + kept.join(QStringLiteral("; "))
                + QLatin1Char('"');
        attributes = rest + attributes.mid(m.capturedEnd());
    }
    // Browsers centre a cell's content vertically unless told otherwise; rich text puts it at
    // the top.
    if (cell && edit.valign.isEmpty() && !HasAttribute(attributes, QStringLiteral("valign")))
        edit.valign = QStringLiteral("middle");
    // A width of "33.5%" gives percent 33.5, which FillRow reads. Widths in pixels leave percent
    // at -1.
    if (cell && edit.width.endsWith(QLatin1Char('%')))
        edit.percent = edit.width.chopped(1).toDouble();
    edit.attributes = attributes;
    return edit;
}

// Added attributes go after the kept ones and before a self-closing slash.
QString Assemble(const TagEdit& edit)
{
    QString tag = QLatin1Char('<') + edit.name + edit.attributes;
    if (!edit.width.isEmpty())
        tag += QStringLiteral(" width=\"") + edit.width + QLatin1Char('"');
    if (!edit.height.isEmpty())
        tag += QStringLiteral(" height=\"") + edit.height + QLatin1Char('"');
    if (!edit.valign.isEmpty())
        tag += QStringLiteral(" valign=\"") + edit.valign + QLatin1Char('"');
    if (edit.selfClosing)
        tag += QLatin1Char('/');
    return tag + QLatin1Char('>');
}

// Browsers stretch a row whose cells all have percentage widths adding up to less than the
// whole to fill it, keeping their proportions; rich text leaves the rest of the row empty.
void FillRow(std::vector<TagEdit>& edits, const std::vector<size_t>& cells)
{
    // If any cell has no percentage width, the row is left as it is. For cells of 30% and 20%, the
    // sum is 50, and they become 60% and 40%.
    double sum = 0;
    for (size_t i : cells) {
        if (edits[i].percent <= 0)
            return;
        sum += edits[i].percent;
    }
    if (cells.empty() || sum >= 100)
        return;
    for (size_t i : cells)
        edits[i].width = QString::number(edits[i].percent * 100 / sum, 'g', 4) + QLatin1Char('%');
}

} // namespace

// A byte order mark decides first, and is itself left out of the text. UTF-16 marks are checked
// before the UTF-8 mark.
QString DecodePageText(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless)(
            bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless)(
            bytes.mid(2));
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    // An invalid decoder means no encoding this Qt can decode was found, and the bytes are read as
    // UTF-8.
    if (!decoder.isValid())
        return QString::fromUtf8(bytes);
    return decoder(bytes);
}

QString RewriteStyleSizes(const QString& html)
{
    // Closing tags match too, so that tables and rows can be counted. An attribute text needs
    // leading whitespace, so "<tdx>" does not match.
    static const QRegularExpression tags(
        QStringLiteral(R"re(<(/?)(table|tr|td|th|img|hr)(\s[^>]*)?>)re"),
        QRegularExpression::CaseInsensitiveOption);
    std::vector<TagEdit> edits;
    // The rows being read, innermost last, each with the table depth it belongs to.
    struct Row
    {
        int depth;
        std::vector<size_t> cells;
    };
    std::vector<Row> rows;
    int depth = 0;
    // Fills and ends every open row at the given table depth or deeper, innermost first.
    const auto closeRows = [&](int atDepth) {
        while (!rows.empty() && rows.back().depth >= atDepth) {
            FillRow(edits, rows.back().cells);
            rows.pop_back();
        }
    };
    QRegularExpressionMatchIterator it = tags.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const bool closing = !m.captured(1).isEmpty();
        const QString tag = m.captured(2).toLower();
        if (tag == QLatin1String("table")) {
            if (closing) {
                // A closing table ends its own rows and any rows of nested tables left open. The
                // depth never drops below zero, even on stray closing tags.
                closeRows(depth);
                depth = std::max(0, depth - 1);
            } else {
                ++depth;
            }
        } else if (tag == QLatin1String("tr")) {
            // Both an opening and a closing tr end the row at this depth. Only an opening tr
            // starts a new one, at the depth of the innermost table.
            closeRows(depth); // a new row ends the one before it
            if (!closing)
                rows.push_back({ depth, {} });
            continue;
        }
        // Closing cells and other closing tags need no edit. An opening table falls through to
        // RewriteTag like any other tag.
        if (closing)
            continue;
        TagEdit edit = RewriteTag(m.captured(2), m.captured(3));
        edit.begin = m.capturedStart();
        edit.end = m.capturedEnd();
        edits.push_back(std::move(edit));
        // A cell joins the innermost row only at the same depth, so cells of a nested table with
        // no tr of its own stay out of the outer row.
        if ((tag == QLatin1String("td") || tag == QLatin1String("th")) && !rows.empty()
            && rows.back().depth == depth)
            rows.back().cells.push_back(edits.size() - 1);
    }
    // Rows still open at the end of the page are filled as well.
    closeRows(0);

    QString out;
    out.reserve(html.size() + html.size() / 8);
    qsizetype done = 0;
    // Edits were collected in page order and do not overlap, so copying the text between them
    // rebuilds the page.
    for (const TagEdit& edit : edits) {
        out += QStringView(html).mid(done, edit.begin - done);
        out += Assemble(edit);
        done = edit.end;
    }
    out += QStringView(html).mid(done);
    return out;
}

QString MendCellContents(const QString& html)
{
    // A br just before a cell's end is removed, and the whitespace and closing tag after it are
    // kept.
    static const QRegularExpression trailingBreak(
        QStringLiteral(R"re(<br\s*/?>(\s*</t[dh]>))re"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression emptyCell(
        QStringLiteral(R"re((<t[dh](?:\s[^>]*)?>)(\s*)(</t[dh]>))re"),
        QRegularExpression::CaseInsensitiveOption);
    QString out = html;
    out.replace(trailingBreak, QStringLiteral("\\1"));
    // A cell holding only whitespace is given a non-breaking space after that whitespace.
    out.replace(emptyCell, QStringLiteral("\\1\\2&nbsp;\\3"));
    return out;
}

bool PageIsRightToLeft(const QString& html)
{
    static const QRegularExpression root(QStringLiteral(R"re(<(html|body)(\s[^>]*)?>)re"),
        QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatchIterator it = root.globalMatch(html);
    // Only the first html tag and the first body tag count, and dir="rtl" on either one makes the
    // page right-to-left.
    bool seen[2] = { false, false }; // the first html and body elements alone count
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // compare gives zero for "html", so index 0 is html and index 1 is body.
        const int which = m.captured(1).compare(QLatin1String("html"), Qt::CaseInsensitive) ? 1 : 0;
        if (seen[which])
            continue;
        seen[which] = true;
        if (AttributeValue(m.captured(2), QStringLiteral("dir"))
                .compare(QLatin1String("rtl"), Qt::CaseInsensitive)
            == 0)
            return true;
        if (seen[0] && seen[1])
            break;
    }
    return false;
}

QString PageLanguage(const QString& html)
{
    static const QRegularExpression root(
        QStringLiteral(R"re(<html(\s[^>]*)?>)re"), QRegularExpression::CaseInsensitiveOption);
    // The lowercased lang of the first html tag, or empty when the page has no html tag or no lang
    // on it.
    return AttributeValue(root.match(html).captured(1), QStringLiteral("lang")).toLower();
}

QString MirrorTableColumns(const QString& html)
{
    // First every table without an align of its own goes to the right, then the rows turn
    // round; the second pass moves whole cells and keeps every length, so the places it
    // found stay true while nested rows turn before the rows around them.
    static const QRegularExpression tableTag(
        QStringLiteral(R"re(<table(\s[^>]*)?>)re"), QRegularExpression::CaseInsensitiveOption);
    QString out;
    out.reserve(html.size() + html.size() / 16);
    qsizetype done = 0;
    QRegularExpressionMatchIterator tables = tableTag.globalMatch(html);
    while (tables.hasNext()) {
        const QRegularExpressionMatch m = tables.next();
        if (HasAttribute(m.captured(1), QStringLiteral("align")))
            continue;
        // This is the place right after "<table": the tag's end, less its attribute text and the
        // '>'. So "<table border=1>" becomes "<table align="right" border=1>".
        const qsizetype at = m.capturedEnd(0) - m.captured(1).size() - 1;
        out += QStringView(html).mid(done, at - done);
        out += QStringLiteral(" align=\"right\"");
        done = at;
    }
    out += QStringView(html).mid(done);

    struct Cell
    {
        qsizetype begin;
        qsizetype end;
    };
    struct Row
    {
        size_t table;
        size_t depth;
        std::vector<Cell> cells;
    };
    struct Table
    {
        bool spansRows = false;
        int openRow = -1;
    };
    std::vector<Table> tablesSeen;
    std::vector<size_t> open; // the tables being read, innermost last
    std::vector<Row> rows;
    const auto endCell = [&](Row& row, qsizetype at) {
        if (!row.cells.empty() && row.cells.back().end < 0)
            row.cells.back().end = at;
    };
    // Closes the last cell of the table's open row, if it has one, and marks the table as having
    // no open row.
    const auto endRow = [&](size_t table, qsizetype at) {
        if (tablesSeen[table].openRow >= 0)
            endCell(rows[size_t(tablesSeen[table].openRow)], at);
        tablesSeen[table].openRow = -1;
    };
    static const QRegularExpression tags(QStringLiteral(R"re(<(/?)(table|tr|td|th)(\s[^>]*)?>)re"),
        QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatchIterator it = tags.globalMatch(out);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const bool closing = !m.captured(1).isEmpty();
        const QString tag = m.captured(2).toLower();
        if (tag == QLatin1String("table")) {
            if (!closing) {
                open.push_back(tablesSeen.size());
                tablesSeen.push_back({});
            } else if (!open.empty()) {
                endRow(open.back(), m.capturedStart());
                open.pop_back();
            }
            continue;
        }
        if (open.empty())
            continue;
        const size_t table = open.back();
        if (tag == QLatin1String("tr")) {
            endRow(table, m.capturedStart());
            if (!closing) {
                tablesSeen[table].openRow = int(rows.size());
                // A row's depth is the number of tables open around it, so nested rows sort before
                // the rows that hold them.
                rows.push_back({ table, open.size(), {} });
            }
            continue;
        }
        const int rowIndex = tablesSeen[table].openRow;
        // A cell found outside any row of its table is ignored.
        if (rowIndex < 0)
            continue;
        Row& row = rows[size_t(rowIndex)];
        if (closing) {
            // A closing tag ends the cell after itself, so the span that moves includes "</td>".
            endCell(row, m.capturedEnd());
            continue;
        }
        // A cell left unclosed ends where the next cell begins.
        endCell(row, m.capturedStart());
        row.cells.push_back({ m.capturedStart(), -1 });
        // A rowspan anywhere in a table leaves all of that table's rows unturned.
        if (HasAttribute(m.captured(3), QStringLiteral("rowspan")))
            tablesSeen[table].spansRows = true;
    }

    // Turning a row keeps its length, so places outside it stay true. Turning deeper rows first
    // means an outer row then moves cells that already hold turned rows. The stable sort keeps
    // page order among rows of the same depth, and those rows do not overlap.
    std::stable_sort(
        rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.depth > b.depth; });
    for (const Row& row : rows) {
        const std::vector<Cell>& cells = row.cells;
        // Rows with fewer than two cells, and rows whose last cell never ended because the table
        // was never closed, stay as they are.
        if (cells.size() < 2 || tablesSeen[row.table].spansRows || cells.back().end < 0)
            continue;
        QString turned;
        const qsizetype begin = cells.front().begin;
        const qsizetype end = cells.back().end;
        turned.reserve(end - begin);
        // For cells A, B and C with gap g1 after A and gap g2 after B, the row becomes C g1 B g2
        // A. Text before the first cell and after the last stays outside the range.
        for (size_t i = cells.size(); i-- > 0;) {
            turned += QStringView(out).mid(cells[i].begin, cells[i].end - cells[i].begin);
            // The text between two cells stays where it was.
            const size_t k = cells.size() - 1 - i;
            if (k + 1 < cells.size())
                turned += QStringView(out).mid(cells[k].end, cells[k + 1].begin - cells[k].end);
        }
        out.replace(begin, end - begin, turned);
    }
    return out;
}

QString IsolateDirectedSpans(const QString& html)
{
    static const QRegularExpression tags(QStringLiteral(R"re(<(/?)(span|bdi)(\s[^>]*)?>)re"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype done = 0;
    // Every open span or bdi is pushed, even one that got no mark, so each closing tag pops its
    // own opener. A closing tag with nothing open is ignored.
    std::vector<bool> isolating; // per open element, innermost last
    QRegularExpressionMatchIterator it = tags.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            if (isolating.empty())
                continue;
            const bool isolated = isolating.back();
            isolating.pop_back();
            if (!isolated)
                continue;
            out += QStringView(html).mid(done, m.capturedStart() - done);
            out += QChar(BidiMark::PopDirectionalIsolate);
            done = m.capturedStart();
            continue;
        }
        const QString attributes = m.captured(3);
        // A self-closing span has nothing inside, so it takes no mark and is not pushed.
        if (attributes.trimmed().endsWith(QLatin1Char('/')))
            continue; // nothing inside
        const QString dir = AttributeValue(attributes, QStringLiteral("dir")).toLower();
        const bool bdi = m.captured(2).compare(QLatin1String("bdi"), Qt::CaseInsensitive) == 0;
        // dir wins over the element's kind: a bdi with dir="ltr" gets a left-to-right isolate, and
        // a bdi with no dir gets a first-strong one.
        char16_t isolate = 0;
        if (dir == QLatin1String("ltr"))
            isolate = BidiMark::LeftToRightIsolate;
        else if (dir == QLatin1String("rtl"))
            isolate = BidiMark::RightToLeftIsolate;
        else if (bdi || dir == QLatin1String("auto"))
            isolate = BidiMark::FirstStrongIsolate;
        isolating.push_back(isolate != 0);
        if (!isolate)
            continue;
        out += QStringView(html).mid(done, m.capturedEnd() - done);
        out += QChar(isolate);
        done = m.capturedEnd();
    }
    // A mark always follows a tag, so done is still zero only when nothing was added, and the
    // input comes back as it was.
    if (done == 0)
        return html;
    out += QStringView(html).mid(done);
    return out;
}

QString RichTextPage(const QByteArray& bytes)
{
    // The page is mirrored last, so it moves cells as the earlier passes left them.
    // PageIsRightToLeft reads the rewritten text, in which no pass changes html or body tags.
    QString html = IsolateDirectedSpans(MendCellContents(RewriteStyleSizes(DecodePageText(bytes))));
    if (PageIsRightToLeft(html))
        html = MirrorTableColumns(html);
    return html;
}
