#pragma once
// Turns a frame of the camera's format into the pixels the frame grabbers work on: 24 bits,
// blue green red, bottom row first, rows of width x 3 bytes without padding. libv4lconvert does
// the conversion; rows that do not depend on each other are converted a strip at a time into a
// small buffer and put in place bottom-up from there, so the row flip costs no extra pass over
// the whole frame.
//
// One converter serves one thread.
#include "platform/video/VideoFormats.h"

#include <cstddef>
#include <vector>

struct v4lconvert_data;

class FrameConverter
{
public:
    FrameConverter();
    ~FrameConverter();
    FrameConverter(const FrameConverter&) = delete;
    FrameConverter& operator=(const FrameConverter&) = delete;

    // Formats the conversion knows.
    static bool CanConvert(std::uint32_t pixelFormat);
    // Bytes a frame of the format needs at least (for JPEG frames, a header's worth).
    static std::size_t MinimumFrameLength(const FrameFormat& format);

    // Resizes out to width x height x 3 and fills it. False for a frame shorter than its format
    // needs, one that does not decode, or a format it does not know; out holds nothing useful
    // then. Reusing out from frame to frame saves an allocation per frame.
    bool ToBgrBottomUp(const FrameFormat& format, const unsigned char* data, std::size_t length,
        std::vector<unsigned char>& out);
    // The conversion alone, top row first, in one call of the library.
    bool ToBgrTopDown(const FrameFormat& format, const unsigned char* data, std::size_t length,
        std::vector<unsigned char>& out);

private:
    bool Convert(const FrameFormat& format, const unsigned char* data, std::size_t length,
        unsigned char* target, int rows);

    v4lconvert_data* m_convert = nullptr;
    std::vector<unsigned char> m_strip;
    std::vector<unsigned char> m_jpeg;
};
