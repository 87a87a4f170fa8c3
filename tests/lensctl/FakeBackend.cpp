/*
 * Serves the backend calls of the lens control code from FakeDevice records held in memory. Open
 * and Duplicate hand out increasing descriptor numbers, mapped to node names in m_open. Each later
 * call on a descriptor finds its device again by node, so marking a device unplugged after opening
 * makes those calls fail with ENODEV. Close counts bad closes in badCloses, and ControlQuery logs
 * each query that reaches a live device and checks the request size. The free functions build USB
 * descriptor byte strings that the descriptor tests and the FakeDevice records use.
 */
#include "FakeBackend.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace lensctl::testing {

const uint8_t kOtherGuid[16] = { 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB,
    0xCC, 0xDD, 0xEE, 0xFF, 0x00 };

// The node must be in devices, since the pointer from Find is dereferenced unchecked.
FakeDevice& FakeBackend::Device(const std::string& node)
{
    return *Find(node);
}

FakeDevice* FakeBackend::Find(const std::string& node)
{
    for (FakeDevice& device : devices) {
        if (device.node == node)
            return &device;
    }
    return nullptr;
}

// An unplugged device leaves the listing but stays in devices, so descriptors opened earlier still
// resolve to it.
std::vector<std::string> FakeBackend::VideoNodes()
{
    std::vector<std::string> nodes;
    for (const FakeDevice& device : devices) {
        if (!device.unplugged)
            nodes.push_back(device.node);
    }
    return nodes;
}

int FakeBackend::ReadNodeName(const std::string& node, std::string& name)
{
    const FakeDevice* device = Find(node);
    if (!device || device->unplugged)
        return ENOENT;
    name = device->name;
    return 0;
}

bool FakeBackend::ReadUdevCapabilities(const std::string& node, std::string& capabilities)
{
    const FakeDevice* device = Find(node);
    if (!device || device->unplugged || !device->udevRecord)
        return false;
    // Either capture flag yields ":capture:", otherwise ":"; a device without a udev record gives
    // false.
    const bool capture = device->caps & (V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_VIDEO_CAPTURE_MPLANE);
    capabilities = std::string(capture ? ":capture:" : ":");
    return true;
}

bool FakeBackend::DeviceFileExists(const std::string& path)
{
    // Only paths of the form /dev/ followed by a node name match; substr(5) drops that prefix.
    const FakeDevice* device = path.starts_with("/dev/") ? Find(path.substr(5)) : nullptr;
    return device && device->deviceFile && !device->unplugged;
}

// Returns a descriptor number or a negated errno, whereas the other calls return 0 or a positive
// errno.
int FakeBackend::Open(const std::string& path)
{
    FakeDevice* device = path.starts_with("/dev/") ? Find(path.substr(5)) : nullptr;
    if (!device || !device->deviceFile || device->unplugged)
        return -ENOENT;
    if (device->openError)
        return -device->openError;
    // m_nextFd only ever grows, so a closed number is never handed out again.
    m_open[m_nextFd] = device->node;
    return m_nextFd++;
}

int FakeBackend::Duplicate(int fd)
{
    const auto open = m_open.find(fd);
    if (open == m_open.end())
        return -EBADF;
    // A duplicate names the same node but is closed on its own.
    m_open[m_nextFd] = open->second;
    return m_nextFd++;
}

void FakeBackend::Close(int fd)
{
    // A descriptor closed twice, or never opened, is a fault of the code under test.
    if (m_open.erase(fd) == 0)
        ++badCloses;
}

int FakeBackend::QueryCapabilities(int fd, v4l2_capability& caps)
{
    const auto open = m_open.find(fd);
    if (open == m_open.end())
        return EBADF;
    const FakeDevice& device = *Find(open->second);
    if (device.unplugged)
        return ENODEV;
    caps = {};
    // The card name is cut one byte short so the zero from caps = {} ends it.
    std::memcpy(caps.card, device.card.data(), std::min(device.card.size(), sizeof caps.card - 1));
    caps.capabilities = device.caps | V4L2_CAP_DEVICE_CAPS;
    caps.device_caps = device.caps;
    return 0;
}

int FakeBackend::ReadUsbFunction(const std::string& node, UsbFunction& function)
{
    const FakeDevice* device = Find(node);
    if (!device || device->unplugged)
        return ENODEV;
    if (!device->usb)
        return ENOENT;
    // The configuration value is always 1, with the device's descriptors and interface number.
    function = { device->descriptors, 1, device->interfaceNumber };
    return 0;
}

int FakeBackend::ControlQuery(int fd, uvc_xu_control_query& query)
{
    const auto open = m_open.find(fd);
    if (open == m_open.end())
        return EBADF;
    FakeDevice& device = *Find(open->second);
    if (device.unplugged)
        return ENODEV;
    // Logged before the lookup, so queries that then fail are recorded too.
    queries.push_back(query);
    const auto found = device.controls.find({ query.unit, query.selector });
    if (found == device.controls.end())
        return ENOENT;
    FakeControl& control = found->second;
    // Until a control has been contacted, an error makes it look absent with ENOENT; a control
    // already marked contacted passes the size check and then returns its own error.
    if (!control.contacted) {
        if (control.error)
            return ENOENT;
        control.contacted = true;
    }
    // As uvcvideo does: the size must be the one the request kind needs.
    const size_t want = query.query == UVC_GET_INFO ? 1
        : query.query == UVC_GET_LEN                ? 2
                                                    : control.value.size();
    if (query.size != want)
        return ENOBUFS;
    if (control.error)
        return control.error;
    switch (query.query) {
    case UVC_GET_INFO:
        query.data[0] = 0x03; // supports GET and SET
        return 0;
    case UVC_GET_LEN:
        // The length goes out low byte first.
        query.data[0] = uint8_t(control.value.size());
        query.data[1] = uint8_t(control.value.size() >> 8);
        return 0;
    case UVC_GET_CUR:
        std::copy(control.value.begin(), control.value.end(), query.data);
        return 0;
    case UVC_SET_CUR:
        // The size check above makes query.size equal to the value's size, so a SET never changes
        // its length.
        control.value.assign(query.data, query.data + query.size);
        return 0;
    default:
        return EINVAL;
    }
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes ConfigDescriptor(uint8_t value)
{
    return { 0x09, 0x02, 0x00, 0x00, 0x02, value, 0x00, 0x80, 0xFA };
}

// The interface number goes at offset 2, the class at 5 and the subclass at 6.
Bytes InterfaceDescriptor(uint8_t number, uint8_t subclass, uint8_t interfaceClass)
{
    return { 0x09, 0x04, number, 0x00, 0x00, interfaceClass, subclass, 0x00, 0x00 };
}

Bytes ExtensionUnitDescriptor(uint8_t unitId, const uint8_t (&guid)[16], const Bytes& controls)
{
    const size_t n = controls.size();
    // The layout is 24 fixed bytes, the bitmap, and one trailing iExtension byte; one bitmap byte
    // gives 26.
    Bytes unit(24 + 1 + n, 0x00);
    unit[0] = uint8_t(unit.size());
    unit[1] = 0x24;
    unit[2] = 0x06;
    unit[3] = unitId;
    std::copy(std::begin(guid), std::end(guid), unit.begin() + 4);
    unit[20] = uint8_t(n * 8); // bNumControls
    unit[21] = 1; // bNrInPins
    unit[22] = 1; // baSourceID: the camera terminal
    unit[23] = uint8_t(n); // bControlSize
    std::copy(controls.begin(), controls.end(), unit.begin() + 24);
    return unit; // iExtension 0 last
}

Bytes UsbDevice(std::initializer_list<Bytes> functions)
{
    const Bytes device { 0x12, 0x01, 0x00, 0x02, 0xEF, 0x02, 0x01, 0x40, 0x34, 0x12, 0x78, 0x56,
        0x00, 0x01, 0x01, 0x02, 0x00, 0x01 };
    Bytes all = Join({ device, ConfigDescriptor() });
    for (const Bytes& function : functions)
        all.insert(all.end(), function.begin(), function.end());
    return all;
}

Bytes VideoFunction(uint8_t first, const std::vector<Bytes>& units, uint8_t interfaceClass)
{
    // Declares two interfaces starting at first, the control interface and the streaming one after
    // it.
    const Bytes association { 0x08, 0x0B, first, 0x02, 0x0E, 0x03, 0x00, 0x00 };
    const Bytes header { 0x0D, 0x24, 0x01, 0x10, 0x01, 0x40, 0x00, 0x80, 0x8D, 0x5B, 0x00, 0x01,
        0x01 };
    Bytes all = Join({ association, InterfaceDescriptor(first, 1, interfaceClass), header });
    for (const Bytes& unit : units)
        all.insert(all.end(), unit.begin(), unit.end());
    // The streaming interface is numbered first + 1, with subclass 2 and the same class as the
    // control interface.
    return Join({ all, InterfaceDescriptor(uint8_t(first + 1), 2, interfaceClass) });
}

Bytes CameraDescriptors(const std::vector<Bytes>& units)
{
    // One function with control interface 0 and streaming interface 1, which the tests find under
    // configuration 1.
    return UsbDevice({ VideoFunction(0, units) });
}

} // namespace lensctl::testing
