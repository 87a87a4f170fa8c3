// The kernel backend against a sysfs, udev and /dev tree of the test's own, laid out as the kernel
// lays out a composite USB camera (colour and infrared functions) and a camera of no USB device.
#include "SystemBackend.h"
#include "FakeBackend.h"
#include "LensControl.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

namespace lensctl {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;

// The fixture builds a sysfs, udev and /dev-free tree under a fresh temporary root for each test.
// The tree holds one USB device whose interfaces 0 and 2 each carry a video function, four
// video4linux nodes, a subdevice entry and two udev records. Each test constructs its own
// SystemBackend on that root, and TearDown removes the whole tree.
class SystemBackendTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp fills in the trailing XXXXXX in place, so pattern holds the created folder's
        // path afterwards. A failure stops the test before anything is written outside a known
        // folder.
        std::string pattern = (fs::temp_directory_path() / "lensctl-sysfs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;

        // Both video functions get the same extension unit descriptor, so the nodes' results can
        // only differ by interface number, which the ReadUsbFunction cases check.
        const Bytes ours = testing::ExtensionUnitDescriptor(4, kExtensionUnitGuid, { 0x01 });
        descriptors = testing::UsbDevice(
            { testing::VideoFunction(0, { ours }), testing::VideoFunction(2, { ours }) });
        descriptors.push_back(0x0A); // a stray line feed must not end the bytes
        const fs::path usb = "sys/devices/pci0000:00/0000:00:14.0/usb1/1-1";
        // The descriptor bytes go through a binary stream as a std::string, so every byte, the
        // last 0x0A included, reaches the file unchanged.
        Write(usb / "descriptors", std::string(descriptors.begin(), descriptors.end()));
        // ReadUsbFunction is expected to report configuration 1 from this text, so the trailing
        // newline has to be parsed away.
        Write(usb / "bConfigurationValue", "1\n");
        // The interface numbers are written with a leading zero, "00" and "02", and must come back
        // as 0 and 2.
        Write(usb / "1-1:1.0/bInterfaceNumber", "00\n");
        Write(usb / "1-1:1.2/bInterfaceNumber", "02\n");
        Node("video0", usb / "1-1:1.0", "Colour Camera\n", "81:0\n");
        Node("video1", usb / "1-1:1.0", "Colour Camera\n", "81:1\n"); // its metadata node
        Node("video2", usb / "1-1:1.2", "Infrared Camera\n", "81:2\n");
        // video3 sits under a platform device with no USB interface above it, the case that
        // ReadUsbFunction answers with ENOENT.
        Node("video3", "sys/devices/platform/vivid.0", "vivid\n", "81:3\n");
        // A class entry that is not a videoN node; the first test's sorted list shows that
        // VideoNodes leaves it out.
        Write("sys/class/video4linux/v4l-subdev0/name", "not a video node\n");
        // Records are named "c" plus the major:minor written to each node's dev file. video0
        // records ":capture:", video1 records ":", and video2 and video3 have no record.
        Write("run/udev/data/c81:0", "S:v4l/by-id/usb-colour\nE:ID_V4L_CAPABILITIES=:capture:\n");
        Write("run/udev/data/c81:1", "E:ID_V4L_VERSION=2\nE:ID_V4L_CAPABILITIES=:\n");
    }

    void TearDown() override { fs::remove_all(root); }

    // Paths are relative to root; missing parent folders are made first, so a caller can name a
    // deep path in one call.
    void Write(const fs::path& file, const std::string& bytes)
    {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file, std::ios::binary) << bytes;
    }

    // A node in its device's folder, with the class link and the device link as sysfs has them.
    void Node(const std::string& node, const fs::path& device, const std::string& name,
        const std::string& number)
    {
        const fs::path folder = device / "video4linux" / node;
        Write(folder / "name", name);
        Write(folder / "dev", number);
        // The link lives in root/device/video4linux/node, so "../../../" reaches the device's
        // parent, and the device's own name leads back to the device folder, for example 1-1:1.0
        // for video0.
        fs::create_directory_symlink(
            "../../../" + device.filename().string(), root / folder / "device");
        fs::create_directories(root / "sys/class/video4linux");
        // From sys/class/video4linux, "../../.." climbs to root, so the relative class link stays
        // inside the temporary tree.
        fs::create_directory_symlink("../../.." / folder, root / "sys/class/video4linux" / node);
    }

    // What the kernel removes when the device is unplugged.
    void Unplug(const std::string& node, const fs::path& device)
    {
        // fs::remove deletes only the class link, not the folder it points to; the node's folder
        // is then removed on its own.
        fs::remove(root / "sys/class/video4linux" / node);
        fs::remove_all(root / device / "video4linux" / node);
    }

    fs::path root;
    Bytes descriptors;
};

TEST_F(SystemBackendTest, ListsTheVideoNodesWithTheirNames)
{
    SystemBackend backend(root);
    std::vector<std::string> nodes = backend.VideoNodes();
    // VideoNodes' order is not relied on, so the list is sorted before comparing.
    std::sort(nodes.begin(), nodes.end());
    EXPECT_EQ(nodes, (std::vector<std::string> { "video0", "video1", "video2", "video3" }));

    std::string name;
    EXPECT_EQ(backend.ReadNodeName("video2", name), 0);
    EXPECT_EQ(name, "Infrared Camera");
    // A node that is absent gives ENOENT, while a present node's name comes back without its
    // trailing newline.
    EXPECT_EQ(backend.ReadNodeName("video9", name), ENOENT);
}

TEST_F(SystemBackendTest, ReadsTheVideoFunctionThatTheNodeWasMadeFor)
{
    SystemBackend backend(root);
    struct Case
    {
        const char* node;
        int want;
        uint8_t interfaceNumber;
    };
    // An absent node (video9) gives ENODEV, but a present node with no USB interface (video3)
    // gives ENOENT.
    const Case cases[] = {
        { "video0", 0, 0 },
        { "video1", 0, 0 },
        { "video2", 0, 2 },
        { "video3", ENOENT, 0 }, // no USB interface behind it
        { "video9", ENODEV, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        UsbFunction function;
        ASSERT_EQ(backend.ReadUsbFunction(c.node, function), c.want);
        if (c.want == 0) {
            // The whole descriptors file is compared, the appended 0x0A included.
            EXPECT_EQ(function.descriptors, descriptors);
            EXPECT_EQ(function.configuration, 1);
            EXPECT_EQ(function.interfaceNumber, c.interfaceNumber);
        }
    }
}

TEST_F(SystemBackendTest, TellsCaptureFromUdevsRecordWithoutOpening)
{
    SystemBackend backend(root);
    // Overwriting video3's dev with a path-like value makes its device number unparseable.
    Write("sys/devices/platform/vivid.0/video4linux/video3/dev", "../../81:0\n");
    struct Case
    {
        const char* node;
        bool recorded;
        const char* capabilities;
    };
    const Case cases[] = {
        { "video0", true, ":capture:" },
        { "video1", true, ":" },
        { "video2", false, "" }, // udev has no record of it
        { "video3", false, "" }, // a device number that is no number
        { "video9", false, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        std::string capabilities;
        // The capability text is the value after "=", for example ":capture:" for video0. Nodes
        // with no usable record leave the string empty and return false.
        EXPECT_EQ(backend.ReadUdevCapabilities(c.node, capabilities), c.recorded);
        EXPECT_EQ(capabilities, c.capabilities);
    }
}

TEST_F(SystemBackendTest, OpensCharacterDevicesUnderTheRoot)
{
    fs::create_directories(root / "dev");
    // dev/video0 links to the real /dev/null, a character device, while dev/video2 is a regular
    // file; only the first counts as a device file.
    fs::create_symlink("/dev/null", root / "dev/video0");
    Write("dev/video2", "a plain file");
    SystemBackend backend(root);
    EXPECT_TRUE(backend.DeviceFileExists("/dev/video0"));
    EXPECT_FALSE(backend.DeviceFileExists("/dev/video2"));
    EXPECT_FALSE(backend.DeviceFileExists("/dev/video9"));
    // Open reports failure as a negative errno, not as -1.
    EXPECT_EQ(backend.Open("/dev/video9"), -ENOENT);

    const int fd = backend.Open("/dev/video0");
    ASSERT_GE(fd, 0);
    // Both the opened descriptor and its duplicate must carry FD_CLOEXEC.
    EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    v4l2_capability caps {};
    // QueryCapabilities returns a positive errno, unlike Open; /dev/null rejects the video
    // capability request with ENOTTY.
    EXPECT_EQ(backend.QueryCapabilities(fd, caps), ENOTTY); // no video device
    const int copy = backend.Duplicate(fd);
    ASSERT_GE(copy, 0);
    EXPECT_NE(::fcntl(copy, F_GETFD) & FD_CLOEXEC, 0);
    backend.Close(copy);
    backend.Close(fd);
}

TEST_F(SystemBackendTest, UnpluggedNodeLeavesNothingToRead)
{
    SystemBackend backend(root);
    // The backend exists before the unplug, so these results show that it reads the current tree
    // when asked. The errors match those of the absent video9: ENOENT for the name and ENODEV for
    // the USB function.
    Unplug("video2", "sys/devices/pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.2");
    std::vector<std::string> nodes = backend.VideoNodes();
    EXPECT_EQ(std::count(nodes.begin(), nodes.end(), "video2"), 0);
    std::string name;
    EXPECT_EQ(backend.ReadNodeName("video2", name), ENOENT);
    UsbFunction function;
    EXPECT_EQ(backend.ReadUsbFunction("video2", function), ENODEV);
}

// No device file opens here, so only udev's record tells which node captures.
TEST_F(SystemBackendTest, EnumerationListsWhatUdevRecordsAsCapturing)
{
    SystemBackend backend(root);
    // Only video0 carries ":capture:", so EnumDevices prints only its name. It still returns the
    // error asserted below, because nothing exists under root's dev to bind. With no device bound,
    // the next calls fail with E_FAIL and E_POINTER.
    LensControl control(backend);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(control.EnumDevices(), HRESULT(0x80070002)); // no device file to bind
    EXPECT_EQ(control.NextVideoDevice(), E_FAIL);
    // stdout is flushed so that buffered printed text reaches the capture before it is read.
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "  Found device: Colour Camera\n");
    EXPECT_EQ(control.CreateXuHandle(), E_POINTER);
}

} // namespace
} // namespace lensctl
