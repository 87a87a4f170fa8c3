/*
 * Runs one camera as a capture graph. The GUI thread sets the camera, formats and grabbers, then
 * Run starts a streaming thread that Stop joins. That thread waits on NextEvent in short slices
 * and turns each frame into bottom-up BGR for the preview grabber and the mailbox the video window
 * reads. A still-button press, when the trigger is on and a still grabber is attached, makes the
 * thread switch the camera to the still format, skip settle frames, hand one frame to the still
 * grabber and switch back. The threads share the atomics m_stop and m_lost and the mutex-guarded
 * still format.
 */
#include "platform/video/CaptureGraph.h"

#include "platform/video/FrameConverter.h"
#include "platform/video/JpegFrame.h"
#include "platform/video/VideoWindow.h"

#include <algorithm>

namespace {

// How long the streaming thread waits for the camera before it looks at its stop flag again.
constexpr int kWaitMs = 50;
// Frames dropped after switching to the still format while the camera's exposure settles.
constexpr int kStillSettleFrames = 3;
// The wait for the still's frames: never shorter than the floor; the settle frames and the
// picture twice over at the camera's frame interval, plus a margin, for a camera that restarts
// slowly at a large size; never longer than the ceiling, as the preview stands still meanwhile.
constexpr auto kStillTimeFloor = std::chrono::milliseconds(3000);
constexpr auto kStillTimeMargin = std::chrono::milliseconds(2000);
constexpr auto kStillTimeCeiling = std::chrono::milliseconds(30000);

} // namespace

CaptureGraph::CaptureGraph()
    : m_mailbox(std::make_unique<FrameMailbox>())
{
    // The window reads the mailbox that DeliverPreview posts into. The destructor deletes the
    // window before the members are destroyed, so the mailbox still exists while the window goes.
    m_window = new VideoWindow(m_mailbox.get());
}

CaptureGraph::~CaptureGraph()
{
    // The streaming thread uses the camera, the grabbers and the mailbox, so it is joined before
    // any of them is torn down.
    Stop();
    // The owner may have taken the window with it already.
    delete m_window.data();
}

HRESULT CaptureGraph::AddCamera(std::unique_ptr<VideoDevice> camera, const QString& name)
{
    if (!camera)
        return E_POINTER;
    if (m_camera)
        return E_UNEXPECTED;
    m_camera = std::move(camera);
    m_cameraName = name;
    // The still format starts as the present capture format, so until the still pin is set a press
    // needs no stream switch.
    const std::lock_guard<std::mutex> lock(m_stillMutex);
    m_stillFormat = m_camera->Format().Caps();
    return S_OK;
}

const std::vector<StreamCaps>* CaptureGraph::GetStreamCaps(PinCategory pin) const
{
    if (!m_camera || (pin == PinCategory::Still && !m_camera->HasStillPin()))
        return nullptr;
    return &m_camera->Capabilities();
}

HRESULT CaptureGraph::SetFormat(PinCategory pin, const StreamCaps& caps)
{
    const std::vector<StreamCaps>* list = GetStreamCaps(pin);
    if (!list)
        return E_NOINTERFACE;
    if (std::find(list->begin(), list->end(), caps) == list->end())
        return E_INVALIDARG;
    // Only recorded, so it may change while running: TakeStill copies it under the mutex at each
    // press.
    if (pin == PinCategory::Still) {
        const std::lock_guard<std::mutex> lock(m_stillMutex);
        m_stillFormat = caps;
        return S_OK;
    }
    // The capture format changes the device itself, so it is refused while the thread streams.
    if (IsRunning())
        return VFW_E_NOT_STOPPED;
    return m_camera->SetFormat(caps) ? S_OK : E_FAIL;
}

HRESULT CaptureGraph::GetFormat(PinCategory pin, StreamCaps& caps) const
{
    if (!GetStreamCaps(pin))
        return E_NOINTERFACE;
    if (pin == PinCategory::Still) {
        const std::lock_guard<std::mutex> lock(m_stillMutex);
        caps = m_stillFormat;
    } else {
        caps = m_camera->Format().Caps();
    }
    return S_OK;
}

HRESULT CaptureGraph::RenderPreview(ISampleGrabberCB* grabber)
{
    if (!m_camera)
        return E_FAIL;
    if (!FrameConverter::CanConvert(m_camera->Format().pixelFormat))
        return VFW_E_CANNOT_RENDER;
    // The grabber is not owned here. When it is null, DeliverPreview skips the callback and only
    // posts to the mailbox.
    m_previewGrabber = grabber;
    return S_OK;
}

HRESULT CaptureGraph::RenderStill(ISampleGrabberCB* grabber)
{
    if (!m_camera || !m_camera->HasStillPin())
        return E_FAIL;
    m_stillGrabber = grabber;
    return S_OK;
}

bool CaptureGraph::HasVideoControl() const
{
    return m_camera && m_camera->HasVideoControl();
}

HRESULT CaptureGraph::SetExternalTrigger(bool on)
{
    if (!HasVideoControl())
        return E_NOINTERFACE;
    m_externalTrigger.store(on, std::memory_order_release);
    return S_OK;
}

void CaptureGraph::SetStillFailedHandler(std::function<void()> handler)
{
    m_onStillFailed = std::move(handler);
}

std::chrono::milliseconds CaptureGraph::StillTimeLimit(std::chrono::microseconds frameInterval)
{
    using std::chrono::milliseconds;
    // Clamping first turns a negative interval into zero and keeps the product below bounded.
    const std::chrono::microseconds interval
        = std::clamp(frameInterval, std::chrono::microseconds(0),
            std::chrono::duration_cast<std::chrono::microseconds>(kStillTimeCeiling));
    // 2000 ms plus eight intervals, cut to 3000..30000 ms. At 33 ms: 2264 ms gives 3000. At 500
    // ms: 6000. At 5 s: 42000 gives 30000.
    const auto grown = kStillTimeMargin
        + std::chrono::duration_cast<milliseconds>(2 * (kStillSettleFrames + 1) * interval);
    return std::clamp<milliseconds>(grown, kStillTimeFloor, kStillTimeCeiling);
}

VideoWindow* CaptureGraph::Window() const
{
    return m_window.data();
}

HRESULT CaptureGraph::Run()
{
    if (IsRunning())
        return S_OK;
    if (!m_camera)
        return E_FAIL;
    // The thread reads this snapshot for conversion, and TakeStill replaces it whenever it
    // switches formats.
    m_streamFormat = m_camera->Format();
    // Both flags are cleared before the thread starts, so a flag left by an earlier run cannot end
    // the new loop at once.
    m_stop.store(false, std::memory_order_release);
    m_lost.store(false, std::memory_order_release);
    if (!m_camera->StartStreaming())
        return E_FAIL;
    m_thread = std::thread(&CaptureGraph::Stream, this);
    return S_OK;
}

HRESULT CaptureGraph::Stop()
{
    // After the thread has returned on its own for a lost camera, m_thread is still joinable, so
    // IsRunning stays true until Stop joins it.
    if (!m_thread.joinable())
        return S_OK;
    m_stop.store(true, std::memory_order_release);
    // The flag is seen within one kWaitMs wait. Joining before StopStreaming keeps the device from
    // being stopped under a NextEvent call.
    m_thread.join();
    m_camera->StopStreaming();
    return S_OK;
}

void CaptureGraph::Stream()
{
    FrameConverter converter;
    PreviewFrame frame;
    std::vector<unsigned char> still;
    while (!m_stop.load(std::memory_order_acquire)) {
        RawFrame raw;
        switch (m_camera->NextEvent(kWaitMs, raw)) {
        case VideoDevice::Event::Frame:
            DeliverPreview(converter, raw, frame);
            break;
        // The && chain runs TakeStill only with the trigger on and a grabber set. A failure is
        // reported only when nothing has set m_stop, whether Stop did or TakeStill did for a lost
        // camera.
        case VideoDevice::Event::StillButton:
            if (m_externalTrigger.load(std::memory_order_acquire) && m_stillGrabber
                && !TakeStill(converter, still) && !m_stop.load(std::memory_order_acquire)
                && m_onStillFailed)
                m_onStillFailed();
            break;
        case VideoDevice::Event::Lost:
            // The thread ends without StopStreaming; Stop does that when it joins.
            m_lost.store(true, std::memory_order_release);
            return;
        case VideoDevice::Event::None:
            break;
        }
    }
}

void CaptureGraph::DeliverPreview(
    FrameConverter& converter, const RawFrame& raw, PreviewFrame& frame)
{
    if (!converter.ToBgrBottomUp(m_streamFormat, raw.data, raw.length, frame.pixels))
        return; // a broken frame is dropped
    frame.width = m_streamFormat.width;
    frame.height = m_streamFormat.height;
    frame.arrival = raw.arrival;
    if (m_previewGrabber)
        m_previewGrabber->BufferCB(
            raw.sampleTime, frame.pixels.data(), static_cast<long>(frame.pixels.size()));
    // The grabber runs before the post, so whatever it draws into the pixels is what the window
    // gets.
    m_mailbox->Post(frame);
}

bool CaptureGraph::SwitchStream(const StreamCaps& caps)
{
    // The format is changed only while stopped. Streaming restarts even when the format was
    // refused, and m_streamFormat is read back so it matches what the camera really has.
    m_camera->StopStreaming();
    const bool taken = m_camera->SetFormat(caps);
    m_streamFormat = m_camera->Format();
    return m_camera->StartStreaming() && taken;
}

bool CaptureGraph::TakeStill(FrameConverter& converter, std::vector<unsigned char>& buffer)
{
    StreamCaps still;
    {
        const std::lock_guard<std::mutex> lock(m_stillMutex);
        still = m_stillFormat;
    }
    const StreamCaps capture = m_streamFormat.Caps();
    // With equal formats no switch happens and no frame is skipped.
    const bool switching = !(still == capture);
    bool ready = true;
    if (switching)
        ready = SwitchStream(still);

    // Taken after the switch, so the limit follows the still format's frame interval.
    const auto deadline
        = std::chrono::steady_clock::now() + StillTimeLimit(m_camera->FrameInterval());
    // With three settle frames, the test settle-- > 0 skips at 3, 2 and 1, and the fourth frame is
    // the one taken.
    int settle = switching ? kStillSettleFrames : 0;
    bool taken = false;
    while (ready && !taken && !m_stop.load(std::memory_order_acquire)
        && std::chrono::steady_clock::now() < deadline) {
        RawFrame raw;
        const VideoDevice::Event event = m_camera->NextEvent(kWaitMs, raw);
        if (event == VideoDevice::Event::Lost) {
            m_lost.store(true, std::memory_order_release);
            // Setting m_stop ends Stream's loop and keeps the failure handler from being called;
            // no switch back is tried.
            m_stop.store(true, std::memory_order_release);
            return false;
        }
        if (event != VideoDevice::Event::Frame || settle-- > 0)
            continue;
        if (IsJpegFormat(m_streamFormat.pixelFormat)) {
            // A JPEG still is written as the picture it is; the grabber gets its own copy.
            std::vector<unsigned char> storage;
            const ByteSpan picture = CompleteJpegFrame(raw.data, raw.length, storage);
            // Null data means the frame gave no complete picture, and the loop waits for the next
            // one.
            if (picture.data) {
                buffer.assign(picture.data, picture.data + picture.length);
                taken = true;
            }
        } else {
            taken = converter.ToBgrBottomUp(m_streamFormat, raw.data, raw.length, buffer);
        }
        if (taken)
            m_stillGrabber->BufferCB(
                raw.sampleTime, buffer.data(), static_cast<long>(buffer.size()));
    }
    // Back to the preview; a camera that cannot go back has stopped streaming.
    if (switching && !SwitchStream(capture)) {
        m_lost.store(true, std::memory_order_release);
        m_stop.store(true, std::memory_order_release);
    }
    return taken;
}
