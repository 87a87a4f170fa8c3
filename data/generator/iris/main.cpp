// Lays out the iris analysis data from its readable sources: the zone data files of every chart
// language that has a zone table (zones.<language code>.txt), the chart maps, the organ pictures
// and the fallback eye.
//
//   qelovan-irisdata SOURCE-FOLDER PROGRAM-FOLDER [zones] [maps] [organs] [eye]
//
// Without a part named every part is made.
#include "ChartMaps.h"
#include "EyePicture.h"
#include "OrganPictures.h"
#include "ZoneTable.h"

#include "iris/ZoneCatalogue.h"
#include "register/ProductDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <map>

namespace {

constexpr int kLanguageCount = 14;
// The S chart maps carry the simplified Chinese zone names.
constexpr int kSimplifiedChinese = 2;

} // namespace

int main(int argc, char** argv)
{
    // Drawing text needs a platform; none is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr,
            "usage: qelovan-irisdata SOURCE-FOLDER PROGRAM-FOLDER [zones] [maps] [organs] [eye]\n");
        return 2;
    }
    const QString source = args[0];
    const QString data = args[1] + QStringLiteral("/Data");
    QStringList parts = args.mid(2);
    if (parts.isEmpty())
        parts = { QStringLiteral("zones"), QStringLiteral("maps"), QStringLiteral("organs"),
            QStringLiteral("eye") };

    // One zone table per chart language: zones.<code>.txt, English first. Every other table
    // lists the same zone files, so no language misses a zone that English has.
    std::map<int, ZoneTable> tables;
    for (int language = 0; language < kLanguageCount; ++language) {
        const QString path = source + QStringLiteral("/zones.") + LanguageDataCode(language)
            + QStringLiteral(".txt");
        if (language > 0 && !QFileInfo::exists(path))
            continue;
        ZoneTable& table = tables[language];
        if (!ReadZoneTable(path, table))
            return 1;
        if (language > 0 && !SameZoneFiles(table, tables[0])) {
            std::fprintf(
                stderr, "%s: the zone files differ from the English table's\n", qPrintable(path));
            return 1;
        }
    }
    bool ok = true;
    for (const QString& part : parts) {
        if (part == QLatin1String("zones")) {
            QDir().mkpath(data);
            for (const auto& [language, table] : tables)
                ok = WriteZoneFiles(table, ZoneFilePrefix(language), data) && ok;
        } else if (part == QLatin1String("maps")) {
            QDir().mkpath(data + QStringLiteral("/map"));
            const auto chinese = tables.find(kSimplifiedChinese);
            ok = WriteChartMaps(tables[0], chinese == tables.end() ? nullptr : &chinese->second,
                     data + QStringLiteral("/map"))
                && ok;
        } else if (part == QLatin1String("organs")) {
            QDir().mkpath(data + QStringLiteral("/organ"));
            ok = WriteOrganPictures(data + QStringLiteral("/organ")) && ok;
        } else if (part == QLatin1String("eye")) {
            QDir().mkpath(data);
            ok = DrawEyePicture().save(data + QStringLiteral("/Eye.jpg"), "JPEG", 92) && ok;
        } else {
            std::fprintf(stderr, "qelovan-irisdata: no part named %s\n", qPrintable(part));
            return 2;
        }
    }
    return ok ? 0 : 1;
}
