/*
 * Gives the executable's folder and a path's folder part, each ending in a separator so names can
 * be appended directly.
 */
#include "core/ProgramFolder.h"

#include <QCoreApplication>

#include <algorithm>

QString GetProgramFolder()
{
    QString folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString GetFolderOfPath(const QString& path)
{
    const qsizetype cut
        = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    // For "a\b/c.jpg", cut is 3, giving "a\b/".
    return cut < 0 ? QString() : path.left(cut + 1);
}
