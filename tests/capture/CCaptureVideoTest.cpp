/*
 * Exercises CCaptureVideo against fake cameras from the fixture's m_backend. A camera is plugged
 * in, FillDeviceList enumerates it, and BuildCaptureGraph binds it by list position and starts the
 * preview inside a parent widget. The tests then read back the listed sizes, the preview window's
 * geometry, and the settings pushed into the shared grabbers g_previewGrabber and g_stillGrabber.
 * They also check the ready flags set when the streaming thread writes a picture. Wherever a test
 * builds more than once, it calls CloseDevice between the builds.
 */
#include "capture/CCaptureVideo.h"

#include "CaptureFixture.h"
#include "platform/video/VideoWindow.h"
#include "support/PictureFixture.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

namespace {

class CaptureVideoTest : public CaptureTest
{
protected:
    // The preview geometry expectations below are computed from this 400x300 size; the fitting
    // test resizes it later.
    CaptureVideoTest() { m_owner.resize(400, 300); }

    // A camera plugged in, the engine built on it, pictures going to the test's folder.
    HRESULT Build(const FakeCameraSpec& spec, int index = 0)
    {
        // Cameras are never unplugged here, so the camera of the n-th Build in a test sits at
        // device index n, hence the index argument.
        m_id = m_backend.PlugIn(spec);
        // Passing no combo lists the devices without showing them anywhere.
        m_video.FillDeviceList(nullptr);
        m_video.SetImageFileName(CaptureFile());
        return m_video.BuildCaptureGraph(index, &m_owner);
    }

    QWidget m_owner;
    CCaptureVideo m_video;
    // Backend id of the camera Build plugged in last, used to press its still button or unplug it;
    // -1 until Build runs.
    int m_id = -1;
};

// Six formats whose positions 0 to 5 reappear as the third field of each listed size; the YUYV and
// H264 entries are not among the listed sizes.
FakeCameraSpec ManyFormats()
{
    FakeCameraSpec spec;
    spec.caps = {
        { PixelFormat::Yuyv, 640, 480 },
        { PixelFormat::Mjpeg, 1280, 720 },
        { PixelFormat::Rgb24, 640, 480 },
        { PixelFormat::Mjpeg, 640, 480 },
        { PixelFormat::H264, 1920, 1080 },
        { PixelFormat::Bgr24, 320, 240 },
    };
    return spec;
}

TEST_F(CaptureVideoTest, SizeListsHoldTheListedFormatsWithTheLast640Chosen)
{
    ASSERT_EQ(Build(ManyFormats()), S_OK);
    std::vector<CaptureSize> video;
    int position = -1;
    // Four of the six are listed, each with its position in the caps list: 1280x720 at 1, 640x480
    // at 2 and 3, 320x240 at 5. The chosen list position is 2, the later of the two 640-wide
    // entries, not 1.
    EXPECT_EQ(m_video.GetVideoSizes(video, &position), 4);
    EXPECT_EQ(video,
        (std::vector<CaptureSize> {
            { 1280, 720, 1 }, { 640, 480, 2 }, { 640, 480, 3 }, { 320, 240, 5 } }));
    EXPECT_EQ(position, 2);
    std::vector<CaptureSize> still;
    int stillPosition = -1;
    EXPECT_EQ(m_video.GetStillSizes(still, &stillPosition), 4);
    // Still sizes come from the same caps and pick the same entry.
    EXPECT_EQ(still, video);
    EXPECT_EQ(stillPosition, 2);

    // No 640-wide size: the first; nothing listed: the lists stay, the still position too.
    m_video.CloseDevice();
    FakeCameraSpec wide;
    wide.caps = { { PixelFormat::Mjpeg, 1920, 1080 }, { PixelFormat::Mjpeg, 1280, 720 } };
    // Both sizes are listed and neither is 640 wide, so position 0 is chosen; the device index is
    // 1 because the first camera is still plugged in.
    ASSERT_EQ(Build(wide, 1), S_OK);
    EXPECT_EQ(m_video.GetVideoSizes(video, &position), 2);
    EXPECT_EQ(position, 0);
    m_video.CloseDevice();
    FakeCameraSpec yuyvOnly;
    yuyvOnly.caps = { { PixelFormat::Yuyv, 640, 480 }, { PixelFormat::Yuyv, 320, 240 } };
    // Only YUYV formats: nothing is listed, yet the build succeeds and the preview starts.
    ASSERT_EQ(Build(yuyvOnly, 2), S_OK);
    EXPECT_TRUE(m_video.IsRunning()) << "the preview runs at the stored index all the same";
    // The vector still holds the previous camera's two sizes, which shows GetVideoSizes leaves its
    // output alone when it lists nothing.
    const std::vector<CaptureSize> before = video;
    EXPECT_EQ(m_video.GetVideoSizes(video, &position), 0);
    EXPECT_EQ(video, before);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(m_video.GetStillSizes(still, &stillPosition), 0);
    // The still position is also left as it was, 2 from the first camera.
    EXPECT_EQ(stillPosition, 2);
}

TEST_F(CaptureVideoTest, GraphVariants)
{
    // One row per build: the preview format index asked for, the device position, the expected
    // result, whether the preview runs, and the size the preview grabber receives, empty where no
    // preview is expected.
    struct Case
    {
        const char* what;
        std::function<void(FakeCameraSpec&)> script;
        int videoIndex;
        int deviceIndex;
        HRESULT want;
        bool running;
        QSize preview;
    };
    // Index 1 gives 640x480, and index 2 on a camera without still pin gives 1280x720. An index
    // past the list, or the same index 2 on a camera refusing formats, ends at 640x480 rather than
    // failing. A device index past the end returns E_POINTER, a negative one S_FALSE, and a camera
    // lacking the video control fails with E_NOINTERFACE.
    const Case cases[] = {
        { "plain", [](FakeCameraSpec&) {}, 1, 0, S_OK, true, { 640, 480 } },
        { "no still pin", [](FakeCameraSpec& s) { s.stillPin = false; }, 2, 0, S_OK, true,
            { 1280, 720 } },
        { "no video control", [](FakeCameraSpec& s) { s.videoControl = false; }, 0, 0,
            E_NOINTERFACE, false, { 640, 480 } },
        { "index past the list", [](FakeCameraSpec&) {}, 99, 0, S_OK, true, { 640, 480 } },
        { "format refused", [](FakeCameraSpec& s) { s.refusesFormats = true; }, 2, 0, S_OK, true,
            { 640, 480 } },
        { "device index past the devices", [](FakeCameraSpec&) {}, 0, 5, E_POINTER, false, {} },
        { "negative device index", [](FakeCameraSpec&) {}, 0, -1, S_FALSE, false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeCameraSpec spec;
        c.script(spec);
        const int id = m_backend.PlugIn(spec);
        m_video.FillDeviceList(nullptr);
        m_video.SetVideoFormatIndex(c.videoIndex);
        // The grabber is global, so its size is zeroed first; otherwise a size left by an earlier
        // case could satisfy this one.
        g_previewGrabber.m_nWidth = 0;
        g_previewGrabber.m_nHeight = 0;
        EXPECT_EQ(m_video.BuildCaptureGraph(c.deviceIndex, &m_owner), c.want);
        EXPECT_EQ(m_video.IsRunning(), c.running);
        if (!c.preview.isEmpty()) {
            EXPECT_EQ(QSize(g_previewGrabber.m_nWidth, g_previewGrabber.m_nHeight), c.preview);
            EXPECT_EQ(m_video.VendorText(), QStringLiteral("vid_1d6b"));
            EXPECT_EQ(m_video.ProductText(), QStringLiteral("pid_0102"));
        }
        // The preview window is shown in the owner exactly when the preview runs.
        const bool previewShown = m_video.Window() && m_video.Window()->isVisibleTo(&m_owner);
        EXPECT_EQ(previewShown, c.running);
        m_video.CloseDevice();
        EXPECT_FALSE(m_video.HasCamera());
        // Unplugged after each case, so the next case's camera is again the only one this test has
        // plugged in.
        m_backend.Unplug(id);
    }
}

TEST_F(CaptureVideoTest, NamelessDeviceIsNeitherListedNorBound)
{
    FakeCameraSpec nameless;
    nameless.name.clear();
    nameless.vendor = 0x0979;
    nameless.product = 0x0278;
    FakeCameraSpec second;
    second.name = QStringLiteral("Second");
    second.vendor = 0x0ac8;
    second.product = 0x3610;
    m_backend.PlugIn(FakeCameraSpec());
    m_backend.PlugIn(nameless);
    m_backend.PlugIn(second);
    QComboBox combo;
    // The nameless camera is skipped, so two are listed: the default one and Second at combo
    // position 1.
    EXPECT_EQ(m_video.FillDeviceList(&combo), 2);
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(1), QStringLiteral("Second"));
    // Position 1 of the combo is the camera named there, not the one without a name.
    ASSERT_EQ(m_video.BuildCaptureGraph(1, &m_owner), S_OK);
    EXPECT_EQ(m_video.VendorText(), QStringLiteral("vid_0ac8"));
    EXPECT_EQ(m_video.ProductText(), QStringLiteral("pid_3610"));

    // While this empty backend exists nothing is enumerated, and -1 comes back with or without a
    // combo.
    FakeVideoBackend empty;
    QComboBox none;
    EXPECT_EQ(m_video.FillDeviceList(&none), -1);
    EXPECT_EQ(m_video.FillDeviceList(nullptr), -1);
}

TEST_F(CaptureVideoTest, PreviewIsFittedAndMagnifiedAroundItsCentre)
{
    // Before any format has been applied there is no size to fit, so attaching returns S_FALSE.
    EXPECT_EQ(m_video.AttachVideoWindow(), S_FALSE) << "no format applied yet";
    FakeCameraSpec spec;
    spec.caps = { { PixelFormat::Mjpeg, 640, 480 }, { PixelFormat::Mjpeg, 1280, 720 } };
    ASSERT_EQ(Build(spec), S_OK);
    VideoWindow* window = m_video.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parentWidget(), &m_owner);
    // A 640x480 picture is 4:3 like the 400x300 owner, so it fills the area exactly.
    EXPECT_EQ(window->geometry(), QRect(0, 0, 400, 300));

    EXPECT_EQ(m_video.SetPreviewZoom(true, 1.3f), S_OK);
    // Zoom 1.3 grows the window to 520x390 and moves it up and left by about half the growth, so
    // it stays centred; both grabbers are told to zoom saved pictures and the still one gets the
    // factor.
    EXPECT_EQ(window->geometry(), QRect(-59, -44, 520, 390));
    EXPECT_TRUE(g_previewGrabber.m_bZoomAtSave);
    EXPECT_TRUE(g_stillGrabber.m_bZoomAtSave);
    EXPECT_FLOAT_EQ(g_stillGrabber.m_fZoomFactor, 1.3f);
    // Turning zoom off resets the factor to 1.0 whatever factor is passed.
    m_video.SetPreviewZoom(false, 2.0f);
    EXPECT_FALSE(g_stillGrabber.m_bZoomAtSave);
    EXPECT_FLOAT_EQ(g_stillGrabber.m_fZoomFactor, 1.0f);

    // Wider than the area: full width, centred vertically; narrower: full height, centred.
    m_owner.resize(400, 400);
    m_video.CloseDevice();
    m_video.SetVideoFormatIndex(1);
    ASSERT_EQ(m_video.BuildCaptureGraph(0, &m_owner), S_OK);
    // Format index 1 is 1280x720 in a 400x400 area: width 400, height 400*720/1280 = 225, top
    // (400-225)/2 = 87 after truncation.
    EXPECT_EQ(m_video.Window()->geometry(), QRect(0, 87, 400, 225));
    m_owner.resize(800, 300);
    m_video.AttachVideoWindow();
    // In 800x300 the height limits instead: width 300*1280/720 = 533, left (800-533)/2 = 133.
    EXPECT_EQ(m_video.Window()->geometry(), QRect(133, 0, 533, 300));
}

TEST_F(CaptureVideoTest, RequestAndReadyAcrossTheStreamingThread)
{
    FakeCameraSpec spec;
    spec.caps = { { PixelFormat::Yuyv, 320, 240 }, { PixelFormat::Mjpeg, 640, 480 } };
    spec.jpegWithoutHuffmanTables = true;
    // Stills use format 1, 640x480 MJPEG, while the preview stays at format 0, 320x240; the JPEG
    // frames lack Huffman tables and are still expected to decode at their size.
    m_video.SetStillFormatIndex(1);
    ASSERT_EQ(Build(spec), S_OK);
    // Nothing captured yet: an empty path and no ready flag.
    EXPECT_EQ(m_video.GetImagePath(), QString());
    EXPECT_FALSE(m_video.IsImageReady());

    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        // Rounds 2, 5, 8 and 11 press the camera's still button and the others request a preview
        // frame. Requests give temp.bmp at preview size, the button gives tempstill.jpg at still
        // size.
        const bool still = round % 3 == 2;
        if (still)
            m_backend.PressStillButton(m_id);
        else
            m_video.RequestImage(true);
        ASSERT_TRUE(WaitFor([&] { return m_video.IsImageReady(); }));
        const QString path = m_video.GetImagePath();
        EXPECT_EQ(QFileInfo(path).fileName(),
            still ? QStringLiteral("tempstill.jpg") : QStringLiteral("temp.bmp"));
        EXPECT_EQ(PictureSize(path), still ? QSize(640, 480) : QSize(320, 240));
        // File removed and flag cleared so the next round cannot be satisfied by this picture.
        ASSERT_TRUE(QFile::remove(path));
        m_video.ClearImageReady();
        EXPECT_FALSE(m_video.IsImageReady());
    }

    // While the capture view waits for its picture, the pollers do not see it.
    m_video.HoldPicture(true);
    m_video.RequestImage(true);
    ASSERT_TRUE(WaitFor([&] { return m_video.IsPictureWritten(); }));
    EXPECT_FALSE(m_video.IsImageReady());
    m_video.HoldPicture(false);
    EXPECT_TRUE(m_video.IsImageReady());
    m_video.SetImageAccepted(true);
    EXPECT_TRUE(g_previewGrabber.m_bAccepted);
    // Clearing the ready flag also withdraws the acceptance set just before.
    m_video.ClearImageReady();
    EXPECT_FALSE(g_previewGrabber.m_bAccepted);
}

TEST_F(CaptureVideoTest, RequestInterfaceSettings)
{
    // The white reference reaches both grabbers: red 145 in the preview one, blue 270 in the still
    // one.
    m_video.SetWhiteReference(145, 221, 270);
    EXPECT_FLOAT_EQ(g_stillGrabber.m_fBlueReference, 270.0f);
    EXPECT_FLOAT_EQ(g_previewGrabber.m_fRedReference, 145.0f);
    // Colour gain applies per frame in the preview and at save time in stills, not at save time in
    // the preview.
    m_video.EnableColorGain(true);
    EXPECT_TRUE(g_previewGrabber.m_bGainPerFrame);
    EXPECT_TRUE(g_stillGrabber.m_bGainAtSave);
    EXPECT_FALSE(g_previewGrabber.m_bGainAtSave);
    struct Case
    {
        int mode;
        bool circle, cross;
    };
    // Overlay modes behave as two bits, 1 for the circle and 2 for the cross, 3 for both; 0 and 4
    // show neither.
    for (const Case& c : { Case { 1, true, false }, Case { 2, false, true }, Case { 3, true, true },
             Case { 0, false, false }, Case { 4, false, false } }) {
        m_video.SetOverlayMode(c.mode);
        EXPECT_EQ(g_previewGrabber.m_bCircleOverlay, c.circle) << c.mode;
        EXPECT_EQ(g_previewGrabber.m_bCrossOverlay, c.cross) << c.mode;
    }
    // The still name puts "still" before the extension; the dot in the folder name is not taken
    // for one, and a name without extension simply gets it appended.
    EXPECT_EQ(CCaptureVideo::StillFileName(QStringLiteral("/a.b/temp.bmp")),
        QStringLiteral("/a.b/tempstill.bmp"));
    EXPECT_EQ(CCaptureVideo::StillFileName(QStringLiteral("/a.b/temp")),
        QStringLiteral("/a.b/tempstill"));
}

TEST_F(CaptureVideoTest, UnpluggedCameraStopsStreamingAndCloses)
{
    ASSERT_EQ(Build(FakeCameraSpec()), S_OK);
    EXPECT_TRUE(m_video.IsRunning());
    m_backend.Unplug(m_id);
    ASSERT_TRUE(WaitFor([&] { return !m_video.IsRunning(); }));
    // Unplugging stops streaming on its own, but the camera stays held until CloseDevice.
    EXPECT_TRUE(m_video.HasCamera());
    m_video.CloseDevice();
    EXPECT_FALSE(m_video.HasCamera());
}

} // namespace
