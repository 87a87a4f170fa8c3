/*
 * Registers the resource file once and builds ":/type/name" paths; the int overload writes the id
 * in decimal and hands it to the string one.
 */
#include "resources/ProgramResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitResourceFile()
{
    Q_INIT_RESOURCE(resources);
}

void InitProgramResources()
{
    // The static's initializer runs only on the first call.
    static const bool done = (InitResourceFile(), true);
    Q_UNUSED(done);
}

QString ResourcePath(const QString& type, int id)
{
    return ResourcePath(type, QString::number(id));
}

QString ResourcePath(const QString& type, const QString& name)
{
    return QStringLiteral(":/") + type + QLatin1Char('/') + name;
}
