/*
 * Drives CCaptureView, the capture dialog, through the fixture's shared objects. m_selection
 * enumerates fake cameras, m_video runs the preview, m_prompts records warning boxes, and m_state
 * holds the language file and camera-kind flags the view reads on Open. Open takes captions from
 * the Qelovan-512 section by mode, area and view, and sets the preview grabber's overlays, gain,
 * white reference and zoom. It shows the dialog only when a camera runs. A capture click starts a
 * wait that ends when the view sees the streaming thread's picture or after kWaitTicks ticks of
 * its timer.
 */
#include "capture/CCaptureView.h"

#include "CameraFixture.h"
#include "capture/CameraSelection.h"
#include "platform/video/VideoWindow.h"
#include "resources/dialogs/CaptureViewDialog.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <QTimer>

namespace {

using namespace CaptureViewDialog;

class CaptureViewTest : public CameraTest
{
protected:
    // Enumerating is what starts the preview here; the assertion checks that it did before a test
    // opens the view.
    void Plug(FakeCameraSpec spec = {})
    {
        m_id = m_backend.PlugIn(spec);
        m_selection.EnumerateCameras();
        ASSERT_TRUE(m_video.IsRunning());
    }
    // Clicks go through real input events on the control with that id, not through the handler
    // directly.
    void Click(int id) { RealInput::Click(m_view, id); }
    int m_id = -1;
};

TEST_F(CaptureViewTest, WithoutCameraItSaysSoAndStaysHidden)
{
    m_selection.EnumerateCameras();
    // With no camera the view stays hidden, one warning with an empty caption is the only output,
    // and Capture is left disabled.
    m_view.Open(true, CCaptureView::kIris);
    EXPECT_FALSE(m_view.isVisible());
    ASSERT_EQ(m_prompts.asked().size(), 1u);
    EXPECT_EQ(m_prompts.asked().front().text, Say("Qelovan-512", "string_nocamera"));
    EXPECT_EQ(m_prompts.asked().front().caption, QString());
    EXPECT_EQ(m_prompts.asked().front().flags, unsigned(MB_ICONWARNING));
    EXPECT_FALSE(m_view.IsDlgItemEnabled(IDC_CAPTURE));
}

TEST_F(CaptureViewTest, ModeTable)
{
    Plug();
    // area and view select the title key, -1 meaning no area; overlayButton tells whether the
    // overlay button and the circle overlay are on.
    struct Case
    {
        const char* what;
        int mode;
        int area, view;
        const char* title; // key of [Qelovan-512]
        bool overlayButton;
    };
    // Skin area 4 gives the chin title and hair view 2 the back-of-head title; skin without area
    // and hair view 5 fall back to the plain capture title.
    const Case cases[] = {
        { "iris, either eye", CCaptureView::kIris, -1, 0, "captureright", true },
        { "skin, chin", CCaptureView::kSkin, 4, 0, "captureChin", false },
        { "skin, no area", CCaptureView::kSkin, -1, 0, "capture", false },
        { "hair, back", CCaptureView::kHair, -1, 2, "capturebackhead", false },
        { "hair, view 5", CCaptureView::kHair, -1, 5, "capture", false },
        { "client photo", CCaptureView::kClientPhoto, -1, 0, "captureOK", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_view.Open(true, c.mode, c.area, c.view);
        EXPECT_TRUE(m_view.isVisible());
        EXPECT_EQ(m_view.CaptureMode(), c.mode);
        EXPECT_EQ(m_view.GetDlgItemText(IDC_OK_RIGHT), Say("Qelovan-512", c.title));
        // The title is the hidden button's; the window keeps its own caption.
        EXPECT_EQ(m_view.windowTitle(), Say("Qelovan-512", "capturetitle"));
        EXPECT_EQ(m_view.GetDlgItemText(IDC_CAPTURE), Say("Qelovan-512", "capture"));
        EXPECT_EQ(m_view.IsDlgItemVisible(IDC_OVERLAY), c.overlayButton);
        // Only iris mode opens with the circle overlay; no mode turns on cross, gain or zoom here
        // because no camera-kind flag is set.
        EXPECT_EQ(g_previewGrabber.m_bCircleOverlay.load(), c.overlayButton);
        EXPECT_FALSE(g_previewGrabber.m_bCrossOverlay);
        EXPECT_FALSE(g_previewGrabber.m_bGainPerFrame);
        EXPECT_FALSE(m_video.IsZoomOn());
        // Cancel hides the view so the next case opens it afresh.
        m_view.OnCancelCapture();
        EXPECT_FALSE(m_view.isVisible());
    }
    // A USB 2860 grabber: "AU " before the caption.
    m_state.m_bUsb2860 = true;
    // With this flag the Capture caption gets the AU prefix.
    m_view.Open(true, CCaptureView::kHair);
    EXPECT_EQ(
        m_view.GetDlgItemText(IDC_CAPTURE), QStringLiteral("AU ") + Say("Qelovan-512", "capture"));
}

// Like its buttons, the view's window is titled in the language of the language file, not in the
// template's English.
TEST_F(CaptureViewTest, TitleComesFromTheLanguageFile)
{
    // The language file is rewritten with CRLF line ends and UTF-16LE encoding before the view
    // reads it.
    QFile source(QStringLiteral(QELOVAN_DATA_SOURCE "/Korean.ini"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(source.readAll());
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    m_state.m_strLanguageFile = m_folder.Write(QStringLiteral("Korean.ini"), Utf16le(text));
    m_state.m_iniLanguage.SetFile(m_state.m_strLanguageFile);
    // A fresh view, not the fixture's, so it is created after the language file is in place.
    CCaptureView view(m_state);
    view.CreateHidden(&m_window);
    EXPECT_EQ(view.windowTitle(), Say("Qelovan-512", "capturetitle"));
    // The caption differs from the dialog template's, so it came from the language file.
    EXPECT_NE(view.windowTitle(), Template().caption);
    EXPECT_EQ(view.GetDlgItemText(IDC_SETTING), Say("Qelovan-512", "setup"));
}

TEST_F(CaptureViewTest, IrisOverlayCycle)
{
    Plug();
    m_view.Open(true, CCaptureView::kIris);
    // Iris mode opens with the circle, captioned O.
    EXPECT_EQ(m_view.GetDlgItemText(IDC_OVERLAY), QStringLiteral("O"));
    struct Step
    {
        const char* caption;
        bool circle, cross;
    };
    // Each click advances a four-step cycle, cross, both, none, circle, which ends back at the
    // opening state.
    for (const Step& step : { Step { "+", false, true }, Step { "O +", true, true },
             Step { "", false, false }, Step { "O", true, false } }) {
        Click(IDC_OVERLAY);
        EXPECT_EQ(m_view.GetDlgItemText(IDC_OVERLAY), QString::fromLatin1(step.caption));
        EXPECT_EQ(g_previewGrabber.m_bCircleOverlay.load(), step.circle) << step.caption;
        EXPECT_EQ(g_previewGrabber.m_bCrossOverlay.load(), step.cross) << step.caption;
    }
}

TEST_F(CaptureViewTest, SkinModeSettingsFollowTheCamera)
{
    struct Case
    {
        const char* what;
        // Pointer to the camera-kind member set for this case, null for none.
        bool SharedState::*flag;
        bool zoom;
        float red, green, blue;
        bool gain;
    };
    // Only the first kind zooms, at 1.3. The three named kinds each bring their own white
    // reference and turn gain on. Any other camera keeps the reference set before opening and
    // leaves gain off.
    const Case cases[] = {
        { "first kind", &SharedState::m_bCameraKindA, true, 145, 221, 270, true },
        { "second kind", &SharedState::m_bCameraKindB, false, 205, 220, 260, true },
        { "Logitech", &SharedState::m_bLogitech, false, 246, 255, 255, true },
        { "another camera", nullptr, false, 1, 2, 3, false },
    };
    Plug();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A marker reference of 1, 2, 3 shows whether Open replaced it.
        m_video.SetWhiteReference(1, 2, 3);
        // The flags persist in the shared state, so all are cleared before this case's one is set.
        m_state.m_bCameraKindA = m_state.m_bCameraKindB = m_state.m_bLogitech = false;
        if (c.flag)
            m_state.*c.flag = true;
        m_view.Open(true, CCaptureView::kSkin, 2);
        EXPECT_EQ(m_video.IsZoomOn(), c.zoom);
        EXPECT_EQ(g_stillGrabber.m_bZoomAtSave.load(), c.zoom);
        if (c.zoom) {
            EXPECT_FLOAT_EQ(g_stillGrabber.m_fZoomFactor, 1.3f);
            const QRect area = m_view.VideoArea()->rect();
            // Zoomed, the video window is wider than its area and overflows it.
            EXPECT_GT(m_video.Window()->width(), area.width());
        }
        EXPECT_FLOAT_EQ(g_stillGrabber.m_fRedReference, c.red);
        EXPECT_FLOAT_EQ(g_previewGrabber.m_fGreenReference, c.green);
        EXPECT_FLOAT_EQ(g_previewGrabber.m_fBlueReference, c.blue);
        EXPECT_EQ(g_previewGrabber.m_bGainPerFrame.load(), c.gain);
        EXPECT_EQ(g_stillGrabber.m_bGainAtSave.load(), c.gain);
    }
}

TEST_F(CaptureViewTest, CaptureWaitsWithoutStoppingTheProgram)
{
    Plug();
    m_view.Open(true, CCaptureView::kIris);
    bool ranMeanwhile = false;
    // Queued before the click, this zero-delay timer has to have run by the time the wait ends.
    QTimer::singleShot(0, [&] { ranMeanwhile = true; });
    Click(IDC_CAPTURE);
    EXPECT_TRUE(m_view.IsWaiting());
    // The pages' timers do not see the picture until the view has looked at it. The streaming
    // thread writes it; the GUI thread runs no timer meanwhile, so the view cannot have looked.
    QDeadlineTimer deadline(5000);
    while (!m_video.IsPictureWritten() && !deadline.hasExpired())
        QThread::msleep(2);
    // Written but still waiting: the ready flag read by pollers stays false until the view has
    // taken the picture.
    ASSERT_TRUE(m_video.IsPictureWritten());
    EXPECT_TRUE(m_view.IsWaiting());
    EXPECT_FALSE(m_video.IsImageReady());
    // Once the view's timer sees the picture it ends the wait, marks the picture ready and
    // accepted, and leaves the dialog open.
    ASSERT_TRUE(WaitFor([&] { return !m_view.IsWaiting(); }));
    EXPECT_TRUE(ranMeanwhile);
    EXPECT_TRUE(m_video.IsImageReady());
    EXPECT_TRUE(g_previewGrabber.m_bAccepted);
    EXPECT_TRUE(m_view.isVisible()) << "the caller decides when to close it";
    EXPECT_TRUE(QFile::exists(m_video.GetImagePath()));
}

TEST_F(CaptureViewTest, SilentCameraEndsTheWaitAfterItsLastLook)
{
    FakeCameraSpec silent;
    // The camera streams but sends no frame, so only the tick count can end the wait.
    silent.deliversFrames = false;
    Plug(silent);
    m_view.Open(true, CCaptureView::kHair);
    Click(IDC_CAPTURE);
    ASSERT_TRUE(m_view.IsWaiting());
    // Ticks are driven by hand: kWaitTicks - 1 of them leave the wait running, the next one ends
    // it.
    for (int tick = 1; tick < CCaptureView::kWaitTicks; ++tick)
        m_view.OnTimer(CCaptureView::kWaitTimer);
    EXPECT_TRUE(m_view.IsWaiting());
    m_view.OnTimer(CCaptureView::kWaitTimer);
    EXPECT_FALSE(m_view.IsWaiting());
    // The request stays: a frame that comes later is the callers' timers' to take.
    EXPECT_TRUE(g_previewGrabber.m_bTakeNext);
    EXPECT_FALSE(g_previewGrabber.m_bAccepted);
}

TEST_F(CaptureViewTest, StillThatNeverComesIsReported)
{
    // The camera streams at the chosen picture size but never sends a frame there.
    const StreamCaps preview { PixelFormat::Mjpeg, 640, 480 };
    const StreamCaps large { PixelFormat::Mjpeg, 1280, 960 };
    FakeCameraSpec spec;
    spec.caps = { preview, large };
    // Only the large format is silent; the preview format keeps delivering.
    spec.silentFormats = { large };
    Plug(spec);
    // The second still size, 1280x960, is chosen, so pressing the button moves the stream to a
    // format that never delivers.
    m_selection.OnCommand(CameraSelection::ID_STILL_SIZE_FIRST + 1);
    ASSERT_TRUE(m_video.IsRunning());
    m_backend.PressStillButton(m_id);
    // The failure warning can take a while, hence the 20 second limit; exactly one is shown and no
    // picture is written.
    ASSERT_TRUE(WaitFor([&] { return !m_prompts.asked().empty(); }, 20000));
    ASSERT_EQ(m_prompts.asked().size(), 1u);
    EXPECT_EQ(m_prompts.asked().front().text, Say("Qelovan-512", "string_stillfail"));
    EXPECT_EQ(m_prompts.asked().front().flags, unsigned(MB_ICONWARNING));
    EXPECT_FALSE(m_video.IsPictureWritten());
    // The preview goes on.
    EXPECT_TRUE(WaitFor([&] { return m_backend.StreamingFormat(m_id) == preview; }));
    EXPECT_TRUE(m_video.IsRunning());
}

TEST_F(CaptureViewTest, CameraHeldByAnotherProgramIsNamedSo)
{
    struct Case
    {
        const char* what;
        // busy refuses when streaming starts, busyAtOpen when the device is opened; both lead to
        // the same in-use warning.
        bool busy, busyAtOpen;
    };
    for (const Case& c :
        { Case { "streaming refused", true, false }, Case { "opening refused", false, true } }) {
        SCOPED_TRACE(c.what);
        FakeCameraSpec spec;
        spec.busy = c.busy;
        spec.busyAtOpen = c.busyAtOpen;
        m_id = m_backend.PlugIn(spec);
        m_selection.EnumerateCameras();
        // Prompts from the previous case are dropped so the count below is this case's alone.
        m_prompts.Clear();
        m_view.Open(true, CCaptureView::kIris);
        EXPECT_FALSE(m_view.isVisible());
        ASSERT_EQ(m_prompts.asked().size(), 1u);
        EXPECT_EQ(m_prompts.asked().front().text, Say("Qelovan-512", "string_camerabusy"));
        EXPECT_EQ(m_prompts.asked().front().flags, unsigned(MB_ICONWARNING));
        // Unplugged so the next case's camera is the only one listed.
        m_backend.Unplug(m_id);
    }
}

TEST_F(CaptureViewTest, SizeSwitchGoesFullAndBack)
{
    Plug();
    m_view.Open(true, CCaptureView::kIris);
    const QRect normal = m_view.geometry();
    // Opening sizes the view to its normal rectangle.
    EXPECT_EQ(normal.size(), m_view.NormalRect().size());
    const int row = m_view.GetDlgItemRect(IDC_OVERLAY).height();
    // The normal height is the button row plus a 4:3 video area from the width: for example, 640
    // wide with a 30 pixel row gives 30 + 160*3 = 510.
    EXPECT_EQ(normal.height(), row + (normal.width() / 4) * 3);
    for (bool full : { true, false }) {
        SCOPED_TRACE(full);
        // Each click toggles, first to full size, then back to normal; the switch is not finished
        // on return, so the test waits for it.
        Click(IDC_FULL_SIZE);
        ASSERT_TRUE(WaitFor([&] { return !m_view.IsSwitchingSize(); }));
        EXPECT_EQ(m_view.IsFullSize(), full);
        EXPECT_TRUE(m_view.isVisible());
        EXPECT_EQ(m_view.size(), (full ? m_view.FullSizeRect() : normal).size());
        const int w = m_view.width();
        // In both sizes the video area sits under the row at full width with a 4:3 height, and the
        // preview window is reparented into it.
        EXPECT_EQ(m_view.VideoArea()->geometry(), QRect(0, row, w, (w / 4) * 3));
        EXPECT_EQ(m_video.Window()->parentWidget(), m_view.VideoArea());
        EXPECT_FALSE(m_view.IsDlgItemVisible(IDC_SIZE_NOTE));
    }
    // The full rectangle holds a 4:3 area under the row within the work area.
    const QRect full = m_view.FullSizeRect();
    // The 4:3 width derived from the available height may exceed the rectangle's width by at most
    // 4 pixels.
    EXPECT_LE((full.height() - row) * 4 / 3, full.width() + 4);
}

} // namespace
