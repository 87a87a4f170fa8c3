/*
 * Tests CaptureGraph against the fake video backend. It checks that preview frames reach a grabber
 * and the video window, and that the still button takes one picture in the still format while the
 * preview keeps its own. It also covers a slow camera, a camera without a still pin or video
 * control, Stop on a silent or unplugged camera, and a format the preview cannot show. Build plugs
 * in a fake camera, remembers its id and adds it to a new graph. RecordingGrabber keeps a count
 * and a copy of the last buffer under a mutex, so the test thread can read them while frames
 * arrive. The tests render before Run, and they change the capture format only while the graph is
 * stopped.
 */
#include "platform/video/CaptureGraph.h"

#include "platform/video/FakeVideo.h"
#include "platform/video/VideoWindow.h"
#include "support/RealInput.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace {

using namespace std::chrono_literals;
using RealInput::WaitFor;

struct RecordingGrabber : ISampleGrabberCB
{
    HRESULT BufferCB(double, unsigned char* buffer, long length) override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // Only the latest buffer is kept; each call replaces it.
        last.assign(buffer, buffer + length);
        ++frames;
        return S_OK;
    }
    int Frames()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return frames;
    }
    std::vector<unsigned char> Last()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // Returns a copy, so the caller inspects it without holding the lock.
        return last;
    }
    std::mutex mutex;
    int frames = 0;
    std::vector<unsigned char> last;
};

class CaptureGraphTest : public testing::Test
{
protected:
    std::unique_ptr<CaptureGraph> Build(const FakeCameraSpec& spec)
    {
        // Overwritten on each Build, so a later Build in the same test points m_id at the newer
        // camera.
        m_id = m_backend.PlugIn(spec);
        auto graph = std::make_unique<CaptureGraph>();
        const std::vector<VideoDeviceInfo> devices = m_backend.Enumerate();
        // Takes the last device enumerated, which the test expects to be the camera just plugged
        // in.
        EXPECT_EQ(graph->AddCamera(m_backend.Open(devices.back()), QStringLiteral("Camera")), S_OK);
        return graph;
    }

    FakeVideoBackend m_backend;
    int m_id = -1;
};

TEST_F(CaptureGraphTest, PreviewFramesReachTheGrabberAndTheWindow)
{
    FakeCameraSpec spec;
    spec.caps = { { PixelFormat::Yuyv, 160, 120 }, { PixelFormat::Mjpeg, 320, 240 } };
    RecordingGrabber preview;
    auto graph = Build(spec);
    ASSERT_EQ(graph->RenderPreview(&preview), S_OK);

    QWidget owner;
    owner.resize(320, 240);
    graph->Window()->PutOwner(&owner);
    graph->Window()->SetWindowPosition(0, 0, 320, 240);
    graph->Window()->PutVisible(true);
    owner.show();

    ASSERT_EQ(graph->Run(), S_OK);
    ASSERT_TRUE(WaitFor([&] { return preview.Frames() >= 3; }));
    const std::vector<unsigned char> frame = preview.Last();
    // 160 × 120 pixels at 3 bytes each is 57600 bytes: the preview runs at the first listed
    // format, not the MJPEG one.
    ASSERT_EQ(frame.size(), 160u * 120 * 3);
    EXPECT_NEAR(frame[0], 40, 14); // blue
    EXPECT_NEAR(frame[1], 120, 14); // green
    EXPECT_NEAR(frame[2], 200, 14); // red
    ASSERT_TRUE(WaitFor([&] { return graph->Window()->PaintedFrames() >= 2; }));
    EXPECT_LT(graph->Window()->LastLatency(), 2s);
    // Formats are set only while stopped.
    EXPECT_EQ(graph->SetFormat(PinCategory::Capture, { PixelFormat::Mjpeg, 320, 240 }),
        VFW_E_NOT_STOPPED);
    EXPECT_EQ(graph->Stop(), S_OK);
    EXPECT_FALSE(m_backend.IsStreaming(m_id));
    // Once stopped, a listed format is accepted; width 333 is in no listed format, so it is
    // refused.
    EXPECT_EQ(graph->SetFormat(PinCategory::Capture, { PixelFormat::Mjpeg, 320, 240 }), S_OK);
    EXPECT_EQ(
        graph->SetFormat(PinCategory::Capture, { PixelFormat::Mjpeg, 333, 240 }), E_INVALIDARG);
}

TEST_F(CaptureGraphTest, StillButtonTakesOneFrameInTheStillFormatAndSwitchesBack)
{
    FakeCameraSpec spec;
    spec.caps = { { PixelFormat::Yuyv, 160, 120 }, { PixelFormat::Mjpeg, 640, 480 },
        { PixelFormat::Yuyv, 320, 240 } };
    // The camera's JPEG frames lack Huffman tables; the check on the still below expects them
    // present anyway.
    spec.jpegWithoutHuffmanTables = true;
    RecordingGrabber preview;
    RecordingGrabber still;
    auto graph = Build(spec);
    ASSERT_EQ(graph->RenderPreview(&preview), S_OK);
    ASSERT_EQ(graph->RenderStill(&still), S_OK);
    // The button gives a still only while the external trigger is on, as the end of this test
    // shows.
    ASSERT_EQ(graph->SetExternalTrigger(true), S_OK);

    struct Case
    {
        StreamCaps format;
        std::size_t bytes; // 0: a JPEG picture
    };
    const Case cases[] = {
        { { PixelFormat::Mjpeg, 640, 480 }, 0 },
        { { PixelFormat::Yuyv, 320, 240 }, 320u * 240 * 3 },
        { { PixelFormat::Yuyv, 160, 120 }, 160u * 120 * 3 }, // the preview's own format
    };
    ASSERT_EQ(graph->Run(), S_OK);
    for (const Case& c : cases) {
        SCOPED_TRACE(
            FourCCText(c.format.pixelFormat).toStdString() + std::to_string(c.format.width));
        // Unlike the capture format, the still format is set while the graph runs.
        ASSERT_EQ(graph->SetFormat(PinCategory::Still, c.format), S_OK);
        const int before = still.Frames();
        m_backend.PressStillButton(m_id);
        ASSERT_TRUE(WaitFor([&] { return still.Frames() == before + 1; }));
        const std::vector<unsigned char> picture = still.Last();
        if (c.bytes == 0) {
            ASSERT_GT(picture.size(), 4u);
            // 0xFF 0xD8 is the JPEG start-of-image marker, and 0xFF 0xC4 below is the marker of a
            // Huffman table segment.
            EXPECT_EQ(picture[0], 0xFF);
            EXPECT_EQ(picture[1], 0xD8);
            const unsigned char dht[] = { 0xFF, 0xC4 };
            const bool tables
                = std::search(picture.begin(), picture.end(), std::begin(dht), std::end(dht))
                != picture.end();
            EXPECT_TRUE(tables) << "a JPEG still carries its Huffman tables";
        } else {
            EXPECT_EQ(picture.size(), c.bytes);
        }
        // The preview goes on in its own format.
        const int previews = preview.Frames();
        ASSERT_TRUE(WaitFor([&] { return preview.Frames() > previews + 2; }));
        // After the still, the camera streams the preview's format again.
        EXPECT_EQ(m_backend.StreamingFormat(m_id), (StreamCaps { PixelFormat::Yuyv, 160, 120 }));
        EXPECT_EQ(preview.Last().size(), 160u * 120 * 3);
    }
    // Without the external trigger the button does nothing.
    ASSERT_EQ(graph->SetExternalTrigger(false), S_OK);
    const int stills = still.Frames();
    m_backend.PressStillButton(m_id);
    // Gives a wrongly taken still time to arrive before the count is compared.
    QTest::qWait(100);
    EXPECT_EQ(still.Frames(), stills);
    graph->Stop();
}

TEST_F(CaptureGraphTest, SlowCameraAtTheStillSizeStillGivesItsPicture)
{
    // At the large size the camera's frames come 0.8 s apart, the first one too: the picture
    // after the settle frames comes more than 3 s after the switch.
    const StreamCaps large { PixelFormat::Mjpeg, 1280, 960 };
    FakeCameraSpec spec;
    spec.caps = { { PixelFormat::Yuyv, 160, 120 }, large };
    spec.formatIntervalsMs = { { large, 800 } };
    RecordingGrabber preview;
    RecordingGrabber still;
    std::atomic<int> failures { 0 };
    auto graph = Build(spec);
    ASSERT_EQ(graph->RenderPreview(&preview), S_OK);
    ASSERT_EQ(graph->RenderStill(&still), S_OK);
    ASSERT_EQ(graph->SetExternalTrigger(true), S_OK);
    ASSERT_EQ(graph->SetFormat(PinCategory::Still, large), S_OK);
    graph->SetStillFailedHandler([&] { ++failures; });
    ASSERT_EQ(graph->Run(), S_OK);
    m_backend.PressStillButton(m_id);
    // The long timeout leaves room for the 0.8 s frames after the switch to the large size.
    ASSERT_TRUE(WaitFor([&] { return still.Frames() == 1; }, 20000));
    // The still-failed handler must not run: the graph waits out the slow camera instead of giving
    // up.
    EXPECT_EQ(failures, 0);
    const std::vector<unsigned char> picture = still.Last();
    ASSERT_GT(picture.size(), 2u);
    EXPECT_EQ(picture[0], 0xFF);
    EXPECT_EQ(picture[1], 0xD8);
    graph->Stop();
}

TEST_F(CaptureGraphTest, CameraWithoutStillPinOrVideoControl)
{
    FakeCameraSpec spec;
    spec.stillPin = false;
    spec.videoControl = false;
    auto graph = Build(spec);
    RecordingGrabber still;
    // Without a still pin there are no still capabilities, but the capture pin still has them.
    EXPECT_EQ(graph->GetStreamCaps(PinCategory::Still), nullptr);
    EXPECT_NE(graph->GetStreamCaps(PinCategory::Capture), nullptr);
    EXPECT_TRUE(FAILED(graph->RenderStill(&still)));
    EXPECT_FALSE(graph->HasVideoControl());
    // No video control, so there is no trigger to set.
    EXPECT_EQ(graph->SetExternalTrigger(true), E_NOINTERFACE);
}

TEST_F(CaptureGraphTest, StopReturnsPromptlyWhenTheCameraIsSilentOrGone)
{
    FakeCameraSpec silent;
    silent.deliversFrames = false;
    RecordingGrabber preview;
    auto graph = Build(silent);
    ASSERT_EQ(graph->RenderPreview(&preview), S_OK);
    ASSERT_EQ(graph->Run(), S_OK);
    QTest::qWait(60);
    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(graph->Stop(), S_OK);
    // Stop must not wait for a frame that never comes.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
    EXPECT_EQ(preview.Frames(), 0);

    // A second camera, so Unplug below removes this one and not the silent one.
    auto unplugged = Build(FakeCameraSpec());
    ASSERT_EQ(unplugged->RenderPreview(&preview), S_OK);
    ASSERT_EQ(unplugged->Run(), S_OK);
    ASSERT_TRUE(WaitFor([&] { return preview.Frames() > 0; }));
    m_backend.Unplug(m_id);
    // Stop is timed only once the graph has noticed the loss.
    ASSERT_TRUE(WaitFor([&] { return unplugged->IsDeviceLost(); }));
    started = std::chrono::steady_clock::now();
    EXPECT_EQ(unplugged->Stop(), S_OK);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
}

TEST_F(CaptureGraphTest, FormatThePreviewCannotShowIsNotRendered)
{
    FakeCameraSpec spec;
    // H264 is listed first and the preview cannot render it until the capture format is set to
    // MJPEG.
    spec.caps = { { PixelFormat::H264, 640, 480 }, { PixelFormat::Mjpeg, 640, 480 } };
    auto graph = Build(spec);
    RecordingGrabber preview;
    EXPECT_EQ(graph->RenderPreview(&preview), VFW_E_CANNOT_RENDER);
    ASSERT_EQ(graph->SetFormat(PinCategory::Capture, { PixelFormat::Mjpeg, 640, 480 }), S_OK);
    EXPECT_EQ(graph->RenderPreview(&preview), S_OK);
    // A null device is refused.
    EXPECT_EQ(graph->AddCamera(nullptr, QString()), E_POINTER);
}

} // namespace
