/*
 * Drives one capture device through a capture graph. BindDevice opens a device from the list
 * FillDeviceList makes, and BuildCaptureGraph adds it to a new graph. It then applies the chosen
 * capabilities entries to the capture and still pins, renders both branches into the two global
 * grabbers and runs the graph. The GUI thread sets the grabbers' state (sizes, zoom, overlays,
 * colour gain, file paths) and reads their ready flags, while the grabbers run on the graph's
 * streaming thread. The preview window is parented to the owner widget and fitted to its aspect.
 * Still-failure reports reach the GUI thread through a queued call on the notifier.
 */
#include "capture/CCaptureVideo.h"

#include "capture/CSampleGrabberCB.h"
#include "platform/video/CaptureGraph.h"
#include "platform/video/PropertyPages.h"
#include "platform/video/VideoWindow.h"

#include <QComboBox>

namespace {

// A camera named "usb#vid_0979&pid_0278" gives "vid_0979" for "vid". The search is case-sensitive,
// so a name holding only "VID_0979" gives its first eight characters instead.
QString EightFrom(const QString& name, const QString& start)
{
    // A text that is not there makes the eight characters start at the name's beginning.
    const qsizetype at = name.indexOf(start, 0, Qt::CaseSensitive);
    return name.mid(at < 0 ? 0 : at, 8);
}

// Only these two pixel formats are offered as sizes; other capabilities entries are skipped,
// though their indices still count in the positions GetSizes records.
bool ListedFormat(std::uint32_t format)
{
    return IsRgb24Format(format) || IsJpegFormat(format);
}

} // namespace

// The notifier is a plain QObject made on the constructing thread, so the queued calls posted to
// it run on that thread.
CCaptureVideo::CCaptureVideo()
    : m_pNotifier(std::make_unique<QObject>())
{
}

CCaptureVideo::~CCaptureVideo()
{
    CloseDevice();
}

HRESULT CCaptureVideo::CreateGraphObjects()
{
    // A graph that was left built goes first: one camera, one streaming thread.
    if (m_pGraph)
        CloseDevice();
    m_pGraph = std::make_unique<CaptureGraph>();
    return S_OK;
}

bool CCaptureVideo::BindDevice(int index, std::unique_ptr<VideoDevice>& camera)
{
    // The busy flag is cleared first, so a failed earlier bind is not reported for this one.
    m_bOpenBusy = false;
    if (index < 0)
        return false;
    // Device indices are positions of the list the Setup Source combo shows; without one yet,
    // the same list is made now.
    if (!m_bDevicesListed)
        FillDeviceList(nullptr);
    if (m_devices.empty())
        return false;
    // The loop walks up to the index, clearing the vendor and product texts on each step, and
    // opens only the device at the index. An index past the list's end opens nothing, leaves both
    // texts empty and still returns true.
    for (int i = 0; i < static_cast<int>(m_devices.size()) && i <= index; ++i) {
        m_strVendor.clear();
        m_strProduct.clear();
        if (i != index)
            continue;
        camera = VideoBackend::Installed().Open(m_devices[static_cast<std::size_t>(i)]);
        // Busy is recorded only when the open failed and the backend says the device was held;
        // IsCameraBusy then reports it.
        m_bOpenBusy = !camera && VideoBackend::Installed().LastOpenWasBusy();
        if (camera) {
            const QString name = m_devices[static_cast<std::size_t>(i)].displayName;
            m_strVendor = EightFrom(name, QStringLiteral("vid"));
            m_strProduct = EightFrom(name, QStringLiteral("pid"));
        }
    }
    return true;
}

HRESULT CCaptureVideo::BuildCaptureGraph(int deviceIndex, QWidget* owner)
{
    HRESULT hr = CreateGraphObjects();
    if (FAILED(hr))
        return hr;
    std::unique_ptr<VideoDevice> camera;
    if (!BindDevice(deviceIndex, camera))
        return S_FALSE;
    hr = m_pGraph->AddCamera(std::move(camera), QStringLiteral("Camera"));
    if (FAILED(hr))
        return hr;
    // The graph calls this handler off the GUI thread; it only posts a queued call to the
    // notifier, so m_onStillFailed runs later on the notifier's thread.
    m_pGraph->SetStillFailedHandler([notifier = m_pNotifier.get(), this] {
        QMetaObject::invokeMethod(
            notifier,
            [this] {
                if (m_onStillFailed)
                    m_onStillFailed();
            },
            Qt::QueuedConnection);
    });
    // Recording the indices now lets FormatIndicesChanged compare later settings with those this
    // graph was built with.
    m_nBuiltVideoIndex = m_nVideoFormatIndex;
    m_nBuiltStillIndex = m_nStillFormatIndex;
    // The capture pin's format is set before the preview branch is rendered, and the preview
    // grabber learns its frame size from it.
    ApplyFormat(PinCategory::Capture);
    // The preview branch always delivers 24-bit pixels, bottom row first.
    hr = m_pGraph->RenderPreview(&g_previewGrabber);
    if (FAILED(hr))
        return hr;
    // The preview grabber starts with format kind 0, no frame requested and not writing every
    // frame.
    g_previewGrabber.m_nFormatKind.store(0);
    g_previewGrabber.m_bTakeNext.store(false);
    g_previewGrabber.m_bWriteEvery.store(false);
    ApplyFormat(PinCategory::Still);
    if (!m_pGraph->HasVideoControl())
        return E_NOINTERFACE;
    // The camera's own button takes stills.
    if (m_pGraph->GetStreamCaps(PinCategory::Still))
        m_pGraph->SetExternalTrigger(true);
    BuildStillBranch();
    m_hOwner = owner;
    hr = AttachVideoWindow();
    if (FAILED(hr))
        return hr;
    m_pGraph->Stop();
    // Run's result is the result of the whole build.
    return m_pGraph->Run();
}

HRESULT CCaptureVideo::BuildStillBranch()
{
    const HRESULT hr = m_pGraph->RenderStill(&g_stillGrabber);
    if (FAILED(hr))
        return hr;
    // Unlike the preview grabber, the still grabber writes every frame it gets.
    g_stillGrabber.m_bWriteEvery.store(true);
    return S_OK;
}

// Returns 0 in every case; with no graph it only clears the busy flag. The video window is hidden
// and unparented before the graph that holds it is destroyed.
int CCaptureVideo::CloseDevice()
{
    m_bOpenBusy = false;
    if (m_pGraph) {
        m_pGraph->Stop();
        if (VideoWindow* window = m_pGraph->Window()) {
            window->PutVisible(false);
            window->PutOwner(nullptr);
        }
        m_pGraph.reset();
    }
    return 0;
}

HRESULT CCaptureVideo::ApplyFormat(PinCategory pin)
{
    const bool still = pin == PinCategory::Still;
    const std::vector<StreamCaps>* caps = m_pGraph ? m_pGraph->GetStreamCaps(pin) : nullptr;
    if (!caps)
        return E_NOINTERFACE;
    // GetSizes gives each size the capabilities index it came from, and that index names the entry
    // here. An index outside the list skips SetFormat and leaves hr at E_INVALIDARG, so the
    // current format is read back.
    const int index = still ? m_nStillFormatIndex : m_nVideoFormatIndex;
    StreamCaps size;
    HRESULT hr = E_INVALIDARG;
    if (index >= 0 && index < static_cast<int>(caps->size()))
        hr = m_pGraph->SetFormat(pin, (*caps)[index]);
    if (SUCCEEDED(hr)) {
        size = (*caps)[index];
    } else {
        // The stream keeps the format it has, also for an index the list does not have: the
        // grabber's size must be that of the frames it gets.
        hr = m_pGraph->GetFormat(pin, size);
    }
    // When setting fails, the result returned is that of GetFormat.
    CSampleGrabberCB& grabber = still ? g_stillGrabber : g_previewGrabber;
    grabber.m_nWidth.store(size.width);
    grabber.m_nHeight.store(size.height);
    // Stills come as the camera sends them; the preview branch always gives 24-bit pixels.
    if (still)
        grabber.m_nFormatKind.store(IsJpegFormat(size.pixelFormat) ? 1 : 0);
    return hr;
}

int CCaptureVideo::GetSizes(bool still, std::vector<CaptureSize>& list, int* defaultPos)
{
    const std::vector<StreamCaps>* caps = m_pGraph
        ? m_pGraph->GetStreamCaps(still ? PinCategory::Still : PinCategory::Capture)
        : nullptr;
    if (!caps || caps->empty())
        return 0;
    std::vector<CaptureSize> found;
    for (std::size_t i = 0; i < caps->size(); ++i) {
        const StreamCaps& entry = (*caps)[i];
        if (!ListedFormat(entry.pixelFormat))
            continue;
        found.push_back({ entry.width, entry.height, static_cast<int>(i) });
        // The default position starts at the first listed entry and moves to each later 640-wide
        // one. Widths 320, 640, 1280, 640 give position 3.
        if (defaultPos && (found.size() == 1 || entry.width == 640))
            *defaultPos = static_cast<int>(found.size()) - 1;
    }
    if (!found.empty())
        list = found;
    return static_cast<int>(found.size());
}

int CCaptureVideo::GetVideoSizes(std::vector<CaptureSize>& list, int* defaultPos)
{
    // Only the video variant resets the default position; GetStillSizes leaves the caller's value
    // when nothing is listed.
    if (defaultPos)
        *defaultPos = 0;
    return GetSizes(false, list, defaultPos);
}

int CCaptureVideo::GetStillSizes(std::vector<CaptureSize>& list, int* defaultPos)
{
    return GetSizes(true, list, defaultPos);
}

HRESULT CCaptureVideo::SetPreviewZoom(bool on, float factor)
{
    // The zoom settings are kept even when no window can be attached; the next successful attach
    // applies them.
    m_bZoomOn = on;
    m_fZoomFactor = factor;
    return AttachVideoWindow();
}

HRESULT CCaptureVideo::AttachVideoWindow()
{
    // A preview height of 0 means no frame size is known yet, so S_FALSE leaves the window
    // untouched.
    if (g_previewGrabber.m_nHeight.load() <= 0)
        return S_FALSE;
    VideoWindow* window = Window();
    if (!window)
        return E_POINTER;
    window->PutOwner(m_hOwner);
    FitVideoWindow();
    window->PutVisible(true);
    return S_OK;
}

void CCaptureVideo::FitVideoWindow()
{
    VideoWindow* window = Window();
    const int frameWidth = g_previewGrabber.m_nWidth.load();
    const int frameHeight = g_previewGrabber.m_nHeight.load();
    if (!window || !m_hOwner || frameWidth <= 0 || frameHeight <= 0)
        return;
    const int W = m_hOwner->width();
    const int H = m_hOwner->height();
    if (W <= 0 || H <= 0)
        return;
    // A 640x480 frame (aspect 1.33) in an 800x400 owner (2.0) takes the full height: h 400, w 533,
    // x 133, y 0. In a 640x640 owner it takes the full width: w 640, h 480, y 80.
    const double a = static_cast<double>(frameWidth) / static_cast<double>(frameHeight);
    int x, y, w, h;
    if (a > static_cast<double>(W) / static_cast<double>(H)) {
        w = W;
        h = static_cast<int>(W / a);
        x = 0;
        y = (H - h) / 2;
    } else {
        h = H;
        w = static_cast<int>(H * a);
        y = 0;
        x = (W - w) / 2;
    }
    if (m_bZoomOn) {
        // Magnified around the centre, in single precision, truncated; the owner clips it.
        const float f = m_fZoomFactor;
        window->SetWindowPosition(
            static_cast<int>(static_cast<float>(x) - (f - 1.0f) * static_cast<float>(w) * 0.5f),
            static_cast<int>(static_cast<float>(y) - (f - 1.0f) * static_cast<float>(h) * 0.5f),
            static_cast<int>(static_cast<float>(w) * f),
            static_cast<int>(static_cast<float>(h) * f));
        // The grabbers keep the same factor as the window, and 1 when zoom is off.
        for (CSampleGrabberCB* grabber : { &g_previewGrabber, &g_stillGrabber }) {
            grabber->m_fZoomFactor.store(f);
            grabber->m_bZoomAtSave.store(true);
        }
    } else {
        window->SetWindowPosition(x, y, w, h);
        for (CSampleGrabberCB* grabber : { &g_previewGrabber, &g_stillGrabber }) {
            grabber->m_bZoomAtSave.store(false);
            grabber->m_fZoomFactor.store(1.0f);
        }
    }
}

void CCaptureVideo::ShowFormatPages()
{
    if (!HasCamera())
        return;
    // The graph is stopped while the page is open and run again afterwards, even with no
    // capabilities or a cancelled page. The format is read back so the preview grabber and window
    // follow whatever the pin now uses.
    m_pGraph->Stop();
    if (const std::vector<StreamCaps>* caps = m_pGraph->GetStreamCaps(PinCategory::Capture)) {
        StreamCaps current;
        m_pGraph->GetFormat(PinCategory::Capture, current);
        VideoFormatPage page(*caps, current);
        if (page.exec() == QDialog::Accepted)
            m_pGraph->SetFormat(PinCategory::Capture, page.Chosen());
        m_pGraph->GetFormat(PinCategory::Capture, current);
        g_previewGrabber.m_nWidth.store(current.width);
        g_previewGrabber.m_nHeight.store(current.height);
        FitVideoWindow();
    }
    m_pGraph->Run();
}

void CCaptureVideo::ShowDevicePages()
{
    if (!HasCamera())
        return;
    VideoDevicePage page(*m_pGraph->Camera(), m_pGraph->CameraName());
    // The page is modal, and the graph keeps running while it is open.
    page.exec();
}

int CCaptureVideo::FillDeviceList(QComboBox* combo)
{
    // Unnamed devices are dropped from m_devices, but the -1 test looks at the whole enumeration:
    // with only unnamed devices and a combo box, the result is 0. The listed flag is set even
    // without a combo box, which BindDevice relies on.
    const std::vector<VideoDeviceInfo> all = VideoBackend::Installed().Enumerate();
    // Devices without a name are not offered, and so cannot be bound either.
    m_devices.clear();
    for (const VideoDeviceInfo& device : all)
        if (!device.friendlyName.isEmpty())
            m_devices.push_back(device);
    m_bDevicesListed = true;
    if (!combo || all.empty())
        return -1;
    for (const VideoDeviceInfo& device : m_devices)
        combo->addItem(device.friendlyName);
    return static_cast<int>(m_devices.size());
}

void CCaptureVideo::RequestImage(bool take)
{
    // Clearing comes first so a flag left from an earlier picture does not answer this request.
    ClearImageReady();
    g_previewGrabber.m_bTakeNext.store(take, std::memory_order_release);
}

bool CCaptureVideo::IsPictureWritten() const
{
    // The still grabber is asked first, as in GetImagePath, so a still from the camera's button
    // wins over a requested preview frame.
    return g_stillGrabber.m_bReady.load(std::memory_order_acquire)
        || g_previewGrabber.m_bReady.load(std::memory_order_acquire);
}

bool CCaptureVideo::IsImageReady() const
{
    return !m_bHoldPicture && IsPictureWritten();
}

QString CCaptureVideo::GetImagePath() const
{
    if (g_stillGrabber.m_bReady.load(std::memory_order_acquire))
        return g_stillGrabber.FilePath();
    if (g_previewGrabber.m_bReady.load(std::memory_order_acquire))
        return g_previewGrabber.FilePath();
    return QString();
}

void CCaptureVideo::ClearImageReady()
{
    // Clearing the accepted flags with the ready ones keeps an old acceptance from applying to the
    // next picture.
    for (CSampleGrabberCB* grabber : { &g_previewGrabber, &g_stillGrabber }) {
        grabber->m_bReady.store(false, std::memory_order_release);
        grabber->m_bAccepted.store(false, std::memory_order_release);
    }
}

void CCaptureVideo::SetImageAccepted(bool accepted)
{
    g_previewGrabber.m_bAccepted.store(accepted);
    g_stillGrabber.m_bAccepted.store(accepted);
}

void CCaptureVideo::SetWhiteReference(int red, int green, int blue)
{
    for (CSampleGrabberCB* grabber : { &g_previewGrabber, &g_stillGrabber }) {
        grabber->m_fRedReference.store(static_cast<float>(red));
        grabber->m_fGreenReference.store(static_cast<float>(green));
        grabber->m_fBlueReference.store(static_cast<float>(blue));
    }
}

void CCaptureVideo::EnableColorGain(bool on)
{
    g_previewGrabber.m_bGainPerFrame.store(on);
    g_stillGrabber.m_bGainAtSave.store(on);
}

void CCaptureVideo::SetResaveFlag(bool on)
{
    g_previewGrabber.m_bResave.store(on);
    g_stillGrabber.m_bResave.store(on);
}

void CCaptureVideo::SetOverlayMode(int mode)
{
    // Mode 3 sets both flags, so the modes act as bits: circle 1, cross 2.
    g_previewGrabber.m_bCircleOverlay.store(mode == 1 || mode == 3);
    g_previewGrabber.m_bCrossOverlay.store(mode == 2 || mode == 3);
}

QString CCaptureVideo::StillFileName(const QString& path)
{
    // The last slash of either kind ends the folder. A dot that is absent, inside the folder part
    // or first in the name counts as no extension. "C:/img/photo.jpg" becomes
    // "C:/img/photostill.jpg", while "C:/img/photo" and "/img/.cfg" just get "still" appended, and
    // an empty path stays empty.
    const qsizetype slash
        = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash + 1)
        return path.isEmpty() ? path : path + QStringLiteral("still");
    return path.left(dot) + QStringLiteral("still") + path.mid(dot);
}

void CCaptureVideo::SetImageFileName(const QString& path)
{
    g_previewGrabber.SetFilePath(path);
    g_stillGrabber.SetFilePath(StillFileName(path));
}

bool CCaptureVideo::HasCamera() const
{
    return m_pGraph && m_pGraph->Camera();
}

bool CCaptureVideo::IsRunning() const
{
    // A graph whose device was lost does not count as running, even if its state says so.
    return m_pGraph && m_pGraph->IsRunning() && !m_pGraph->IsDeviceLost();
}

bool CCaptureVideo::IsCameraBusy() const
{
    if (m_bOpenBusy)
        return true;
    // The camera counts as held when the last open failed as busy, or when a bound camera that is
    // not running reports itself busy.
    return HasCamera() && !IsRunning() && m_pGraph->Camera()->IsBusy();
}

VideoWindow* CCaptureVideo::Window() const
{
    return m_pGraph ? m_pGraph->Window() : nullptr;
}
