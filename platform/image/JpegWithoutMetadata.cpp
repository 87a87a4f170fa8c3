#include "platform/image/JpegWithoutMetadata.h"

#include "platform/image/ForwardStreamIo.h"

#include <FreeImage.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t kBlock = 64 * 1024;

// What a file may hold before its first scan. A camera's metadata comes in segments of at most
// 64 KB: EXIF with its thumbnail in one, an ICC profile in up to 255 (16 MB at the most), XMP
// extended over as many as it needs, a few MB. A file that goes on further without a scan is no
// picture, however long: a sparse file of 20 GB would otherwise be read to its end.
constexpr std::uint64_t kMaxBytesBeforeScan = 32u << 20;
// And what it may hold after that for each sample of its frame. Coded data takes at most 216
// bytes for a block of 64 samples (every coefficient in its longest code), twice that with every
// byte stuffed; 8 bytes a sample leaves room for a progressive picture's further scans and
// tables. A file that goes on further without its end marker ends there, as a cut file does.
constexpr std::uint64_t kMaxBytesPerSample = 8;

constexpr unsigned char kSoi = 0xD8;
constexpr unsigned char kEoi = 0xD9;
constexpr unsigned char kSos = 0xDA;
constexpr unsigned char kApp0 = 0xE0;
constexpr unsigned char kApp14 = 0xEE;
constexpr unsigned char kApp15 = 0xEF;
constexpr unsigned char kCom = 0xFE;

bool IsRestart(unsigned char code)
{
    return code >= 0xD0 && code <= 0xD7;
}

// A start-of-frame marker: SOF0 .. SOF15 but for the tables DHT (C4) and DAC (CC) and the
// reserved JPG (C8).
bool IsFrame(unsigned char code)
{
    return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
}

// The shortest segments libjpeg reads as a JFIF or an Adobe header; it passes over shorter ones.
constexpr std::size_t kJfifBytes = 14;
constexpr std::size_t kAdobeBytes = 12;

// Whether an APPn or COM segment whose body starts with id (held bytes of it; body bytes in all)
// is one libjpeg itself reads for the pixels.
bool KeepApplicationSegment(
    unsigned char code, const unsigned char* id, std::size_t held, std::size_t body)
{
    // A JFIF header of another major revision makes libjpeg warn, and its first warning is the
    // only one FreeImage hears: a later one of damage would go unheard.
    if (code == kApp0)
        return body >= kJfifBytes && held >= 7 && std::memcmp(id, "JFIF\0", 5) == 0 && id[5] == 1;
    if (code == kApp14)
        return body >= kAdobeBytes && held >= 5 && std::memcmp(id, "Adobe", 5) == 0;
    return false;
}

} // namespace

JpegWithoutMetadata::JpegWithoutMetadata(Source source)
    : m_source(std::move(source))
    , m_buffer(kBlock)
{
}

FreeImageIO JpegWithoutMetadata::Io()
{
    return ForwardStreamIo<JpegWithoutMetadata>();
}

bool JpegWithoutMetadata::Hold(std::size_t count)
{
    if (Held() >= count)
        return true;
    if (m_begin > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_begin, Held());
        m_end -= m_begin;
        m_begin = 0;
    }
    while (Held() < count && !m_sourceEnded) {
        if (m_taken >= Allowance()) {
            m_sourceEnded = true;
            m_pastAllowance = true;
            break;
        }
        const std::size_t room = m_buffer.size() - m_end;
        const std::size_t got = std::min(m_source(m_buffer.data() + m_end, room), room);
        if (got == 0)
            m_sourceEnded = true;
        m_end += got;
        m_taken += got;
    }
    return Held() >= count;
}

std::size_t JpegWithoutMetadata::Read(unsigned char* buffer, std::size_t size)
{
    std::size_t written = 0;
    while (written < size) {
        if (!m_pending.Empty()) {
            written += m_pending.Take(buffer + written, size - written);
            continue;
        }
        if (m_state == State::End)
            break;
        if (!Hold(1)) {
            m_cutShort = true;
            break;
        }
        const unsigned char* held = m_buffer.data() + m_begin;
        if (m_copy > 0) {
            const std::size_t n = std::min({ m_copy, Held(), size - written });
            std::memcpy(buffer + written, held, n);
            m_begin += n;
            m_copy -= n;
            written += n;
            continue;
        }
        if (m_skip > 0) {
            const std::size_t n = std::min(m_skip, Held());
            m_begin += n;
            m_skip -= n;
            continue;
        }
        switch (m_state) {
        case State::Start:
            // The caller has seen the start marker; anything else gives an empty stream.
            if (Hold(2) && m_buffer[m_begin] == 0xFF && m_buffer[m_begin + 1] == kSoi) {
                m_begin += 2;
                Emit(0xFF);
                Emit(kSoi);
                m_state = State::Between;
            } else {
                m_state = State::End;
            }
            break;
        case State::Between: {
            const auto* ff = static_cast<const unsigned char*>(std::memchr(held, 0xFF, Held()));
            if (!ff) {
                m_begin = m_end;
                break;
            }
            m_begin += std::size_t(ff - held) + 1;
            m_state = State::Marker;
            break;
        }
        case State::Marker:
            TakeMarker();
            break;
        case State::Entropy: {
            const std::size_t room = std::min(Held(), size - written);
            const auto* ff = static_cast<const unsigned char*>(std::memchr(held, 0xFF, room));
            const std::size_t n = ff ? std::size_t(ff - held) : room;
            std::memcpy(buffer + written, held, n);
            m_begin += n;
            written += n;
            if (m_scans == 1)
                m_firstScanBytes += n;
            std::size_t zeros = 0;
            while (zeros < n && held[n - 1 - zeros] == 0)
                ++zeros;
            m_zeroRun = zeros == n ? m_zeroRun + n : zeros;
            if (ff) {
                ++m_begin;
                m_state = State::EntropyFF;
            }
            break;
        }
        case State::EntropyFF: {
            const unsigned char code = held[0];
            if (code == 0x00 || IsRestart(code)) {
                if (code == 0x00 && m_scans == 1)
                    ++m_firstScanBytes; // a stuffed FF, a byte of data
                // A stuffed FF is data, which ends a run of zeros; a restart ends its interval.
                if (code != 0x00)
                    m_emptyTail += m_zeroRun;
                m_zeroRun = 0;
                ++m_begin;
                Emit(0xFF);
                Emit(code);
                m_state = State::Entropy;
            } else if (code == 0xFF) {
                ++m_begin; // a fill byte, which libjpeg passes over
            } else {
                m_emptyTail += m_zeroRun;
                m_zeroRun = 0;
                m_state = State::Marker;
            }
            break;
        }
        case State::End:
            break;
        }
    }
    m_delivered += written;
    return written;
}

void JpegWithoutMetadata::TakeMarker()
{
    const unsigned char code = m_buffer[m_begin];
    if (code == 0xFF) {
        ++m_begin; // fill
        return;
    }
    if (code == 0x00) {
        ++m_begin; // no marker: stray bytes
        m_state = State::Between;
        return;
    }
    if (code == kSoi || code == kEoi || code == 0x01 || IsRestart(code)) {
        ++m_begin;
        Emit(0xFF);
        Emit(code);
        m_state = code == kEoi ? State::End : State::Between;
        return;
    }
    // Every other marker has a two-byte length that counts itself; an APP segment names its kind
    // in the bytes after it.
    Hold(3 + 7);
    if (Held() < 3) {
        m_begin = m_end; // the file ends inside the marker
        return;
    }
    const unsigned char* at = m_buffer.data() + m_begin;
    const std::size_t length = std::size_t(at[1]) << 8 | at[2];
    const std::size_t body = length >= 2 ? length - 2 : 0;
    const bool application = (code >= kApp0 && code <= kApp15) || code == kCom;
    // A length too short for itself is passed on for libjpeg to refuse.
    if (length >= 2 && application && !KeepApplicationSegment(code, at + 3, Held() - 3, body)) {
        m_begin += 3;
        m_skip = body;
        m_state = State::Between;
        return;
    }
    if (IsFrame(code) && m_frame.code == 0) {
        // Precision, height, width, the number of components, then three bytes a component:
        // its id, its sampling factors (horizontal, vertical) and its table.
        Hold(3 + std::min<std::size_t>(body, 6 + 3 * 255));
        at = m_buffer.data() + m_begin;
        if (body >= 5 && Held() >= 3 + 5)
            m_frame = { code, int(at[3]), int(at[6]) << 8 | at[7], int(at[4]) << 8 | at[5] };
        const std::size_t count = body >= 6 && Held() >= 3 + 6 ? at[8] : 0;
        if (count > 0 && body >= 6 + 3 * count && Held() >= 3 + 6 + 3 * count) {
            int most = 1, sum = 0, mostAcross = 1, mostDown = 1;
            for (std::size_t i = 0; i < count; ++i) {
                const int factors = at[10 + 3 * i];
                const int across = std::max(1, factors >> 4), down = std::max(1, factors & 0x0F);
                most = std::max(most, across * down);
                mostAcross = std::max(mostAcross, across);
                mostDown = std::max(mostDown, down);
                sum += across * down;
            }
            m_frame.components = int(count);
            m_frame.blocksPerFullBlock = double(sum) / most;
            // A component sampled at a fraction of the most has that fraction of the samples,
            // rounded up, in blocks of 8 x 8, the last of a row or column padded.
            const auto blocks = [](std::uint64_t side, int factor, int most) {
                return ((side * std::uint64_t(factor) + std::uint64_t(most) - 1) / most + 7) / 8;
            };
            for (std::size_t i = 0; i < count; ++i) {
                const int factors = at[10 + 3 * i];
                const int across = std::max(1, factors >> 4), down = std::max(1, factors & 0x0F);
                m_components.push_back({ int(at[9 + 3 * i]),
                    blocks(std::uint64_t(m_frame.width), across, mostAcross)
                        * blocks(std::uint64_t(m_frame.height), down, mostDown) });
            }
        }
    }
    if (code == kSos && length >= 3 && Held() >= 4) {
        ++m_scans;
        // The components of the scan, two bytes each, then the first coefficient it codes
        // (0: the DC, which every block codes) and two more bytes.
        Hold(3 + 1 + 2 * 255 + 3);
        at = m_buffer.data() + m_begin;
        const std::size_t count = at[3];
        for (std::size_t i = 0; i < count && 4 + 2 * i < Held(); ++i)
            for (const Component& component : m_components)
                if (component.id == at[4 + 2 * i]) {
                    m_scanBlocks += component.blocks;
                    break;
                }
        if (m_scanBlocks > kMaxScanBlocks) {
            m_tooMuchScanWork = true;
            m_state = State::End;
            return;
        }
    }
    if (code == kSos && !m_scanSeen && length >= 3 && Held() >= 4) {
        m_scanSeen = true;
        m_frame.oneScan = m_frame.code != 0 && at[3] == m_frame.components && m_frame.code != 0xC2
            && m_frame.code != 0xCA;
        const std::size_t count = at[3];
        const bool huffman = m_frame.code == 0xC0 || m_frame.code == 0xC1 || m_frame.code == 0xC2;
        if (huffman && body >= 1 + 2 * count + 3 && Held() >= 3 + 1 + 2 * count + 3
            && at[4 + 2 * count] == 0) {
            // A sequential scan codes each block's DC and AC coefficients, a code at least for
            // each; a progressive one's first scan the DC alone.
            const std::uint64_t bits = m_frame.code == 0xC2 ? 1 : 2;
            for (std::size_t i = 0; i < count; ++i)
                for (const Component& component : m_components)
                    if (component.id == at[4 + 2 * i]) {
                        m_firstScanBits += bits * component.blocks;
                        break;
                    }
        }
    }
    Emit(0xFF);
    Emit(code);
    Emit(at[1]);
    Emit(at[2]);
    m_begin += 3;
    m_copy = body;
    m_state = code == kSos && length >= 2 ? State::Entropy : State::Between;
}

std::uint64_t JpegWithoutMetadata::Allowance() const
{
    if (!m_scanSeen)
        return kMaxBytesBeforeScan;
    const std::uint64_t samples = std::uint64_t(m_frame.width) * std::uint64_t(m_frame.height)
        * std::max(1, m_frame.components);
    return kMaxBytesBeforeScan + kMaxBytesPerSample * samples;
}

JpegWithoutMetadata::Frame JpegWithoutMetadata::ReadFrame()
{
    // The frame comes before the first scan; the bytes before it are few, as metadata is passed
    // over unread.
    unsigned char scratch[4096];
    while (!m_scanSeen && m_state != State::End && Read(scratch, sizeof scratch) > 0) { }
    return m_pastAllowance && !m_scanSeen ? Frame() : m_frame;
}

JpegWithoutMetadata::Scans JpegWithoutMetadata::WeighScans(bool allScans)
{
    const std::uint64_t needed = (m_firstScanBits + 7) / 8;
    unsigned char scratch[16384];
    while (m_state != State::End && (allScans || (m_scans <= 1 && m_firstScanBytes < needed)))
        if (Read(scratch, sizeof scratch) == 0)
            break;
    Scans scans;
    scans.firstScanShort = m_firstScanBytes < needed;
    scans.tooMuchWork = m_tooMuchScanWork;
    scans.meaningfulBytes = MeaningfulBytes();
    return scans;
}

bool JpegWithoutMetadata::Frame::Decodable() const
{
    // Huffman baseline, extended and progressive, arithmetic sequential and progressive, of 8-bit
    // samples: what libjpeg decodes. Lossless and hierarchical pictures it refuses, and a 12-bit
    // picture is a kind it was not built for, not damage.
    return precision == 8
        && (code == 0xC0 || code == 0xC1 || code == 0xC2 || code == 0xC9 || code == 0xCA);
}

FreeImageBitmap LoadJpegWithoutMetadata(
    JpegWithoutMetadata::Source source, int flags, bool* unfinished)
{
    InitialiseFreeImage();
    JpegWithoutMetadata stream(std::move(source));
    FreeImageIO io = JpegWithoutMetadata::Io();
    FreeImageBitmap bitmap(FreeImage_LoadFromHandle(FIF_JPEG, &io, &stream, flags));
    if (unfinished)
        *unfinished = stream.EndedWithoutEndMarker();
    return bitmap;
}
