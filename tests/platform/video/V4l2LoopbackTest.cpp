// The V4L2 backend against a real V4L2 device: a v4l2loopback node fed by this test. Skipped
// where the module is not loaded (no camera exists on build machines).
#include "platform/video/FrameConverter.h"
#include "platform/video/V4l2Backend.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

namespace {

QString FindLoopback()
{
    // QDir::System is needed because device nodes are not regular files and would otherwise be
    // filtered out.
    for (const QString& name :
        QDir(QStringLiteral("/dev")).entryList({ QStringLiteral("video*") }, QDir::System)) {
        const QString node = QStringLiteral("/dev/") + name;
        // Each node is opened only to query its capabilities; a node that cannot be opened is
        // skipped, and each opened one is closed before the next.
        const int fd = ::open(QFile::encodeName(node).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        v4l2_capability caps {};
        // The loopback driver is recognised by the name prefix in caps.driver, and a failed
        // VIDIOC_QUERYCAP counts as not loopback.
        const bool loopback = ::ioctl(fd, VIDIOC_QUERYCAP, &caps) == 0
            && QByteArray(reinterpret_cast<const char*>(caps.driver)).startsWith("v4l2 loopback");
        ::close(fd);
        if (loopback)
            return node;
    }
    return QString();
}

TEST(V4l2Loopback, StreamsFramesThroughTheBackend)
{
    const QString node = FindLoopback();
    if (node.isEmpty())
        GTEST_SKIP() << "no v4l2loopback device here";

    const int w = 320, h = 240;
    // The writer feeds the loopback as an output device in YUYV at two bytes a pixel, hence
    // bytesperline w * 2 and sizeimage w * h * 2.
    const int writer = ::open(QFile::encodeName(node).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    v4l2_format format {};
    format.type = V4L2_BUF_TYPE_VIDEO_OUTPUT;
    format.fmt.pix.width = w;
    format.fmt.pix.height = h;
    format.fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
    format.fmt.pix.field = V4L2_FIELD_NONE;
    format.fmt.pix.bytesperline = w * 2;
    format.fmt.pix.sizeimage = w * h * 2;
    ASSERT_EQ(::ioctl(writer, VIDIOC_S_FMT, &format), 0);
    // Mid grey, written as a program would feed the loopback.
    std::vector<unsigned char> frame(static_cast<std::size_t>(w) * h * 2, 128);
    std::atomic<bool> stop { false };
    // The feeder writes a frame every 10 ms until stop is set or a write fails, so a capture
    // opened later still finds frames coming in.
    std::thread feeding([&] {
        while (!stop.load()) {
            if (::write(writer, frame.data(), frame.size()) < 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });

    V4l2Backend backend;
    std::unique_ptr<VideoDevice> device;
    for (const VideoDeviceInfo& info : backend.Enumerate())
        if (info.node == node)
            device = backend.Open(info);
    bool streamed = false;
    if (device) {
        EXPECT_FALSE(device->Capabilities().empty());
        device->SetFormat({ PixelFormat::Yuyv, w, h });
        ASSERT_TRUE(device->StartStreaming());
        FrameConverter converter;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!streamed && std::chrono::steady_clock::now() < deadline) {
            RawFrame raw;
            if (device->NextEvent(100, raw) != VideoDevice::Event::Frame)
                continue;
            std::vector<unsigned char> pixels;
            ASSERT_TRUE(converter.ToBgrBottomUp(device->Format(), raw.data, raw.length, pixels));
            // With every input byte at 128, the middle converted byte should be about 128, with 4
            // allowed for rounding in the conversion.
            EXPECT_NEAR(pixels[pixels.size() / 2], 128, 4);
            streamed = true;
        }
        device->StopStreaming();
    }
    // The feeder is stopped and joined and the writer closed before any skip, since GTEST_SKIP
    // returns from the test.
    stop = true;
    feeding.join();
    ::close(writer);
    if (!device)
        GTEST_SKIP() << "the loopback device offers no capture while fed";
    EXPECT_TRUE(streamed);
}

} // namespace
