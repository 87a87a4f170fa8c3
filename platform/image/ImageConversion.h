#pragma once
// FreeImage pictures turned into QImage for painting.
#include "platform/image/FreeImageBitmap.h"

#include <QImage>
#include <array>

struct FIBITMAP;

// The picture, top row first, as opaque 32-bit RGB: the fourth byte of 32-bit pictures is ignored,
// since many files leave it 0 and pictures are always painted opaque. Palette pictures of 1, 4 and
// 8 bits take their colours from the palette; 16-bit and non-standard pixel types are converted by
// FreeImage first. Null for a null or empty picture, or one too large to hold.
QImage ToQImage(FIBITMAP* bitmap);

// The picture as ToQImage gives it, except that a transparent one (FreeImage_IsTransparent: an
// alpha channel in use, or a palette with transparent entries) keeps its alpha, as ARGB32.
QImage ToQImageWithAlpha(FIBITMAP* bitmap);

// The same picture scaled to size by the nearest pixel (as StretchDIBits draws with COLORONCOLOR:
// no smoothing). Only the pixels that are shown are read, so a small copy of a big picture costs
// little. Null also for an empty size.
QImage ToQImageScaled(FIBITMAP* bitmap, QSize size);

// The colours of a palette picture of bits (1, 4 or 8), each entry with the alpha of the
// transparency table where the picture is transparent; entries past the palette's opaque black.
std::array<QRgb, 256> PaletteWithAlpha(FIBITMAP* picture, unsigned bits);

// The picture as ToQImageWithAlpha gives it, but holding the bitmap's own pixels, turned top row
// first in place, rather than a copy: a place that keeps a QImage keeps no more than the decode
// took. 24-bit colour is kept as BGR888, a 1-bit and an 8-bit palette picture as Mono and
// Indexed8 (a transparent palette's entries with their alpha), 16-bit grey as Grayscale16 and
// 16-bit RGBA as RGBA64; a 32-bit one is ARGB32 when transparent, else RGB32 with its fourth
// byte made opaque. The rest is copied and the bitmap freed: a 4-bit picture into Indexed8,
// 16-bit and 48-bit colour into BGR888, anything else as ToQImageWithAlpha converts it.
QImage TakeAsQImage(FreeImageBitmap bitmap);

// The bytes TakeAsQImage copies a picture of that kind (FreeImage's image type and bits a pixel)
// and size into, beside the decode it takes; 0 for a kind it keeps in place.
qint64 TakeAsQImageCopyBytes(int imageType, unsigned bitsPerPixel, qint64 pixels);
