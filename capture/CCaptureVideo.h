#pragma once
// The capture engine: binds one video device, builds its capture graph with a live preview and
// a still branch, hands the frames of both branches to the two frame grabbers, places the
// preview in the capture view's video area, lists the sizes the device offers and shows the
// device's property pages. Pages and dialogs ask it for pictures through the request interface.
//
// GUI thread only; the grabbers' callbacks run on the graph's streaming thread.
#include "core/CaptureSize.h"
#include "platform/video/HResult.h"
#include "platform/video/VideoDevice.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class CaptureGraph;
enum class PinCategory;
class QComboBox;
class VideoWindow;

class CCaptureVideo
{
public:
    CCaptureVideo();
    ~CCaptureVideo();
    CCaptureVideo(const CCaptureVideo&) = delete;
    CCaptureVideo& operator=(const CCaptureVideo&) = delete;

    // Binds device deviceIndex (a position of the device list) and builds and runs its graph.
    // S_FALSE when the device cannot be bound, else the first failure or S_OK.
    HRESULT BuildCaptureGraph(int deviceIndex, QWidget* owner);
    // Stops the graph and releases everything of it. Returns 0.
    int CloseDevice();

    // The stream sizes of the capture pin and of the still pin that are uncompressed 24-bit or
    // JPEG formats, in capabilities order; the default position is that of the last 640-wide
    // entry. The list is left as it was when none is found. Returns the number found.
    int GetVideoSizes(std::vector<CaptureSize>& list, int* defaultPos);
    int GetStillSizes(std::vector<CaptureSize>& list, int* defaultPos);
    // The capabilities indices the next graph build applies.
    void SetVideoFormatIndex(int index) { m_nVideoFormatIndex = index; }
    void SetStillFormatIndex(int index) { m_nStillFormatIndex = index; }
    int VideoFormatIndex() const { return m_nVideoFormatIndex; }
    int StillFormatIndex() const { return m_nStillFormatIndex; }
    // The indices set differ from those the running graph was built with.
    bool FormatIndicesChanged() const
    {
        return m_nVideoFormatIndex != m_nBuiltVideoIndex
            || m_nStillFormatIndex != m_nBuiltStillIndex;
    }

    HRESULT SetPreviewZoom(bool on, float factor);
    // Makes the owner window the preview's parent and fits the preview into it.
    HRESULT AttachVideoWindow();
    // The window that receives the preview (the capture view's video area).
    void SetOwner(QWidget* owner) { m_hOwner = owner; }

    void ShowFormatPages();
    void ShowDevicePages();

    // Adds the friendly name of every named video-capture device to the combo box; this list
    // is also the one device indices refer to. -1 without a combo box or any device.
    int FillDeviceList(QComboBox* combo);

    // --- request interface ------------------------------------------------------------------
    // Asks the preview grabber for its next frame (take TRUE), after clearing both ready flags.
    void RequestImage(bool take);
    // A picture has been written since the last clear: the still grabber's first. False while
    // the capture view waits for its picture, so the pages' timers leave it to the view.
    bool IsImageReady() const;
    // The same, whoever waits.
    bool IsPictureWritten() const;
    // The ready picture's file, the still grabber's first; empty when none is ready.
    QString GetImagePath() const;
    void ClearImageReady();
    void SetImageAccepted(bool accepted);
    void SetWhiteReference(int red, int green, int blue);
    void EnableColorGain(bool on);
    void SetResaveFlag(bool on);
    // 1 circle, 2 cross, 3 both, anything else none.
    void SetOverlayMode(int mode);
    // The image capture file of the preview grabber; the still grabber writes beside it under
    // the name with "still" added, so each grabber has its own file.
    void SetImageFileName(const QString& path);
    static QString StillFileName(const QString& path);
    // Set by the capture view while it waits for its picture.
    void HoldPicture(bool hold) { m_bHoldPicture = hold; }
    // Called on the GUI thread when the camera's still button was pressed but no still could
    // be taken.
    void SetStillFailedHandler(std::function<void()> handler)
    {
        m_onStillFailed = std::move(handler);
    }

    // --- state ------------------------------------------------------------------------------
    // A camera is bound (the graph may have failed later).
    bool HasCamera() const;
    bool IsRunning() const;
    // The device chosen could not be opened, or does not stream, because another program
    // holds it.
    bool IsCameraBusy() const;
    // The vendor and product texts of the bound device ("vid_0979", "pid_0278").
    QString VendorText() const { return m_strVendor; }
    QString ProductText() const { return m_strProduct; }
    bool IsZoomOn() const { return m_bZoomOn; }
    VideoWindow* Window() const;

private:
    HRESULT CreateGraphObjects();
    bool BindDevice(int index, std::unique_ptr<VideoDevice>& camera);
    HRESULT BuildStillBranch();
    void FitVideoWindow();
    // Sets the pin to the capabilities entry its index names, or leaves it at its own format
    // when that fails; either way the pin's grabber learns the size of the frames it gets.
    HRESULT ApplyFormat(PinCategory pin);
    int GetSizes(bool still, std::vector<CaptureSize>& list, int* defaultPos);

    int m_nVideoFormatIndex = 0;
    int m_nStillFormatIndex = 0;
    int m_nBuiltVideoIndex = 0;
    int m_nBuiltStillIndex = 0;
    QString m_strVendor;
    QString m_strProduct;
    bool m_bZoomOn = false;
    float m_fZoomFactor = 2.0f;
    QPointer<QWidget> m_hOwner;
    std::unique_ptr<CaptureGraph> m_pGraph; // graph, builder, media control and video window
    bool m_bHoldPicture = false;
    bool m_bOpenBusy = false; // the last device to bind could not be opened: it is held
    std::vector<VideoDeviceInfo> m_devices;
    bool m_bDevicesListed = false;
    std::function<void()> m_onStillFailed;
    // Carries the streaming thread's reports to the GUI thread; the reports still on their
    // way are dropped with it.
    std::unique_ptr<QObject> m_pNotifier;
};
