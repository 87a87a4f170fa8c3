#pragma once
// A scripted set of video4linux nodes and UVC cameras for the library's tests, with helpers that
// build USB descriptors.
#include "Backend.h"

#include <linux/usb/video.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace lensctl::testing {

struct FakeControl
{
    std::vector<uint8_t> value; // its length is the control's length
    int error = 0; // errno that the camera fails every request on the control with
    // uvcvideo sets a control up on its first request (asking the camera for its length and
    // kind) and reports any failure of that as ENOENT; once set up, it stays so for the device.
    bool contacted = false;
};

struct FakeDevice
{
    std::string node = "video0";
    std::string name = "Fake Camera"; // the sysfs name; empty for none
    std::string card = "Fake Card";
    uint32_t caps = V4L2_CAP_VIDEO_CAPTURE;
    bool udevRecord = true; // udev recorded the node's kinds as its v4l_id tells them from caps
    bool deviceFile = true;
    int openError = 0;
    bool usb = true;
    std::vector<uint8_t> descriptors; // of the whole USB device, in configuration 1
    uint8_t interfaceNumber = 0; // the Video Control interface the node was made for
    std::map<std::pair<uint8_t, uint8_t>, FakeControl> controls; // by unit id and selector
    // Unplugged: its sysfs node and device file are gone, and requests on descriptors that are
    // still open fail with ENODEV.
    bool unplugged = false;
};

class FakeBackend final : public Backend
{
public:
    std::vector<FakeDevice> devices;
    std::vector<uvc_xu_control_query> queries; // every control request that reached a device
    int badCloses = 0; // descriptors closed that were not open

    FakeDevice& Device(const std::string& node);
    size_t OpenDescriptors() const { return m_open.size(); }

    std::vector<std::string> VideoNodes() override;
    int ReadNodeName(const std::string& node, std::string& name) override;
    bool ReadUdevCapabilities(const std::string& node, std::string& capabilities) override;
    bool DeviceFileExists(const std::string& path) override;
    int Open(const std::string& path) override;
    int Duplicate(int fd) override;
    void Close(int fd) override;
    int QueryCapabilities(int fd, v4l2_capability& caps) override;
    int ReadUsbFunction(const std::string& node, UsbFunction& function) override;
    int ControlQuery(int fd, uvc_xu_control_query& query) override;

private:
    FakeDevice* Find(const std::string& node);
    std::map<int, std::string> m_open; // descriptor to node
    int m_nextFd = 100;
};

using Bytes = std::vector<uint8_t>;

Bytes Join(std::initializer_list<Bytes> parts);
Bytes ConfigDescriptor(uint8_t value = 1);
// Subclass 1 is Video Control, 2 Video Streaming; uvcvideo also binds vendor-class (0xFF) ones.
Bytes InterfaceDescriptor(uint8_t number, uint8_t subclass, uint8_t interfaceClass = 0x0E);
Bytes ExtensionUnitDescriptor(uint8_t unitId, const uint8_t (&guid)[16], const Bytes& controls);
// A USB device of one configuration (value 1) holding `functions`.
Bytes UsbDevice(std::initializer_list<Bytes> functions);
// A video function: its interface association, Video Control interface `first` holding `units`,
// and streaming interface first + 1.
Bytes VideoFunction(uint8_t first, const std::vector<Bytes>& units, uint8_t interfaceClass = 0x0E);
// A camera of one video function whose Video Control interface 0 holds `units`.
Bytes CameraDescriptors(const std::vector<Bytes>& units);

extern const uint8_t kOtherGuid[16];

} // namespace lensctl::testing
