#pragma once
// Pixel formats and frame sizes of video devices, named by their four-character codes as V4L2
// names them.
#include <QString>
#include <cstdint>

constexpr std::uint32_t MakeFourCC(char a, char b, char c, char d)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(a))
        | static_cast<std::uint32_t>(static_cast<unsigned char>(b)) << 8
        | static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 16
        | static_cast<std::uint32_t>(static_cast<unsigned char>(d)) << 24;
}

namespace PixelFormat {
constexpr std::uint32_t Yuyv = MakeFourCC('Y', 'U', 'Y', 'V');
constexpr std::uint32_t Uyvy = MakeFourCC('U', 'Y', 'V', 'Y');
constexpr std::uint32_t Mjpeg = MakeFourCC('M', 'J', 'P', 'G');
constexpr std::uint32_t Jpeg = MakeFourCC('J', 'P', 'E', 'G');
constexpr std::uint32_t Rgb24 = MakeFourCC('R', 'G', 'B', '3');
constexpr std::uint32_t Bgr24 = MakeFourCC('B', 'G', 'R', '3');
constexpr std::uint32_t Grey = MakeFourCC('G', 'R', 'E', 'Y');
constexpr std::uint32_t Nv12 = MakeFourCC('N', 'V', '1', '2');
constexpr std::uint32_t Yuv420 = MakeFourCC('Y', 'U', '1', '2');
constexpr std::uint32_t H264 = MakeFourCC('H', '2', '6', '4');
} // namespace PixelFormat

// Frames that are whole JPEG pictures rather than rows of pixels.
constexpr bool IsJpegFormat(std::uint32_t format)
{
    return format == PixelFormat::Mjpeg || format == PixelFormat::Jpeg;
}

// Frames of uncompressed 24-bit pixels.
constexpr bool IsRgb24Format(std::uint32_t format)
{
    return format == PixelFormat::Rgb24 || format == PixelFormat::Bgr24;
}

// "YUYV", "MJPG" ...
QString FourCCText(std::uint32_t format);

// One entry of a device's capabilities list: a pixel format at one frame size.
struct StreamCaps
{
    std::uint32_t pixelFormat = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const StreamCaps&, const StreamCaps&) = default;
};

// The format a stream delivers: the entry, with the bytes per row and per frame the device gives.
struct FrameFormat
{
    std::uint32_t pixelFormat = 0;
    int width = 0;
    int height = 0;
    int bytesPerLine = 0;
    int sizeImage = 0;

    StreamCaps Caps() const { return { pixelFormat, width, height }; }
};
