/*
 * Serves the backend from the kernel's files under a root folder: sysfs's video4linux folder lists
 * the nodes and names them, a node's "dev" number leads to udev's record of it, the USB interface
 * behind a node gives its numbers and descriptors, and device files are opened and driven by
 * ioctl. Calls interrupted by a signal are retried. Failures come back as errno values, as
 * negative errno from Open and Duplicate, or as false from the readers.
 */
#include "SystemBackend.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lensctl {

namespace {

// USB descriptors fit in a few kilobytes; the cap only guards against a file that never ends.
constexpr size_t kMaxDescriptorBytes = 1 << 20;
constexpr size_t kMaxRecordBytes = 1 << 16;

// True only for "video" followed by one or more decimal digits: "video12" passes, while "video"
// and "video0a" do not.
bool IsVideoNodeName(const std::string& name)
{
    if (name.size() <= 5 || name.compare(0, 5, "video") != 0)
        return false;
    for (size_t i = 5; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9')
            return false;
    }
    return true;
}

// Reads in 4 KiB chunks until end of file or until at least `limit` bytes are held, then trims to
// `limit`, so a file cut at the limit still counts as read. False when the file does not open or a
// read fails.
bool ReadWholeFile(const std::string& path, size_t limit, std::string& text)
{
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    text.clear();
    char chunk[4096];
    bool ok = true;
    while (text.size() < limit) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0)
            break;
        text.append(chunk, size_t(got));
    }
    ::close(fd);
    if (text.size() > limit)
        text.resize(limit);
    return ok;
}

// A sysfs attribute holding one number from 0 to 255, such as "0a\n".
bool ReadByte(const std::string& path, int base, uint8_t& value)
{
    std::string text;
    if (!ReadWholeFile(path, 16, text))
        return false;
    // Trailing newline and spaces go so that the parse below must consume all the rest: "0a\n" in
    // base 16 gives 10, while "300", "1x" or an empty file give false.
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value, base);
    return error == std::errc() && at == end && !text.empty();
}

template <typename Request> int RetryIoctl(int fd, unsigned long request, Request* argument)
{
    int result;
    do {
        result = ::ioctl(fd, request, argument);
    } while (result < 0 && errno == EINTR);
    return result < 0 ? errno : 0;
}

} // namespace

// With an empty root the folders are "/sys/class/video4linux/" and "/run/udev/data/"; root
// "/tmp/t" prefixes both. They keep their trailing slash because node names are appended directly.
SystemBackend::SystemBackend(const std::string& root)
    : m_root(root)
    , m_classFolder(root + "/sys/class/video4linux/")
    , m_udevDataFolder(root + "/run/udev/data/")
{
}

std::vector<std::string> SystemBackend::VideoNodes()
{
    std::vector<std::string> nodes;
    DIR* folder = ::opendir(m_classFolder.c_str());
    if (!folder)
        return nodes;
    while (const dirent* entry = ::readdir(folder)) {
        if (IsVideoNodeName(entry->d_name))
            nodes.emplace_back(entry->d_name);
    }
    ::closedir(folder);
    return nodes;
}

int SystemBackend::ReadNodeName(const std::string& node, std::string& name)
{
    name.clear();
    struct stat info;
    // A node that has left sysfs reports the stat errno, but a missing or unreadable name file
    // only leaves the name empty and still returns 0.
    if (::stat((m_classFolder + node).c_str(), &info) != 0)
        return errno;
    if (ReadWholeFile(m_classFolder + node + "/name", 4096, name)) {
        while (!name.empty() && (name.back() == '\n' || name.back() == ' ' || name.back() == '\0'))
            name.pop_back();
    } else {
        name.clear();
    }
    return 0;
}

bool SystemBackend::ReadUdevCapabilities(const std::string& node, std::string& capabilities)
{
    // udev keeps its record of a character device in a file named by "c" and the device number.
    std::string number;
    if (!ReadWholeFile(m_classFolder + node + "/dev", 32, number))
        return false;
    while (!number.empty() && number.back() == '\n')
        number.pop_back();
    // The dev attribute holds "major:minor"; both sides must be non-empty decimal digits, so
    // "81:3" leads to the record file "c81:3".
    const size_t colon = number.find(':');
    const auto digits = [](std::string_view text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (colon == std::string::npos || !digits(std::string_view(number).substr(0, colon))
        || !digits(std::string_view(number).substr(colon + 1)))
        return false;
    std::string record;
    if (!ReadWholeFile(m_udevDataFolder + "c" + number, kMaxRecordBytes, record))
        return false;
    const std::string_view key = "E:ID_V4L_CAPABILITIES=";
    // The first line starting with the key wins; a last line without a newline ends at the
    // record's size, and the step past it ends the loop.
    for (size_t at = 0; at < record.size();) {
        const size_t end = std::min(record.find('\n', at), record.size());
        const std::string_view line = std::string_view(record).substr(at, end - at);
        if (line.starts_with(key)) {
            capabilities = line.substr(key.size());
            return true;
        }
        at = end + 1;
    }
    return false;
}

bool SystemBackend::DeviceFileExists(const std::string& path)
{
    struct stat info;
    return ::stat((m_root + path).c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

int SystemBackend::Open(const std::string& path)
{
    int fd;
    do {
        fd = ::open((m_root + path).c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    // A failure is returned as a negative errno, such as -EACCES, so every non-negative result is
    // a descriptor.
    return fd < 0 ? -errno : fd;
}

int SystemBackend::Duplicate(int fd)
{
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    return copy < 0 ? -errno : copy;
}

void SystemBackend::Close(int fd)
{
    // Not retried on EINTR: Linux has released the descriptor either way.
    ::close(fd);
}

int SystemBackend::QueryCapabilities(int fd, v4l2_capability& caps)
{
    return RetryIoctl(fd, VIDIOC_QUERYCAP, &caps);
}

int SystemBackend::ReadUsbFunction(const std::string& node, UsbFunction& function)
{
    const std::string folder = m_classFolder + node;
    struct stat info;
    if (::stat(folder.c_str(), &info) != 0)
        return ENODEV; // an unplugged device's node leaves sysfs
    // "device" is the USB interface that the driver bound; its parent folder is the USB device.
    std::string text;
    // bInterfaceNumber is read as hex and bConfigurationValue as decimal; ".." after the "device"
    // link is resolved from the link's target, reaching the USB device folder. Any unreadable
    // attribute gives ENOENT.
    if (!ReadByte(folder + "/device/bInterfaceNumber", 16, function.interfaceNumber)
        || !ReadByte(folder + "/device/../bConfigurationValue", 10, function.configuration)
        || !ReadWholeFile(folder + "/device/../descriptors", kMaxDescriptorBytes, text))
        return ENOENT;
    function.descriptors.assign(text.begin(), text.end());
    return 0;
}

int SystemBackend::ControlQuery(int fd, uvc_xu_control_query& query)
{
    return RetryIoctl(fd, UVCIOC_CTRL_QUERY, &query);
}

} // namespace lensctl
