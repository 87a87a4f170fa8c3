/*
 * Writes picture files through QSaveFile, so that a file appears only when it is complete, and
 * decodes pictures held in memory. SaveImageFile encodes into a FreeImage memory stream and passes
 * its bytes to WriteWholeFile. LoadImageFromMemory sends JPEG data through LoadJpegWithoutMetadata
 * with a reader over the buffer, and every other format through a FreeImage memory stream.
 */
#include "platform/image/ImageFiles.h"

#include "platform/image/JpegWithoutMetadata.h"

#include <FreeImage.h>
#include <QSaveFile>

#include <algorithm>
#include <cstring>
#include <limits>

bool WriteWholeFile(const QString& path, const void* data, std::size_t size)
{
    // Null data with a size is refused; a size of 0 writes an empty file.
    if (path.isEmpty() || (!data && size > 0))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (size > 0
        && file.write(static_cast<const char*>(data), static_cast<qint64>(size))
            != static_cast<qint64>(size)) {
        // Discards the temporary file, so the target is left as it was.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool SaveImageFile(FIBITMAP* bitmap, FreeImageFormat format, int flags, const QString& path)
{
    if (!bitmap || path.isEmpty())
        return false;
    InitialiseFreeImage();
    FIMEMORY* memory = FreeImage_OpenMemory();
    if (!memory)
        return false;
    bool written = false;
    if (FreeImage_SaveToMemory(static_cast<FREE_IMAGE_FORMAT>(format), bitmap, memory, flags)) {
        BYTE* data = nullptr;
        DWORD size = 0;
        // data points into the memory stream, so it is written out before CloseMemory.
        if (FreeImage_AcquireMemory(memory, &data, &size) && size > 0)
            written = WriteWholeFile(path, data, size);
    }
    FreeImage_CloseMemory(memory);
    return written;
}

FreeImageBitmap LoadImageFromMemory(FreeImageFormat format, const void* data, std::size_t size)
{
    // FreeImage_OpenMemory takes a DWORD size, so larger buffers are refused.
    if (!data || size == 0 || size > std::numeric_limits<DWORD>::max())
        return {};
    if (format == FIF_JPEG) {
        // A camera's frame passes the same filter as a JPEG file does (PictureFile.h).
        std::size_t at = 0;
        return LoadJpegWithoutMetadata(
            [&](unsigned char* buffer, std::size_t room) {
                // Gives at most room bytes from where the previous call stopped, and 0 once the
                // buffer is used up, which ends the stream.
                const std::size_t n = std::min(room, size - at);
                std::memcpy(buffer, static_cast<const unsigned char*>(data) + at, n);
                at += n;
                return n;
            },
            0);
    }
    InitialiseFreeImage();
    // The cast only satisfies FreeImage's non-const parameter.
    FIMEMORY* memory = FreeImage_OpenMemory(
        static_cast<BYTE*>(const_cast<void*>(data)), static_cast<DWORD>(size));
    if (!memory)
        return {};
    FreeImageBitmap bitmap(
        FreeImage_LoadFromMemory(static_cast<FREE_IMAGE_FORMAT>(format), memory, 0));
    FreeImage_CloseMemory(memory);
    return bitmap;
}
