#include "platform/image/ReducedPng.h"

#include "platform/image/ReducedPicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>
#include <vector>
#include <zlib.h>

namespace {

constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;

std::uint32_t BigEndian32(const unsigned char* at)
{
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8
        | at[3];
}

// The header's fields and what the rows are made of.
struct Kind
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int depth = 0;
    int colour = 0;
    bool interlaced = false;

    int Samples() const
    {
        static constexpr int kSamples[] = { 1, 0, 3, 1, 2, 0, 4 };
        return colour >= 0 && colour <= 6 ? kSamples[colour] : 0;
    }
    bool Valid() const
    {
        const bool depthTaken = colour == 0
            ? (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16)
            : colour == 3 ? (depth == 1 || depth == 2 || depth == 4 || depth == 8)
                          : (depth == 8 || depth == 16);
        return Samples() > 0 && depthTaken && width > 0 && height > 0 && width <= kMaxChunkLength
            && height <= kMaxChunkLength;
    }
    int BitsPerPixel() const { return Samples() * depth; }
};

// The chunks of the file read in turn from its start, each checked against its CRC once it has
// been read whole.
class Chunks
{
public:
    explicit Chunks(FILE* file)
        : m_file(file)
    {
    }

    // The next chunk's head; false at the file's end or on a length PNG does not allow.
    bool Next()
    {
        if (m_offset == 0) {
            m_offset = 8; // the signature
        } else {
            m_offset += 12 + std::int64_t(m_length);
        }
        unsigned char head[8];
        if (::fseeko(m_file, off_t(m_offset), SEEK_SET) != 0
            || std::fread(head, 1, sizeof head, m_file) != sizeof head)
            return false;
        m_length = BigEndian32(head);
        std::memcpy(m_type, head + 4, 4);
        m_left = m_length;
        m_crc = std::uint32_t(crc32(crc32(0, nullptr, 0), head + 4, 4));
        return m_length <= kMaxChunkLength;
    }
    bool Is(const char* type) const { return std::memcmp(m_type, type, 4) == 0; }
    std::uint32_t Length() const { return m_length; }
    std::uint32_t Left() const { return m_left; }

    // Up to count more bytes of the chunk's data; fewer at its end or the file's.
    std::size_t Read(unsigned char* buffer, std::size_t count)
    {
        count = std::min<std::size_t>(count, m_left);
        if (::fseeko(m_file, off_t(m_offset + 8 + (m_length - m_left)), SEEK_SET) != 0)
            return 0;
        const std::size_t got = std::fread(buffer, 1, count, m_file);
        m_crc = std::uint32_t(crc32(m_crc, buffer, uInt(got)));
        m_left -= std::uint32_t(got);
        return got;
    }
    // After the whole of its data was read: whether the chunk's CRC is its data's.
    bool CrcMatches()
    {
        unsigned char crc[4];
        return m_left == 0 && ::fseeko(m_file, off_t(m_offset + 8 + m_length), SEEK_SET) == 0
            && std::fread(crc, 1, 4, m_file) == 4 && BigEndian32(crc) == m_crc;
    }
    // The whole of a small chunk's data, checked.
    bool ReadWhole(unsigned char* buffer, std::size_t room)
    {
        return m_length <= room && Read(buffer, m_length) == m_length && CrcMatches();
    }

private:
    FILE* m_file;
    std::int64_t m_offset = 0;
    std::uint32_t m_length = 0;
    std::uint32_t m_left = 0;
    std::uint32_t m_crc = 0;
    unsigned char m_type[4] {};
};

// The compressed data of the IDAT chunks in turn, inflated.
class Inflated
{
public:
    Inflated(Chunks& chunks, std::uint64_t most)
        : m_chunks(chunks)
        , m_most(most)
    {
        m_ready = inflateInit(&m_stream) == Z_OK;
    }
    ~Inflated()
    {
        if (m_ready)
            inflateEnd(&m_stream);
    }
    Inflated(const Inflated&) = delete;
    Inflated& operator=(const Inflated&) = delete;

    // Once the rows are read: whether the data chunk they ended in, when read through, is what
    // its CRC says (libpng reads it through and checks it).
    bool LastChunkSound() { return m_chunks.Left() > 0 || m_chunks.CrcMatches(); }

    // Fills count bytes; false when the stream breaks, ends or runs out of data first.
    bool Fill(unsigned char* out, std::size_t count)
    {
        if (!m_ready)
            return false;
        m_stream.next_out = out;
        m_stream.avail_out = uInt(count);
        while (m_stream.avail_out > 0) {
            if (m_stream.avail_in == 0 && !Feed())
                return false;
            const int result = inflate(&m_stream, Z_NO_FLUSH);
            if (result == Z_STREAM_END)
                return m_stream.avail_out == 0;
            if (result != Z_OK && result != Z_BUF_ERROR)
                return false;
            if (result == Z_BUF_ERROR && m_stream.avail_in > 0)
                return false;
        }
        return true;
    }

private:
    // More compressed data from the current IDAT chunk or the ones after it.
    bool Feed()
    {
        while (m_chunks.Left() == 0) {
            // A chunk read through is checked, as libpng checks it.
            if (!m_chunks.CrcMatches() || !m_chunks.Next() || !m_chunks.Is("IDAT"))
                return false;
        }
        if (m_fed >= m_most)
            return false;
        const std::size_t want
            = std::size_t(std::min<std::uint64_t>(m_input.size(), m_most - m_fed));
        const std::size_t got = m_chunks.Read(m_input.data(), want);
        if (got == 0)
            return false;
        m_fed += got;
        m_stream.next_in = m_input.data();
        m_stream.avail_in = uInt(got);
        return true;
    }

    Chunks& m_chunks;
    std::uint64_t m_most;
    std::uint64_t m_fed = 0;
    z_stream m_stream {};
    bool m_ready = false;
    std::array<unsigned char, 64 * 1024> m_input {};
};

// Undoes a row's filter in place, with the row before it (zeros for a pass's first row).
bool Unfilter(int filter, unsigned char* row, const unsigned char* previous, std::size_t bytes,
    std::size_t pixelBytes)
{
    switch (filter) {
    case 0:
        return true;
    case 1:
        for (std::size_t i = pixelBytes; i < bytes; ++i)
            row[i] = static_cast<unsigned char>(row[i] + row[i - pixelBytes]);
        return true;
    case 2:
        for (std::size_t i = 0; i < bytes; ++i)
            row[i] = static_cast<unsigned char>(row[i] + previous[i]);
        return true;
    case 3:
        for (std::size_t i = 0; i < bytes; ++i) {
            const int left = i >= pixelBytes ? row[i - pixelBytes] : 0;
            row[i] = static_cast<unsigned char>(row[i] + ((left + previous[i]) >> 1));
        }
        return true;
    case 4:
        for (std::size_t i = 0; i < bytes; ++i) {
            const int a = i >= pixelBytes ? row[i - pixelBytes] : 0;
            const int b = previous[i];
            const int c = i >= pixelBytes ? previous[i - pixelBytes] : 0;
            const int p = a + b - c;
            const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            const int predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            row[i] = static_cast<unsigned char>(row[i] + predictor);
        }
        return true;
    default:
        return false;
    }
}

// What turns a row's pixels into colours: the palette and transparency, and the gamma table.
class Colours
{
public:
    Colours(const Kind& kind)
        : m_kind(kind)
    {
        for (int i = 0; i < 256; ++i)
            m_gamma[std::size_t(i)] = static_cast<unsigned char>(i);
        m_palette.fill(qRgb(0, 0, 0));
    }

    void SetPalette(const unsigned char* entries, std::size_t count)
    {
        for (std::size_t i = 0; i < count && i < 256; ++i)
            m_palette[i] = qRgb(entries[3 * i], entries[3 * i + 1], entries[3 * i + 2]);
    }
    void SetTransparency(const unsigned char* data, std::size_t length)
    {
        if (m_kind.colour == 3) {
            for (std::size_t i = 0; i < length && i < 256; ++i)
                m_palette[i] = (m_palette[i] & 0x00FFFFFF) | (QRgb(data[i]) << 24);
        } else if ((m_kind.colour == 0 && length == 2) || (m_kind.colour == 2 && length == 6)) {
            m_keyed = true;
            for (std::size_t i = 0; i < length / 2; ++i)
                m_key[i] = unsigned(data[2 * i]) << 8 | data[2 * i + 1];
        }
    }
    // As libpng corrects for a screen of gamma 2.2 when FreeImage asks it to; a file gamma
    // within 5 % of the screen's own is left alone, as libpng leaves it.
    void SetGamma(std::uint32_t encoded)
    {
        const double file = encoded / 100000.0;
        if (file <= 0 || std::abs(file * 2.2 - 1) < 0.05)
            return;
        for (int i = 0; i < 256; ++i)
            m_gamma[std::size_t(i)] = static_cast<unsigned char>(
                std::lround(255 * std::pow(i / 255.0, 1 / (file * 2.2))));
    }

    QRgb Pixel(const unsigned char* row, std::size_t x) const
    {
        const int depth = m_kind.depth;
        if (depth < 8) {
            const std::size_t bit = x * std::size_t(depth);
            const unsigned value
                = (row[bit >> 3] >> (8 - depth - int(bit & 7))) & ((1u << depth) - 1);
            if (m_kind.colour == 3)
                return Corrected(m_palette[value]);
            const int grey = int(value * 255 / ((1u << depth) - 1));
            return Corrected(qRgba(grey, grey, grey, m_keyed && value == m_key[0] ? 0 : 255));
        }
        const std::size_t samples = std::size_t(m_kind.Samples());
        unsigned raw[4] {};
        unsigned high[4] {};
        if (depth == 8) {
            for (std::size_t s = 0; s < samples; ++s)
                raw[s] = high[s] = row[x * samples + s];
        } else {
            for (std::size_t s = 0; s < samples; ++s) {
                const unsigned char* at = row + 2 * (x * samples + s);
                raw[s] = unsigned(at[0]) << 8 | at[1];
                high[s] = at[0];
            }
        }
        switch (m_kind.colour) {
        case 0:
            return Corrected(qRgba(
                int(high[0]), int(high[0]), int(high[0]), m_keyed && raw[0] == m_key[0] ? 0 : 255));
        case 2:
            return Corrected(qRgba(int(high[0]), int(high[1]), int(high[2]),
                m_keyed && raw[0] == m_key[0] && raw[1] == m_key[1] && raw[2] == m_key[2] ? 0
                                                                                          : 255));
        case 3:
            return Corrected(m_palette[raw[0]]);
        case 4:
            return Corrected(qRgba(int(high[0]), int(high[0]), int(high[0]), int(high[1])));
        default:
            return Corrected(qRgba(int(high[0]), int(high[1]), int(high[2]), int(high[3])));
        }
    }

private:
    QRgb Corrected(QRgb colour) const
    {
        return qRgba(m_gamma[std::size_t(qRed(colour))], m_gamma[std::size_t(qGreen(colour))],
            m_gamma[std::size_t(qBlue(colour))], qAlpha(colour));
    }

    Kind m_kind;
    std::array<QRgb, 256> m_palette {};
    std::array<unsigned char, 256> m_gamma {};
    bool m_keyed = false;
    unsigned m_key[3] {};
};

} // namespace

QImage DecodeReducedPng(FILE* file, QSize target, std::uint64_t dataBytes, bool& damaged)
{
    damaged = true;
    Chunks chunks(file);
    if (!chunks.Next() || !chunks.Is("IHDR"))
        return {};
    unsigned char header[13];
    if (!chunks.ReadWhole(header, sizeof header) || chunks.Length() != sizeof header)
        return {};
    Kind kind;
    kind.width = BigEndian32(header);
    kind.height = BigEndian32(header + 4);
    kind.depth = header[8];
    kind.colour = header[9];
    kind.interlaced = header[12] == 1;
    if (!kind.Valid() || header[10] != 0 || header[11] != 0 || header[12] > 1)
        return {};
    const QSize size(int(kind.width), int(kind.height));
    target = target.isEmpty() ? size : target.boundedTo(size);

    // The chunks before the data that say how its pixels look.
    Colours colours(kind);
    bool palette = false;
    for (;;) {
        if (!chunks.Next())
            return {};
        if (chunks.Is("IDAT"))
            break;
        if (chunks.Is("IEND"))
            return {};
        unsigned char data[3 * 256];
        if (chunks.Is("PLTE")) {
            if (chunks.Length() % 3 != 0 || !chunks.ReadWhole(data, sizeof data))
                return {};
            colours.SetPalette(data, chunks.Length() / 3);
            palette = true;
        } else if (chunks.Is("tRNS") && chunks.Length() <= 256) {
            // A damaged ancillary chunk is passed over, as libpng passes over it.
            if (chunks.ReadWhole(data, sizeof data))
                colours.SetTransparency(data, chunks.Length());
        } else if (chunks.Is("gAMA") && chunks.Length() == 4) {
            if (chunks.ReadWhole(data, sizeof data))
                colours.SetGamma(BigEndian32(data));
        }
    }
    if (kind.colour == 3 && !palette)
        return {};

    PictureSampler sampler(size, target);
    const std::vector<int>& columns = sampler.Columns();
    Inflated inflated(chunks, dataBytes);
    const std::size_t pixelBytes = std::size_t(std::max(1, kind.BitsPerPixel() / 8));
    // Adam7's seven passes, each a picture of every n-th pixel from a start: x start, y start,
    // x step, y step; one pass of every pixel when not interlaced.
    static constexpr int kAdam7[7][4] = { { 0, 0, 8, 8 }, { 4, 0, 8, 8 }, { 0, 4, 4, 8 },
        { 2, 0, 4, 4 }, { 0, 2, 2, 4 }, { 1, 0, 2, 2 }, { 0, 1, 1, 2 } };
    static constexpr int kWhole[1][4] = { { 0, 0, 1, 1 } };
    const auto passes
        = kind.interlaced ? std::span<const int[4]>(kAdam7) : std::span<const int[4]>(kWhole);
    std::vector<unsigned char> row, previous;
    for (const auto& pass : passes) {
        const auto count = [](std::uint32_t side, int start, int step) -> std::uint32_t {
            return side > std::uint32_t(start) ? (side - start + step - 1) / step : 0;
        };
        const std::uint32_t across = count(kind.width, pass[0], pass[2]);
        const std::uint32_t down = count(kind.height, pass[1], pass[3]);
        if (across == 0 || down == 0)
            continue;
        const std::size_t bytes = (std::size_t(across) * std::size_t(kind.BitsPerPixel()) + 7) / 8;
        row.assign(bytes + 1, 0);
        previous.assign(bytes + 1, 0);
        // The grid's columns that this pass holds, and where they are in its rows.
        std::vector<std::pair<int, std::size_t>> held; // grid column, pixel in the row
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (columns[c] >= pass[0] && (columns[c] - pass[0]) % pass[2] == 0)
                held.emplace_back(int(c), std::size_t((columns[c] - pass[0]) / pass[2]));
        for (std::uint32_t r = 0; r < down; ++r) {
            if (!inflated.Fill(row.data(), row.size())
                || !Unfilter(row[0], row.data() + 1, previous.data() + 1, bytes, pixelBytes))
                return {};
            const int gridRow = sampler.GridRow(int(pass[1] + r * std::uint32_t(pass[3])));
            if (gridRow >= 0)
                for (const auto& [column, x] : held)
                    sampler.Put(gridRow, column, colours.Pixel(row.data() + 1, x));
            row.swap(previous);
        }
    }
    if (!inflated.LastChunkSound())
        return {};
    damaged = false;
    return sampler.Result();
}
