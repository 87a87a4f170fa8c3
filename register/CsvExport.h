#pragma once
// The CSV export's core without a window: the text of a ".cvs" file (UTF-16LE, CR LF lines) with
// its five header lines, the column line and one row per client created inside the date window,
// and the files its zip bundle holds.
#include "register/FileCollection.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <atomic>
#include <optional>
#include <vector>

// The parts of the text between delimiters. Empty text gives none; the search for the next
// delimiter starts one character after the previous one ends, so a delimiter right after
// another stays inside the following part.
int SplitText(const QString& text, const QString& delimiter, QStringList& parts);

// The lines of a UTF-16LE text file (byte-order mark skipped), without their line ends; a
// missing file gives none.
void ReadUnicodeLines(const QString& path, QStringList& lines);
// The first `count` lines of such a file, as ReadUnicodeLines gives them, reading no further
// than the end of the last one: an export's header is a few hundred bytes, its body may be
// hundreds of megabytes. Fewer lines when the file has fewer, or when they are not complete
// within its first megabyte.
void ReadUnicodeHeaderLines(const QString& path, int count, QStringList& lines);

// A value as one CSV field: quoted, with quotes doubled, when it holds a comma, a quote or a line
// break, so that no value moves the columns.
QString CsvField(const QString& value);

// The value of a header line ("label,value"): the part after the first comma, unquoted when it
// is a quoted field. Nothing when the line has no comma.
std::optional<QString> HeaderValue(const QString& line);

// A register date stored as "%d/%m/%Y", read as such whatever the locale.
std::optional<QDate> ParseRegisterDate(const QString& text);

// The header lines' date forms: "dd/mm/yyyy" (line 1) and "%2d/%2d/%4d" (lines 4 and 5).
QString ExportDateText(const QDate& date);
QString WindowDateText(const QDate& date);

// The labels of the header lines, in the user's language.
struct CsvLabels
{
    QString date;
    QString unit;
    QString operatorName;
    QString startDate;
    QString endDate;
};

struct CsvExportRequest
{
    QString appFolder; // ends in "/"
    QString userFile;
    CsvLabels labels;
    QString unit;
    QString operatorName;
    QDate startDate; // both ends belong to the window
    QDate endDate;
    QDate exportDate;
};

struct CsvExport
{
    QString text; // the whole ".cvs" file
    int rows = 0;
    // What the bundle holds, in order: files (User.ini, register files) and client folders.
    struct Source
    {
        QString path;
        bool folder;
    };
    std::vector<Source> sources;
};

// Reads the users file and each user's register (a missing register is created, as reading one
// through CIni does, and goes into the bundle). Users and clients whose ids are not all digits
// have no folder of theirs in the bundle.
CsvExport BuildCsvExport(const CsvExportRequest& request);

// The bundle's file list from its sources; ends early once *stop is set.
void CollectExportFiles(const std::vector<CsvExport::Source>& sources, CAddInfoList* list,
    quint64* total, const std::atomic<bool>* stop);

// The local time's stamp "yyyyMMddHHmmss" for an export's two files in the folder (which ends in
// "/"); a second whose names are taken moves on to the next free one.
QString FreeExportStamp(const QString& folder, QDateTime when);

// Heap record of an export or import run.
struct CvsThreadInfo
{
    QString appFolder;
    QString bundlePath;
    QString cvsPath;
    QString cvsName; // export only, like the rest
    QString exportDate;
    QString unit;
    QString operatorName;
    QString startDate;
    QString endDate;
    std::vector<CsvExport::Source> sources;
};
