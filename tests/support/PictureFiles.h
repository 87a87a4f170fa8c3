#pragma once
// Picture files for tests, written with FreeImage as the program writes them.
#include "platform/image/PictureFile.h"
#include "support/MadePictures.h"

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>

#include <string>
#include <vector>

class TempFolder;

// A JPEG picture (superb quality) of one colour; false when it cannot be written.
bool WriteJpeg(const QString& path, int width, int height, QColor colour);
// An 8-bit grey JPEG picture of one grey level.
bool WriteGreyJpeg(const QString& path, int width, int height, int grey);
// A JPEG picture whose left half has one colour and whose right half another, to tell a
// stretched picture from a cut one.
bool WriteSplitJpeg(const QString& path, int width, int height, QColor left, QColor right);
// Pictures that are not what they claim to be, for the rule that opens every picture file:
// - the bytes of a small JPEG (baseline or progressive) or PNG picture whose header claims
//   width x height, as a file made to exhaust a reader's memory would; with codedData, the
//   JPEG's first scan holds as many bytes (of zeros) as its blocks' codes need at the least, as
//   a file made to pass for that picture would;
// - the first half of a file's bytes, as a copy cut short leaves it.
QByteArray JpegClaiming(int width, int height, bool progressive = false, bool codedData = false);
QByteArray PngClaiming(int width, int height);
QByteArray FirstHalf(const QString& path);

// Pictures from outside as they come: sound JPEG pictures with metadata that FreeImage's own
// readers would trip over, with stray bytes libjpeg passes over, and pictures that are not what
// they claim (cut short, a huge header, corrupt coded data, 20 GB of nothing before the frame, a
// PNG named ".jpg"). Each is written
// into folder, made from whole (a sound JPEG picture of the test's own), under a name ending in
// ".jpg"; fault is what OpenPicture finds where JPEG is taken. Every place that opens pictures
// from outside runs this one table.
struct PictureCase
{
    std::string what;
    QString path;
    PictureFault fault;
};
std::vector<PictureCase> WritePictureCases(const TempFolder& folder, const QString& whole);

// Photos as cameras and editors save them, each of a kind that compresses well: smooth
// (a wall, the sky, skin), lightly noisy, or a mostly white document; 12 to 48 megapixels,
// baseline and progressive, halved or full chroma, quality 50 to 95. Each opens whole and sound
// wherever a user meets it. The first count of them (all when negative) are written into
// folder; the first two are those of every kind of place: a progressive one, which the panes
// and thumbnails decode with all its coefficients, and a baseline one, decoded whole.
struct OrdinaryPhoto
{
    std::string what;
    QString path;
    QSize size;
};
std::vector<OrdinaryPhoto> WriteOrdinaryPhotos(const TempFolder& folder, int count = -1);

// The bytes of a JPEG file with one more segment (marker and payload, the length added) right
// after its start marker; empty when jpeg is not a JPEG file.
QByteArray WithSegment(const QByteArray& jpeg, quint8 marker, const QByteArray& payload);

// The bytes of a PNG file with one more chunk (type, data and its CRC) right after its header
// chunk; its length field says claimed bytes when given, else the data's own. Empty when png is
// not a PNG file.
QByteArray WithChunk(
    const QByteArray& png, const char* type, const QByteArray& data, qint64 claimed = -1);

// The size of a picture file as FreeImage reads it; an empty size when it does not load.
struct PictureSize
{
    int width = 0;
    int height = 0;
    bool operator==(const PictureSize&) const = default;
};
PictureSize ReadPictureSize(const QString& path);
