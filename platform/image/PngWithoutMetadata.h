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
//
// Nor does libpng see more compressed data (IDAT) than a picture of the header's size can need.
// Deflate never needs more than its stored blocks take: the filtered rows (a filter byte and the
// row's bytes, for each pass of an interlaced picture) and 5 bytes a block; zlib, which writes
// nearly every PNG, ends a block at 16 KB at the latest, and an encoder of fixed codes spends 9
// bits a byte at worst. Past that bound (MaxDataBytes) the data holds nothing a picture needs:
// one 2 GB chunk of a sparse file would cost libpng seconds to read and check. There, libpng is
// given the data as far as the compressed stream ends (WeighRows), in a chunk whose length and
// CRC say so; nothing past it is read (only as far as MaxDataBytes when the stream was not
// weighed).
#include "platform/image/PendingBytes.h"

#include <QSize>

#include <cstdint>
#include <cstdio>

struct FreeImageIO;

class PngWithoutMetadata
{
public:
    static constexpr std::uint64_t kAllData = ~std::uint64_t(0);

    // file: a PNG file open for reading; it is read from its start, whatever its position. Of
    // the compressed data (the IDAT chunks' data in turn), dataBytes at most are passed on, as
    // DataBytes gives them.
    explicit PngWithoutMetadata(FILE* file, std::uint64_t dataBytes = kAllData);

    enum class Layout {
        Sound, // every chunk lies inside the file, up to the end chunk
        Headless, // no signature or header chunk where they belong: no PNG picture
        Foreign, // a critical chunk that libpng does not know: a PNG it cannot read
        Damaged, // a chunk that cannot be what it claims (a lying length, a cut file)
    };
    // Walks the chunks from the file's start, reading only their lengths and types. size, when
    // given, receives the header chunk's width and height (empty when Headless).
    Layout Walk(QSize* size = nullptr);
    // After a Sound walk: whether the compressed data can hold the rows the header claims at
    // all. Deflate gives at most 1032 bytes for each byte (a match of 258 bytes in two bits of
    // the shortest codes), so a file of a few hundred bytes cannot hold the rows of 12000 x
    // 12000, whatever it is: such a file is damaged without being read further.
    bool RowsFit() const;
    // And whether they are as many as pictures compress to: at most 64 bytes of rows for each
    // byte of data (photos give 2 to 3, drawings and logos a few dozen, only large flat areas
    // more). Rows that fit but are not likely are weighed (WeighRows) before a decoder
    // allocates the whole picture for them; otherwise the decode itself finds a short stream.
    bool RowsLikely() const;
    // After a Sound walk: inflates the compressed data in a buffer of its own, up to
    // MaxDataBytes, to see that it holds every row the header claims, before any picture is
    // allocated. Sound when it does, else Damaged (a stream that ends or breaks before them).
    Layout WeighRows();
    // The compressed data that a decoder is given: all of it (kAllData), unless it runs past
    // MaxDataBytes; then as far as WeighRows found the compressed stream's end, or
    // MaxDataBytes when the rows were not weighed.
    std::uint64_t DataBytes() const;
    // The most compressed data a picture of the walked header can need (kAllData when the
    // header is not one libpng reads).
    std::uint64_t MaxDataBytes() const;

    // Up to size bytes of the filtered stream; fewer only at its end.
    std::size_t Read(unsigned char* buffer, std::size_t size);
    // The bytes passed on so far.
    std::size_t Delivered() const { return m_delivered; }

    // Read callbacks for FreeImage_LoadFromHandle, whose handle is this stream. A seek succeeds
    // only where the stream already is.
    static FreeImageIO Io();

private:
    // The filtered rows' bytes, 0 when the header is not one libpng reads.
    std::uint64_t RowBytes() const;

    FILE* m_file;
    // Of the walk: the header's fields and the compressed data's length in all.
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    int m_depth = 0;
    int m_colourType = 0;
    bool m_interlaced = false;
    std::uint64_t m_dataInChunks = 0;
    std::uint64_t m_streamBytes = kAllData; // where WeighRows found the stream's end
    // Of reading: the compressed data still to pass on; a chunk cut short gets a CRC of its own.
    std::uint64_t m_dataLeft;
    bool m_cutChunk = false;
    std::uint32_t m_crc = 0;
    std::int64_t m_next = 0; // the file offset of the next chunk, 0 before the signature
    std::uint64_t m_copy = 0; // bytes of a chunk being passed on still to read from the file
    PendingBytes m_pending; // a chunk's length and type, passed on before its data
    bool m_ended = false;
    std::size_t m_delivered = 0;
};
