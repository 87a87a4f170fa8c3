#pragma once
// The kernel itself behind the library's backend interface: sysfs, udev's records and the device
// files.
#include "Backend.h"

namespace lensctl {

class SystemBackend final : public Backend
{
public:
    // `root` is a folder that stands for "/", holding sys/, run/udev/ and dev/; tests lay out a
    // tree of their own there. Empty for the system itself.
    explicit SystemBackend(const std::string& root = {});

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
    const std::string m_root;
    const std::string m_classFolder;
    const std::string m_udevDataFolder;
};

} // namespace lensctl
