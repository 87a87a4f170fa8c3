#pragma once
// Holds one picture, loaded from a file; a null picture means none.
#include <QImage>
#include <QString>

class CGdiPlusBitmap
{
public:
    CGdiPlusBitmap() = default;
    virtual ~CGdiPlusBitmap() = default;

    // Replaces the picture with the file's; false (and no picture) when it cannot be read.
    bool LoadFromFile(const QString& path);

    bool IsEmpty() const { return m_bitmap.isNull(); }
    const QImage& Image() const { return m_bitmap; }
    operator const QImage&() const { return m_bitmap; }

protected:
    QImage m_bitmap;
};
