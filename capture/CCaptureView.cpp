/*
 * Shows the capture dialog over the shared capture engine. It is created hidden once, then opened
 * for each request with a capture mode that sets its title, overlay button and preview settings. A
 * Capture click asks the engine for the next frame. When the mode waits for its picture, a timer
 * polls the engine and accepts the picture itself, holding it from other pollers until then;
 * otherwise the caller's timer collects it. The size button switches between a half-width normal
 * rectangle and a 4:3 full-size rectangle fitted to the work area, fading where the window system
 * allows, and re-attaches the preview to the video area.
 */
#include "capture/CCaptureView.h"

#include "capture/CCaptureVideo.h"
#include "controls/CGdipButton.h"
#include "core/SharedState.h"
#include "resources/dialogs/CaptureViewDialog.h"

#include <QApplication>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScreen>
#include <QWindow>

using namespace CaptureViewDialog;

namespace {

// The section of the language file that holds this view's texts; Say reads every caption from it.
const QString kSection = QStringLiteral("Qelovan-512");

// The buttons the view enables once a camera is open.
constexpr int kCaptureButtons[]
    = { IDC_CAPTURE, IDC_SETTING, IDC_FORMAT, IDC_OK_LEFT, IDC_OK_RIGHT };

// One skin-mode camera row: the SharedState flag that selects it, the preview zoom and factor, and
// the white reference.
struct CameraSetting
{
    bool SharedState::*flag;
    bool zoom;
    float factor;
    int red, green, blue;
};

// Window effects (raising, fading) where the windowing system has them; an offscreen or
// minimal platform has none, and the view simply takes its new size there.
bool HasWindowEffects()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// Skin mode, in this order; a later camera's row overrides an earlier one.
const CameraSetting kSkinSettings[] = {
    { &SharedState::m_bCameraKindA, true, 1.3f, 145, 221, 270 },
    { &SharedState::m_bCameraKindB, false, 1.0f, 205, 220, 260 },
    { &SharedState::m_bLogitech, false, 1.0f, 246, 255, 255 },
};

} // namespace

CCaptureView::CCaptureView(SharedState& state, QWidget* parent)
    : CDialogEx(CaptureViewDialog::Template(), parent)
    , m_state(state)
{
    // Binding the full-size button as a CGdipButton lets OnInitDialog load its image. Both OK
    // buttons share one handler.
    Bind<CGdipButton>(IDC_FULL_SIZE);
    Map(IDC_CAPTURE, BN_CLICKED, &CCaptureView::OnCapture);
    Map(IDC_OK_RIGHT, BN_CLICKED, &CCaptureView::OnCaptureOK);
    Map(IDC_OK_LEFT, BN_CLICKED, &CCaptureView::OnCaptureOK);
    Map(IDC_CANCEL_CAPTURE, BN_CLICKED, &CCaptureView::OnCancelCapture);
    Map(IDC_FORMAT, BN_CLICKED, &CCaptureView::OnFormat);
    Map(IDC_SETTING, BN_CLICKED, &CCaptureView::OnSetting);
    Map(IDC_OVERLAY, BN_CLICKED, &CCaptureView::OnToggleOverlay);
    Map(IDC_FULL_SIZE, BN_CLICKED, &CCaptureView::OnToggleSize);
}

CCaptureView::~CCaptureView()
{
    // The wait timer and the engine's hold end with the view.
    StopWaiting();
}

QString CCaptureView::Say(const char* key) const
{
    return m_state.m_iniLanguage.GetString(kSection, QLatin1String(key));
}

CCaptureVideo* CCaptureView::Video() const
{
    return m_state.m_captureVideo;
}

QWidget* CCaptureView::VideoArea() const
{
    return GetDlgItem(IDC_VIDEO_AREA);
}

void CCaptureView::EnableCaptureButtons(bool enable)
{
    for (int id : kCaptureButtons)
        EnableDlgItem(id, enable);
}

void CCaptureView::CreateHidden(QWidget* mainWindow)
{
    Create(mainWindow);
    CenterWindow();
    EnableCaptureButtons(false);
    static const std::pair<int, const char*> captions[] = {
        { IDC_CAPTURE, "capture" },
        { IDC_SETTING, "setup" },
        { IDC_FORMAT, "format" },
        { IDC_CANCEL_CAPTURE, "cancel" },
        { IDC_OK_RIGHT, "captureOK" },
        { IDC_OK_LEFT, "captureleft" },
    };
    for (const auto& [id, key] : captions)
        SetDlgItemText(id, Say(key));
    // The template's title is English; the view is titled in the language of its captions.
    setWindowTitle(Say("capturetitle"));
    if (CCaptureVideo* video = Video())
        video->SetStillFailedHandler([view = QPointer<CCaptureView>(this)] {
            if (view)
                view->OnStillFailed();
        });
    // The view exists from here on but stays hidden until Open shows it.
    hide();
}

void CCaptureView::OnStillFailed()
{
    // A report that arrives while the warning is still open returns at once, so only one box is
    // shown at a time.
    if (m_bTellingStillFailed)
        return;
    m_bTellingStillFailed = true;
    // A hidden view leaves the warning to its parent window, if it has one.
    QWidget* owner = isVisible() || !parentWidget() ? this : parentWidget();
    Prompts::MessageBox(owner, Say("string_stillfail"), QString(), MB_ICONWARNING);
    m_bTellingStillFailed = false;
}

bool CCaptureView::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    // Without a screen for the window the primary one is used, and without any screen a 1280x800
    // work area is assumed.
    const QScreen* display = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect work = display ? display->availableGeometry() : QRect(0, 0, 1280, 800);
    m_rcFullSize = work;
    for (int id : { IDC_OK_LEFT, IDC_OK_RIGHT }) {
        EnableDlgItem(id, false);
        ShowDlgItem(id, false);
    }

    // Half the designed width, a button row above a 4:3 video area.
    const int designed = width();
    const QRect overlay = GetDlgItemRect(IDC_OVERLAY);
    const int h = overlay.height();
    m_nRowHeight = h;
    // With a designed width of 1280 and a 40-high row, the view becomes 640 wide and 40 + 160*3 =
    // 520 high.
    const int w = designed / 2;
    setFixedSize(w, h + (w / 4) * 3);
    CenterWindow();
    m_rcNormal = geometry();

    // The row: the overlay square, four buttons sharing the width, the size button at the end.
    QWidget* square = GetDlgItem(IDC_OVERLAY);
    square->setGeometry(overlay.left(), overlay.top(), h, h);
    // The four buttons share what the two squares leave: (640 - 80) / 4 = 140 each.
    const int each = (w - 2 * h) / 4;
    int x = overlay.left() + h;
    for (int id : { IDC_SETTING, IDC_FORMAT, IDC_CAPTURE, IDC_CANCEL_CAPTURE }) {
        GetDlgItem(id)->setGeometry(x, overlay.top(), each, h);
        x += each;
    }
    GetDlgItem(IDC_FULL_SIZE)->setGeometry(w - h, overlay.top(), h, h);
    GetDlgItem(IDC_VIDEO_AREA)
        ->setGeometry(
            overlay.left(), overlay.top() + h, w - overlay.left(), height() - (overlay.top() + h));

    // Full size: the work area narrowed (or lowered) to a 4:3 video area under the row.
    const int available = work.height() - h;
    // A 1920x1040 work area with a 40-high row leaves 1000 for video, so the 4:3 width is 333*4 =
    // 1332, centred at x 294. A 1024x1040 area cannot take that width, so the view is 1024 wide
    // and 40 + 256*3 = 808 high, centred at y 116.
    if ((available / 3) * 4 <= work.width()) {
        const int fullWidth = (available / 3) * 4;
        m_rcFullSize = QRect(
            work.left() + (work.width() - fullWidth) / 2, work.top(), fullWidth, work.height());
    } else {
        const int fullHeight = h + (work.width() / 4) * 3;
        m_rcFullSize = QRect(
            work.left(), work.top() + (work.height() - fullHeight) / 2, work.width(), fullHeight);
    }

    if (auto* button = GetDlgItem<CGdipButton>(IDC_FULL_SIZE))
        button->LoadImageResource(141, QStringLiteral("PNG"));

    // The resizer keeps the button row as one panel anchored to the top and centred horizontally;
    // InvokeOnResized places it once now.
    m_resizer.Hook(this);
    m_resizer.CreatePanel(QStringLiteral("MyCenteredPanel"),
        UnionControlRects({ IDC_OVERLAY, IDC_SETTING, IDC_FORMAT, IDC_CAPTURE, IDC_CANCEL_CAPTURE,
            IDC_FULL_SIZE }));
    m_resizer.SetAnchor(
        QStringLiteral("MyCenteredPanel"), ANCHOR_TOP | ANCHOR_HORIZONTALLY_CENTERED);
    for (int id :
        { IDC_OVERLAY, IDC_SETTING, IDC_FORMAT, IDC_CAPTURE, IDC_CANCEL_CAPTURE, IDC_FULL_SIZE })
        m_resizer.SetParent(GetDlgItem(id), QStringLiteral("MyCenteredPanel"));
    m_resizer.InvokeOnResized();
    return true;
}

void CCaptureView::Open(bool show, int mode, int area, int view)
{
    CCaptureVideo* video = Video();
    // A camera that another program holds would show a black view.
    if (video && video->IsCameraBusy()) {
        Prompts::MessageBox(this, Say("string_camerabusy"), QString(), MB_ICONWARNING);
        return;
    }
    if (!video || !video->HasCamera()) {
        Prompts::MessageBox(this, Say("string_nocamera"), QString(), MB_ICONWARNING);
        return;
    }
    QString capture = Say("capture");
    if (m_state.m_bUsb2860)
        capture = QStringLiteral("AU ") + capture;
    SetDlgItemText(IDC_CAPTURE, capture);

    if (show) {
        // A view being shown is first tied to the active modal dialog, so it stays above it.
        FollowModalDialog();
        ShowWindow(SW_SHOW);
        if (HasWindowEffects()) {
            raise();
            activateWindow();
        }
    } else {
        ShowWindow(SW_HIDE);
    }
    m_nCaptureMode = mode;
    // The zoom is reset here, and SetupMode sets it again for the mode.
    video->SetPreviewZoom(false, 2.0f);

    QString title = capture;
    if (mode == kIris) {
        title = Say("captureright");
        // Iris mode starts with the circle shown, and the next overlay click moves on to the cross
        // (mode 2).
        m_nNextOverlay = 2;
        SetDlgItemText(IDC_OVERLAY, QStringLiteral("O"));
        video->SetOverlayMode(1);
    } else if (mode >= kSkin && mode <= kClientPhoto) {
        static const char* const areas[] = { "captureForehead", "captureCanthus", "captureFace",
            "captureNose", "captureChin", "captureBody" };
        static const char* const views[]
            = { "capturetophead", "capturebackhead", "capturelefthead", "capturerighthead" };
        // Out-of-range areas or views, and modes in the range with no title of their own, keep the
        // capture caption as the title.
        if (mode == kSkin && area >= 0 && area <= 5)
            title = Say(areas[area]);
        else if (mode == kHair && view >= 1 && view <= 4)
            title = Say(views[view - 1]);
        else if (mode == kClientPhoto)
            title = Say("captureOK");
        m_nNextOverlay = 1;
        SetDlgItemText(IDC_OVERLAY, QString());
        video->SetOverlayMode(0);
    }
    // Only modes from kIris to kClientPhoto set the wait here; OnCapture then polls for the
    // picture itself.
    if (mode >= kIris && mode <= kClientPhoto)
        m_bWaitForPicture = true;
    // Only the hidden button takes the title: the iris mode's serves both eyes, so as the
    // window's caption it would name the wrong eye.
    SetDlgItemText(IDC_OK_RIGHT, title);
    SetupMode();
}

void CCaptureView::FollowModalDialog()
{
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* owner = modal && modal != this ? modal : parentWidget();
    if (!owner)
        return;
    // Calling winId makes both windows native, so windowHandle is not null for setTransientParent.
    winId();
    owner->window()->winId();
    windowHandle()->setTransientParent(owner->window()->windowHandle());
}

void CCaptureView::SetupMode()
{
    CCaptureVideo* video = Video();
    if (!video)
        return;
    video->SetResaveFlag(false);
    video->EnableColorGain(false);
    video->SetPreviewZoom(false, 1.0f);
    video->ClearImageReady();
    // Iris mode keeps its overlay button and skips the skin settings; every other mode hides the
    // button.
    if (m_nCaptureMode == kIris) {
        EnableDlgItem(IDC_OVERLAY, true);
        ShowDlgItem(IDC_OVERLAY, true);
        return;
    }
    if (m_nCaptureMode == kSkin) {
        // Colour gain stays off unless a row's flag is set.
        for (const CameraSetting& setting : kSkinSettings) {
            if (!(m_state.*setting.flag))
                continue;
            video->SetPreviewZoom(setting.zoom, setting.factor);
            video->SetWhiteReference(setting.red, setting.green, setting.blue);
            video->EnableColorGain(true);
        }
    }
    EnableDlgItem(IDC_OVERLAY, false);
    ShowDlgItem(IDC_OVERLAY, false);
}

void CCaptureView::OnCapture()
{
    CCaptureVideo* video = Video();
    if (!video)
        return;
    // A wait still running from an earlier click is ended first, which also drops its hold.
    StopWaiting();
    video->RequestImage(true);
    if (!m_bWaitForPicture)
        return; // the caller's timer collects the picture
    // The picture is the view's until the wait ends: the pages' timers see it afterwards.
    video->HoldPicture(true);
    // Counting from 0 marks the wait as running; -1 means none, which OnTimer and StopWaiting
    // check.
    m_nWaitTicks = 0;
    SetTimer(kWaitTimer, kWaitIntervalMs);
}

void CCaptureView::OnTimer(int timerId)
{
    // Ticks from other timers, or ticks left after the wait ended, are ignored.
    if (timerId != kWaitTimer || m_nWaitTicks < 0)
        return;
    CCaptureVideo* video = Video();
    ++m_nWaitTicks;
    const bool written = video && video->IsPictureWritten();
    // After the last tick the wait ends without looking again; a picture that comes later is
    // the callers' timers' to take.
    if (!written && m_nWaitTicks < kWaitTicks)
        return;
    StopWaiting();
    OnCaptureOK();
}

void CCaptureView::StopWaiting()
{
    if (m_nWaitTicks < 0)
        return;
    KillTimer(kWaitTimer);
    m_nWaitTicks = -1;
    if (CCaptureVideo* video = Video())
        video->HoldPicture(false);
}

void CCaptureView::OnCaptureOK()
{
    CCaptureVideo* video = Video();
    // Only a written picture that is not held for the view's own wait is accepted; otherwise the
    // click does nothing.
    if (video && video->IsImageReady())
        video->SetImageAccepted(true);
}

void CCaptureView::OnCancelCapture()
{
    StopWaiting();
    if (CCaptureVideo* video = Video())
        video->ClearImageReady();
    // Cancel drops any ready picture and closes the view with IDOK.
    EndDialog(IDOK);
}

void CCaptureView::OnFormat()
{
    if (CCaptureVideo* video = Video())
        video->ShowFormatPages();
}

void CCaptureView::OnSetting()
{
    if (CCaptureVideo* video = Video())
        video->ShowDevicePages();
}

void CCaptureView::OnToggleOverlay()
{
    if (m_nCaptureMode != kIris)
        return;
    CCaptureVideo* video = Video();
    const int mode = m_nNextOverlay;
    static const char* const captions[] = { "", "O", "+", "O +" };
    // The cycle runs 2 cross, 3 both, 0 none, 1 circle, each caption matching SetOverlayMode's
    // meaning; outside iris mode the button does nothing.
    if (mode < 0 || mode > 3)
        return;
    if (video)
        video->SetOverlayMode(mode);
    m_nNextOverlay = (mode + 1) % 4;
    SetDlgItemText(IDC_OVERLAY, QString::fromLatin1(captions[mode]));
}

bool CCaptureView::IsSwitchingSize() const
{
    // A running fade marks a switch in progress, and size clicks during it are ignored.
    return m_fade && m_fade->state() == QAbstractAnimation::Running;
}

void CCaptureView::OnToggleSize()
{
    if (IsSwitchingSize())
        return;
    EnableDlgItem(IDC_SIZE_NOTE, false);
    ShowDlgItem(IDC_SIZE_NOTE, false);
    if (!HasWindowEffects()) {
        FinishSizeSwitch();
        return;
    }
    // Fades out over 400 ms, then takes its other size and comes back.
    if (!m_fade) {
        // The animation is made once and reused; its finished signal completes the switch.
        m_fade = new QPropertyAnimation(this, "windowOpacity", this);
        connect(m_fade, &QPropertyAnimation::finished, this, &CCaptureView::FinishSizeSwitch);
    }
    m_fade->setDuration(400);
    m_fade->setStartValue(1.0);
    m_fade->setEndValue(0.0);
    m_fade->start();
}

void CCaptureView::FinishSizeSwitch()
{
    hide();
    // The target is read before the flag flips: from normal the view goes to m_rcFullSize, and
    // from full size back to m_rcNormal.
    const QRect target = m_bFullSize ? m_rcNormal : m_rcFullSize;
    m_bFullSize = !m_bFullSize;
    setFixedSize(target.size());
    move(target.topLeft());
    CenterWindow();
    const int w = width();
    // The video area goes under the button row at 4:3 of the new width; 1332 wide gives 999 high.
    GetDlgItem(IDC_VIDEO_AREA)->setGeometry(0, m_nRowHeight, w, (w / 4) * 3);
    // Re-attaching refits the preview to the resized area.
    AttachCaptureVideo();
    if (HasWindowEffects())
        setWindowOpacity(1.0);
    ShowWindow(SW_SHOWNORMAL);
}

void CCaptureView::AttachCaptureVideo()
{
    CCaptureVideo* video = Video();
    if (!video)
        return;
    // The video area becomes the owner the preview is fitted into. AttachVideoWindow does nothing
    // until the preview size is known.
    video->SetOwner(VideoArea());
    video->AttachVideoWindow();
}
