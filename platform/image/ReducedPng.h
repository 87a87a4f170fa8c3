#pragma once
// A PNG picture decoded smaller than it is, its rows made smaller as they are read.
//
// FreeImage decodes a PNG whole: a logo of 12000 x 12000 costs 432 MB and more for a place that
// shows it 300 pixels wide. Here each row is inflated and unfiltered in turn (a filter needs the
// row before it only) and handed to a PictureSampler (ReducedPicture.h), so the decode holds the
// smaller picture and two rows. Every kind of PNG libpng reads is read, interlaced ones too:
// grey, colour, palette and their alpha, 1 to 16 bits a sample, a transparent colour or palette
// entries (tRNS), and the gamma that FreeImage corrects for (gAMA, for a screen of 2.2).
//
// A file that libpng would refuse is refused too: a header of a kind PNG does not have, a
// compressed stream that breaks or ends before its rows, a row filter that does not exist, a
// header, palette or data chunk whose CRC does not match.
#include <QImage>
#include <QSize>

#include <cstdint>
#include <cstdio>

// The PNG in file (its chunks walked by PngWithoutMetadata and found sound) made target, which
// is no larger than the picture. dataBytes: the compressed data a picture of its header can
// need (PngWithoutMetadata::MaxDataBytes); a stream that goes on past it without its rows is
// damaged. Null, with damaged set, for a file that cannot be read through.
QImage DecodeReducedPng(FILE* file, QSize target, std::uint64_t dataBytes, bool& damaged);
