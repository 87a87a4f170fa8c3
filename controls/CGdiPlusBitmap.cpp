#include "controls/CGdiPlusBitmap.h"

bool CGdiPlusBitmap::LoadFromFile(const QString& path)
{
    m_bitmap = QImage();
    return m_bitmap.load(path);
}
