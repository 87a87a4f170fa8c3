/*
 * Replaces the held image with the file opened as a PNG picture.
 */
#include "controls/CGdiPlusBitmap.h"

#include "platform/image/PictureFile.h"

bool CGdiPlusBitmap::LoadFromFile(const QString& path)
{
    m_bitmap = OpenPictureImage(path, kPngPicture).image;
    return !m_bitmap.isNull();
}
