#pragma once
// A picture from the program's resources, named by id (or name) and type, such as 141 "PNG".
#include "controls/CGdiPlusBitmap.h"

class CGdiPlusBitmapResource : public CGdiPlusBitmap
{
public:
    CGdiPlusBitmapResource() = default;

    // Replaces the picture with the resource's; false (and no picture) when the resource is
    // missing, empty or not a picture.
    bool LoadFromResource(const QString& name, const QString& type);
    bool LoadFromResource(int id, const QString& type);
};
