#pragma once
// The organ pictures of the zone tooltips and the result dialog: simple line drawings of a body
// or a head with the zone's organ in colour, one JPEG per file name the zones use.
#include <QImage>
#include <QStringList>

// The picture of a name without extension ("o1", "o14female"); null for an unknown name.
QImage DrawOrganPicture(const QString& name);
// Every file name the zones use, with extension.
QStringList OrganPictureNames();
bool WriteOrganPictures(const QString& organFolder);
