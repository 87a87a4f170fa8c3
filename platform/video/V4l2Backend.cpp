/*
 * Implements the video backend on Linux through V4L2. Enumerate lists video4linux nodes through
 * udev, or falls back to /dev/video* character devices, and keeps those that answer as streaming
 * capture devices or that udev marks as capture devices but another program holds. It names each
 * one in a path-like form carrying the USB vendor and product ids. Open wraps an opened node,
 * together with the event node of the camera's still button when one is found, in a V4l2Device.
 * That device reads its formats and current format on construction, maps up to the granted number
 * of kernel buffers when streaming starts, and hands out one dequeued buffer at a time through
 * NextEvent, queueing it again on the next call. Installed returns the backend set with Install,
 * or else one static V4l2Backend.
 */
#include "platform/video/V4l2Backend.h"

#include "platform/files/FileDescriptor.h"

#include <QDir>
#include <QFile>

#include <libudev.h>
#include <linux/input.h>
#include <linux/videodev2.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Retries a call cut short by a signal. errno is left as the last ioctl set it, so callers can
// still test it after a failure.
int Ioctl(int fd, unsigned long request, void* arg)
{
    int result;
    do {
        result = ::ioctl(fd, request, arg);
    } while (result == -1 && errno == EINTR);
    return result;
}

FileDescriptor OpenNode(const QString& node, int flags)
{
    // O_CLOEXEC keeps the descriptor out of child processes.
    return FileDescriptor(::open(QFile::encodeName(node).constData(), flags | O_CLOEXEC));
}

// The capture capabilities of an open node; 0 when it is no V4L2 device.
std::uint32_t DeviceCaps(int fd, v4l2_capability& caps)
{
    std::memset(&caps, 0, sizeof caps);
    if (Ioctl(fd, VIDIOC_QUERYCAP, &caps) != 0)
        return 0;
    // With V4L2_CAP_DEVICE_CAPS set, capabilities covers the whole physical device and device_caps
    // covers this node, so the node's own bits are returned.
    return (caps.capabilities & V4L2_CAP_DEVICE_CAPS) ? caps.device_caps : caps.capabilities;
}

bool IsCaptureNode(std::uint32_t caps)
{
    // Both bits are required because frames are read only through memory-mapped streaming.
    return (caps & V4L2_CAP_VIDEO_CAPTURE) && (caps & V4L2_CAP_STREAMING);
}

QString FixedText(const __u8* text, std::size_t size)
{
    const auto* begin = reinterpret_cast<const char*>(text);
    // strnlen bounds the read by the array size in case the text fills the array without a
    // terminating zero.
    return QString::fromUtf8(begin, static_cast<qsizetype>(strnlen(begin, size))).trimmed();
}

struct UdevDeleter
{
    // One deleter is overloaded on each udev pointer type, so every UdevPtr is released through
    // the matching unref call.
    void operator()(udev* u) const { udev_unref(u); }
    void operator()(udev_enumerate* e) const { udev_enumerate_unref(e); }
    void operator()(udev_device* d) const { udev_device_unref(d); }
};
template <class T> using UdevPtr = std::unique_ptr<T, UdevDeleter>;

// The USB device a node belongs to, as its sysfs path; empty when it is not a USB device.
QString UsbDevicePath(udev_device* device)
{
    // The parent is borrowed from device and not unreferenced here; the path is copied into a
    // QString while device is still alive.
    udev_device* usb = udev_device_get_parent_with_subsystem_devtype(device, "usb", "usb_device");
    const char* path = usb ? udev_device_get_syspath(usb) : nullptr;
    return path ? QString::fromUtf8(path) : QString();
}

struct NodeEntry
{
    QString node;
    // The minor number is used only to sort the list.
    unsigned minor = 0;
    quint16 vendor = 0;
    quint16 product = 0;
    bool usb = false;
    // What udev read from the device when it appeared, for a node that cannot be opened now.
    bool udevCapture = false;
    QString udevName = {};
};

std::vector<NodeEntry> ListVideoNodes()
{
    std::vector<NodeEntry> nodes;
    // A failed udev_new leaves search null, so the udev scan is skipped and the /dev fallback
    // below runs.
    UdevPtr<udev> context(udev_new());
    UdevPtr<udev_enumerate> search(context ? udev_enumerate_new(context.get()) : nullptr);
    if (search && udev_enumerate_add_match_subsystem(search.get(), "video4linux") >= 0
        && udev_enumerate_scan_devices(search.get()) >= 0) {
        udev_list_entry* entry;
        udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(search.get()))
        {
            UdevPtr<udev_device> device(
                udev_device_new_from_syspath(context.get(), udev_list_entry_get_name(entry)));
            const char* devnode = device ? udev_device_get_devnode(device.get()) : nullptr;
            if (!devnode)
                continue;
            NodeEntry node;
            node.node = QString::fromUtf8(devnode);
            node.minor = minor(udev_device_get_devnum(device.get()));
            const char* capabilities
                = udev_device_get_property_value(device.get(), "ID_V4L_CAPABILITIES");
            const char* product = udev_device_get_property_value(device.get(), "ID_V4L_PRODUCT");
            // udevCapture is true only when the property contains :capture:. Enumerate uses it for
            // a node that refuses to open.
            node.udevCapture = capabilities && std::strstr(capabilities, ":capture:");
            node.udevName = QString::fromUtf8(product ? product : "").trimmed();
            udev_device* usb
                = udev_device_get_parent_with_subsystem_devtype(device.get(), "usb", "usb_device");
            if (usb) {
                const char* vendor = udev_device_get_sysattr_value(usb, "idVendor");
                const char* product = udev_device_get_sysattr_value(usb, "idProduct");
                bool vendorOk = false;
                bool productOk = false;
                // idVendor and idProduct are hexadecimal text. usb is set only when both parse, so
                // a USB parent with unreadable ids is named like a non-USB device.
                node.vendor = QString::fromLatin1(vendor ? vendor : "").toUShort(&vendorOk, 16);
                node.product = QString::fromLatin1(product ? product : "").toUShort(&productOk, 16);
                node.usb = vendorOk && productOk;
            }
            nodes.push_back(node);
        }
    }
    // Also reached when udev works but finds no video4linux devices.
    if (nodes.empty()) {
        // Without udev (containers) the device nodes themselves are all there is.
        const QStringList names
            = QDir(QStringLiteral("/dev")).entryList({ QStringLiteral("video*") }, QDir::System);
        for (const QString& name : names) {
            struct stat info
            {
            };
            const QString node = QStringLiteral("/dev/") + name;
            if (::stat(QFile::encodeName(node).constData(), &info) == 0 && S_ISCHR(info.st_mode))
                nodes.push_back({ node, minor(info.st_rdev) });
        }
    }
    // Sorting by minor gives a stable device order from one enumeration to the next, whichever way
    // the nodes were found.
    std::sort(nodes.begin(), nodes.end(),
        [](const NodeEntry& a, const NodeEntry& b) { return a.minor < b.minor; });
    return nodes;
}

// The event node of the camera's still button: an input device of the same USB device that
// reports KEY_CAMERA. Not readable without the rights to the input devices.
FileDescriptor OpenStillButton(const QString& videoNode)
{
    struct stat info
    {
    };
    // The video node's device number identifies it to udev. A node that cannot be stat'ed, or that
    // has no USB parent, gets no button.
    if (::stat(QFile::encodeName(videoNode).constData(), &info) != 0)
        return {};
    UdevPtr<udev> context(udev_new());
    if (!context)
        return {};
    UdevPtr<udev_device> video(udev_device_new_from_devnum(context.get(), 'c', info.st_rdev));
    const QString usbPath = video ? UsbDevicePath(video.get()) : QString();
    if (usbPath.isEmpty())
        return {};
    UdevPtr<udev_enumerate> search(udev_enumerate_new(context.get()));
    if (!search || udev_enumerate_add_match_subsystem(search.get(), "input") < 0
        || udev_enumerate_scan_devices(search.get()) < 0)
        return {};
    udev_list_entry* entry;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(search.get()))
    {
        UdevPtr<udev_device> input(
            udev_device_new_from_syspath(context.get(), udev_list_entry_get_name(entry)));
        const char* devnode = input ? udev_device_get_devnode(input.get()) : nullptr;
        // Only evdev nodes are considered, and only those whose USB parent has the same sysfs path
        // as the camera's.
        if (!devnode || std::strncmp(devnode, "/dev/input/event", 16) != 0
            || UsbDevicePath(input.get()) != usbPath)
            continue;
        // Opened non-blocking so that ButtonPressed can drain events until read returns nothing.
        FileDescriptor fd(::open(devnode, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        if (!fd.Valid())
            continue;
        // One bit per key code up to KEY_MAX, filled with the keys this input device reports.
        unsigned long keys[KEY_MAX / (8 * sizeof(unsigned long)) + 1] = {};
        if (Ioctl(fd.Get(), EVIOCGBIT(EV_KEY, sizeof keys), keys) < 0)
            continue;
        const std::size_t bits = 8 * sizeof(unsigned long);
        // KEY_CAMERA's bit sits in word KEY_CAMERA / bits, at position KEY_CAMERA % bits. The
        // first matching input device is returned.
        if (keys[KEY_CAMERA / bits] & (1UL << (KEY_CAMERA % bits)))
            return fd;
    }
    return {};
}

// known tells whether the type maps. For an unknown type the returned Integer means nothing, and
// Controls discards that control.
VideoControl::Type ControlType(std::uint32_t type, bool& known)
{
    known = true;
    switch (type) {
    case V4L2_CTRL_TYPE_INTEGER:
        return VideoControl::Type::Integer;
    case V4L2_CTRL_TYPE_BOOLEAN:
        return VideoControl::Type::Boolean;
    case V4L2_CTRL_TYPE_MENU:
        return VideoControl::Type::Menu;
    case V4L2_CTRL_TYPE_INTEGER_MENU:
        return VideoControl::Type::IntegerMenu;
    case V4L2_CTRL_TYPE_BUTTON:
        return VideoControl::Type::Button;
    default:
        known = false;
        return VideoControl::Type::Integer;
    }
}

class V4l2Device : public VideoDevice
{
public:
    // Formats and the current format are read once here. Capabilities stays fixed for the object's
    // life, while Format is reread after every SetFormat.
    V4l2Device(FileDescriptor fd, FileDescriptor button)
        : m_fd(std::move(fd))
        , m_button(std::move(button))
    {
        ReadCapabilities();
        ReadFormat();
    }
    // Stopping first unmaps the buffers and frees them in the driver.
    ~V4l2Device() override { StopStreaming(); }

    const std::vector<StreamCaps>& Capabilities() const override { return m_caps; }

    bool SetFormat(const StreamCaps& caps) override
    {
        // Refuses while streaming, without touching the device.
        if (m_streaming)
            return false;
        v4l2_format format {};
        format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        format.fmt.pix.width = static_cast<__u32>(caps.width);
        format.fmt.pix.height = static_cast<__u32>(caps.height);
        format.fmt.pix.pixelformat = caps.pixelFormat;
        format.fmt.pix.field = V4L2_FIELD_ANY;
        // The driver may adjust a request to its nearest size or format. Rereading the format and
        // comparing it with caps turns any adjustment into failure, while m_format still shows
        // what the driver chose.
        const bool set = Ioctl(m_fd.Get(), VIDIOC_S_FMT, &format) == 0;
        // Records whether the device refused because it is in use, for IsBusy; any other outcome
        // clears it.
        m_busy = !set && errno == EBUSY;
        ReadFormat();
        return set && m_format.Caps() == caps;
    }

    FrameFormat Format() const override { return m_format; }
    bool HasVideoControl() const override { return true; }
    // A still pin is claimed whenever the device lists any format.
    bool HasStillPin() const override { return !m_caps.empty(); }

    bool StartStreaming() override
    {
        if (m_streaming)
            return true;
        m_busy = false;
        v4l2_requestbuffers request {};
        // The driver may grant a different count than the four asked for; request.count then holds
        // the granted number.
        request.count = kBufferCount;
        request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        request.memory = V4L2_MEMORY_MMAP;
        if (Ioctl(m_fd.Get(), VIDIOC_REQBUFS, &request) != 0) {
            // Another program's buffers hold the device.
            m_busy = errno == EBUSY;
            return Release();
        }
        // With fewer than two buffers, none would stay queued while the caller holds one.
        if (request.count < 2)
            return Release();
        // Each buffer is queried, mapped and queued before the next one. Any failure goes through
        // Release, which unmaps everything mapped so far and returns false.
        for (unsigned i = 0; i < request.count; ++i) {
            v4l2_buffer buffer {};
            buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            buffer.memory = V4L2_MEMORY_MMAP;
            buffer.index = i;
            if (Ioctl(m_fd.Get(), VIDIOC_QUERYBUF, &buffer) != 0)
                return Release();
            void* start = ::mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED,
                m_fd.Get(), buffer.m.offset);
            if (start == MAP_FAILED)
                return Release();
            // Recorded before queueing so that Release also unmaps this buffer if QBUF fails.
            m_buffers.push_back({ static_cast<unsigned char*>(start), buffer.length });
            if (Ioctl(m_fd.Get(), VIDIOC_QBUF, &buffer) != 0)
                return Release();
        }
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (Ioctl(m_fd.Get(), VIDIOC_STREAMON, &type) != 0) {
            m_busy = errno == EBUSY;
            return Release();
        }
        m_streaming = true;
        return true;
    }

    bool IsBusy() const override { return m_busy; }

    // Example: a timeperframe of 1/30 gives 1000000 x 1 / 30 = 33333 microseconds. A zero duration
    // means unknown, because the driver cannot report it or reports a zero fraction.
    std::chrono::microseconds FrameInterval() const override
    {
        v4l2_streamparm parameters {};
        parameters.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (Ioctl(m_fd.Get(), VIDIOC_G_PARM, &parameters) != 0
            || !(parameters.parm.capture.capability & V4L2_CAP_TIMEPERFRAME))
            return {};
        const v4l2_fract& time = parameters.parm.capture.timeperframe;
        if (time.numerator == 0 || time.denominator == 0)
            return {};
        return std::chrono::microseconds(
            1000000LL * static_cast<long long>(time.numerator) / time.denominator);
    }

    // Can be called when not streaming; it still releases any buffers and forgets a held one.
    void StopStreaming() override
    {
        if (m_streaming) {
            v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            Ioctl(m_fd.Get(), VIDIOC_STREAMOFF, &type);
            m_streaming = false;
        }
        Release();
    }

    // Requeue first gives back the buffer handed out by the previous call, so a frame's data is
    // valid only until the next NextEvent or StopStreaming.
    Event NextEvent(int timeoutMs, RawFrame& frame) override
    {
        Requeue();
        if (!m_streaming)
            return Event::Lost;
        pollfd fds[2] = { { m_fd.Get(), POLLIN, 0 }, { m_button.Get(), POLLIN, 0 } };
        // The button descriptor is polled only while it is valid; otherwise poll watches the
        // stream alone.
        const int count = m_button.Valid() ? 2 : 1;
        int ready;
        do {
            ready = ::poll(fds, count, timeoutMs);
        } while (ready < 0 && errno == EINTR);
        // A timeout or a poll failure is reported as no event.
        if (ready <= 0)
            return Event::None;
        // A dead button descriptor is closed and the call goes on to the stream. A press is
        // reported before any frame that became ready at the same time, and that frame waits for
        // the next call.
        if (count == 2 && (fds[1].revents & (POLLERR | POLLHUP | POLLNVAL)))
            m_button.Reset(); // the button's device went first; the stream will tell the rest
        else if (count == 2 && (fds[1].revents & POLLIN) && ButtonPressed())
            return Event::StillButton;
        // Error and hang-up states fall through to DQBUF so that its failure can report the stream
        // as lost.
        if (!(fds[0].revents & (POLLIN | POLLERR | POLLHUP | POLLNVAL)))
            return Event::None;

        v4l2_buffer buffer {};
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        if (Ioctl(m_fd.Get(), VIDIOC_DQBUF, &buffer) != 0)
            return errno == EAGAIN ? Event::None : Event::Lost;
        // Recorded before the checks so that Requeue can hand back even a buffer that is then
        // dropped.
        m_held = static_cast<int>(buffer.index);
        m_heldBuffer = buffer;
        if ((buffer.flags & V4L2_BUF_FLAG_ERROR) || buffer.index >= m_buffers.size()) {
            Requeue();
            return Event::None;
        }
        frame.data = m_buffers[buffer.index].start;
        // bytesused is capped at the mapping's length, so the frame never reaches past its buffer.
        frame.length = std::min<std::size_t>(buffer.bytesused, m_buffers[buffer.index].length);
        // The driver's timestamp in seconds; for example, 12 s and 500000 us give 12.5.
        frame.sampleTime = static_cast<double>(buffer.timestamp.tv_sec)
            + static_cast<double>(buffer.timestamp.tv_usec) / 1e6;
        frame.arrival = std::chrono::steady_clock::now();
        return Event::Frame;
    }

    std::vector<VideoControl> Controls() override
    {
        std::vector<VideoControl> controls;
        v4l2_query_ext_ctrl query {};
        // Starting from the flag alone asks for the first control, and OR-ing the flag into each
        // found id asks for the one after it. The loop ends when the driver has none left.
        query.id = V4L2_CTRL_FLAG_NEXT_CTRL;
        while (Ioctl(m_fd.Get(), VIDIOC_QUERY_EXT_CTRL, &query) == 0) {
            bool known = false;
            const VideoControl::Type type = ControlType(query.type, known);
            // Disabled controls and controls of unmapped types are skipped, so no editor is ever
            // made for them.
            if (known && !(query.flags & V4L2_CTRL_FLAG_DISABLED)) {
                VideoControl control;
                control.id = query.id;
                control.name
                    = FixedText(reinterpret_cast<const __u8*>(query.name), sizeof query.name);
                control.type = type;
                // The 64-bit limits are cut to int. The step is raised to at least 1 so a slider
                // step is never 0.
                control.minimum = static_cast<int>(query.minimum);
                control.maximum = static_cast<int>(query.maximum);
                control.step = static_cast<int>(std::max<__u64>(query.step, 1));
                control.defaultValue = static_cast<int>(query.default_value);
                control.readOnly = query.flags & V4L2_CTRL_FLAG_READ_ONLY;
                control.inactive = query.flags & V4L2_CTRL_FLAG_INACTIVE;
                if (type == VideoControl::Type::Menu || type == VideoControl::Type::IntegerMenu)
                    ReadMenu(query, control);
                controls.push_back(control);
            }
            query.id |= V4L2_CTRL_FLAG_NEXT_CTRL;
        }
        return controls;
    }

    bool GetControl(std::uint32_t id, int& value) override
    {
        v4l2_control control { id, 0 };
        // On failure, value is left untouched and false is returned.
        if (Ioctl(m_fd.Get(), VIDIOC_G_CTRL, &control) != 0)
            return false;
        value = control.value;
        return true;
    }

    bool SetControl(std::uint32_t id, int value) override
    {
        v4l2_control control { id, value };
        return Ioctl(m_fd.Get(), VIDIOC_S_CTRL, &control) == 0;
    }

private:
    struct Mapping
    {
        unsigned char* start;
        std::size_t length;
    };
    // The number of buffers asked for; the driver may grant another count.
    static constexpr unsigned kBufferCount = 4;

    void ReadFormat()
    {
        v4l2_format format {};
        format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (Ioctl(m_fd.Get(), VIDIOC_G_FMT, &format) != 0) {
            // A failed read leaves an empty format, which the converter refuses because its sizes
            // are zero.
            m_format = {};
            return;
        }
        m_format.pixelFormat = format.fmt.pix.pixelformat;
        m_format.width = static_cast<int>(format.fmt.pix.width);
        m_format.height = static_cast<int>(format.fmt.pix.height);
        m_format.bytesPerLine = static_cast<int>(format.fmt.pix.bytesperline);
        m_format.sizeImage = static_cast<int>(format.fmt.pix.sizeimage);
    }

    void ReadCapabilities()
    {
        // Formats, and the sizes of each format, are enumerated by index until the driver refuses
        // the next index.
        for (__u32 f = 0;; ++f) {
            v4l2_fmtdesc description {};
            description.index = f;
            description.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            if (Ioctl(m_fd.Get(), VIDIOC_ENUM_FMT, &description) != 0)
                break;
            const std::uint32_t pixelFormat = description.pixelformat;
            bool listed = false;
            for (__u32 s = 0;; ++s) {
                v4l2_frmsizeenum size {};
                size.index = s;
                size.pixel_format = pixelFormat;
                if (Ioctl(m_fd.Get(), VIDIOC_ENUM_FRAMESIZES, &size) != 0)
                    break;
                listed = true;
                // Discrete sizes are listed one by one. A stepwise or continuous range is turned
                // into representative sizes once, since V4L2 describes such a range at index 0
                // only.
                if (size.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
                    m_caps.push_back({ pixelFormat, static_cast<int>(size.discrete.width),
                        static_cast<int>(size.discrete.height) });
                    continue;
                }
                const v4l2_frmsize_stepwise& range = size.stepwise;
                for (const auto& [w, h] : RepresentativeSizes(static_cast<int>(range.min_width),
                         static_cast<int>(range.max_width), static_cast<int>(range.step_width),
                         static_cast<int>(range.min_height), static_cast<int>(range.max_height),
                         static_cast<int>(range.step_height)))
                    m_caps.push_back({ pixelFormat, w, h });
                break;
            }
            if (!listed) {
                // A driver that lists no sizes offers the format at the size it gives it.
                v4l2_format probe {};
                probe.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
                probe.fmt.pix.pixelformat = pixelFormat;
                // 640 x 480 is only the size asked for. The driver's reply gives the size stored,
                // and a reply with another pixel format means this format cannot be offered.
                probe.fmt.pix.width = 640;
                probe.fmt.pix.height = 480;
                if (Ioctl(m_fd.Get(), VIDIOC_TRY_FMT, &probe) == 0
                    && probe.fmt.pix.pixelformat == pixelFormat)
                    m_caps.push_back({ pixelFormat, static_cast<int>(probe.fmt.pix.width),
                        static_cast<int>(probe.fmt.pix.height) });
            }
        }
    }

    void ReadMenu(const v4l2_query_ext_ctrl& query, VideoControl& control)
    {
        // Menu indices run from minimum to maximum, capped at 256 entries; indices the driver
        // refuses are gaps and are skipped. The stored item value is the index, and that is what
        // SetControl later sends.
        for (__s64 i = query.minimum; i <= query.maximum && i - query.minimum < 256; ++i) {
            v4l2_querymenu item {};
            item.id = query.id;
            item.index = static_cast<__u32>(i);
            if (Ioctl(m_fd.Get(), VIDIOC_QUERYMENU, &item) != 0)
                continue;
            // Integer menus show each item's number as its text.
            const QString text = control.type == VideoControl::Type::Menu
                ? FixedText(item.name, sizeof item.name)
                : QString::number(static_cast<qlonglong>(item.value));
            control.items.emplace_back(static_cast<int>(i), text);
        }
    }

    bool ButtonPressed()
    {
        // Reads pending events 16 at a time until the non-blocking read returns nothing. Only a
        // key-down of KEY_CAMERA counts: an evdev value of 1, not 2 for a repeat or 0 for a
        // release.
        input_event events[16];
        bool pressed = false;
        for (;;) {
            const ssize_t got = ::read(m_button.Get(), events, sizeof events);
            if (got <= 0)
                break;
            for (std::size_t i = 0; i < static_cast<std::size_t>(got) / sizeof(input_event); ++i)
                if (events[i].type == EV_KEY && events[i].code == KEY_CAMERA
                    && events[i].value == 1)
                    pressed = true;
        }
        return pressed;
    }

    // Queues the held buffer again only while streaming; otherwise it is just forgotten.
    void Requeue()
    {
        if (m_held < 0)
            return;
        if (m_streaming)
            Ioctl(m_fd.Get(), VIDIOC_QBUF, &m_heldBuffer);
        m_held = -1;
    }

    // Frees the buffers; false, for the failures of StartStreaming.
    bool Release()
    {
        // Asking for zero buffers after unmapping frees them in the driver. This is skipped when
        // nothing was mapped, as after a failed first VIDIOC_REQBUFS.
        m_held = -1;
        for (const Mapping& mapping : m_buffers)
            ::munmap(mapping.start, mapping.length);
        if (!m_buffers.empty()) {
            v4l2_requestbuffers request {};
            request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            request.memory = V4L2_MEMORY_MMAP;
            Ioctl(m_fd.Get(), VIDIOC_REQBUFS, &request);
        }
        m_buffers.clear();
        return false;
    }

    FileDescriptor m_fd;
    FileDescriptor m_button;
    std::vector<StreamCaps> m_caps;
    FrameFormat m_format;
    std::vector<Mapping> m_buffers;
    bool m_streaming = false;
    bool m_busy = false;
    int m_held = -1;
    v4l2_buffer m_heldBuffer {};
};

} // namespace

std::vector<std::pair<int, int>> RepresentativeSizes(
    int minWidth, int maxWidth, int stepWidth, int minHeight, int maxHeight, int stepHeight)
{
    // Sizes tried inside a range, in addition to its two ends.
    static const std::pair<int, int> common[] = {
        { 160, 120 },
        { 176, 144 },
        { 320, 240 },
        { 352, 288 },
        { 640, 480 },
        { 800, 600 },
        { 1024, 768 },
        { 1280, 720 },
        { 1280, 960 },
        { 1280, 1024 },
        { 1600, 1200 },
        { 1920, 1080 },
        { 2048, 1536 },
        { 2592, 1944 },
        { 3840, 2160 },
    };
    std::vector<std::pair<int, int>> sizes;
    // A size fits when it lies within the range and, for steps above 1, on the step grid counted
    // from the minimum.
    const auto fits = [&](int w, int h) {
        return w >= minWidth && w <= maxWidth && h >= minHeight && h <= maxHeight
            && (stepWidth <= 1 || (w - minWidth) % stepWidth == 0)
            && (stepHeight <= 1 || (h - minHeight) % stepHeight == 0);
    };
    // add drops non-positive sizes and duplicates.
    const auto add = [&](int w, int h) {
        if (w > 0 && h > 0 && std::find(sizes.begin(), sizes.end(), std::pair(w, h)) == sizes.end())
            sizes.emplace_back(w, h);
    };
    // Example: a range of 320 to 640 by 240 to 480 with steps of 1 gives 320x240 from the minimum,
    // 352x288 and 640x480 from the list, and a duplicate 640x480 from the maximum that is dropped.
    add(minWidth, minHeight);
    for (const auto& [w, h] : common)
        if (fits(w, h))
            add(w, h);
    add(maxWidth, maxHeight);
    // Sorted by pixel count, computed in 64 bits so that large sizes cannot overflow. The example
    // above gives 76800, 101376 and 307200 pixels.
    std::sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        return static_cast<long long>(a.first) * a.second
            < static_cast<long long>(b.first) * b.second;
    });
    return sizes;
}

std::vector<VideoDeviceInfo> V4l2Backend::Enumerate()
{
    std::vector<VideoDeviceInfo> devices;
    for (const NodeEntry& entry : ListVideoNodes()) {
        // Each node is opened only for the capability query and is closed again when fd goes at
        // the end of the iteration.
        FileDescriptor fd = OpenNode(entry.node, O_RDWR | O_NONBLOCK);
        v4l2_capability caps {};
        // A camera that another program holds may refuse to be opened at all: it is listed by
        // what udev knows of it, so that opening it can say why it shows nothing.
        const bool heldElsewhere = !fd.Valid() && errno == EBUSY && entry.udevCapture;
        if (!heldElsewhere && (!fd.Valid() || !IsCaptureNode(DeviceCaps(fd.Get(), caps))))
            continue;
        VideoDeviceInfo device;
        device.node = entry.node;
        device.friendlyName
            = heldElsewhere ? entry.udevName : FixedText(caps.card, sizeof caps.card);
        const QString bus = FixedText(caps.bus_info, sizeof caps.bus_info);
        // Example: vendor 0x1234 and product 0x5678 on /dev/video0 give usb#vid_1234&pid_5678#
        // followed by the bus text, #, and /dev/video0. Non-USB nodes start with v4l2# instead.
        device.displayName = entry.usb
            ? QString::asprintf("usb#vid_%04x&pid_%04x#", entry.vendor, entry.product) + bus
                + QLatin1Char('#') + entry.node
            : QStringLiteral("v4l2#") + bus + QLatin1Char('#') + entry.node;
        devices.push_back(device);
    }
    return devices;
}

std::unique_ptr<VideoDevice> V4l2Backend::Open(const VideoDeviceInfo& device)
{
    FileDescriptor fd = OpenNode(device.node, O_RDWR | O_NONBLOCK);
    // Set from errno right after the open; it is false when the open succeeded.
    m_lastOpenBusy = !fd.Valid() && errno == EBUSY;
    v4l2_capability caps;
    if (!fd.Valid() || !IsCaptureNode(DeviceCaps(fd.Get(), caps)))
        return nullptr;
    // The still-button descriptor may be invalid; the device then polls the stream alone.
    return std::make_unique<V4l2Device>(std::move(fd), OpenStillButton(device.node));
}

namespace {
VideoBackend* g_installed = nullptr;
} // namespace

VideoBackend& VideoBackend::Installed()
{
    // The system backend is created on first use, and Install(nullptr) returns to it.
    static V4l2Backend system;
    return g_installed ? *g_installed : system;
}

void VideoBackend::Install(VideoBackend* backend)
{
    // Only the pointer is stored: the caller keeps ownership and must keep the backend alive while
    // it is installed.
    g_installed = backend;
}
