#pragma once
// Picture files written whole or not at all. FreeImage leaves an empty or half-written file
// behind when a save fails; these write the picture to memory first and put the file in place
// only once it is complete (a temporary file beside it, then renamed over the target), so a
// reader never sees part of a picture and a failed save leaves any older file as it was.
#include "platform/image/FreeImageBitmap.h"

#include <QString>

#include <cstddef>

// FREE_IMAGE_FORMAT values, without FreeImage.h.
using FreeImageFormat = int;

// False when the picture cannot be encoded in the format or the file cannot be written.
bool SaveImageFile(FIBITMAP* bitmap, FreeImageFormat format, int flags, const QString& path);

// The same for bytes that are a picture file already.
bool WriteWholeFile(const QString& path, const void* data, std::size_t size);

// Decodes a picture file held in memory; null when it is not one of the format.
FreeImageBitmap LoadImageFromMemory(FreeImageFormat format, const void* data, std::size_t size);
