#pragma once
// A JPEG file's bytes as FreeImage is given them: without the segments that carry metadata.
//
// FreeImage reads the metadata of every JPEG it opens (EXIF, XMP, IPTC, ICC, comments, embedded
// thumbnails) with parsers of its own that trust the counts and offsets they find: an EXIF block
// whose directory claims more entries than the segment holds reads far past it. The program uses
// no metadata, so these segments never reach FreeImage:
// - left out: APP1 .. APP15 and COM, and APP0 unless it is a JFIF header of revision 1;
// - kept: everything libjpeg needs for the pixels: the JFIF header (its colour space), Adobe's
//   APP14 (colour transform of three- and four-component pictures), the tables, frames and
//   scans, restart markers and the end marker. Nothing after the end marker is read.
// Stray bytes between segments, which libjpeg would skip with a warning, are left out too. At
// most 32 MB are read before the first scan (ReadFrame), and after it at most 8 bytes for each
// sample of the frame more: a file that goes on for longer is cut off there, and ends before
// its end marker. So does a file whose scans would cost libjpeg more than kMaxScanBlocks: it
// goes over every block of a scan's components for each scan, however little the scan holds,
// and a flood of empty scans costs it minutes.
// The bytes are passed on as they are read, a block at a time: a large file is never held whole.
#include "platform/image/FreeImageBitmap.h"
#include "platform/image/PendingBytes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

struct FreeImageIO;

class JpegWithoutMetadata
{
public:
    // Reads up to size bytes of the file into buffer; 0 at its end or on a failure.
    using Source = std::function<std::size_t(unsigned char* buffer, std::size_t size)>;

    explicit JpegWithoutMetadata(Source source);

    // Up to size bytes of the filtered stream; fewer only at its end.
    std::size_t Read(unsigned char* buffer, std::size_t size);

    // The most work a picture's scans may give libjpeg: the blocks of each scan's components,
    // summed over its scans. It goes over each of them once a scan, some 10 ns a block when the
    // scan holds nothing, so this is about a second of a flood. The usual encoders write about
    // ten scans, five passes over the whole picture's blocks: a photo of 100 megapixels (the
    // largest progressive one within the decode limit) takes some 12 million.
    static constexpr std::uint64_t kMaxScanBlocks = 100'000'000;

    // True once the stream has ended without its end marker: the file was cut short, or it was
    // stopped at the scan that went past kMaxScanBlocks, whatever libjpeg then says of it.
    bool EndedWithoutEndMarker() const { return m_cutShort || m_tooMuchScanWork; }
    // The bytes passed on so far.
    std::size_t Delivered() const { return m_delivered; }
    // Of those, the ones that carry something: a run of zero bytes at the end of a scan's coded
    // data (or of a restart interval's) is left out, as arithmetic codes read the same from it
    // as from none: libjpeg makes up zeros itself once it meets the marker.
    std::size_t MeaningfulBytes() const { return m_delivered - m_emptyTail - m_zeroRun; }

    // The picture's frame header: its kind (the start-of-frame marker's code, 0 when none was
    // found) and size. Read without libjpeg, whose header pass reads all the scans of a
    // progressive picture into memory of the size the header claims.
    struct Frame
    {
        unsigned char code = 0;
        // Bits a sample: libjpeg as the program has it reads 8 only.
        int precision = 0;
        int width = 0;
        int height = 0;
        int components = 0;
        // The components' blocks for each block of a component at the highest sampling (3 for
        // colour at full resolution, 1.5 for the usual halved colour).
        double blocksPerFullBlock = 0;
        // Whether the first scan holds every component. Otherwise (a progressive picture, or one
        // whose components come in scans of their own) libjpeg holds the coefficients of the
        // whole picture until the last scan.
        bool oneScan = false;
        // A kind of frame libjpeg decodes.
        bool Decodable() const;
    };
    // Reads on until the first scan's header has been passed, from the stream's start. No frame
    // (code 0) when the file goes on for more than 32 MB without a scan: the stream then ends
    // there, for the decoder too, so that a huge file is not read to its end for nothing.
    Frame ReadFrame();

    // What a file's scans show without decoding them, from ReadFrame on.
    struct Scans
    {
        // The first scan's coded data is too short for the blocks it codes: a Huffman code takes
        // at least a bit, and a sequential scan gives every block of its components two at
        // least (its DC, then its AC coefficients or their end), a progressive scan of DC
        // coefficients one (libjpeg makes up the rest as zeros, after it has taken the memory
        // and time of the whole picture). Arithmetic codes may take less than a bit a block,
        // and are not weighed.
        bool firstScanShort = false;
        // The scans go past kMaxScanBlocks (found only when allScans).
        bool tooMuchWork = false;
        // MeaningfulBytes when the weighing ended (at the end marker when allScans).
        std::uint64_t meaningfulBytes = 0;
    };
    // Reads on after ReadFrame as far as the first scan shows enough coded data for its blocks
    // (its blocks / 4 or / 8 bytes: a few hundred KB for the largest picture), and, when allScans,
    // on to the end marker, weighing every scan. The stream is spent for decoding afterwards.
    Scans WeighScans(bool allScans);

    // Read callbacks for FreeImage_LoadFromHandle, whose handle is this stream. A seek succeeds
    // only where the stream already is.
    static FreeImageIO Io();

private:
    enum class State {
        Start, // before the start marker
        Between, // between segments: a marker comes next
        Marker, // after an FF, its marker code comes next
        Entropy, // in a scan's coded data
        EntropyFF, // after an FF in coded data: stuffing, a restart or a marker
        End, // the end marker was passed on
    };

    // At least count bytes held unless the file ends first; false when fewer are held.
    bool Hold(std::size_t count);
    // The bytes the source may give: before the first scan a picture's metadata, then as much
    // coded data as the frame's samples can take. The stream ends there.
    std::uint64_t Allowance() const;
    std::size_t Held() const { return m_end - m_begin; }
    // Works through the marker whose code is next in the buffer.
    void TakeMarker();
    void Emit(unsigned char byte) { m_pending.Put(byte); }

    Source m_source;
    std::vector<unsigned char> m_buffer;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    bool m_sourceEnded = false;
    std::uint64_t m_taken = 0; // bytes read from the source
    bool m_pastAllowance = false; // the source went on for longer than a picture can
    State m_state = State::Start;
    // A marker and its length, passed on before the segment's bytes.
    PendingBytes m_pending;
    std::size_t m_copy = 0; // bytes of a kept segment still to pass on
    std::size_t m_skip = 0; // bytes of a left-out segment still to pass over
    std::size_t m_delivered = 0;
    bool m_cutShort = false;
    Frame m_frame;
    bool m_scanSeen = false;
    // Each component's id and blocks across and down for the frame's size (its sampling).
    struct Component
    {
        int id;
        std::uint64_t blocks;
    };
    std::vector<Component> m_components;
    int m_scans = 0; // start-of-scan markers met
    std::uint64_t m_scanBlocks = 0; // the blocks of each scan's components, summed
    bool m_tooMuchScanWork = false;
    std::size_t m_emptyTail = 0; // zero bytes at the ends of scans' data, and a stopped scan's
    std::size_t m_zeroRun = 0; // zero bytes at the end of the data passed on so far
    std::uint64_t m_firstScanBits = 0; // the least its blocks' codes take
    std::uint64_t m_firstScanBytes = 0; // its coded data, stuffing and restarts left out
};

// Decodes the JPEG that source reads, through the stream above (flags as FreeImage_Load takes
// them); unfinished, when given, tells whether the stream ended without its end marker
// (EndedWithoutEndMarker). The caller collects FreeImage's messages.
FreeImageBitmap LoadJpegWithoutMetadata(
    JpegWithoutMetadata::Source source, int flags, bool* unfinished = nullptr);
