/*
 * Builds the CSV export and reads back its files. BuildCsvExport walks the users file and each
 * user's register through CIni. It writes the header lines, the column line and the rows using
 * CsvField and the date formatters, and it records every file and client folder the bundle needs.
 * CollectExportFiles then turns those sources into a file list through the file collection
 * functions, and FreeExportStamp picks the name shared by the two output files. SplitText,
 * HeaderValue and the UTF-16LE line readers serve the reading of such files, and ParseRegisterDate
 * turns stored creation dates into QDate values for the window test.
 */
#include "register/CsvExport.h"

#include "core/CIni.h"
#include "core/FileHelpers.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace {

// Register keys of a client's section, in the order of the client columns of the column line. The
// first one, the creation date, is the one the date window tests.
const char* const kClientKeys[] = { "Creation Date", "Name", "Sex", "Age", "Address1", "Address2",
    "Phone", "Mobile", "Picture", "Reference", "email", "Year", "Month" };

} // namespace

int SplitText(const QString& text, const QString& delimiter, QStringList& parts)
{
    parts.clear();
    if (text.isEmpty())
        return 0;
    qsizetype start = 0;
    // An empty delimiter never matches, so the whole text becomes one part.
    qsizetype found = delimiter.isEmpty() ? -1 : text.indexOf(delimiter);
    while (found >= 0) {
        parts << text.mid(start, found - start);
        start = found + delimiter.size();
        // The search stops once start passes the last character. A delimiter that ends the text
        // leaves an empty last part, so "a," gives "a" and "".
        found = start + 1 > text.size() ? -1 : text.indexOf(delimiter, start + 1);
    }
    parts << text.mid(start);
    return int(parts.size());
}

void ReadUnicodeLines(const QString& path, QStringList& lines)
{
    lines.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xFF\xFE"))
        bytes.remove(0, 2);
    // Two bytes make one character; for an odd byte count the division leaves out the last byte.
    QString text(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
    // kCrLf pairs become single line feeds, so the split gives lines without their ends. A lone
    // carriage return stays inside its line.
    text.replace(kCrLf, QStringLiteral("\n"));
    lines = text.split(QLatin1Char('\n'));
    // A line end closes its line; it does not start another.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
}

void ReadUnicodeHeaderLines(const QString& path, int count, QStringList& lines)
{
    constexpr qint64 kChunk = 4096;
    constexpr qint64 kMostBytes = 1024 * 1024;
    lines.clear();
    QFile file(path);
    if (count <= 0 || !file.open(QIODevice::ReadOnly))
        return;
    QByteArray bytes;
    int lineEnds = 0;
    bool atEnd = false;
    // Reading stops once count line feeds are seen, at the end of the file, or past the megabyte
    // bound. The bound is checked before each read, so up to one chunk beyond it may be held.
    while (lineEnds < count && bytes.size() < kMostBytes) {
        // Scanning resumes at the even offset at or below the old end, so a line feed whose two
        // bytes arrived in different reads is still counted. After 4097 bytes, for example, the
        // next scan starts at 4096.
        const qint64 from = bytes.size() & ~qint64(1);
        const QByteArray chunk = file.read(kChunk);
        if (chunk.isEmpty()) {
            atEnd = true;
            break;
        }
        bytes += chunk;
        // Line feeds are whole UTF-16LE units at even offsets.
        for (qint64 i = from; i + 1 < bytes.size(); i += 2)
            if (bytes[i] == '\n' && bytes[i + 1] == '\0')
                ++lineEnds;
    }
    if (bytes.startsWith("\xFF\xFE"))
        bytes.remove(0, 2);
    QString text(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
    text.replace(kCrLf, QStringLiteral("\n"));
    lines = text.split(QLatin1Char('\n'));
    // What follows the last line end read is a line only when the file ends there.
    if (!atEnd || lines.last().isEmpty())
        lines.removeLast();
    // The last chunk can hold more line feeds than asked for; lines beyond count are cut off.
    if (lines.size() > count)
        lines.erase(lines.begin() + count, lines.end());
}

QString CsvField(const QString& value)
{
    // A value such as a,"b" becomes "a,""b"""; a value without those characters is returned
    // unchanged.
    static const QRegularExpression special(QStringLiteral("[,\"\r\n]"));
    if (!value.contains(special))
        return value;
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

std::optional<QString> HeaderValue(const QString& line)
{
    QStringList parts;
    // Fewer than two parts means the line has no comma, or the line is empty.
    if (SplitText(line, QStringLiteral(","), parts) < 2)
        return std::nullopt;
    const QString rest = line.mid(line.indexOf(QLatin1Char(',')) + 1);
    // When the whole rest after the first comma is one quoted field, it is unquoted with doubled
    // quotes halved: label,"x, ""y""" gives x, "y". Otherwise the second part from SplitText is
    // returned.
    if (rest.size() >= 2 && rest.startsWith(QLatin1Char('"')) && rest.endsWith(QLatin1Char('"'))) {
        QString value = rest.mid(1, rest.size() - 2);
        value.replace(QStringLiteral("\"\""), QStringLiteral("\""));
        return value;
    }
    return parts[1];
}

std::optional<QDate> ParseRegisterDate(const QString& text)
{
    // Day and month take one or two digits and the year exactly four, with spaces allowed around
    // them. The captures come as day, month, year and are handed to QDate as year, month, day.
    static const QRegularExpression form(QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})\s*$)"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(
        match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    // A day 31 with month 2 fits the pattern but is not a valid date, so it gives nothing.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString ExportDateText(const QDate& date)
{
    // Day and month are zero-padded to two digits: day 5, month 3 gives "05/03/" followed by the
    // year.
    return QStringLiteral("%1/%2/%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString WindowDateText(const QDate& date)
{
    // Same order, but padded with spaces: day 5, month 3 gives " 5/ 3/" followed by the year.
    return QStringLiteral("%1/%2/%3").arg(date.day(), 2).arg(date.month(), 2).arg(date.year(), 4);
}

CsvExport BuildCsvExport(const CsvExportRequest& request)
{
    CsvExport result;
    const CsvLabels& labels = request.labels;
    QString& text = result.text;
    // Five header lines, each a label then a value. Unit and operator go through CsvField because
    // they are free text; the dates and labels go in as they are.
    text += labels.date + QLatin1Char(',') + ExportDateText(request.exportDate) + kCrLf;
    text += labels.unit + QLatin1Char(',') + CsvField(request.unit) + kCrLf;
    text += labels.operatorName + QLatin1Char(',') + CsvField(request.operatorName) + kCrLf;
    text += labels.startDate + QLatin1Char(',') + WindowDateText(request.startDate) + kCrLf;
    text += labels.endDate + QLatin1Char(',') + WindowDateText(request.endDate) + kCrLf;
    // The column line names the 19 fields each row below carries: six from the user and thirteen
    // from kClientKeys.
    text += QStringLiteral("UserLoginName, UserName, UserID, UserKey, UserCreationDate, ClientID, "
                           "ClientCreationDate, ClientName, ClientSex, ClientAge, ClientAddress1, "
                           "ClientAddress2, ClientPhone, ClientMobile, ClientPicture, "
                           "ClientReference, ClientEmail, ClientYear, ClientMonth")
        + kCrLf;

    CIni users;
    users.SetFile(request.userFile);
    // The users file is the first source and is listed before it is read.
    result.sources.push_back({ request.userFile, false });
    QStringList logins;
    // The keys of the users file's Name section are the logins. Each login's name, id and date
    // come from the Name, UserID and Date sections.
    users.GetKeyNames(QStringLiteral("Name"), logins);
    for (const QString& login : logins) {
        const QString userName = users.GetString(QStringLiteral("Name"), login);
        const QString userId = users.GetString(QStringLiteral("UserID"), login);
        const QString userDate = users.GetString(QStringLiteral("Date"), login);
        // The id names the register file and the folders: digits only.
        if (!IsPlainId(userId))
            continue;
        // appFolder ends in a slash, so the register path is the folder, then the id, then ".ini".
        const QString registerPath = request.appFolder + userId + QStringLiteral(".ini");
        CIni clients;
        clients.SetFile(registerPath);
        // Every register read goes into the bundle, whether or not it has rows inside the window.
        result.sources.push_back({ registerPath, false });
        QStringList names;
        // A register's Name section lists its clients. Each value is a client id, and that id
        // names the section holding the client's fields.
        clients.GetKeyNames(QStringLiteral("Name"), names);
        for (const QString& name : names) {
            const QString clientId = clients.GetString(QStringLiteral("Name"), name);
            QStringList values;
            for (const char* key : kClientKeys)
                values << clients.GetString(clientId, QLatin1String(key));
            // values[0] is the creation date. A client whose date does not parse is left out, as
            // is one outside the window; both ends of the window are included.
            const std::optional<QDate> created = ParseRegisterDate(values[0]);
            if (!created || *created < request.startDate || *created > request.endDate)
                continue;
            // The stored password never leaves the users file: UserKey stays empty.
            QStringList row = { login, userName, userId, QString(), userDate, clientId };
            row += values;
            for (QString& field : row)
                field = CsvField(field);
            text += row.join(QLatin1Char(',')) + kCrLf;
            // rows counts only the rows actually written.
            ++result.rows;
            // A client folder is listed only for an all-digit client id.
            if (IsPlainId(clientId))
                result.sources.push_back(
                    { request.appFolder + userId + QLatin1Char('/') + clientId, true });
        }
    }
    return result;
}

void CollectExportFiles(const std::vector<CsvExport::Source>& sources, CAddInfoList* list,
    quint64* total, const std::atomic<bool>* stop)
{
    // Sources are taken in order, so the list starts with the users file. A folder is walked
    // recursively and passes stop on; a file path goes through AddMatchingFiles, which also
    // accepts a pattern.
    for (const CsvExport::Source& source : sources) {
        if (stop && stop->load())
            return;
        if (source.folder)
            CollectFiles(source.path, list, total, stop);
        else
            AddMatchingFiles(source.path, list, total);
    }
}

QString FreeExportStamp(const QString& folder, QDateTime when)
{
    // A stamp is free only when neither the ".cvs" nor the ".zip" of that name exists. Otherwise
    // one second is added and the next stamp is tried, so a taken stamp at second 59 moves on into
    // the next minute.
    for (;;) {
        const QString stamp = when.toString(QStringLiteral("yyyyMMddHHmmss"));
        if (!QFileInfo::exists(folder + stamp + QStringLiteral(".cvs"))
            && !QFileInfo::exists(folder + stamp + QStringLiteral(".zip")))
            return stamp;
        when = when.addSecs(1);
    }
}
