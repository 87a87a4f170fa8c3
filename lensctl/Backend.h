#pragma once
// What the library needs of the system: the video4linux nodes in sysfs, udev's record of them, the
// device files, the capability query, the camera's USB descriptors and the extension-unit control
// request. Tests put a scripted device model in its place.
#include <linux/uvcvideo.h>
#include <linux/videodev2.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lensctl {

struct UsbFunction
{
    // The device descriptor followed by those of every configuration, as sysfs gives them.
    std::vector<uint8_t> descriptors;
    uint8_t configuration = 0; // bConfigurationValue of the active configuration
    uint8_t interfaceNumber = 0; // the Video Control interface that the driver bound
};

class Backend
{
public:
    virtual ~Backend() = default;

    // Names of the nodes under /sys/class/video4linux that look like "videoN", in any order.
    virtual std::vector<std::string> VideoNodes() = 0;
    // The node's "name" attribute, empty when it has none; 0, or errno when the node is gone.
    virtual int ReadNodeName(const std::string& node, std::string& name) = 0;
    // The kinds of device that udev's record of the node lists (ID_V4L_CAPABILITIES, such as
    // ":capture:"), read without opening the device; false when udev keeps no record of it.
    virtual bool ReadUdevCapabilities(const std::string& node, std::string& capabilities) = 0;
    // Whether the device file is there as a character device.
    virtual bool DeviceFileExists(const std::string& path) = 0;
    // Opens a device file read-write, non-blocking, close-on-exec: a descriptor, or -errno.
    virtual int Open(const std::string& path) = 0;
    // A second descriptor on the same open device, close-on-exec: a descriptor, or -errno.
    virtual int Duplicate(int fd) = 0;
    virtual void Close(int fd) = 0;
    // VIDIOC_QUERYCAP: 0, or errno.
    virtual int QueryCapabilities(int fd, v4l2_capability& caps) = 0;
    // The USB video function that the node was made for: 0; ENODEV when the node is gone
    // (unplugged), another errno when no USB interface stands behind it.
    virtual int ReadUsbFunction(const std::string& node, UsbFunction& function) = 0;
    // UVCIOC_CTRL_QUERY: 0, or errno.
    virtual int ControlQuery(int fd, uvc_xu_control_query& query) = 0;
};

} // namespace lensctl

namespace lensctl {

// Puts `backend` under the exported functions, or the kernel again for nullptr, with the state
// reset; the previous backend must still be alive. Tests use it to script devices.
void SetBackendForTesting(Backend* backend);

} // namespace lensctl
