/*
 * Drives the library's exported C calls against a FakeBackend installed with SetBackendForTesting,
 * checking the HRESULT each call returns and what reaches the fake devices. Most cases are
 * table-driven: a Scenario's setup fills fake.devices, then RunStep plays each Step in order
 * against the library's one shared state, so a step's result depends on the enumeration and handle
 * that earlier steps left behind. Further tests cover the probe's control requests, the
 * found-device line on standard output, the debug trace on standard error, concurrent callers, and
 * use from a caller's own exit handler. The fixture checks after every test that no descriptor
 * stays open and none was closed without being open.
 */
#include "LensControl.h"
#include "FakeBackend.h"
#include "lensctl.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

namespace lensctl {
namespace {

using testing::Bytes;
using testing::FakeBackend;
using testing::FakeDevice;

// The scenarios expect kAccessDenied when opening fails with EACCES, kFileNotFound for a control
// that fails its first contact or a missing device file, kDeviceFailed when an already set-up
// control stalls, and kNotConnected once the camera is unplugged.
constexpr HRESULT kAccessDenied = HRESULT(0x80070005);
constexpr HRESULT kFileNotFound = HRESULT(0x80070002);
constexpr HRESULT kDeviceFailed = HRESULT(0x8007001F);
constexpr HRESULT kNotConnected = HRESULT(0x8007048F);

// A camera on `node` whose extension unit 5 has control 1, two bytes long, holding {tag, 0}.
FakeDevice Camera(const char* node, uint8_t tag)
{
    FakeDevice device;
    device.node = node;
    // The controls bitmap {0x01} lists only selector 1, matching the two-byte control stored
    // below, so the probe in create_xu_handle gets an answer.
    device.descriptors = testing::CameraDescriptors(
        { testing::ExtensionUnitDescriptor(5, kExtensionUnitGuid, { 0x01 }) });
    device.controls[{ 5, 1 }] = { { tag, 0x00 } };
    return device;
}

class LensControlTest : public ::testing::Test
{
protected:
    // Installed before each test so the library's device calls go to the fake.
    void SetUp() override { SetBackendForTesting(&fake); }
    // Uninstalls the fake, then checks that the library released every descriptor it opened
    // through it and closed none that was not open.
    void TearDown() override
    {
        SetBackendForTesting(nullptr);
        EXPECT_EQ(fake.OpenDescriptors(), 0u);
        EXPECT_EQ(fake.badCloses, 0);
    }
    FakeBackend fake;
};

// Unplug: the last camera of the scenario is unplugged.
enum class Call { Enum, First, Next, Exit, Create, Close, Get, Set, Unplug, OpenCount };

// One call in a scenario and its expected result; id and size default to selector 1 and two bytes,
// the control that Camera sets up.
struct Step
{
    Call call;
    HRESULT want; // for OpenCount: the number of open descriptors
    uint32_t id = 1;
    uint32_t size = 2;
    int tag = -1; // for a Get that succeeds: the first byte read, which names the camera
};

// setup fills the fake's devices before the steps run; what labels the case in failure traces.
struct Scenario
{
    const char* what;
    std::function<void(FakeBackend&)> setup;
    std::vector<Step> steps;
};

// Runs an enumerating call without its found-device lines, which have a test of their own;
// capturing only the call keeps a failure's message visible.
HRESULT Quietly(HRESULT (*call)())
{
    ::testing::internal::CaptureStdout();
    const HRESULT result = call();
    ::testing::internal::GetCapturedStdout();
    return result;
}

// Plays one step against the library's current state and checks its result.
void RunStep(FakeBackend& fake, const Step& step)
{
    // Filled with 0xEE so a Set writes 0xEE bytes and a later Get can prove they landed: in "one
    // camera, the whole road" the first Get reads 0xA0, the Set stores the fill, and the second
    // Get reads 0xEE. Four bytes also cover the size-4 requests.
    uint8_t data[4] = { 0xEE, 0xEE, 0xEE, 0xEE };
    switch (step.call) {
    case Call::Enum:
        EXPECT_EQ(Quietly(enum_devices), step.want);
        break;
    case Call::First:
        EXPECT_EQ(Quietly(first_video_device), step.want);
        break;
    case Call::Next:
        EXPECT_EQ(Quietly(next_video_device), step.want);
        break;
    case Call::Exit:
        enum_exit();
        break;
    case Call::Create:
        EXPECT_EQ(create_xu_handle(), step.want);
        break;
    case Call::Close:
        close_xu_handle();
        break;
    case Call::Get:
        EXPECT_EQ(get_property(step.id, step.size, data), step.want);
        // A negative tag skips the byte check, as for Gets that are meant to fail.
        if (step.tag >= 0) {
            EXPECT_EQ(data[0], step.tag);
        }
        break;
    case Call::Set:
        EXPECT_EQ(set_property(step.id, step.size, data), step.want);
        break;
    case Call::Unplug:
        fake.devices.back().unplugged = true;
        break;
    case Call::OpenCount:
        // Here want holds a descriptor count, not an HRESULT.
        EXPECT_EQ(fake.OpenDescriptors(), size_t(step.want));
        break;
    }
}

TEST_F(LensControlTest, CallSequences)
{
    // Each camera gets a distinct first byte (0xA0, 0xA1), so a Get shows which node the handle is
    // bound to.
    auto one = [](FakeBackend& f) { f.devices = { Camera("video0", 0xA0) }; };
    auto two = [](FakeBackend& f) {
        f.devices = { Camera("video0", 0xA0), Camera("video1", 0xA1) };
    };
    // Builds a setup with one camera whose Video Control interface holds the given unit
    // descriptors in order; the list is copied into a vector because the braced list's array does
    // not outlive this call.
    auto units = [](std::initializer_list<Bytes> list) {
        return [list = std::vector<Bytes>(list)](FakeBackend& f) {
            f.devices = { Camera("video0", 0xA0) };
            f.devices[0].descriptors = testing::CameraDescriptors(list);
        };
    };
    // ours carries the library's GUID with control 1; other sits at unit 3 with another GUID, so
    // "our unit after another" checks that the search goes on past a unit that does not match.
    const Bytes ours = testing::ExtensionUnitDescriptor(5, kExtensionUnitGuid, { 0x01 });
    const Bytes other = testing::ExtensionUnitDescriptor(3, testing::kOtherGuid, { 0x01 });

    // Among the cases: a size other than the control's two bytes fails with E_FAIL and leaves the
    // handle usable, while selector 256 and size 65536 are refused with E_INVALIDARG, since
    // uvc_xu_control_query holds the selector in a byte and the size in 16 bits.
    const Scenario scenarios[] = {
        { "no camera", [](FakeBackend&) {},
            { { Call::Enum, S_FALSE }, { Call::Create, E_POINTER }, { Call::Next, E_FAIL },
                { Call::Get, E_HANDLE }, { Call::Set, E_HANDLE } } },
        { "only a metadata node",
            [](FakeBackend& f) {
                f.devices = { Camera("video1", 0xA1) };
                // A node whose caps say metadata capture only is no camera: enumeration finds
                // nothing and opens nothing.
                f.devices[0].caps = V4L2_CAP_META_CAPTURE;
            },
            { { Call::Enum, S_FALSE }, { Call::Create, E_POINTER }, { Call::OpenCount, 0 } } },
        // Without access rights a node cannot be asked what it is, but udev has recorded it.
        { "no access to a camera and its metadata node",
            [](FakeBackend& f) {
                f.devices = { Camera("video0", 0xA0), Camera("video1", 0xA1) };
                f.devices[1].caps = V4L2_CAP_META_CAPTURE;
                // Neither node can be opened, so only udev's record of the capture node lets the
                // enumeration report kAccessDenied instead of S_FALSE.
                for (FakeDevice& device : f.devices)
                    device.openError = EACCES;
            },
            { { Call::Enum, kAccessDenied }, { Call::Next, E_FAIL }, { Call::OpenCount, 0 } } },
        { "no access to a metadata node alone",
            [](FakeBackend& f) {
                f.devices = { Camera("video1", 0xA1) };
                f.devices[0].caps = V4L2_CAP_META_CAPTURE;
                // udev records this node as metadata, so even without access the enumeration
                // reports nothing found.
                f.devices[0].openError = EACCES;
            },
            { { Call::Enum, S_FALSE }, { Call::Next, E_FAIL } } },
        { "no access and no record of udev's",
            [](FakeBackend& f) {
                f.devices = { Camera("video0", 0xA0) };
                f.devices[0].openError = EACCES;
                // With no udev record, a node that cannot be opened cannot be classed, and S_FALSE
                // is expected.
                f.devices[0].udevRecord = false;
            },
            { { Call::Enum, S_FALSE } } },
        { "one camera, the whole road", one,
            { { Call::First, S_OK }, { Call::Create, S_OK }, { Call::Get, S_OK, 1, 2, 0xA0 },
                { Call::Set, S_OK }, { Call::Get, S_OK, 1, 2, 0xEE }, { Call::Close, 0 },
                { Call::Exit, 0 }, { Call::OpenCount, 0 } } },
        { "no extension unit", units({}),
            { { Call::Enum, S_OK }, { Call::Create, E_FAIL }, { Call::Get, E_HANDLE } } },
        { "unit of another make", units({ other }),
            { { Call::Enum, S_OK }, { Call::Create, E_FAIL }, { Call::Get, E_HANDLE } } },
        { "our unit after another", units({ other, ours }),
            { { Call::Enum, S_OK }, { Call::Create, S_OK }, { Call::Get, S_OK, 1, 2, 0xA0 } } },
        { "unit without controls",
            units({ testing::ExtensionUnitDescriptor(5, kExtensionUnitGuid, { 0x00 }) }),
            { { Call::Enum, S_OK }, { Call::Create, E_FAIL }, { Call::Get, E_HANDLE } } },
        // uvcvideo reports a control that fails its first contact as missing.
        { "unit refuses the probe",
            [](FakeBackend& f) {
                f.devices = { Camera("video0", 0xA0) };
                // Control 1 is not yet set up, so its EPIPE comes back as ENOENT and Create
                // reports kFileNotFound.
                f.devices[0].controls[{ 5, 1 }].error = EPIPE;
            },
            { { Call::Enum, S_OK }, { Call::Create, kFileNotFound }, { Call::Get, E_HANDLE } } },
        { "unit refuses the probe once set up",
            [](FakeBackend& f) {
                f.devices = { Camera("video0", 0xA0) };
                // Already set up, the same EPIPE now reaches the caller, and Create reports
                // kDeviceFailed.
                f.devices[0].controls[{ 5, 1 }] = { { 0x00 }, EPIPE, true };
            },
            { { Call::Enum, S_OK }, { Call::Create, kDeviceFailed }, { Call::Get, E_HANDLE } } },
        { "no listed control answers",
            [](FakeBackend& f) {
                f.devices = { Camera("video0", 0xA0) };
                // Bitmap 0x03 lists controls 1 and 2: control 1 is absent and control 2 stalls
                // after set-up, so no listed control answers, and Create reports kDeviceFailed,
                // the result of control 2, the last one tried.
                f.devices[0].descriptors = testing::CameraDescriptors(
                    { testing::ExtensionUnitDescriptor(5, kExtensionUnitGuid, { 0x03 }) });
                f.devices[0].controls
                    = { { { 5, 2 }, { { 0x00 }, EPIPE, true } } }; // and no control 1
            },
            { { Call::Enum, S_OK }, { Call::Create, kDeviceFailed }, { Call::Get, E_HANDLE } } },
        // Colour and infrared functions of one device, each with a unit 4: only the bound
        // node's own function counts, since a request reaches the unit of that number there.
        { "composite camera",
            [](FakeBackend& f) {
                // Both nodes share one device's descriptors, and each function has a unit 4, but
                // only the function at interface 2 carries the library's GUID.
                const Bytes descriptors = testing::UsbDevice({
                    testing::VideoFunction(
                        0, { testing::ExtensionUnitDescriptor(4, testing::kOtherGuid, { 0x01 }) }),
                    testing::VideoFunction(
                        2, { testing::ExtensionUnitDescriptor(4, kExtensionUnitGuid, { 0x01 }) }),
                });
                f.devices = { Camera("video0", 0), Camera("video2", 0) };
                // video2 is bound to the second function's Video Control interface; video0 keeps
                // interface 0.
                f.devices[1].interfaceNumber = 2;
                for (FakeDevice& device : f.devices) {
                    device.descriptors = descriptors;
                    // The tags tell the functions apart. Create on video0 fails because its own
                    // unit 4 has another GUID; Next moves to video2, where Create succeeds and the
                    // Get reads 0xA2.
                    const uint8_t tag = device.interfaceNumber == 2 ? 0xA2 : 0xA0;
                    device.controls = { { { 4, 1 }, { { tag, 0x00 } } } };
                }
            },
            { { Call::Enum, S_OK }, { Call::Create, E_FAIL }, { Call::Get, E_HANDLE },
                { Call::Next, S_OK }, { Call::Create, S_OK }, { Call::Get, S_OK, 1, 2, 0xA2 } } },
        { "vendor-class interfaces that uvcvideo binds",
            [](FakeBackend& f) {
                f.devices = { Camera("video0", 0xA0) };
                // Class 0xFF makes the function's interfaces vendor-class; Create must still find
                // the unit in them.
                f.devices[0].descriptors = testing::UsbDevice({ testing::VideoFunction(0,
                    { testing::ExtensionUnitDescriptor(5, kExtensionUnitGuid, { 0x01 }) }, 0xFF) });
            },
            { { Call::Enum, S_OK }, { Call::Create, S_OK }, { Call::Get, S_OK, 1, 2, 0xA0 } } },
        { "not a USB camera",
            [](FakeBackend& f) {
                f.devices = { Camera("video0", 0xA0) };
                // Without a USB parent the node is still enumerated, but Create fails with E_FAIL.
                f.devices[0].usb = false;
            },
            { { Call::Enum, S_OK }, { Call::Create, E_FAIL } } },
        { "descriptor of length zero", units({ { 0x00, 0x24 }, ours }),
            { { Call::Enum, S_OK }, { Call::Create, E_FAIL } } },
        { "size other than the control's", one,
            { { Call::Enum, S_OK }, { Call::Create, S_OK }, { Call::Get, E_FAIL, 1, 4 },
                { Call::Get, E_FAIL, 1, 1 }, { Call::Get, E_FAIL, 1, 0 },
                { Call::Set, E_FAIL, 1, 4 }, { Call::Get, S_OK, 1, 2, 0xA0 } } },
        { "control the unit lacks", one,
            { { Call::Enum, S_OK }, { Call::Create, S_OK }, { Call::Get, E_FAIL, 2 },
                { Call::Set, kFileNotFound, 2 } } },
        { "control that stalls",
            [](FakeBackend& f) {
                f.devices = { Camera("video0", 0xA0) };
                // Both controls stall, but control 2 is not yet set up and control 3 is: Set tells
                // them apart as kFileNotFound and kDeviceFailed, while Get returns E_FAIL for
                // either.
                f.devices[0].controls[{ 5, 2 }] = { { 0x00, 0x00 }, EPIPE };
                f.devices[0].controls[{ 5, 3 }] = { { 0x00, 0x00 }, EPIPE, true };
            },
            { { Call::Enum, S_OK }, { Call::Create, S_OK }, { Call::Get, E_FAIL, 2 },
                { Call::Set, kFileNotFound, 2 }, { Call::Get, E_FAIL, 3 },
                { Call::Set, kDeviceFailed, 3 } } },
        { "arguments a request cannot carry", one,
            { { Call::Enum, S_OK }, { Call::Create, S_OK }, { Call::Get, E_INVALIDARG, 256 },
                { Call::Get, E_INVALIDARG, 1, 65536 }, { Call::Set, E_INVALIDARG, 256 },
                { Call::Set, E_INVALIDARG, 1, 65536 },
                // Selector 255 reaches the camera, which has no such control.
                { Call::Get, E_FAIL, 255 }, { Call::Set, kFileNotFound, 255 } } },
        { "closed twice", one,
            { { Call::Enum, S_OK }, { Call::Create, S_OK }, { Call::Close, 0 }, { Call::Close, 0 },
                { Call::Get, E_HANDLE }, { Call::Set, E_HANDLE }, { Call::OpenCount, 1 } } },
        { "opened twice", one,
            { { Call::Enum, S_OK }, { Call::Create, S_OK }, { Call::Create, S_OK },
                { Call::OpenCount, 2 }, { Call::Get, S_OK, 1, 2, 0xA0 } } },
        { "past the last camera", two,
            { { Call::Enum, S_OK }, { Call::Next, S_OK }, { Call::Next, E_FAIL },
                { Call::Create, S_OK }, { Call::Get, S_OK, 1, 2, 0xA1 } } },
        { "next without an enumeration", one,
            { { Call::Next, E_FAIL }, { Call::Enum, S_OK }, { Call::Exit, 0 },
                { Call::Next, E_FAIL }, { Call::Create, E_POINTER } } },
        { "enumerating again starts over", two,
            { { Call::Enum, S_OK }, { Call::Next, S_OK }, { Call::Enum, S_OK },
                { Call::OpenCount, 1 }, { Call::Create, S_OK }, { Call::Get, S_OK, 1, 2, 0xA0 } } },
        { "handle outlives the enumeration", two,
            { { Call::Enum, S_OK }, { Call::Create, S_OK }, { Call::Exit, 0 },
                { Call::OpenCount, 1 }, { Call::Enum, S_OK }, { Call::Next, S_OK },
                { Call::Get, S_OK, 1, 2, 0xA0 } } },
        { "numeric order of nodes",
            [](FakeBackend& f) {
                // video10 is listed first, yet the Get reads 0x02: nodes are visited in numeric
                // order, not in listing order.
                f.devices = { Camera("video10", 0x10), Camera("video2", 0x02) };
            },
            { { Call::Enum, S_OK }, { Call::Create, S_OK }, { Call::Get, S_OK, 1, 2, 0x02 } } },
        { "node without any name is passed over",
            [](FakeBackend& f) {
                f.devices = { Camera("video0", 0xA0), Camera("video1", 0xA1) };
                // With neither a sysfs name nor a card name, video0 is passed over: the
                // enumeration stops on video1 holding one descriptor, and Next then finds nothing
                // more.
                f.devices[0].name.clear();
                f.devices[0].card.clear();
            },
            { { Call::Enum, S_OK }, { Call::OpenCount, 1 }, { Call::Create, S_OK },
                { Call::Get, S_OK, 1, 2, 0xA1 }, { Call::Next, E_FAIL } } },
        { "camera unplugged before its visit", two,
            { { Call::Enum, S_OK }, { Call::Unplug, 0 }, { Call::Next, E_FAIL },
                { Call::Create, S_OK }, { Call::Get, S_OK, 1, 2, 0xA0 } } },
        { "no access to the device",
            [](FakeBackend& f) {
                f.devices = { Camera("video0", 0xA0) };
                // Opening fails, so the enumeration reports kAccessDenied and leaves no current
                // device, and Create returns E_POINTER.
                f.devices[0].openError = EACCES;
            },
            { { Call::Enum, kAccessDenied }, { Call::Create, E_POINTER },
                { Call::Next, E_FAIL } } },
        { "camera unplugged", one,
            { { Call::Enum, S_OK }, { Call::Create, S_OK }, { Call::Unplug, 0 },
                { Call::Get, E_FAIL }, { Call::Set, kNotConnected },
                { Call::Create, kNotConnected }, { Call::Get, E_HANDLE }, { Call::Next, E_FAIL },
                { Call::Enum, S_FALSE }, { Call::OpenCount, 0 } } },
        { "camera unplugged before the handle", one,
            { { Call::Enum, S_OK }, { Call::Unplug, 0 }, { Call::Create, kNotConnected },
                { Call::Exit, 0 }, { Call::OpenCount, 0 } } },
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.what);
        // Cleared because some setups, such as "no camera", add nothing to the list.
        fake.devices.clear();
        s.setup(fake);
        // The check below expects reinstalling the backend to release whatever a scenario left
        // open, such as the two descriptors of "opened twice".
        SetBackendForTesting(&fake);
        for (size_t i = 0; i < s.steps.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "step " << i);
            RunStep(fake, s.steps[i]);
        }
        SetBackendForTesting(&fake);
        EXPECT_EQ(fake.OpenDescriptors(), 0u);
    }
}

TEST_F(LensControlTest, ProbeTriesEachListedControlUntilOneAnswers)
{
    // Selectors 10, 11 and 12 are listed; the camera knows no 10, and 11 stalls.
    fake.devices = { Camera("video0", 0xA0) };
    // Bitmap bytes {0x00, 0x0E} set bits 9 to 11, so the listed selectors are 10, 11 and 12.
    fake.devices[0].descriptors = testing::CameraDescriptors(
        { testing::ExtensionUnitDescriptor(5, kExtensionUnitGuid, { 0x00, 0x0E }) });
    // Control 10 is absent and 11 stalls before set-up; only 12 answers, so the probe stops there
    // after three requests.
    fake.devices[0].controls = { { { 5, 11 }, { { 0x01 }, EPIPE } }, { { 5, 12 }, { { 0x01 } } } };
    ASSERT_EQ(enum_devices(), S_OK);
    ASSERT_EQ(create_xu_handle(), S_OK);
    // Each probe request is a one-byte UVC_GET_INFO, sent in selector order.
    ASSERT_EQ(fake.queries.size(), 3u);
    for (size_t i = 0; i < fake.queries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fake.queries[i].unit, 5);
        EXPECT_EQ(fake.queries[i].selector, 10 + i);
        EXPECT_EQ(fake.queries[i].query, UVC_GET_INFO);
        EXPECT_EQ(fake.queries[i].size, 1);
    }

    const uint8_t value = 0x7F;
    // The handle then writes to the control that answered, and the fake keeps the byte.
    EXPECT_EQ(set_property(12, 1, &value), S_OK);
    const auto& stored = fake.Device("video0").controls[std::pair<uint8_t, uint8_t>(5, 12)];
    EXPECT_EQ(stored.value, (Bytes { 0x7F }));
    close_xu_handle();
    enum_exit();
}

TEST_F(LensControlTest, FoundDeviceLineKeepsWholeNameAndTellsMissingPath)
{
    // Checks that a 300-character name is printed whole.
    const std::string longName(300, 'n');
    struct Case
    {
        const char* what;
        std::string name;
        bool deviceFile;
        HRESULT want;
        std::string line;
    };
    // An empty sysfs name falls back to the card name; a missing device file gives kFileNotFound
    // and a line without the bracketed path.
    const Case cases[] = {
        { "name and path", "Cam", true, S_OK, "  Found device: Cam [/dev/video0]\n" },
        { "no device file", "Cam", false, kFileNotFound, "  Found device: Cam\n" },
        { "card name stands in", "", true, S_OK, "  Found device: Fake Card [/dev/video0]\n" },
        { "long name", longName, true, S_OK, "  Found device: " + longName + " [/dev/video0]\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake.devices = { Camera("video0", 0xA0) };
        fake.devices[0].name = c.name;
        fake.devices[0].deviceFile = c.deviceFile;
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(enum_devices(), c.want);
        // Flushed so that buffered output reaches the capture before it is read.
        std::fflush(stdout);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.line);
        enum_exit();
    }
}

TEST_F(LensControlTest, ReadTraceGoesToStandardErrorOnlyWhenAsked)
{
    fake.devices = { Camera("video0", 0xA0) };
    ASSERT_EQ(enum_devices(), S_OK);
    ASSERT_EQ(create_xu_handle(), S_OK);
    // Eight bytes against the two-byte control make each Get fail with E_FAIL, the path that
    // writes the trace.
    uint8_t data[8] = {};

    // With LENSCTL_DEBUG unset, the failing read must print nothing to standard error.
    unsetenv("LENSCTL_DEBUG");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(get_property(1, 8, data), E_FAIL);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    setenv("LENSCTL_DEBUG", "1", 1);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(get_property(1, 8, data), E_FAIL);
    const std::string trace = ::testing::internal::GetCapturedStderr();
    unsetenv("LENSCTL_DEBUG");
    // Five numbered step lines, the last carrying the failure code, then a line with
    // strerror(ENOBUFS) and a line with the error code.
    EXPECT_EQ(trace,
        "get_xu_property().1\nget_xu_property().2\nget_xu_property().3\n"
        "get_xu_property().4\nget_xu_property().5, hr=80004005\n"
        "錯誤訊息："
            + std::string(std::strerror(ENOBUFS)) + "\n錯誤代碼：0x69\n");
    close_xu_handle();
    enum_exit();
}

TEST_F(LensControlTest, ConcurrentCallersLeaveTheStateWhole)
{
    fake.devices = { Camera("video0", 0xA0), Camera("video1", 0xA1) };
    // Each of four threads runs the whole cycle 300 times while the others close handles and end
    // enumerations under it, so a Get may find no handle and return E_HANDLE; any other result, or
    // a tag from neither camera, counts as a failure.
    auto worker = [] {
        for (int i = 0; i < 300; ++i) {
            enum_devices();
            next_video_device();
            create_xu_handle();
            uint8_t data[2] = {};
            const HRESULT got = get_property(1, 2, data);
            EXPECT_TRUE(got == S_OK || got == E_HANDLE);
            if (got == S_OK) {
                EXPECT_TRUE(data[0] == 0xA0 || data[0] == 0xA1);
            }
            close_xu_handle();
            enum_exit();
        }
    };
    ::testing::internal::CaptureStdout();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(worker);
    for (std::thread& thread : threads)
        thread.join();
    ::testing::internal::GetCapturedStdout();
}

// A caller may tidy up in an exit handler of its own, registered before its first call into the
// library: the state must still be there when that handler runs.
TEST(LensControlDeathTest, StateOutlivesTheCallersExitHandlers)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process, the library not yet used
    static FakeBackend* fake = nullptr; // never freed: exit handlers still reach it
    // atexit handlers run in reverse order of registration, so this one runs after any that the
    // library registers on its first use; it must still close, find no descriptor open, and then
    // enumerate and read again.
    EXPECT_EXIT(
        {
            fake = new FakeBackend;
            fake->devices = { Camera("video0", 0xA0) };
            std::atexit([] {
                close_xu_handle();
                enum_exit();
                const bool closed = fake->OpenDescriptors() == 0;
                uint8_t data[2] = {};
                const bool usable = enum_devices() == S_OK && create_xu_handle() == S_OK
                    && get_property(1, 2, data) == S_OK && data[0] == 0xA0;
                close_xu_handle();
                enum_exit();
                // _Exit reports the verdict without running any further exit handlers.
                std::_Exit(closed && usable && fake->OpenDescriptors() == 0 ? 0 : 1);
            });
            SetBackendForTesting(fake);
            enum_devices();
            create_xu_handle();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace lensctl
