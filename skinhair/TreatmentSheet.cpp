/*
 * Reads a treatment sheet's three headings and three tables. Row k of a table comes from key k in
 * three parallel sections.
 */
#include "skinhair/TreatmentSheet.h"

#include "core/CIni.h"
#include "skinhair/SkinReferenceData.h"

TreatmentSheet ReadTreatmentSheet(const QString& path)
{
    TreatmentSheet sheet;
    CIni ini;
    OpenSkinFileForReading(ini, path);
    if (ini.GetFile().isEmpty())
        return sheet;
    const QString skin = QStringLiteral("Skin");
    const QString str = QStringLiteral("str");
    sheet.heading[0] = ini.GetString(skin, str);
    sheet.heading[1] = ini.GetString(skin, QStringLiteral("str1"));
    sheet.heading[2] = ini.GetString(skin, QStringLiteral("str2"));
    for (int t = 0; t < 3; ++t) {
        const QString section = QLatin1String(kTreatmentTableSections[t]);
        TreatmentTable& table = sheet.tables[t];
        table.title = ini.GetString(section, str);
        // The row count is bounded by the keys of the main section alone, and that section also
        // holds "str" and "total".
        const int count = BoundedListCount(ini, section);
        for (int k = 1; k <= count; ++k) {
            const QString key = QString::number(k);
            // Row k is key k of "Home", "Home1" and "Home2" (and likewise for the other tables),
            // giving the recommendation, notice and level. A missing key gives an empty text.
            table.rows.append(
                { ini.GetString(section, key), ini.GetString(section + QLatin1Char('1'), key),
                    ini.GetString(section + QLatin1Char('2'), key) });
        }
    }
    return sheet;
}
