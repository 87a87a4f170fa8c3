/*
 * Tests how CameraSelection enumerates fake cameras, picks one, fills the size menus and the
 * shared state, and answers menu, combo and hot-plug events. Each test plugs cameras into
 * m_backend, calls EnumerateCameras or an event handler, then checks the combo, the state flags,
 * the buttons, the backend's streaming format and the lines in m_log. Cameras differ by vendor and
 * product ids, which set the kind flags and the serial text.
 */
#include "capture/CameraSelection.h"

#include "CameraFixture.h"
#include "platform/video/VideoWindow.h"
#include "resources/dialogs/CaptureViewDialog.h"

#include "support/PictureFixture.h"

#include <QComboBox>
#include <QFileInfo>

namespace {

using C = CameraSelection;

// Empty caps keep the spec's default stream list, so only cameras given caps replace it.
FakeCameraSpec Camera(
    const char* name, quint16 vendor, quint16 product, std::vector<StreamCaps> caps = {})
{
    FakeCameraSpec spec;
    spec.name = QString::fromLatin1(name);
    spec.vendor = vendor;
    spec.product = product;
    if (!caps.empty())
        spec.caps = std::move(caps);
    return spec;
}

// Vendor 0979 and product 0278 make a first-kind camera: one YUYV 640 by 480 stream and five MJPEG
// sizes, the largest 2592 by 1944.
FakeCameraSpec FirstKind()
{
    return Camera("Iris Camera", 0x0979, 0x0278,
        { { PixelFormat::Yuyv, 640, 480 }, { PixelFormat::Mjpeg, 640, 480 },
            { PixelFormat::Mjpeg, 800, 600 }, { PixelFormat::Mjpeg, 1280, 960 },
            { PixelFormat::Mjpeg, 1600, 1200 }, { PixelFormat::Mjpeg, 2592, 1944 } });
}

using CameraSelectionTest = CameraTest;

TEST_F(CameraSelectionTest, FirstKindCameraListedSecondIsOpenedAndKept)
{
    m_backend.PlugIn(Camera("Laptop Camera", 0x04f2, 0xb5d8));
    const int iris = m_backend.PlugIn(FirstKind());
    m_backend.PlugIn(Camera("Third", 0x1234, 0x5678));
    // A serial left from an earlier camera must be replaced by the one built from the found
    // camera's ids.
    m_state.m_strCameraSerial = QStringLiteral("SN0AC83610"); // from an earlier camera
    m_selection.EnumerateCameras();

    auto* combo = m_window.GetDlgItem<QComboBox>(C::IDC_SOURCE);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_TRUE(m_state.m_bCameraKindA);
    EXPECT_TRUE(m_state.m_bStillUpscale);
    EXPECT_EQ(m_state.m_strCameraSerial, QStringLiteral("SN09790278"));
    EXPECT_TRUE(m_video.IsRunning());
    EXPECT_EQ(m_backend.OpenDevices(iris), 1);
    // The log shows enumeration opening device 0, then device 1, and stopping there because device
    // 1 is first-kind; device 2 is never opened.
    EXPECT_EQ(m_log.mid(0, 16),
        (QStringList { "3 ds devices found!", "start init video...!", "init video 0!",
            "close video device...", "start video device init...", "init video device 0 ok!",
            "Initial video device 0 ok!", "Find video size...", "2 video size was(were) found!",
            "Find still size...", "2 still size was(were) found!", "init video 1!",
            "close video device...", "start video device init...", "init video device 1 ok!",
            "Initial video device 1 ok!" }));
    EXPECT_TRUE(m_log.contains(QStringLiteral("Device SN:0979-0278 was found!")));
    EXPECT_FALSE(m_log.contains(QStringLiteral("init video 2!")));
    EXPECT_EQ(m_log.back(), QStringLiteral("Reset device finished!"));

    // Five still sizes ending in 2592 x 1944, then the three upscale items.
    QStringList items;
    for (const CMenu::Item& item : m_selection.StillSizeMenu().Items())
        items << QStringLiteral("%1 %2").arg(item.id).arg(item.text);
    // Upscale items take the largest size, 2592 by 1944, times 2, 3 and 3.15: 5184 by 3888, 7776
    // by 5832, and 8164.8 by 6123.6 truncated to 8164 by 6123.
    EXPECT_EQ(items.mid(5),
        (QStringList {
            "32905 5 : 5184 x 3888", "32906 6 : 7776 x 5832", "32907 7 : 8164 x 6123" }));
    EXPECT_TRUE(m_log.contains(QStringLiteral("3 more still size menu!")));
    EXPECT_TRUE(m_view.IsDlgItemEnabled(CaptureViewDialog::IDC_CAPTURE));
    EXPECT_TRUE(m_window.IsDlgItemEnabled(C::IDC_IMPORT_IMAGE));
}

TEST_F(CameraSelectionTest, ChosenSizesAreWhatTheCameraStreams)
{
    const int id = m_backend.PlugIn(FirstKind());
    m_selection.EnumerateCameras();
    // The last 640-wide size is chosen, and the camera runs with it, not with entry 0.
    EXPECT_EQ(m_state.m_nVideoSizePos, 0);
    EXPECT_EQ(m_window.GetDlgItemText(C::IDC_VIDEO_SIZE), QStringLiteral("0"));
    EXPECT_EQ(m_backend.StreamingFormat(id), (StreamCaps { PixelFormat::Mjpeg, 640, 480 }));
    EXPECT_EQ(g_stillGrabber.m_nFormatKind, 1);
    EXPECT_EQ(g_previewGrabber.FilePath(), m_state.m_strCaptureFile);

    // A video size from the menu reopens the device with it.
    m_log.clear();
    // Entry 2 of the video size menu is 1280 by 960 MJPEG; the device is reopened with it and the
    // log starts with init video -1.
    m_selection.OnCommand(C::ID_VIDEO_SIZE_FIRST + 2);
    EXPECT_EQ(m_state.m_nVideoSizePos, 2);
    EXPECT_EQ(m_window.GetDlgItemText(C::IDC_VIDEO_SIZE), QStringLiteral("2"));
    EXPECT_EQ(m_backend.StreamingFormat(id), (StreamCaps { PixelFormat::Mjpeg, 1280, 960 }));
    EXPECT_EQ(m_log.front(), QStringLiteral("init video -1!"));
    EXPECT_TRUE(m_state.m_bCameraKindA);

    // Upscale items, then a listed size again.
    struct Case
    {
        int item;
        float scale;
        StreamCaps still;
    };
    // Items 5 to 7 only set a scale and keep the still grabber at the largest listed size; item 2
    // sets the scale back to 0 and uses its own 1280 by 960.
    for (const Case& c : { Case { 5, 2.0f, { PixelFormat::Mjpeg, 2592, 1944 } },
             Case { 6, 3.0f, { PixelFormat::Mjpeg, 2592, 1944 } },
             Case { 7, 3.15f, { PixelFormat::Mjpeg, 2592, 1944 } },
             Case { 2, 0.0f, { PixelFormat::Mjpeg, 1280, 960 } } }) {
        SCOPED_TRACE(c.item);
        m_selection.OnCommand(C::ID_STILL_SIZE_FIRST + c.item);
        EXPECT_FLOAT_EQ(m_state.m_fStillScale, c.scale);
        EXPECT_EQ(m_window.GetDlgItemText(C::IDC_STILL_SIZE), QString::number(c.item));
        EXPECT_EQ(QSize(g_stillGrabber.m_nWidth, g_stillGrabber.m_nHeight),
            QSize(c.still.width, c.still.height));
    }
    // Rebuilding the menus with an upscale item chosen takes the largest listed size.
    m_selection.OnCommand(C::ID_STILL_SIZE_FIRST + 6);
    // With an upscale item chosen, the rebuilt menus point the still format at caps index 5, the
    // 2592 by 1944 entry.
    m_selection.BuildResolutionMenus();
    EXPECT_EQ(m_video.StillFormatIndex(), 5);
}

TEST_F(CameraSelectionTest, CommandsPastTheHandledRangeDoNothing)
{
    std::vector<StreamCaps> caps;
    // 25 sizes from 160 by 120 upward in steps of 16 by 12, more than the menu commands reach.
    for (int i = 0; i < 25; ++i)
        caps.push_back({ PixelFormat::Mjpeg, 160 + 16 * i, 120 + 12 * i });
    m_backend.PlugIn(Camera("Many", 0x1111, 0x2222, caps));
    m_selection.EnumerateCameras();
    EXPECT_EQ(m_selection.VideoSizeMenu().GetMenuItemCount(), 25);
    // All 25 items are in the menu but only positions 0 to 20 are handled; command 21 returns
    // false and leaves the position at 20.
    EXPECT_TRUE(m_selection.OnCommand(C::ID_VIDEO_SIZE_FIRST + 20));
    EXPECT_EQ(m_state.m_nVideoSizePos, 20);
    EXPECT_FALSE(m_selection.OnCommand(C::ID_VIDEO_SIZE_FIRST + 21));
    EXPECT_EQ(m_state.m_nVideoSizePos, 20);
}

TEST_F(CameraSelectionTest, IdentityAndSizesBelongToTheOpenCamera)
{
    // A second-kind camera listed before a camera with no listed sizes: the last one stays open.
    m_backend.PlugIn(Camera("Vimicro", 0x0ac8, 0x3610));
    m_backend.PlugIn(
        Camera("USB 2860 Device", 0x1b80, 0xe309, { { PixelFormat::Yuyv, 720, 576 } }));
    // The USB 2860 device is opened last and stays open; with no listed video sizes the size
    // buttons read X and the still button is disabled.
    m_selection.EnumerateCameras();
    EXPECT_TRUE(m_log.contains(QStringLiteral("Device Vimicro UVC SN:0AC8-3610 was found!")));
    EXPECT_FALSE(m_state.m_bCameraKindB);
    EXPECT_TRUE(m_state.m_strCameraSerial.isEmpty());
    EXPECT_TRUE(m_state.m_bUsb2860);
    EXPECT_TRUE(m_log.contains(QStringLiteral("USB 2860 Device was found!")));
    EXPECT_EQ(m_state.m_nVideoSizeCount, 0);
    EXPECT_TRUE(m_state.m_videoSizes.empty());
    EXPECT_TRUE(m_state.m_stillSizes.empty());
    EXPECT_EQ(m_window.GetDlgItemText(C::IDC_VIDEO_SIZE), QStringLiteral("X"));
    EXPECT_FALSE(m_window.IsDlgItemEnabled(C::IDC_STILL_SIZE));

    // Choosing the second-kind camera in the combo identifies it.
    m_log.clear();
    auto* combo = m_window.GetDlgItem<QComboBox>(C::IDC_SOURCE);
    // setCurrentIndex alone changes nothing; OnSourceChange is called as the combo's change
    // handler would call it.
    combo->setCurrentIndex(0);
    m_selection.OnSourceChange();
    EXPECT_TRUE(m_state.m_bCameraKindB);
    EXPECT_FALSE(m_state.m_bUsb2860);
    EXPECT_EQ(m_state.m_strCameraSerial, QStringLiteral("SN0AC83610"));
    EXPECT_EQ(m_log.front(), QStringLiteral("Device was changed!"));
    EXPECT_TRUE(m_log.contains(QStringLiteral("Video resolution of dev 0 updated! 2 video options "
                                              "found! Initialed to selection 0!")));
    EXPECT_EQ(m_log.back(), QStringLiteral("init video 0 ended!"));
}

// The pages load the camera's picture by the type its name gives.
bool LoadsByItsName(const QString& path)
{
    InitialiseFreeImage();
    const QByteArray name = QFile::encodeName(path);
    const FREE_IMAGE_FORMAT byName = FreeImage_GetFIFFromFilename(name.constData());
    const FreeImageBitmap picture(FreeImage_Load(byName, name.constData(), 0));
    // True only when the extension names a known format, the file's contents are detected as that
    // same format, and the load succeeds.
    return byName != FIF_UNKNOWN && FreeImage_GetFileType(name.constData(), 0) == byName && picture;
}

TEST_F(CameraSelectionTest, StillsOfEachCameraAreNamedAfterTheirFormat)
{
    // A JPEG still from one camera, then an uncompressed one from another chosen in the combo,
    // and back again.
    const int jpeg = m_backend.PlugIn(
        Camera("JPEG Camera", 0x1111, 0x0001, { { PixelFormat::Mjpeg, 320, 240 } }));
    const int pixels = m_backend.PlugIn(
        Camera("Plain Camera", 0x1111, 0x0002, { { PixelFormat::Rgb24, 160, 120 } }));
    m_selection.EnumerateCameras();
    auto* combo = m_window.GetDlgItem<QComboBox>(C::IDC_SOURCE);
    struct Step
    {
        int entry, camera;
        const char* name;
        QSize size;
    };
    // The steps go JPEG, plain, JPEG again, so the name must follow the current camera both ways
    // and not stick after the first switch.
    for (const Step& step : { Step { 0, jpeg, "tempstill.jpg", { 320, 240 } },
             Step { 1, pixels, "tempstill.bmp", { 160, 120 } },
             Step { 0, jpeg, "tempstill.jpg", { 320, 240 } } }) {
        SCOPED_TRACE(step.name);
        combo->setCurrentIndex(step.entry);
        m_selection.OnSourceChange();
        m_backend.PressStillButton(step.camera);
        // WaitFor polls until the engine reports the still written after the button press.
        ASSERT_TRUE(WaitFor([&] { return m_video.IsImageReady(); }));
        const QString path = m_video.GetImagePath();
        EXPECT_EQ(QFileInfo(path).fileName(), QString::fromLatin1(step.name));
        EXPECT_TRUE(LoadsByItsName(path));
        EXPECT_EQ(PictureSize(path), step.size);
        // Taken as a page takes it.
        EXPECT_TRUE(QFile::remove(path));
        // Clearing the ready flag after removing the file makes the next step wait for a new
        // still.
        m_video.ClearImageReady();
    }
}

TEST_F(CameraSelectionTest, NoCameraLeavesNothingOpen)
{
    // Flags and serial set beforehand must be cleared when no camera is found.
    m_state.m_bCameraKindA = true;
    m_state.m_strCameraSerial = QStringLiteral("SN09790278");
    m_selection.EnumerateCameras();
    EXPECT_EQ(m_log.front(), QStringLiteral("No device is found!"));
    EXPECT_FALSE(m_video.HasCamera());
    EXPECT_FALSE(m_state.m_bCameraKindA);
    EXPECT_TRUE(m_state.m_strCameraSerial.isEmpty());
    for (int id : { C::IDC_VIDEO_SIZE, C::IDC_STILL_SIZE }) {
        EXPECT_EQ(m_window.GetDlgItemText(id), QStringLiteral("X"));
        EXPECT_FALSE(m_window.IsDlgItemEnabled(id));
    }
    // Nothing to show: the "L" buttons offer no menu.
    m_selection.OnVideoSizeButton();
    EXPECT_TRUE(m_prompts.asked().empty());
}

TEST_F(CameraSelectionTest, HotPlugBurstEnumeratesOnce)
{
    // Three events per plug; IsReenumerationPending right after PlugIn shows they were queued, not
    // run at once.
    m_backend.onHotPlug = [this] {
        // One camera makes several events: video node, metadata node, input device.
        for (int i = 0; i < 3; ++i)
            m_selection.OnDeviceChange();
    };
    const int id = m_backend.PlugIn(FirstKind());
    EXPECT_TRUE(m_selection.IsReenumerationPending());
    EXPECT_TRUE(WaitFor([&] { return m_log.contains(QStringLiteral("Reset device finished!")); }));
    // The extra wait gives any second enumeration time to log before the count expects exactly
    // one.
    QTest::qWait(100);
    EXPECT_EQ(m_log.count(QStringLiteral("Reset device finished!")), 1);
    EXPECT_TRUE(m_video.IsRunning());

    // Unplugged while streaming: the program goes on and finds no camera.
    m_log.clear();
    // Unplugging fires the same hook, so enumeration runs again and ends with no camera.
    m_backend.Unplug(id);
    EXPECT_TRUE(WaitFor([&] { return m_log.contains(QStringLiteral("Reset device finished!")); }));
    EXPECT_TRUE(m_log.contains(QStringLiteral("No device is found!")));
    EXPECT_FALSE(m_video.HasCamera());
}

} // namespace
