#include "platform/image/PngWithoutMetadata.h"

#include "platform/image/ForwardStreamIo.h"

#include <FreeImage.h>
#include <algorithm>
#include <cstring>
#include <memory>
#include <zlib.h>

#include <sys/stat.h>

namespace {

constexpr unsigned char kSignature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
constexpr std::int64_t kSignatureBytes = 8;
// Length and type before a chunk's data, its CRC after it.
constexpr std::int64_t kChunkHead = 8;
constexpr std::int64_t kChunkFrame = 12;
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;
constexpr std::uint32_t kHeaderLength = 13;
constexpr std::uint32_t kMaxPaletteLength = 3 * 256;

std::uint32_t BigEndian32(const unsigned char* at)
{
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8
        | at[3];
}

bool IsType(const unsigned char* type, const char* name)
{
    return std::memcmp(type, name, 4) == 0;
}

bool IsLetter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A chunk whose type's first letter is upper case must be understood to read the picture.
bool IsCritical(const unsigned char* type)
{
    return (type[0] & 0x20) == 0;
}

bool IsKnownCritical(const unsigned char* type)
{
    return IsType(type, "IHDR") || IsType(type, "PLTE") || IsType(type, "IDAT")
        || IsType(type, "IEND");
}

// Whether the decoder is given the chunk: the critical ones, and the ancillary ones that change
// the pixels, at a length libpng reads (tRNS at most an alpha for each palette entry; bKGD a
// palette index, a grey or an RGB of 16-bit samples; sBIT one to four significant bit counts).
bool PassOn(const unsigned char* type, std::uint32_t length)
{
    if (IsCritical(type))
        return true;
    if (IsType(type, "tRNS"))
        return length <= 256;
    if (IsType(type, "gAMA"))
        return length == 4;
    if (IsType(type, "cHRM"))
        return length == 32;
    if (IsType(type, "sRGB"))
        return length == 1;
    if (IsType(type, "sBIT"))
        return length >= 1 && length <= 4;
    if (IsType(type, "bKGD"))
        return length == 1 || length == 2 || length == 6;
    return false;
}

std::int64_t FileSize(FILE* file)
{
    struct stat info;
    return ::fstat(::fileno(file), &info) == 0 ? std::int64_t(info.st_size) : -1;
}

// count bytes at offset; false when the file holds fewer.
bool ReadAt(FILE* file, std::int64_t offset, unsigned char* buffer, std::size_t count)
{
    return ::fseeko(file, off_t(offset), SEEK_SET) == 0
        && std::fread(buffer, 1, count, file) == count;
}

} // namespace

PngWithoutMetadata::PngWithoutMetadata(FILE* file, std::uint64_t dataBytes)
    : m_file(file)
    , m_dataLeft(dataBytes)
{
}

FreeImageIO PngWithoutMetadata::Io()
{
    return ForwardStreamIo<PngWithoutMetadata>();
}

PngWithoutMetadata::Layout PngWithoutMetadata::Walk(QSize* size)
{
    if (size)
        *size = QSize();
    const std::int64_t fileSize = FileSize(m_file);
    unsigned char head[kChunkHead + kHeaderLength];
    if (!ReadAt(m_file, 0, head, kSignatureBytes)
        || std::memcmp(head, kSignature, kSignatureBytes) != 0)
        return Layout::Headless;
    // The header chunk comes first, whole.
    if (!ReadAt(m_file, kSignatureBytes, head, sizeof head) || BigEndian32(head) != kHeaderLength
        || !IsType(head + 4, "IHDR") || kSignatureBytes + kChunkFrame + kHeaderLength > fileSize)
        return Layout::Headless;
    const std::uint32_t width = BigEndian32(head + kChunkHead);
    const std::uint32_t height = BigEndian32(head + kChunkHead + 4);
    if (size && width <= kMaxChunkLength && height <= kMaxChunkLength)
        *size = QSize(int(width), int(height));
    m_width = width;
    m_height = height;
    m_depth = head[kChunkHead + 8];
    m_colourType = head[kChunkHead + 9];
    m_interlaced = head[kChunkHead + 12] == 1;
    m_dataInChunks = 0;
    std::int64_t offset = kSignatureBytes;
    for (;;) {
        // A file that ends before its end chunk is cut.
        if (offset + kChunkHead > fileSize || !ReadAt(m_file, offset, head, kChunkHead))
            return Layout::Damaged;
        const std::uint32_t length = BigEndian32(head);
        const unsigned char* type = head + 4;
        if (length > kMaxChunkLength || !std::all_of(type, type + 4, IsLetter)
            || offset + kChunkFrame + std::int64_t(length) > fileSize)
            return Layout::Damaged;
        if (IsCritical(type) && !IsKnownCritical(type))
            return Layout::Foreign;
        // libpng refuses a longer palette, but only after reading it through.
        if (IsType(type, "PLTE") && length > kMaxPaletteLength)
            return Layout::Damaged;
        if (IsType(type, "IEND"))
            return Layout::Sound;
        if (IsType(type, "IDAT"))
            m_dataInChunks += length;
        offset += kChunkFrame + std::int64_t(length);
    }
}

std::uint64_t PngWithoutMetadata::RowBytes() const
{
    // Samples a pixel and the bit depths each colour type takes: grey, -, RGB, palette, grey and
    // alpha, -, RGBA.
    static constexpr int kSamples[] = { 1, 0, 3, 1, 2, 0, 4 };
    const bool depthTaken = m_colourType == 0
        ? (m_depth == 1 || m_depth == 2 || m_depth == 4 || m_depth == 8 || m_depth == 16)
        : m_colourType == 3 ? (m_depth == 1 || m_depth == 2 || m_depth == 4 || m_depth == 8)
                            : (m_depth == 8 || m_depth == 16);
    if (m_colourType < 0 || m_colourType > 6 || kSamples[m_colourType] == 0 || !depthTaken)
        return 0;
    const std::uint64_t bits = std::uint64_t(kSamples[m_colourType]) * std::uint64_t(m_depth);
    // Each row: its filter byte and its pixels, rounded up to a byte.
    const auto rows = [bits](std::uint64_t width, std::uint64_t height) {
        return width == 0 || height == 0 ? 0 : height * (1 + (width * bits + 7) / 8);
    };
    if (!m_interlaced)
        return rows(m_width, m_height);
    // Adam7's seven passes, each a picture of every n-th pixel from a start: x start, y start,
    // x step, y step.
    static constexpr int kPasses[7][4] = { { 0, 0, 8, 8 }, { 4, 0, 8, 8 }, { 0, 4, 4, 8 },
        { 2, 0, 4, 4 }, { 0, 2, 2, 4 }, { 1, 0, 2, 2 }, { 0, 1, 1, 2 } };
    std::uint64_t total = 0;
    for (const auto& pass : kPasses) {
        const auto count = [](std::uint64_t side, int start, int step) -> std::uint64_t {
            return side > std::uint64_t(start) ? (side - start + step - 1) / step : 0;
        };
        total += rows(count(m_width, pass[0], pass[2]), count(m_height, pass[1], pass[3]));
    }
    return total;
}

std::uint64_t PngWithoutMetadata::MaxDataBytes() const
{
    const std::uint64_t rows = RowBytes();
    if (rows == 0)
        return kAllData;
    // zlib's header and checksum; the rows stored, 5 bytes a block of 16 KB; an eighth more for
    // fixed codes; and room for the code tables of a small picture's block.
    return 2 + 4 + rows + 5 * (rows / 16384 + 1) + rows / 8 + 1024;
}

bool PngWithoutMetadata::RowsFit() const
{
    // A byte of rows before the first match, and a match's worth of rounding.
    constexpr std::uint64_t kMostRowsPerByte = 1032;
    const std::uint64_t rows = RowBytes();
    return rows == 0 || rows <= kMostRowsPerByte * (m_dataInChunks + 1);
}

bool PngWithoutMetadata::RowsLikely() const
{
    constexpr std::uint64_t kLikelyRowsPerByte = 64;
    const std::uint64_t rows = RowBytes();
    return rows == 0 || rows <= kLikelyRowsPerByte * (m_dataInChunks + 1);
}

std::uint64_t PngWithoutMetadata::DataBytes() const
{
    const std::uint64_t most = MaxDataBytes();
    return m_dataInChunks <= most ? kAllData : std::min(m_streamBytes, most);
}

PngWithoutMetadata::Layout PngWithoutMetadata::WeighRows()
{
    const std::uint64_t rows = RowBytes();
    const std::uint64_t most = MaxDataBytes();
    if (rows == 0)
        return Layout::Sound; // a header libpng refuses itself
    z_stream stream {};
    if (inflateInit(&stream) != Z_OK)
        return Layout::Sound; // the decoder is left to judge
    const std::unique_ptr<z_stream, int (*)(z_stream*)> end(&stream, &inflateEnd);
    constexpr std::size_t kPiece = 16 * 1024;
    const auto in = std::make_unique<unsigned char[]>(kPiece);
    const auto out = std::make_unique<unsigned char[]>(kPiece);
    std::uint64_t fed = 0; // compressed bytes given to inflate
    std::uint64_t inflated = 0;
    bool ended = false;
    std::int64_t offset = kSignatureBytes;
    unsigned char head[kChunkHead];
    // The walk found every chunk inside the file, up to the end chunk.
    while (!ended && fed < most && ReadAt(m_file, offset, head, kChunkHead)
        && !IsType(head + 4, "IEND")) {
        const std::uint32_t length = BigEndian32(head);
        if (IsType(head + 4, "IDAT")) {
            std::uint64_t left = std::min<std::uint64_t>(length, most - fed);
            if (::fseeko(m_file, off_t(offset + kChunkHead), SEEK_SET) != 0)
                break;
            while (left > 0 && !ended) {
                const std::size_t piece = std::size_t(std::min<std::uint64_t>(left, kPiece));
                if (std::fread(in.get(), 1, piece, m_file) != piece) {
                    ended = true;
                    break;
                }
                stream.next_in = in.get();
                stream.avail_in = uInt(piece);
                while (stream.avail_in > 0 && !ended) {
                    stream.next_out = out.get();
                    stream.avail_out = uInt(kPiece);
                    const int result = inflate(&stream, Z_NO_FLUSH);
                    inflated += kPiece - stream.avail_out;
                    // Past the rows a stream holds nothing a decoder takes: no longer read on.
                    if (result != Z_OK || inflated > rows + kPiece)
                        ended = true;
                }
                fed += piece - stream.avail_in;
                left -= piece;
            }
        }
        offset += kChunkFrame + std::int64_t(length);
    }
    m_streamBytes = fed;
    return inflated >= rows ? Layout::Sound : Layout::Damaged;
}

std::size_t PngWithoutMetadata::Read(unsigned char* buffer, std::size_t size)
{
    std::size_t written = 0;
    while (written < size) {
        if (!m_pending.Empty()) {
            written += m_pending.Take(buffer + written, size - written);
            continue;
        }
        if (m_copy > 0) {
            const std::size_t n = std::fread(buffer + written, 1,
                std::size_t(std::min<std::uint64_t>(m_copy, size - written)), m_file);
            if (n == 0) {
                // The file changed since its walk.
                m_copy = 0;
                m_ended = true;
                break;
            }
            if (m_cutChunk)
                m_crc = std::uint32_t(crc32(m_crc, buffer + written, uInt(n)));
            written += n;
            m_copy -= n;
            if (m_copy == 0 && m_cutChunk) {
                const unsigned char crc[4]
                    = { (unsigned char)(m_crc >> 24), (unsigned char)(m_crc >> 16),
                          (unsigned char)(m_crc >> 8), (unsigned char)m_crc };
                m_pending.Put(crc, sizeof crc);
                m_cutChunk = false;
            }
            continue;
        }
        if (m_ended)
            break;
        if (m_next == 0) {
            if (std::fseek(m_file, 0, SEEK_SET) != 0) {
                m_ended = true;
                break;
            }
            m_copy = kSignatureBytes;
            m_next = kSignatureBytes;
            continue;
        }
        unsigned char head[kChunkHead];
        if (!ReadAt(m_file, m_next, head, sizeof head)) {
            m_ended = true;
            break;
        }
        const std::uint32_t length = BigEndian32(head);
        if (length > kMaxChunkLength) {
            m_ended = true;
            break;
        }
        m_next += kChunkFrame + std::int64_t(length);
        if (IsType(head + 4, "IDAT") && m_dataLeft != kAllData) {
            // Compressed data past what the picture can need: as far as its stream goes.
            if (m_dataLeft == 0)
                continue;
            const std::uint32_t passed = std::uint32_t(std::min<std::uint64_t>(length, m_dataLeft));
            m_dataLeft -= passed;
            if (passed < length) {
                const unsigned char cut[kChunkHead]
                    = { (unsigned char)(passed >> 24), (unsigned char)(passed >> 16),
                          (unsigned char)(passed >> 8), (unsigned char)passed, 'I', 'D', 'A', 'T' };
                m_pending.Put(cut, sizeof cut);
                m_crc = std::uint32_t(crc32(crc32(0, nullptr, 0), cut + 4, 4));
                m_cutChunk = true;
                m_copy = passed; // from where the head was read, the chunk's data
                continue;
            }
        }
        if (PassOn(head + 4, length)) {
            m_pending.Put(head, sizeof head);
            m_copy = std::uint64_t(length) + (kChunkFrame - kChunkHead);
            m_ended = IsType(head + 4, "IEND");
        }
    }
    m_delivered += written;
    return written;
}
