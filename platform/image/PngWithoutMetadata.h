#pragma once
// A PNG file's bytes as FreeImage is given them: its chunks walked first, and then only the
// chunks the pixels need.
//
// libpng takes a chunk's length from the file and allocates it before it reads the chunk: a text
// chunk of a few bytes that claims 2 GB costs 2 GB and seconds of clearing, and a chunk that lies
// inside a sparse file costs the same. So the program walks the chunks itself (length, type, data,
// CRC; each length at most 2^31 - 1 and inside the file, the header chunk first, the end chunk
// last) before the decoder sees the file, and passes on:
// - the critical chunks IHDR, PLTE, IDAT and IEND;
// - the ancillary chunks that say how the pixels look (tRNS, gAMA, cHRM, sRGB, sBIT, bKGD), when
//   their length is one libpng reads; it passes over any other length with a warning.
// Everything else (text, palettes of suggestions, ICC profiles, EXIF, times) is metadata that the
// program does not use, and it is skipped without being read. Bytes after the end chunk are not
// read. The CRCs of the chunks passed on are left to libpng, which checks them.
#include "platform/image/PendingBytes.h"

#include <QSize>

#include <cstdint>
#include <cstdio>

struct FreeImageIO;

class PngWithoutMetadata
{
public:
    // file: a PNG file open for reading; it is read from its start, whatever its position.
    explicit PngWithoutMetadata(FILE* file);

    enum class Layout {
        Sound, // every chunk lies inside the file, up to the end chunk
        Headless, // no signature or header chunk where they belong: no PNG picture
        Foreign, // a critical chunk that libpng does not know: a PNG it cannot read
        Damaged, // a chunk that cannot be what it claims (a lying length, a cut file)
    };
    // Walks the chunks from the file's start, reading only their lengths and types. size, when
    // given, receives the header chunk's width and height (empty when Headless).
    Layout Walk(QSize* size = nullptr);

    // Up to size bytes of the filtered stream; fewer only at its end.
    std::size_t Read(unsigned char* buffer, std::size_t size);
    // The bytes passed on so far.
    std::size_t Delivered() const { return m_delivered; }

    // Read callbacks for FreeImage_LoadFromHandle, whose handle is this stream. A seek succeeds
    // only where the stream already is.
    static FreeImageIO Io();

private:
    FILE* m_file;
    std::int64_t m_next = 0; // the file offset of the next chunk, 0 before the signature
    std::uint64_t m_copy = 0; // bytes of a chunk being passed on still to read from the file
    PendingBytes m_pending; // a chunk's length and type, passed on before its data
    bool m_ended = false;
    std::size_t m_delivered = 0;
};
