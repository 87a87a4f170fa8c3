#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

// Bytes a filtering stream makes up itself (a marker and its length, a chunk's length and type),
// to be passed on before the next bytes it copies from its file.
class PendingBytes
{
public:
    void Put(unsigned char byte) { m_bytes[m_count++] = byte; }
    void Put(const unsigned char* bytes, std::size_t count)
    {
        std::memcpy(m_bytes + m_count, bytes, count);
        m_count += count;
    }
    bool Empty() const { return m_done == m_count; }
    // Passes on up to room of them into buffer; returns how many.
    std::size_t Take(unsigned char* buffer, std::size_t room)
    {
        const std::size_t n = std::min(m_count - m_done, room);
        std::memcpy(buffer, m_bytes + m_done, n);
        m_done += n;
        if (m_done == m_count)
            m_done = m_count = 0;
        return n;
    }

private:
    unsigned char m_bytes[8] {};
    std::size_t m_count = 0;
    std::size_t m_done = 0;
};
