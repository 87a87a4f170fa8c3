#pragma once
// The offscreen platform with one screen of 1920 x 1080, which the benchmarked windows fill as
// they would a common monitor. Call before the QApplication is made; the folder holds the
// platform's configuration file and must outlive the application.
#include <QFile>
#include <QTemporaryDir>

inline void UseFullHdScreen(const QTemporaryDir& config)
{
    const QString file = config.path() + QStringLiteral("/screen.json");
    QFile json(file);
    json.open(QIODevice::WriteOnly);
    json.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920, "height": 1080,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    json.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(file));
}
