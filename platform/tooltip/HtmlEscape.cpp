/*
 * Escapes &, <, >, " and ' into entities one character at a time; the line form then turns every
 * line break into a <br/> tag.
 */
#include "platform/tooltip/HtmlEscape.h"

QString HtmlEscape(const QString& text)
{
    QString out;
    // Reserves an eighth more room for the longer entities.
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '\'':
            out += QLatin1String("&#39;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString HtmlEscapeLines(const QString& text)
{
    QString out = HtmlEscape(text);
    // CR LF is replaced first so it becomes one break, not two; a lone CR then becomes LF.
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    out.replace(QLatin1String("\n"), QLatin1String("<br/>"));
    return out;
}
