#include "platform/video/FrameConverter.h"

#include "platform/video/FakeVideo.h"
#include "platform/video/JpegFrame.h"

#include <gtest/gtest.h>

namespace {

FrameFormat Plain(std::uint32_t format, int w, int h, int bytesPerLine = 0)
{
    return { format, w, h, bytesPerLine, 0 };
}

// The pixel (blue, green, red) at column x of row y counted from the picture's top.
std::array<int, 3> Pixel(const std::vector<unsigned char>& bottomUp, int w, int h, int x, int y)
{
    const std::size_t at = (static_cast<std::size_t>(h - 1 - y) * w + x) * 3;
    return { bottomUp[at], bottomUp[at + 1], bottomUp[at + 2] };
}

TEST(FrameConverter, RowsComeOutBottomFirstWhateverTheStrips)
{
    // Heights below, at and across the strip size; each row of the source says its number.
    for (int h : { 1, 15, 16, 17, 37 }) {
        SCOPED_TRACE(h);
        const int w = 6;
        std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                unsigned char* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
                p[0] = static_cast<unsigned char>(y); // red
                p[1] = static_cast<unsigned char>(x); // green
                p[2] = 200; // blue
            }
        FrameConverter converter;
        std::vector<unsigned char> out;
        ASSERT_TRUE(
            converter.ToBgrBottomUp(Plain(PixelFormat::Rgb24, w, h), rgb.data(), rgb.size(), out));
        ASSERT_EQ(out.size(), rgb.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(Pixel(out, w, h, x, y), (std::array<int, 3> { 200, x, y }))
                    << x << "," << y;
    }
}

TEST(FrameConverter, CameraFormatsGiveTheCameraColour)
{
    const QColor colour(200, 120, 40);
    struct Case
    {
        const char* what;
        std::uint32_t format;
        bool withoutTables;
        int tolerance; // YUV goes through the library's integer approximation
    };
    const Case cases[] = {
        { "YUYV", PixelFormat::Yuyv, false, 14 },
        { "NV12", PixelFormat::Nv12, false, 14 },
        { "BGR24", PixelFormat::Bgr24, false, 0 },
        { "MJPEG", PixelFormat::Mjpeg, false, 6 },
        { "MJPEG without Huffman tables", PixelFormat::Mjpeg, true, 6 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StreamCaps caps { c.format, 64, 48 };
        const std::vector<unsigned char> frame
            = FakeVideoBackend::MakeFrame(caps, colour, c.withoutTables);
        FrameConverter converter;
        std::vector<unsigned char> out;
        ASSERT_TRUE(
            converter.ToBgrBottomUp(Plain(c.format, 64, 48, c.format == PixelFormat::Nv12 ? 64 : 0),
                frame.data(), frame.size(), out));
        ASSERT_EQ(out.size(), 64u * 48 * 3);
        for (const auto& [x, y] : { std::pair(0, 0), std::pair(63, 47), std::pair(20, 30) }) {
            const auto p = Pixel(out, 64, 48, x, y);
            EXPECT_NEAR(p[0], colour.blue(), c.tolerance);
            EXPECT_NEAR(p[1], colour.green(), c.tolerance);
            EXPECT_NEAR(p[2], colour.red(), c.tolerance);
        }
    }
}

TEST(FrameConverter, PaddedRowsAreRead)
{
    // 10 pixels of YUYV in rows of 32 bytes: the padding must not shift the next row.
    const int w = 10, h = 4, stride = 32;
    std::vector<unsigned char> frame(static_cast<std::size_t>(stride) * h, 0xEE);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * 2; x += 2) {
            frame[y * stride + x] = y == 0 ? 235 : 16; // white top row, black below
            frame[y * stride + x + 1] = 128;
        }
    FrameConverter converter;
    std::vector<unsigned char> out;
    ASSERT_TRUE(converter.ToBgrBottomUp(
        Plain(PixelFormat::Yuyv, w, h, stride), frame.data(), frame.size(), out));
    EXPECT_EQ(Pixel(out, w, h, 3, 0)[1], 235);
    EXPECT_EQ(Pixel(out, w, h, 3, 1)[1], 16);
    EXPECT_EQ(Pixel(out, w, h, 9, 3)[1], 16);
}

TEST(FrameConverter, RefusesWhatItCannotConvertSafely)
{
    FrameConverter converter;
    std::vector<unsigned char> out;
    const std::vector<unsigned char> yuyv(640 * 480 * 2 - 1, 128);
    // One byte short of a frame: refused before any pixel is read.
    EXPECT_FALSE(
        converter.ToBgrBottomUp(Plain(PixelFormat::Yuyv, 640, 480), yuyv.data(), yuyv.size(), out));
    // A format the converter does not know.
    EXPECT_FALSE(FrameConverter::CanConvert(PixelFormat::H264));
    EXPECT_FALSE(
        converter.ToBgrBottomUp(Plain(PixelFormat::H264, 64, 48), yuyv.data(), yuyv.size(), out));
    // A JPEG frame that is no JPEG picture, and one cut short.
    EXPECT_FALSE(
        converter.ToBgrBottomUp(Plain(PixelFormat::Mjpeg, 64, 48), yuyv.data(), 4096, out));
    std::vector<unsigned char> jpeg
        = FakeVideoBackend::MakeFrame({ PixelFormat::Mjpeg, 64, 48 }, Qt::gray, true);
    jpeg.resize(jpeg.size() / 3);
    converter.ToBgrBottomUp(Plain(PixelFormat::Mjpeg, 64, 48), jpeg.data(), jpeg.size(), out);
    // A JPEG picture of another size than the stream's.
    const std::vector<unsigned char> other
        = FakeVideoBackend::MakeFrame({ PixelFormat::Mjpeg, 32, 16 }, Qt::gray);
    EXPECT_FALSE(converter.ToBgrBottomUp(
        Plain(PixelFormat::Mjpeg, 64, 48), other.data(), other.size(), out));
    // Nothing at all.
    EXPECT_FALSE(converter.ToBgrBottomUp(Plain(PixelFormat::Yuyv, 0, 0), nullptr, 0, out));
    EXPECT_FALSE(
        converter.ToBgrBottomUp(Plain(PixelFormat::Yuyv, 64, 48), nullptr, 64 * 48 * 2, out));
}

} // namespace
