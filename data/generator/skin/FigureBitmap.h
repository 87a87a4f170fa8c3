#pragma once
// Bitmap 134 of the skin page: a line drawing of a face and upper body on a clear background,
// drawn at the size of its place on the page (120 x 140 dialog units of the page's font), so the
// page's hot spots lie over the forehead, the eye corners, the cheeks, the nose, the chin and the
// shoulders.
#include <QImage>

QImage DrawSkinFigure();
