// Lays out the iris analysis data from its readable sources: the zone data files of the chart
// languages that have a zone table, the chart maps, the organ pictures and the fallback eye.
//
//   qelovan-irisdata SOURCE-FOLDER PROGRAM-FOLDER [zones] [maps] [organs] [eye]
//
// Without a part named every part is made.
#include "ChartMaps.h"
#include "EyePicture.h"
#include "OrganPictures.h"
#include "ZoneTable.h"

#include "iris/ZoneCatalogue.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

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

    ZoneTable english;
    if (!ReadZoneTable(source + QStringLiteral("/zones.E.txt"), english))
        return 1;
    bool ok = true;
    for (const QString& part : parts) {
        if (part == QLatin1String("zones")) {
            QDir().mkpath(data);
            ok = WriteZoneFiles(english, ZoneFilePrefix(0), data) && ok;
        } else if (part == QLatin1String("maps")) {
            QDir().mkpath(data + QStringLiteral("/map"));
            ok = WriteChartMaps(english, data + QStringLiteral("/map")) && ok;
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
