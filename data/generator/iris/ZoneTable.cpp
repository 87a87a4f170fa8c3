/*
 * Reads a zone table text, with [colours], [marks] and [zones] sections of |-separated fields,
 * into a ZoneTable, and writes one encrypted settings file per zone from it. WriteZoneFiles relies
 * on ReadZoneTable having succeeded, because it looks marks up with at() and expects every kind
 * and colour to be present. Each file is built in memory and saved as UTF-16LE through a save file
 * that replaces the target only on commit.
 */
#include "ZoneTable.h"

#include "core/Cipher.h"
#include "iris/ZoneFile.h"

#include <QFile>
#include <QSaveFile>
#include <cstdio>

namespace {

void Complain(const QString& path, int line, const char* what)
{
    std::fprintf(stderr, "%s:%d: %s\n", qPrintable(path), line, what);
}

// Puts the zone's area and ask texts in place of every {area} and {ask} in a phrase.
QString Fill(QString phrase, const ZoneRow& zone)
{
    phrase.replace(QLatin1String("{area}"), zone.area);
    phrase.replace(QLatin1String("{ask}"), zone.ask);
    return phrase;
}

// Two sentences in a row: a blank between them, except after the full stop of Chinese, which
// carries its own space.
QString JoinSentences(const QString& first, const QString& second)
{
    // U+3002, U+FF01 and U+FF1F are the ideographic full stop and the fullwidth exclamation and
    // question marks.
    if (first.endsWith(QChar(0x3002)) || first.endsWith(QChar(0xFF01))
        || first.endsWith(QChar(0xFF1F)))
        return first + second;
    return first + QLatin1Char(' ') + second;
}

// The settings-file form the program reads: UTF-16LE with its byte-order mark, CR LF lines.
bool WriteUtf16Ini(const QString& path, const QString& text)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
    // write leaves any old file as it was.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes("\xFF\xFE", 2);
    // Each UTF-16 code unit goes out low byte first: 'A' (0x0041) becomes 41 00. The text must
    // already hold its CR LF line ends.
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    out.write(bytes);
    return out.commit();
}

} // namespace

// Linear search by file name. The pointer points into zones and stays valid only while that vector
// is not resized.
const ZoneRow* ZoneTable::Find(const QString& file) const
{
    for (const ZoneRow& row : zones)
        if (row.file == file)
            return &row;
    return nullptr;
}

// For tables from ReadZoneTable, which refuses a file listed twice, equal counts plus every file
// of a being found in b mean both tables hold the same set of files.
bool SameZoneFiles(const ZoneTable& a, const ZoneTable& b)
{
    if (a.zones.size() != b.zones.size())
        return false;
    for (const ZoneRow& row : a.zones)
        if (!b.Find(row.file))
            return false;
    return true;
}

bool ReadZoneTable(const QString& path, ZoneTable& table)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Complain(path, 0, "cannot read the zone table");
        return false;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QString part;
    for (int i = 0; i < lines.size(); ++i) {
        // trimmed() also strips the CR of CR LF files. Reported line numbers count from one (i +
        // 1); 0 marks a problem with the whole file.
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            part = line.mid(1, line.size() - 2);
            continue;
        }
        QStringList fields = line.split(QLatin1Char('|'));
        for (QString& field : fields)
            field = field.trimmed();
        bool number = false;
        // A colour line needs a number from 1 to kColourCount, and a bad number falls through to
        // the malformed-line error. A repeated colour or mark replaces the earlier one; a line in
        // an unknown section or with the wrong field count is malformed.
        if (part == QLatin1String("colours") && fields.size() == 3) {
            const int colour = fields[0].toInt(&number);
            if (number && colour >= 1 && colour <= kColourCount) {
                table.colours[colour] = { fields[1], fields[2] };
                continue;
            }
        } else if (part == QLatin1String("marks") && fields.size() == 4) {
            table.marks[fields[0]] = fields.mid(1);
            continue;
        } else if (part == QLatin1String("zones") && fields.size() == 4) {
            if (table.Find(fields[0])) {
                Complain(path, i + 1, "zone file listed twice");
                return false;
            }
            table.zones.push_back({ fields[0], fields[1], fields[2], fields[3] });
            continue;
        }
        Complain(path, i + 1, "malformed line");
        return false;
    }
    for (int kind = 1; kind <= kMarkCount; ++kind) {
        if (!table.marks.count(ZoneMarkKey(kind))) {
            Complain(path, 0, "a kind of mark is missing");
            return false;
        }
    }
    // Colour keys are confined to 1..kColourCount, so a map of kColourCount entries means no
    // colour is missing.
    if (int(table.colours.size()) != kColourCount) {
        Complain(path, 0, "a colour is missing");
        return false;
    }
    return true;
}

bool WriteZoneFiles(const ZoneTable& table, const QString& prefix, const QString& folder)
{
    const QString key = QLatin1String(kZoneCipherKey);
    const auto line = [&key](const QString& name, const QString& value) {
        return name + QLatin1Char('=') + EncryptText(value, key, true) + QLatin1String("\r\n");
    };
    bool ok = true;
    for (const ZoneRow& zone : table.zones) {
        QString text = QLatin1String("[Name]\r\n") + line(QStringLiteral("name"), zone.name);
        // Colours come in ascending number. Each mark kind gets four keys: the mark itself holds
        // its first phrase joined to the colour's first phrase, mark1 and mark2 hold its other two
        // phrases, and mark3 holds the colour's second phrase.
        for (const auto& [colour, phrases] : table.colours) {
            text += QLatin1Char('[') + ZoneColourSection(colour) + QLatin1String("]\r\n");
            for (int kind = 1; kind <= kMarkCount; ++kind) {
                const QString mark = ZoneMarkKey(kind);
                const QStringList& words = table.marks.at(mark);
                text += line(mark, JoinSentences(Fill(words[0], zone), phrases.first));
                text += line(mark + QLatin1Char('1'), Fill(words[1], zone));
                text += line(mark + QLatin1Char('2'), Fill(words[2], zone));
                text += line(mark + QLatin1Char('3'), phrases.second);
            }
        }
        const QString path = folder + QLatin1Char('/') + prefix + zone.file + QLatin1String(".dat");
        // A failed zone is reported and skipped; the remaining zones are still written and only
        // the result turns false.
        if (!WriteUtf16Ini(path, text)) {
            std::fprintf(stderr, "qelovan-irisdata: cannot write %s\n", qPrintable(path));
            ok = false;
        }
    }
    return ok;
}
