#include "controls/CGdiPlusBitmapResource.h"

#include "resources/ProgramResources.h"

#include <QFile>

bool CGdiPlusBitmapResource::LoadFromResource(const QString& name, const QString& type)
{
    m_bitmap = QImage();
    if (name.isEmpty() || type.isEmpty())
        return false;
    // Resource types are case-blind ("PNG", "png").
    QFile file(ResourcePath(type.toUpper(), name));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    return !bytes.isEmpty() && m_bitmap.loadFromData(bytes);
}

bool CGdiPlusBitmapResource::LoadFromResource(int id, const QString& type)
{
    return LoadFromResource(QString::number(id), type);
}
