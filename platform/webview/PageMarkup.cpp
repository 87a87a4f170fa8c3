#include "platform/webview/PageMarkup.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <vector>

namespace {

// A size that an attribute can carry: "794px", "794", "50%", "12.5%".
bool AttributeSize(const QString& value, QString& size)
{
    static const QRegularExpression form(QStringLiteral(R"re(^(\d+(?:\.\d+)?)(px|%)?$)re"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(value);
    if (!m.hasMatch())
        return false;
    size = m.captured(1);
    if (m.captured(2) == QLatin1String("%"))
        size += QLatin1Char('%');
    return true;
}

bool HasAttribute(const QString& attributes, const QString& name)
{
    const QRegularExpression attribute(
        QStringLiteral(R"re((?:^|\s))re") + name + QStringLiteral(R"re(\s*=)re"),
        QRegularExpression::CaseInsensitiveOption);
    // Only outside quoted values: drop them first.
    static const QRegularExpression quoted(QStringLiteral(R"re("[^"]*"|'[^']*')re"));
    QString bare = attributes;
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

TagEdit RewriteTag(const QString& name, const QString& attributeText)
{
    TagEdit edit;
    edit.name = name;
    QString attributes = attributeText;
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
        const QString style = m.captured(3).isNull() ? m.captured(4) : m.captured(3);
        QStringList kept;
        for (const QString& declaration : style.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
            const QString property = declaration.left(colon).trimmed().toLower();
            const QString value = declaration.mid(colon + 1).trimmed();
            QString size;
            if (colon > 0
                && (property == QLatin1String("width") || property == QLatin1String("height"))
                && AttributeSize(value, size)) {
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
    if (cell && edit.width.endsWith(QLatin1Char('%')))
        edit.percent = edit.width.chopped(1).toDouble();
    edit.attributes = attributes;
    return edit;
}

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
    if (!decoder.isValid())
        return QString::fromUtf8(bytes);
    return decoder(bytes);
}

QString RewriteStyleSizes(const QString& html)
{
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
                closeRows(depth);
                depth = std::max(0, depth - 1);
            } else {
                ++depth;
            }
        } else if (tag == QLatin1String("tr")) {
            closeRows(depth); // a new row ends the one before it
            if (!closing)
                rows.push_back({ depth, {} });
            continue;
        }
        if (closing)
            continue;
        TagEdit edit = RewriteTag(m.captured(2), m.captured(3));
        edit.begin = m.capturedStart();
        edit.end = m.capturedEnd();
        edits.push_back(std::move(edit));
        if ((tag == QLatin1String("td") || tag == QLatin1String("th")) && !rows.empty()
            && rows.back().depth == depth)
            rows.back().cells.push_back(edits.size() - 1);
    }
    closeRows(0);

    QString out;
    out.reserve(html.size() + html.size() / 8);
    qsizetype done = 0;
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
    static const QRegularExpression trailingBreak(
        QStringLiteral(R"re(<br\s*/?>(\s*</t[dh]>))re"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression emptyCell(
        QStringLiteral(R"re((<t[dh](?:\s[^>]*)?>)(\s*)(</t[dh]>))re"),
        QRegularExpression::CaseInsensitiveOption);
    QString out = html;
    out.replace(trailingBreak, QStringLiteral("\\1"));
    out.replace(emptyCell, QStringLiteral("\\1\\2&nbsp;\\3"));
    return out;
}
