#pragma once
// The files behind the recording of findings. A finding's texts travel to the result dialog and
// back through the hand-off section [Qelo] of Analysis.ini; accepted findings go into the report
// under construction, tempdata.ini in the client's report folder, which the end of an analysis
// copies to a report file named by the local time ("yyyyMMddHHmmss.rpt").
#include "iris/ZoneFile.h"

#include <QDateTime>
#include <QString>

#include <functional>

// What the analysis hands to the result dialog, apart from the eye written before it.
struct FindingHandOff
{
    QString location;
    QString colour;
    QString shape;
    ZoneTexts texts;
    QString organPath;
};

// One accepted finding of the report.
struct Finding
{
    QString eye; // "right" or "left"
    QString location;
    QString colour;
    QString shape;
    ZoneTexts texts;
};

// The [ReportType] keys written when a recording starts.
struct ReportHeader
{
    QString type;
    QString rightImage;
    QString leftImage;
    QString userName;
    QString clientPhoto;
    QString clientName;
    QDate date;
};

class FindingRecorder
{
public:
    using Clock = std::function<QDateTime()>;
    // Copies the report under construction to its report file.
    using Copier = std::function<bool(const QString& from, const QString& to)>;

    FindingRecorder() = default;
    // The hand-off file (Analysis.ini) and the client's report folder; the clock names reports.
    FindingRecorder(const QString& handOffFile, const QString& reportFolder,
        Clock clock = &QDateTime::currentDateTime, Copier copier = {});

    const QString& HandOffFile() const { return m_strHandOffFile; }
    const QString& ReportFolder() const { return m_strReportFolder; }
    const QString& TempReportFile() const { return m_strTempReportFile; }

    // Discards a report under construction left by an earlier opening and starts an empty one.
    bool StartTempReport();

    // [Qelo] typename, written first of all: it stays even when the zone has no file.
    bool WriteHandOffEye(const QString& eyeName);
    // [Qelo] typelocation, then typecolor, typeshape, the four texts and organpath.
    bool WriteHandOff(const FindingHandOff& handOff);
    // The four texts as the result dialog left them.
    ZoneTexts ReadHandOffTexts() const;

    bool WriteReportHeader(const ReportHeader& header);
    // Section "report<number>" of the report under construction.
    bool WriteFinding(int number, const Finding& finding);

    // Ends the report: the comments (comment2 and comment3 only after a manual analysis) and the
    // count; sections of earlier findings numbered count or higher are removed, so the report
    // carries only its own; then the copy goes to the first free name from the present second
    // on. Returns the report file, or an empty text when a write or the copy failed (the report
    // under construction keeps everything it had).
    QString FinishReport(int count, bool automatic, const QString& comment, const QString& comment2,
        const QString& comment3);

private:
    QString FreeReportName() const;

    QString m_strHandOffFile;
    QString m_strReportFolder;
    QString m_strTempReportFile;
    Clock m_clock;
    Copier m_copier;
    int m_nSectionsWritten = 0; // one more than the highest finding section written
};
