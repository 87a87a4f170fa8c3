#pragma once
// One camera's capture graph, in place of a DirectShow filter graph with a preview branch, a
// still branch and a video window.
//
// - Preview branch: every frame of the stream is turned into 24-bit pixels (FrameConverter.h),
//   handed to the preview grabber, which may draw into it, and then shown in the video window.
// - Still branch: a V4L2 camera has no still stream. When the camera's still button is pressed
//   (with the external trigger on), the graph switches the stream to the still format, lets the
//   camera settle for a few frames, hands one frame to the still grabber (a JPEG picture for a
//   JPEG format, else 24-bit pixels) and switches back; the preview pauses meanwhile. How long
//   it waits for those frames grows with the still format's frame interval, as a camera at a
//   large size may restart slowly; a still it could not take is reported, not dropped.
// - The streaming thread runs between Run and Stop; every wait in it is bounded, so Stop
//   returns promptly, also when the camera stops delivering or has been unplugged.
//
// Everything but the grabbers' callbacks runs on the GUI thread.
#include "platform/video/FrameMailbox.h"
#include "platform/video/HResult.h"
#include "platform/video/SampleGrabber.h"
#include "platform/video/VideoDevice.h"

#include <QPointer>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class FrameConverter;
class VideoWindow;

enum class PinCategory { Capture, Still };

class CaptureGraph
{
public:
    CaptureGraph();
    ~CaptureGraph();
    CaptureGraph(const CaptureGraph&) = delete;
    CaptureGraph& operator=(const CaptureGraph&) = delete;

    // AddFilter: the graph's camera under a name. E_POINTER without a camera, E_UNEXPECTED when
    // it has one already.
    HRESULT AddCamera(std::unique_ptr<VideoDevice> camera, const QString& name);
    VideoDevice* Camera() const { return m_camera.get(); }
    QString CameraName() const { return m_cameraName; }

    // The stream configuration of a pin: the capabilities list, null without the camera or, for
    // the still pin, without one. Both pins offer the camera's whole list.
    const std::vector<StreamCaps>* GetStreamCaps(PinCategory pin) const;
    // SetFormat on a pin; the capture pin only while stopped. The still pin's format is the one
    // the still switch goes to.
    HRESULT SetFormat(PinCategory pin, const StreamCaps& caps);
    // GetFormat: the pin's present format.
    HRESULT GetFormat(PinCategory pin, StreamCaps& caps) const;

    // RenderStream: connects a grabber to a branch. The preview fails when the capture format
    // cannot be turned into pixels, the still branch without a still pin.
    HRESULT RenderPreview(ISampleGrabberCB* grabber);
    HRESULT RenderStill(ISampleGrabberCB* grabber);
    // IAMVideoControl: whether the camera has one, and its external trigger (the still button).
    bool HasVideoControl() const;
    HRESULT SetExternalTrigger(bool on);

    // Called on the streaming thread when the still button was pressed and no still could be
    // taken (the camera did not switch, or sent no frame in time); not when the graph stops or
    // the camera goes. Set while the graph is stopped.
    void SetStillFailedHandler(std::function<void()> handler);
    // How long a still waits for its frames once the camera streams in the still format.
    static std::chrono::milliseconds StillTimeLimit(std::chrono::microseconds frameInterval);

    // The video window of the preview (IVideoWindow); made with the graph.
    VideoWindow* Window() const;

    // IMediaControl.
    HRESULT Run();
    HRESULT Stop();
    bool IsRunning() const { return m_thread.joinable(); }
    // The camera went away while streaming.
    bool IsDeviceLost() const { return m_lost.load(std::memory_order_acquire); }

private:
    void Stream();
    void DeliverPreview(FrameConverter& converter, const RawFrame& raw, PreviewFrame& frame);
    // False when no still was taken.
    bool TakeStill(FrameConverter& converter, std::vector<unsigned char>& buffer);
    bool SwitchStream(const StreamCaps& caps);

    std::unique_ptr<VideoDevice> m_camera;
    QString m_cameraName;
    mutable std::mutex m_stillMutex; // the still format, read by the streaming thread
    StreamCaps m_stillFormat;
    FrameFormat m_streamFormat; // the capture format while streaming
    ISampleGrabberCB* m_previewGrabber = nullptr;
    ISampleGrabberCB* m_stillGrabber = nullptr;
    std::function<void()> m_onStillFailed;
    std::atomic<bool> m_externalTrigger { false };
    std::unique_ptr<FrameMailbox> m_mailbox;
    QPointer<VideoWindow> m_window;

    std::thread m_thread;
    std::atomic<bool> m_stop { false };
    std::atomic<bool> m_lost { false };
};
