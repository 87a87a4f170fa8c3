#pragma once
// Display-size copies of pictures. The pages and comparison panes draw the same pictures at
// every paint; each is scaled once for its place and drawn from that copy afterwards, instead of
// being converted whole at every paint.
//
// A copy belongs to one picture at one size: it is made again when the picture's size, pixel
// format or pixel memory changes, or when a spread sample of its pixels differs. FreeImageBitmap
// drops the copies of a picture it unloads. Code that changes some pixels of a picture in place
// calls ForgetDisplayCopies, as a sample need not see a small change. Any thread may call these.
#include <QImage>
#include <QSize>

struct FIBITMAP;

// The picture scaled to size by the nearest pixel (ToQImageScaled), inverted when negative.
QImage DisplayCopy(FIBITMAP* bitmap, QSize size, bool negative);

void ForgetDisplayCopies(FIBITMAP* bitmap);
