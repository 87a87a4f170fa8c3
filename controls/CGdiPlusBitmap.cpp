#include "controls/CGdiPlusBitmap.h"

#include "platform/image/PictureFile.h"

bool CGdiPlusBitmap::LoadFromFile(const QString& path)
{
    m_bitmap = OpenPictureImage(path).image;
    return !m_bitmap.isNull();
}
