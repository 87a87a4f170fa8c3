#pragma once
// The hair report file that the hair analysis saves: section ReportType with the kind, the four
// pictures, who and when; section Result with the three texts the user wrote. Keys go into the
// file in the order every reader of report files expects (reports/ReportFile.h).
#include <QString>
#include <array>

struct HairReport
{
    QString type; // the analysis's name in the language in use
    std::array<QString, 4> pictures; // hair views 1 to 4, empty for none
    QString userName;
    QString clientPhoto;
    QString clientName;
    QString date; // "dd/MM/yyyy"
    QString analysis;
    QString treatment;
    QString product;
};

// Writes the report to path, which must not be taken yet. False when any key cannot be written
// (a missing report folder, a full disk); what was written of it is then removed, so no half
// report is ever listed.
bool WriteHairReport(const QString& path, const HairReport& report);
