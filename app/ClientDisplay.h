#pragma once
// How the main window draws the client's picture and the logo.
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

// Where a picture goes in an area: as high as the area and centred across it when the picture
// is relatively taller than the area, else as wide as the area and centred down it. Sizes in
// the picture's proportion are truncated. An empty picture or area gives an empty rectangle.
QRect FitPictureRect(const QSize& picture, const QSize& area);

// A logo with an alpha channel, made ready to be blended: every colour channel of a pixel whose
// alpha is below 255 is multiplied by that alpha as (c * a + 127) / 255. The result is
// premultiplied ARGB; a logo without alpha comes back as opaque RGB.
QImage PremultiplyLogo(const QImage& logo);

// The logo at path ready to blend (PremultiplyLogo), read no larger than it fits into area
// (a logo of 12000 x 12000 is made smaller as its rows are read, and costs what the area
// holds); null when there is none. Any thread.
QImage OpenLogo(const QString& path, QSize area);
