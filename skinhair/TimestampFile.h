#pragma once
// Files named by the local time to the second, as reports and questionnaires are.
#include <QDateTime>
#include <QString>

// folder + "/" + the time as "yyyyMMddHHmmss" + extension; when that name is taken, the next free
// second, so a new file never replaces another and the name keeps its form. Empty when an hour of
// names is taken.
QString FreeTimestampFile(const QString& folder, const QDateTime& time, const QString& extension);
