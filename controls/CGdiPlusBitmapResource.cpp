#include "controls/CGdiPlusBitmapResource.h"

#include "platform/image/OnDemand.h"
#include "resources/ProgramResources.h"

bool CGdiPlusBitmapResource::LoadFromResource(const QString& name, const QString& type)
{
    m_bitmap = QImage();
    if (name.isEmpty() || type.isEmpty())
        return false;
    // Resource types are case-blind ("PNG", "png"). Decoded as every resource is, once for the
    // program.
    m_bitmap = OpenImage(ResourcePath(type.toUpper(), name));
    return !m_bitmap.isNull();
}

bool CGdiPlusBitmapResource::LoadFromResource(int id, const QString& type)
{
    return LoadFromResource(QString::number(id), type);
}
