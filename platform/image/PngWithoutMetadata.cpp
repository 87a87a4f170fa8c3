#include "platform/image/PngWithoutMetadata.h"

#include "platform/image/ForwardStreamIo.h"

#include <FreeImage.h>
#include <algorithm>
#include <cstring>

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

PngWithoutMetadata::PngWithoutMetadata(FILE* file)
    : m_file(file)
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
        offset += kChunkFrame + std::int64_t(length);
    }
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
            written += n;
            m_copy -= n;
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
        if (PassOn(head + 4, length)) {
            m_pending.Put(head, sizeof head);
            m_copy = std::uint64_t(length) + (kChunkFrame - kChunkHead);
            m_ended = IsType(head + 4, "IEND");
        }
    }
    m_delivered += written;
    return written;
}
