/*
 * Writes a skin analysis report. The ReportType keys are built in a list first, then written
 * together with the Comment section inside one batch. The file is removed again when any step
 * fails.
 */
#include "skinhair/SkinReport.h"

#include "core/CIni.h"

#include <QFile>
#include <utility>

bool WriteSkinReport(const QString& path, const SkinReport& report)
{
    const QString type = QStringLiteral("ReportType");
    const QString comment = QStringLiteral("Comment");
    QList<std::pair<QString, QString>> typeValues = {
        { QStringLiteral("Type"), report.type },
        { QStringLiteral("TypeInt"), QStringLiteral("1") },
    };
    // Picture keys use the area's file stem, for example "ForeHeadImage". Condition and treatment
    // keys use the section name, for example "ForeheadCondition".
    for (int area = 0; area < kSkinAreaCount; ++area)
        typeValues.append(
            { QLatin1String(SkinAreaAt(area).stem) + QLatin1String("Image"), report.images[area] });
    typeValues.append({ { QStringLiteral("username"), report.userName },
        { QStringLiteral("Clientphoto"), report.clientPhoto },
        { QStringLiteral("Clientname"), report.clientName },
        { QStringLiteral("date"), report.date } });
    for (int area = 0; area < kSkinAreaCount; ++area)
        typeValues.append(
            { SkinSection(area) + QLatin1String("Condition"), report.conditions[area] });
    for (int area = 0; area < kSkinAreaCount; ++area)
        typeValues.append(
            { SkinSection(area) + QLatin1String("Treatment"), report.treatments[area] });

    CIni ini;
    ini.SetFile(path);
    // Writing starts only when a file already exists at path. Otherwise ok is false from the
    // start, no key is written and the path is removed as a failed report.
    bool ok = QFile::exists(path);
    {
        CIni::Batch batch(ini); // the report is written at once
        for (const auto& [key, value] : std::as_const(typeValues))
            ok = ok && ini.WriteString(type, key, value);
        // The comment loop stops at the first failed write, because its condition tests ok.
        for (int area = 0; ok && area < kSkinAreaCount; ++area)
            ok = ini.WriteString(
                comment, SkinSection(area) + QLatin1String("Comment"), report.comments[area]);
        // Stored before a failed report goes, so that nothing of it comes back after.
        ok = batch.Commit() && ok;
    }
    if (!ok)
        QFile::remove(path);
    return ok;
}
