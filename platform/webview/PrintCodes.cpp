/*
 * Expands the header or footer codes of one printed page into its left, centre and right texts in
 * a single pass, appending literal characters and expanded codes to whichever of the three parts
 * is current.
 */
#include "platform/webview/PrintCodes.h"

#include "platform/ui/LayerLanguage.h"

PrintBand ExpandPrintCodes(const QString& codes, const PrintPageInfo& info)
{
    // Dates and times in the program's language, as its date pickers show them.
    const QLocale locale = LayerLanguage::Locale();
    // Left, centre and right; each &b moves to the next part and stops at the right, so "&w&b&b&p"
    // gives the title left, nothing centred and the page number right.
    QString parts[3];
    int part = 0;
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const QChar c = codes[i];
        // A lone "&" at the end falls through here and is kept as itself.
        if (c != QLatin1Char('&') || i + 1 == codes.size()) {
            parts[part] += c;
            continue;
        }
        const QChar code = codes[++i];
        switch (code.unicode()) {
        case 'w':
            parts[part] += info.title;
            break;
        case 'u':
            parts[part] += info.address;
            break;
        case 'd':
            parts[part] += locale.toString(info.when.date(), QLocale::ShortFormat);
            break;
        case 'D':
            parts[part] += locale.toString(info.when.date(), QLocale::LongFormat);
            break;
        case 't':
            parts[part] += locale.toString(info.when.time(), QLocale::ShortFormat);
            break;
        case 'T':
            // A fixed 24-hour pattern, not the locale's, e.g. 14:05:09.
            parts[part] += info.when.time().toString(QStringLiteral("HH:mm:ss"));
            break;
        case 'p':
            parts[part] += QString::number(info.page);
            break;
        case 'P':
            parts[part] += QString::number(info.pages);
            break;
        case 'b':
            part = std::min(part + 1, 2);
            break;
        case '&':
            parts[part] += QLatin1Char('&');
            break;
        // An unknown code keeps both characters, so "&x" stays "&x".
        default:
            parts[part] += c;
            parts[part] += code;
            break;
        }
    }
    return { parts[0], parts[1], parts[2] };
}
