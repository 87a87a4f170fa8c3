#pragma once
// The capture view: the modeless live preview in which the user frames and takes a picture.
// The main window makes it hidden at start and shows it for a page or the client editor in one
// of four modes (1 iris, 2 skin, 3 hair, 4 client photo), which decide its titles, the overlay
// button and, for skin, the per-camera zoom and colour gain. The frame grabbers take the
// picture; the caller's timer collects it.
//
// When it waits for its picture, it waits without stopping the program: it looks every 100 ms,
// at most 1001 times, and meanwhile keeps the picture from the pages' timers.
#include "platform/resizer/CWndResizer.h"
#include "platform/ui/CDialog.h"

#include <QRect>

class CCaptureVideo;
class QPropertyAnimation;
struct SharedState;

class CCaptureView : public CDialogEx
{
    Q_OBJECT
public:
    // The capture modes.
    enum Mode { kIris = 1, kSkin = 2, kHair = 3, kClientPhoto = 4 };
    static constexpr int kWaitTimer = 1;
    static constexpr int kWaitTicks = 1001;
    static constexpr int kWaitIntervalMs = 100;

    explicit CCaptureView(SharedState& state, QWidget* parent = nullptr);
    ~CCaptureView() override;

    // The main window's start-up: made as a modeless window it owns, centred over it, with its
    // captions from the language file and its capture buttons disabled, and hidden.
    void CreateHidden(QWidget* mainWindow);
    // CQelovan512Dlg::OpenCaptureView: shows (or hides) the view for a picture of a mode; without
    // a camera it says so and stays hidden. The skin page's area (0..5) and the hair page's view
    // (1..4) name what skin and hair pictures are of.
    void Open(bool show, int mode, int area = -1, int view = 0);
    void SetupMode();
    // CQelovan512Dlg::AttachCaptureVideo: the preview into the video area, refitted.
    void AttachCaptureVideo();
    // The buttons the camera selection enables once a device is open.
    void EnableCaptureButtons(bool enable);
    QWidget* VideoArea() const;

    void OnCapture();
    void OnCaptureOK();
    void OnCancelCapture();
    void OnFormat();
    void OnSetting();
    void OnToggleOverlay();
    void OnToggleSize();

    int CaptureMode() const { return m_nCaptureMode; }
    bool IsWaiting() const { return m_nWaitTicks >= 0; }
    bool IsFullSize() const { return m_bFullSize; }
    bool IsSwitchingSize() const;
    QRect NormalRect() const { return m_rcNormal; }
    QRect FullSizeRect() const { return m_rcFullSize; }

    // One look of the wait for the picture (timer kWaitTimer).
    void OnTimer(int timerId) override;
    // The camera's still button was pressed but no still came: the user is told.
    void OnStillFailed();

protected:
    bool OnInitDialog() override;

private:
    QString Say(const char* key) const;
    CCaptureVideo* Video() const;
    void StopWaiting();
    // A modal dialog blocks every window but its own. The view is modeless: while a modal dialog
    // (the client editor) opens it, it belongs to that dialog, so that both take input; else to
    // the main window.
    void FollowModalDialog();
    void FinishSizeSwitch();

    SharedState& m_state;
    int m_nCaptureMode = -1;
    int m_nNextOverlay = 1;
    bool m_bWaitForPicture = false;
    bool m_bFullSize = false;
    QRect m_rcNormal; // the view's rectangle in normal size
    QRect m_rcFullSize; // and in full size
    int m_nRowHeight = 0;
    int m_nWaitTicks = -1; // ticks waited for the picture, -1 when not waiting
    bool m_bTellingStillFailed = false; // its message is open: further failures add none
    CWndResizer m_resizer;
    QPropertyAnimation* m_fade = nullptr;
};
