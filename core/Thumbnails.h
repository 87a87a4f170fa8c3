#pragma once
// Thumbnails of picture files: the whole picture squeezed into width x height, without keeping
// its aspect, as the pages' thumbnail lists show them.
//
// The pictures are JPEG files, as the pages list them, decoded at a reduced size (the JPEG
// decoder's size hint gives the smallest eighth, quarter or half that still covers the
// thumbnail); a file of another content gets no thumbnail. Every thumbnail is kept in a
// process-wide cache by path and thumbnail size, and taken from it again as long as the file
// keeps its size, modification time and inode; a changed file is decoded anew. All functions
// may be called from any thread.
#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

// The thumbnail of one file: a width x height picture, or a null image when the file does not
// open (OpenPicture's rule: no plain file, no picture, or one too large to open). A damaged
// picture shows what could be read of it. A picture smaller than the thumbnail is stretched over
// the whole tile.
QImage MakeThumbnail(const QString& path, int width, int height);

// The thumbnails of several files, in the order of paths; those not in the cache are decoded in
// parallel on the machine's cores, within a budget of the memory their decodes take at once (a
// picture above the budget decodes alone).
std::vector<QImage> MakeThumbnails(const QStringList& paths, int width, int height);

// Forgets every cached thumbnail (tests, benchmarks).
void ClearThumbnailCache();

// The most memory that thumbnail decodes took at once, as their headers weigh it, since the
// last call (tests, benchmarks).
qint64 TakeThumbnailDecodePeak();
