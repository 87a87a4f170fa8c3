/*
 * Implements the scripted backend. Each plugged camera is a shared Camera record with its own
 * mutex and condition variable, held by the backend's list and by each FakeDevice opened on it.
 * Unplug and PressStillButton change the record and notify, waking a device blocked in NextEvent,
 * which reports loss first, then an unseen press, then a frame once its time has come.
 * StartStreaming builds a device's frame bytes once with MakeFrame and each frame event hands out
 * a pointer to them. Where both locks are held, the backend's mutex is taken before a camera's.
 */
#include "platform/video/FakeVideo.h"

#include "platform/image/FreeImageBitmap.h"
#include "platform/video/FrameConverter.h"

#include <FreeImage.h>
#include <linux/videodev2.h>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <thread>

struct FakeVideoBackend::Camera
{
    int id = 0;
    FakeCameraSpec spec;
    bool present = true;
    int openDevices = 0;
    // Each device remembers the count it has seen; a difference is one still-button event.
    int presses = 0; // button presses so far
    // Counted across all devices of the camera; it sets the sample time.
    int delivered = 0;
    bool streaming = false;
    // Written by whichever device last opened or set a format.
    StreamCaps format;
    // Holds only values that were set; an absent id reads as the control's default.
    std::map<std::uint32_t, int> values;
    std::mutex mutex;
    // Notified on unplug and on a press, and guards every field above with mutex.
    std::condition_variable changed;
};

namespace {

VideoControl Control(std::uint32_t id, const char* name, VideoControl::Type type, int minimum,
    int maximum, int defaultValue)
{
    // Fields not set here, such as readOnly and items, keep their defaults.
    VideoControl control;
    control.id = id;
    control.name = QString::fromLatin1(name);
    control.type = type;
    control.minimum = minimum;
    control.maximum = maximum;
    control.defaultValue = defaultValue;
    return control;
}

std::vector<VideoControl> DefaultControls()
{
    using T = VideoControl::Type;
    std::vector<VideoControl> controls = {
        Control(V4L2_CID_BRIGHTNESS, "Brightness", T::Integer, -64, 64, 0),
        Control(V4L2_CID_CONTRAST, "Contrast", T::Integer, 0, 95, 32),
        Control(V4L2_CID_AUTO_WHITE_BALANCE, "White Balance, Automatic", T::Boolean, 0, 1, 1),
        Control(V4L2_CID_POWER_LINE_FREQUENCY, "Power Line Frequency", T::Menu, 0, 2, 1),
    };
    // Index 3 is the power-line menu in the list above; its items carry the menu values 0 to 2.
    controls[3].items = { { 0, QStringLiteral("Disabled") }, { 1, QStringLiteral("50 Hz") },
        { 2, QStringLiteral("60 Hz") } };
    return controls;
}

std::vector<unsigned char> EncodeJpeg(int w, int h, QColor colour)
{
    InitialiseFreeImage();
    FreeImageBitmap bitmap(FreeImage_Allocate(w, h, 24));
    // Allocation failure or a failed encode both give an empty vector.
    if (!bitmap)
        return {};
    RGBQUAD fill {};
    fill.rgbBlue = static_cast<BYTE>(colour.blue());
    fill.rgbGreen = static_cast<BYTE>(colour.green());
    fill.rgbRed = static_cast<BYTE>(colour.red());
    FreeImage_FillBackground(bitmap.get(), &fill, 0);
    FIMEMORY* memory = FreeImage_OpenMemory();
    std::vector<unsigned char> bytes;
    if (FreeImage_SaveToMemory(FIF_JPEG, bitmap.get(), memory, JPEG_QUALITYGOOD)) {
        BYTE* data = nullptr;
        DWORD size = 0;
        // The acquired bytes belong to the memory stream, so they are copied before it is closed.
        if (FreeImage_AcquireMemory(memory, &data, &size))
            bytes.assign(data, data + size);
    }
    FreeImage_CloseMemory(memory);
    return bytes;
}

// Leaves out the Huffman table segments, as a USB camera sends its frames.
std::vector<unsigned char> WithoutHuffmanTables(const std::vector<unsigned char>& jpeg)
{
    // The first two bytes, the start-of-image marker, are kept as they are.
    std::vector<unsigned char> out(
        jpeg.begin(), jpeg.begin() + std::min<std::size_t>(2, jpeg.size()));
    std::size_t at = 2;
    while (at + 3 < jpeg.size() && jpeg[at] == 0xFF) {
        const unsigned char marker = jpeg[at + 1];
        if (marker == 0xDA) // the scan and what follows stay as they are
            break;
        // Big-endian length that counts its own two bytes: a length of 16 at offset 2 puts the
        // next marker at 20.
        const std::size_t length = static_cast<std::size_t>(jpeg[at + 2]) << 8 | jpeg[at + 3];
        // Only 0xC4 segments, the Huffman tables, are left out; the min calls keep a truncated
        // input from reading past the end.
        if (marker != 0xC4)
            out.insert(out.end(), jpeg.begin() + at,
                jpeg.begin() + std::min(jpeg.size(), at + 2 + length));
        at += 2 + length;
    }
    out.insert(out.end(), jpeg.begin() + std::min(at, jpeg.size()), jpeg.end());
    return out;
}

class FakeDevice : public VideoDevice
{
public:
    explicit FakeDevice(std::shared_ptr<FakeVideoBackend::Camera> camera)
        : m_camera(std::move(camera))
    {
        const std::lock_guard<std::mutex> lock(m_camera->mutex);
        m_caps = m_camera->spec.caps;
        // A camera with no capabilities gets 640x480 YUYV.
        m_format = m_caps.empty() ? StreamCaps { PixelFormat::Yuyv, 640, 480 } : m_caps.front();
        m_camera->format = m_format;
        // Presses made before this device opened are never reported to it.
        m_seenPresses = m_camera->presses;
        ++m_camera->openDevices;
    }

    ~FakeDevice() override
    {
        StopStreaming();
        const std::lock_guard<std::mutex> lock(m_camera->mutex);
        --m_camera->openDevices;
    }

    const std::vector<StreamCaps>& Capabilities() const override { return m_caps; }

    bool SetFormat(const StreamCaps& caps) override
    {
        // The busy flag is read again from the spec on each call, so a test can change it between
        // calls.
        m_busy = m_camera->spec.busy;
        if (m_streaming || m_busy || m_camera->spec.refusesFormats)
            return false;
        if (std::find(m_caps.begin(), m_caps.end(), caps) == m_caps.end())
            return false;
        m_format = caps;
        const std::lock_guard<std::mutex> lock(m_camera->mutex);
        m_camera->format = caps;
        return true;
    }

    FrameFormat Format() const override
    {
        FrameFormat format;
        format.pixelFormat = m_format.pixelFormat;
        format.width = m_format.width;
        format.height = m_format.height;
        // Zero strides ask MinimumFrameLength for the packed length of one frame.
        const FrameFormat plain { m_format.pixelFormat, m_format.width, m_format.height, 0, 0 };
        const std::size_t size = FrameConverter::MinimumFrameLength(plain);
        // For a packed format the length divided by the rows gives the row stride; JPEG gets none.
        format.bytesPerLine = m_format.height > 0 && !IsJpegFormat(m_format.pixelFormat)
            ? static_cast<int>(size / static_cast<std::size_t>(m_format.height))
            : 0;
        // In these planar formats the length also counts the chroma planes, so the stride is the
        // luma row, one byte per pixel.
        if (m_format.pixelFormat == PixelFormat::Nv12
            || m_format.pixelFormat == PixelFormat::Yuv420)
            format.bytesPerLine = m_format.width;
        format.sizeImage = static_cast<int>(size);
        return format;
    }

    bool HasVideoControl() const override { return m_camera->spec.videoControl; }
    bool HasStillPin() const override { return m_camera->spec.stillPin; }

    bool StartStreaming() override
    {
        const std::lock_guard<std::mutex> lock(m_camera->mutex);
        m_busy = m_camera->spec.busy;
        if (!m_camera->present || m_busy)
            return false;
        // Built once per start, so the bytes follow the format the device had when streaming
        // began.
        m_frame = FakeVideoBackend::MakeFrame(
            m_format, m_camera->spec.colour, m_camera->spec.jpegWithoutHuffmanTables);
        m_streaming = true;
        m_camera->streaming = true;
        // The first frame comes one interval after the start.
        m_next = std::chrono::steady_clock::now() + Interval();
        return true;
    }

    bool IsBusy() const override { return m_busy; }

    std::chrono::microseconds FrameInterval() const override { return Interval(); }

    void StopStreaming() override
    {
        // StopStreaming does nothing unless streaming, so the destructor may call it at any time.
        if (!m_streaming)
            return;
        m_streaming = false;
        const std::lock_guard<std::mutex> lock(m_camera->mutex);
        m_camera->streaming = false;
    }

    Event NextEvent(int timeoutMs, RawFrame& frame) override
    {
        std::unique_lock<std::mutex> lock(m_camera->mutex);
        const auto deadline
            = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        const std::vector<StreamCaps>& silent = m_camera->spec.silentFormats;
        // Frames come only while streaming, when the spec delivers them and the format is not
        // silent; presses and loss still wake the device.
        const bool frames = m_streaming && m_camera->spec.deliversFrames
            && std::find(silent.begin(), silent.end(), m_format) == silent.end();
        const auto due = [&] {
            return !m_camera->present || m_camera->presses != m_seenPresses
                || (frames && std::chrono::steady_clock::now() >= m_next);
        };
        while (!due()) {
            // The wait ends at the next frame time or at the deadline, whichever comes first, and
            // a notify ends it sooner.
            const auto until = frames ? std::min(deadline, m_next) : deadline;
            // Timing out before the deadline only means a frame is due; None is returned only past
            // the deadline with nothing due.
            if (m_camera->changed.wait_until(lock, until) == std::cv_status::timeout
                && std::chrono::steady_clock::now() >= deadline && !due())
                return Event::None;
        }
        if (!m_camera->present)
            return Event::Lost;
        if (m_camera->presses != m_seenPresses) {
            m_seenPresses = m_camera->presses;
            return Event::StillButton;
        }
        // A reader late by several intervals gets its next frame one interval from now, not a
        // burst to catch up: with a 5 ms interval and m_next at t, a read at t+20 gives t+20.
        m_next = std::max(m_next + Interval(), std::chrono::steady_clock::now());
        ++m_camera->delivered;
        // Points into m_frame, which stays unchanged until the next StartStreaming rebuilds it.
        frame.data = m_frame.data();
        frame.length = m_frame.size();
        // Counts at 30 per second whatever the real interval.
        frame.sampleTime = static_cast<double>(m_camera->delivered) / 30.0;
        frame.arrival = std::chrono::steady_clock::now();
        return Event::Frame;
    }

    std::vector<VideoControl> Controls() override
    {
        const std::lock_guard<std::mutex> lock(m_camera->mutex);
        return Described();
    }

    bool GetControl(std::uint32_t id, int& value) override
    {
        const std::lock_guard<std::mutex> lock(m_camera->mutex);
        for (const VideoControl& control : Described())
            if (control.id == id) {
                const auto found = m_camera->values.find(id);
                // A control never set reads its described default.
                value = found != m_camera->values.end() ? found->second : control.defaultValue;
                return true;
            }
        return false;
    }

    bool SetControl(std::uint32_t id, int value) override
    {
        const std::lock_guard<std::mutex> lock(m_camera->mutex);
        for (const VideoControl& control : Described())
            if (control.id == id && !control.readOnly && value >= control.minimum
                && value <= control.maximum) {
                m_camera->values[id] = value;
                return true;
            }
        return false;
    }

private:
    std::chrono::microseconds Interval() const
    {
        int ms = m_camera->spec.frameIntervalMs;
        // The last matching entry wins; with none, the spec's general interval is used.
        for (const auto& [caps, interval] : m_camera->spec.formatIntervalsMs)
            if (caps == m_format)
                ms = interval;
        return std::chrono::milliseconds(ms);
    }

    std::vector<VideoControl> Described() const
    {
        return m_camera->spec.controls.empty() ? DefaultControls() : m_camera->spec.controls;
    }

    std::shared_ptr<FakeVideoBackend::Camera> m_camera;
    std::vector<StreamCaps> m_caps;
    StreamCaps m_format;
    bool m_streaming = false;
    bool m_busy = false;
    int m_seenPresses = 0;
    std::vector<unsigned char> m_frame;
    std::chrono::steady_clock::time_point m_next;
};

} // namespace

FakeVideoBackend::FakeVideoBackend()
    : m_previous(&VideoBackend::Installed())
{
    VideoBackend::Install(this);
}

FakeVideoBackend::~FakeVideoBackend()
{
    // A pointer to the object being destroyed is never installed again.
    VideoBackend::Install(m_previous == this ? nullptr : m_previous);
}

int FakeVideoBackend::PlugIn(const FakeCameraSpec& spec)
{
    auto camera = std::make_shared<Camera>();
    camera->spec = spec;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Ids count up from zero and are never reused.
        camera->id = m_nextId++;
        m_cameras.push_back(camera);
    }
    // Called after m_mutex is released, so the handler may call Enumerate or Open.
    if (onHotPlug)
        onHotPlug();
    return camera->id;
}

void FakeVideoBackend::Unplug(int id)
{
    std::shared_ptr<Camera> camera;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = std::find_if(
            m_cameras.begin(), m_cameras.end(), [id](const auto& c) { return c->id == id; });
        if (found == m_cameras.end())
            return;
        camera = *found;
        // Once removed, Enumerate and Open no longer find the camera, but open devices keep the
        // record through their shared pointers and see present turn false.
        m_cameras.erase(found);
    }
    {
        const std::lock_guard<std::mutex> lock(camera->mutex);
        camera->present = false;
    }
    camera->changed.notify_all();
    if (onHotPlug)
        onHotPlug();
}

void FakeVideoBackend::PressStillButton(int id)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& camera : m_cameras) {
        // A negative id presses every camera in the list.
        if (id >= 0 && camera->id != id)
            continue;
        {
            const std::lock_guard<std::mutex> cameraLock(camera->mutex);
            ++camera->presses;
        }
        camera->changed.notify_all();
    }
}

namespace {
template <class T, class F>
T Read(const std::vector<std::shared_ptr<FakeVideoBackend::Camera>>& cameras, int id, T none, F f)
{
    // The caller holds m_mutex. An unknown id returns none.
    for (const auto& camera : cameras)
        if (camera->id == id) {
            const std::lock_guard<std::mutex> lock(camera->mutex);
            return f(*camera);
        }
    return none;
}
} // namespace

int FakeVideoBackend::OpenDevices(int id) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return Read(m_cameras, id, 0, [](const Camera& c) { return c.openDevices; });
}

StreamCaps FakeVideoBackend::StreamingFormat(int id) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return Read(m_cameras, id, StreamCaps {}, [](const Camera& c) { return c.format; });
}

bool FakeVideoBackend::IsStreaming(int id) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return Read(m_cameras, id, false, [](const Camera& c) { return c.streaming; });
}

int FakeVideoBackend::ControlValue(int id, std::uint32_t control) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return Read(m_cameras, id, 0, [control](const Camera& c) {
        const auto found = c.values.find(control);
        // Follows GetControl, except that an unknown control reads 0.
        if (found != c.values.end())
            return found->second;
        for (const VideoControl& described :
            c.spec.controls.empty() ? DefaultControls() : c.spec.controls)
            if (described.id == control)
                return described.defaultValue;
        return 0;
    });
}

std::vector<VideoDeviceInfo> FakeVideoBackend::Enumerate()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<VideoDeviceInfo> devices;
    for (const auto& camera : m_cameras) {
        VideoDeviceInfo device;
        // Open matches this node string, so the id is what ties an enumerated entry to its camera.
        device.node = QStringLiteral("fake:%1").arg(camera->id);
        device.friendlyName = camera->spec.name;
        device.displayName = QString::asprintf("usb#vid_%04x&pid_%04x#fake-%d#",
                                 camera->spec.vendor, camera->spec.product, camera->id)
            + device.node;
        devices.push_back(device);
    }
    return devices;
}

std::unique_ptr<VideoDevice> FakeVideoBackend::Open(const VideoDeviceInfo& device)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Reset on each call, so it tells only about the latest Open; an unknown node leaves it false.
    m_lastOpenBusy = false;
    for (const auto& camera : m_cameras) {
        if (device.node != QStringLiteral("fake:%1").arg(camera->id))
            continue;
        m_lastOpenBusy = camera->spec.busyAtOpen;
        if (m_lastOpenBusy)
            return nullptr;
        return std::make_unique<FakeDevice>(camera);
    }
    return nullptr;
}

bool FakeVideoBackend::LastOpenWasBusy() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastOpenBusy;
}

std::vector<unsigned char> FakeVideoBackend::MakeFrame(
    const StreamCaps& caps, QColor colour, bool jpegWithoutHuffmanTables)
{
    const int w = caps.width;
    const int h = caps.height;
    // A non-positive width or height gives no bytes.
    if (w <= 0 || h <= 0)
        return {};
    if (IsJpegFormat(caps.pixelFormat)) {
        const std::vector<unsigned char> jpeg = EncodeJpeg(w, h, colour);
        return jpegWithoutHuffmanTables ? WithoutHuffmanTables(jpeg) : jpeg;
    }
    const int r = colour.red(), g = colour.green(), b = colour.blue();
    // Full-range BT.601, as the conversion reads YUV.
    const auto clamp = [](int v) { return static_cast<unsigned char>(std::clamp(v, 0, 255)); };
    // Integer BT.601 in eighths of 256. For the default colour (200, 120, 40), y is 34688 >> 8 =
    // 135 and v is (12048 >> 8) + 128 = 175.
    const unsigned char y = clamp((77 * r + 150 * g + 29 * b + 128) >> 8);
    const unsigned char u = clamp(((-43 * r - 85 * g + 128 * b + 128) >> 8) + 128);
    const unsigned char v = clamp(((128 * r - 107 * g - 21 * b + 128) >> 8) + 128);
    const std::size_t pixels = static_cast<std::size_t>(w) * h;
    std::vector<unsigned char> frame;
    switch (caps.pixelFormat) {
    case PixelFormat::Yuyv:
        frame.resize(pixels * 2);
        // Each four bytes carry two pixels that share one u and one v.
        for (std::size_t i = 0; i + 3 < frame.size(); i += 4) {
            frame[i] = y;
            frame[i + 1] = u;
            frame[i + 2] = y;
            frame[i + 3] = v;
        }
        break;
    case PixelFormat::Rgb24:
    case PixelFormat::Bgr24: {
        const bool rgb = caps.pixelFormat == PixelFormat::Rgb24;
        frame.resize(pixels * 3);
        for (std::size_t i = 0; i < frame.size(); i += 3) {
            frame[i] = static_cast<unsigned char>(rgb ? r : b);
            frame[i + 1] = static_cast<unsigned char>(g);
            frame[i + 2] = static_cast<unsigned char>(rgb ? b : r);
        }
        break;
    }
    case PixelFormat::Nv12:
        // A luma plane of w*h bytes, then an interleaved u/v plane of half that size.
        frame.assign(pixels * 3 / 2, y);
        for (std::size_t i = pixels; i + 1 < frame.size(); i += 2) {
            frame[i] = u;
            frame[i + 1] = v;
        }
        break;
    default:
        // Other formats get zero bytes, at least 16.
        frame.assign(std::max<std::size_t>(pixels * 4, 16), 0);
        break;
    }
    return frame;
}
