/*
 * Finds a file name, built from a local time, that no existing entry at that path uses.
 */
#include "skinhair/TimestampFile.h"

#include "shell/FileHelpers.h"

QString FreeTimestampFile(const QString& folder, const QDateTime& time, const QString& extension)
{
    QDateTime when = time;
    // At most 3600 names are tried, one second apart, each checked with GetPathKind. For example,
    // a taken name ending 120509 moves on to 120510.
    for (int i = 0; i < 3600; ++i, when = when.addSecs(1)) {
        const QString path = folder + QLatin1Char('/')
            + when.toString(QStringLiteral("yyyyMMddHHmmss")) + extension;
        if (GetPathKind(path) == kPathMissing)
            return path;
    }
    return {};
}
