/*
 * Writes a hair report ini in a single batch and deletes it if any write or the commit fails.
 */
#include "skinhair/HairReport.h"

#include "core/CIni.h"

#include <QFile>
#include <QFileInfo>

bool WriteHairReport(const QString& path, const HairReport& report)
{
    // An existing path is refused, so no report is overwritten and the remove below only ever
    // deletes a file this call created.
    if (path.isEmpty() || QFileInfo::exists(path))
        return false;
    CIni ini;
    ini.SetFile(path);
    const QString type = QStringLiteral("ReportType");
    const QString result = QStringLiteral("Result");
    CIni::Batch batch(ini); // the report is written at once
    bool ok = ini.WriteString(type, QStringLiteral("Type"), report.type)
        && ini.WriteInt(type, QStringLiteral("TypeInt"), 2);
    // Keys Hair1 to Hair4 follow the array order; the loop stops at the first failed write.
    for (size_t k = 0; ok && k < report.pictures.size(); ++k)
        ok = ini.WriteString(type, QStringLiteral("Hair%1").arg(k + 1), report.pictures[k]);
    ok = ok && ini.WriteString(type, QStringLiteral("username"), report.userName)
        && ini.WriteString(type, QStringLiteral("Clientphoto"), report.clientPhoto)
        && ini.WriteString(type, QStringLiteral("Clientname"), report.clientName)
        && ini.WriteString(type, QStringLiteral("date"), report.date)
        && ini.WriteString(result, QStringLiteral("Analysis"), report.analysis)
        && ini.WriteString(result, QStringLiteral("Treatment"), report.treatment)
        && ini.WriteString(result, QStringLiteral("Product"), report.product);
    // Stored before a failed report goes, so that nothing of it comes back after.
    ok = batch.Commit() && ok;
    // Removes whatever the commit put on disk.
    if (!ok)
        QFile::remove(path);
    return ok;
}
