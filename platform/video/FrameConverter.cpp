/*
 * Converts camera frames of the formats LayoutOf knows into packed 24-bit blue-green-red pixels
 * through libv4lconvert, which is set up with stub device operations so that no open device is
 * needed. LayoutOf sorts each format into one of three kinds: packed, where each row stands alone;
 * planar or Bayer, converted as a whole frame; or JPEG. MinimumFrameLength derives from that the
 * fewest bytes a frame must have, and both public conversions check it before calling Convert.
 * ToBgrBottomUp either converts the whole frame into m_strip and copies its rows in reverse order,
 * or converts packed frames sixteen rows at a time into m_strip and places each strip bottom-up in
 * out.
 */
#include "platform/video/FrameConverter.h"

#include "platform/video/JpegFrame.h"

#include <libv4l-plugin.h>
#include <libv4lconvert.h>
#include <linux/videodev2.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// libv4lconvert asks its device a few questions when it starts; the converter has no device, so
// it answers that it is a plain capture device and knows nothing else. Without a device no
// software processing (white balance, flipping) is switched on either.
int NoDeviceIoctl(void* /*priv*/, int /*fd*/, unsigned long request, void* arg)
{
    // Only the capability query succeeds; every other request fails with EINVAL.
    if (request == VIDIOC_QUERYCAP) {
        auto* caps = static_cast<v4l2_capability*>(arg);
        std::memset(caps, 0, sizeof *caps);
        caps->capabilities = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
        caps->device_caps = caps->capabilities;
        return 0;
    }
    errno = EINVAL;
    return -1;
}

// Built once during static initialisation. Value-initialisation leaves every operation null except
// ioctl, and each converter passes this object's address to libv4lconvert.
libv4l_dev_ops g_noDeviceOps = [] {
    libv4l_dev_ops ops {};
    ops.ioctl = NoDeviceIoctl;
    return ops;
}();

// How a format's bytes are laid out, as far as the size check and the strip conversion need to
// know. A default-constructed Layout has known false, which marks a format the converter refuses.
struct Layout
{
    bool known = false;
    bool rowsApart = false; // each row converts on its own (packed pixels)
    int bytesPerPixel = 0; // packed: bytes of one pixel; planar: bytes of the luma plane's pixel
    int frameNumerator = 1; // planar: frame = plane x numerator / denominator
    int frameDenominator = 1;
};

// Example: NV12 at 640 x 480 has a luma plane of 307200 bytes and a frame of 307200 x 3 / 2 =
// 460800 bytes. NV16 adds a whole plane, hence 2 / 1.
Layout LayoutOf(std::uint32_t format)
{
    switch (format) {
    case MakeFourCC('Y', 'U', 'Y', 'V'):
    case MakeFourCC('Y', 'V', 'Y', 'U'):
    case MakeFourCC('U', 'Y', 'V', 'Y'):
    case MakeFourCC('R', 'G', 'B', 'P'):
    case MakeFourCC('Y', '1', '6', ' '):
        // Brace initialisation fills the fields in order, so this reads as known, rows apart, two
        // bytes a pixel, with numerator and denominator left at 1.
        return { true, true, 2 };
    case MakeFourCC('R', 'G', 'B', '3'):
    case MakeFourCC('B', 'G', 'R', '3'):
        return { true, true, 3 };
    case MakeFourCC('R', 'G', 'B', '4'):
    case MakeFourCC('B', 'G', 'R', '4'):
    case MakeFourCC('A', 'R', '2', '4'):
    case MakeFourCC('X', 'R', '2', '4'):
        return { true, true, 4 };
    case MakeFourCC('G', 'R', 'E', 'Y'):
        return { true, true, 1 };
    case MakeFourCC('N', 'V', '1', '2'):
    case MakeFourCC('Y', 'U', '1', '2'):
    case MakeFourCC('Y', 'V', '1', '2'):
        return { true, false, 1, 3, 2 };
    case MakeFourCC('N', 'V', '1', '6'):
        return { true, false, 1, 2, 1 };
    // Bayer patterns: each pixel is made from its neighbours in the rows around it.
    case MakeFourCC('B', 'A', '8', '1'):
    case MakeFourCC('G', 'B', 'R', 'G'):
    case MakeFourCC('G', 'R', 'B', 'G'):
    case MakeFourCC('R', 'G', 'G', 'B'):
        return { true, false, 1, 1, 1 };
    case MakeFourCC('M', 'J', 'P', 'G'):
    case MakeFourCC('J', 'P', 'E', 'G'):
        // A bytesPerPixel of 0 marks compressed frames. MinimumFrameLength then asks for only 4
        // bytes, and Convert passes a line length of 0.
        return { true, false, 0 };
    default:
        return {};
    }
}

int BytesPerLine(const FrameFormat& format, const Layout& layout)
{
    // Uses the driver's stride when it is at least a row of pixels, otherwise width x bytes per
    // pixel. For example, 640-wide YUYV with a stride of 0 gives 1280.
    return std::max(format.bytesPerLine, format.width * layout.bytesPerPixel);
}

void FillFormat(v4l2_format& f, std::uint32_t pixelFormat, int width, int height, int bytesPerLine,
    std::size_t size)
{
    // Zeroed first so that any field not set here reaches the library as 0.
    std::memset(&f, 0, sizeof f);
    f.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    f.fmt.pix.width = static_cast<__u32>(width);
    f.fmt.pix.height = static_cast<__u32>(height);
    f.fmt.pix.pixelformat = pixelFormat;
    f.fmt.pix.field = V4L2_FIELD_NONE;
    f.fmt.pix.bytesperline = static_cast<__u32>(bytesPerLine);
    f.fmt.pix.sizeimage = static_cast<__u32>(size);
}

// Rows converted per call: a strip that stays in the processor's cache.
constexpr int kStripRows = 16;

} // namespace

// Reads the code's bytes from the lowest up, so a code whose low byte is 'Y' gives text starting
// with Y.
QString FourCCText(std::uint32_t format)
{
    QString text;
    for (int i = 0; i < 4; ++i)
        text += QLatin1Char(static_cast<char>((format >> (8 * i)) & 0xFF));
    return text;
}

// Passing descriptor -1 and a null private pointer sends every ioctl the library makes to
// NoDeviceIoctl. If creation fails, m_convert stays null and both conversions return false.
FrameConverter::FrameConverter()
    : m_convert(v4lconvert_create_with_dev_ops(-1, nullptr, &g_noDeviceOps))
{
}

FrameConverter::~FrameConverter()
{
    if (m_convert)
        v4lconvert_destroy(m_convert);
}

bool FrameConverter::CanConvert(std::uint32_t pixelFormat)
{
    return LayoutOf(pixelFormat).known;
}

std::size_t FrameConverter::MinimumFrameLength(const FrameFormat& format)
{
    const Layout layout = LayoutOf(format.pixelFormat);
    // Unknown formats and zero or negative sizes give 0, which both conversions treat as a
    // refusal.
    if (!layout.known || format.width <= 0 || format.height <= 0)
        return 0;
    if (layout.bytesPerPixel == 0)
        return 4; // a JPEG picture: at least its start and end markers
    // Example: YUYV at 640 x 480 with stride 1280 needs 1280 x 480 = 614400 bytes. Multiplying
    // before dividing keeps the half plane of a 3 / 2 format from being rounded away.
    const std::size_t plane = static_cast<std::size_t>(BytesPerLine(format, layout))
        * static_cast<std::size_t>(format.height);
    return plane * static_cast<std::size_t>(layout.frameNumerator)
        / static_cast<std::size_t>(layout.frameDenominator);
}

// Converts rows rows into target, which must hold width x 3 x rows bytes. It succeeds only when
// the library reports exactly that many bytes written. The height given is rows, not the frame
// height, so a strip looks to the library like a short frame.
bool FrameConverter::Convert(const FrameFormat& format, const unsigned char* data,
    std::size_t length, unsigned char* target, int rows)
{
    const Layout layout = LayoutOf(format.pixelFormat);
    v4l2_format source;
    v4l2_format destination;
    FillFormat(source, format.pixelFormat, format.width, rows,
        layout.bytesPerPixel ? BytesPerLine(format, layout) : 0, length);
    // The destination stride is width x 3 with no padding; for example, 640 x 16 rows gives 30720
    // bytes.
    const std::size_t targetSize = static_cast<std::size_t>(format.width) * 3 * rows;
    FillFormat(destination, V4L2_PIX_FMT_BGR24, format.width, rows, format.width * 3, targetSize);
    return v4lconvert_convert(m_convert, &source, &destination, const_cast<unsigned char*>(data),
               static_cast<int>(length), target, static_cast<int>(targetSize))
        == static_cast<int>(targetSize);
}

bool FrameConverter::ToBgrTopDown(const FrameFormat& format, const unsigned char* data,
    std::size_t length, std::vector<unsigned char>& out)
{
    const std::size_t minimum = MinimumFrameLength(format);
    // Refuses a missing library instance, null data, a format with no minimum, or a frame shorter
    // than that minimum.
    if (!m_convert || !data || minimum == 0 || length < minimum)
        return false;
    // Sized before the call because Convert writes straight into out's storage.
    out.resize(static_cast<std::size_t>(format.width) * format.height * 3);
    return Convert(format, data, length, out.data(), format.height);
}

bool FrameConverter::ToBgrBottomUp(const FrameFormat& format, const unsigned char* data,
    std::size_t length, std::vector<unsigned char>& out)
{
    const Layout layout = LayoutOf(format.pixelFormat);
    const std::size_t minimum = MinimumFrameLength(format);
    if (!m_convert || !data || minimum == 0 || length < minimum)
        return false;
    const std::size_t row = static_cast<std::size_t>(format.width) * 3;
    const std::size_t size = row * static_cast<std::size_t>(format.height);

    // Planar, Bayer and JPEG frames go this way, because their rows cannot be converted apart from
    // each other.
    if (!layout.rowsApart) {
        // Whole-frame formats go through the library in one call, then turn over.
        ByteSpan source { data, length };
        if (layout.bytesPerPixel == 0) {
            // Motion-JPEG frames often lack the Huffman tables; the decoder needs them.
            source = CompleteJpegFrame(data, length, m_jpeg);
            if (!source.data)
                return false;
        }
        // Grows m_strip to the whole frame; the packed path below shrinks it back to one strip.
        m_strip.resize(size);
        if (!Convert(format, source.data, source.length, m_strip.data(), format.height))
            return false;
        out.resize(size);
        // Row y of the converted frame goes to row height - 1 - y. With a height of 480, row 0
        // lands at byte offset 479 x row.
        for (int y = 0; y < format.height; ++y)
            std::memcpy(out.data() + (format.height - 1 - y) * row, m_strip.data() + y * row, row);
        return true;
    }

    // The source stride may exceed a pixel row. Each strip starts sourceRow x top bytes in and
    // spans sourceRow x rows bytes, which the minimum-length check has already shown to lie inside
    // the frame.
    const std::size_t sourceRow = static_cast<std::size_t>(BytesPerLine(format, layout));
    m_strip.resize(row * kStripRows);
    out.resize(size);
    for (int top = 0; top < format.height; top += kStripRows) {
        // The last strip may be short: a height of 480 gives 30 full strips, while 100 gives six
        // strips of 16 and one of 4.
        const int rows = std::min(kStripRows, format.height - top);
        if (!Convert(format, data + sourceRow * top, sourceRow * rows, m_strip.data(), rows))
            return false;
        // Each strip row lands at its flipped position, so out is complete once the last strip is
        // placed.
        for (int y = 0; y < rows; ++y)
            std::memcpy(
                out.data() + (format.height - 1 - top - y) * row, m_strip.data() + y * row, row);
    }
    return true;
}
