/*
 * Tests FindExtensionUnits, which walks a raw USB descriptor dump and returns the extension units
 * of one configuration value and one Video Control interface number. It also tests
 * ControlSelectors, which turns a unit's control bitmap into selector numbers. Inputs are either a
 * literal camera dump or built from the FakeBackend helpers, so each case changes one descriptor
 * field. Cases cover every truncation, descriptor lengths that are zero, one or past the end,
 * units too short for their own pin and bitmap fields, and units outside the chosen function,
 * configuration, class or alternate setting.
 */
#include "Descriptors.h"
#include "FakeBackend.h"
#include "LensControl.h"

#include <gtest/gtest.h>

namespace lensctl {
namespace {

using testing::Bytes;

// A camera as sysfs gives it: device, configuration, interface association, Video Control
// interface with header, camera terminal, extension unit 4 and output terminal, then a Video
// Streaming interface whose MJPEG format descriptor shares the unit's subtype 0x06.
const Bytes kCamera = {
    0x12, 0x01, 0x00, 0x02, 0xEF, 0x02, 0x01, 0x40, 0x34, 0x12, 0x78, 0x56, 0x00, 0x01, 0x01, 0x02,
    0x00, 0x01, // device
    0x09, 0x02, 0x9A, 0x00, 0x02, 0x01, 0x00, 0x80, 0xFA, // configuration
    0x08, 0x0B, 0x00, 0x02, 0x0E, 0x03, 0x00, 0x02, // interface association
    0x09, 0x04, 0x00, 0x00, 0x01, 0x0E, 0x01, 0x00, 0x02, // interface 0: video control
    0x0D, 0x24, 0x01, 0x10, 0x01, 0x4F, 0x00, 0x80, 0x8D, 0x5B, 0x00, 0x01, 0x01, // header
    0x12, 0x24, 0x02, 0x01, 0x01, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00,
    0x00, 0x00, // camera terminal 1
    0x1B, 0x24, 0x06, 0x04, // extension unit 4
    0xC5, 0x36, 0x18, 0x4F, 0x77, 0x97, 0xF3, 0x21, 0x49, 0x8B, 0x29, 0x6D, 0x4B, 0x06, 0x59, 0x40,
    0x01, 0x01, 0x01, 0x02, 0x00, 0x01, 0x00, // one control, source 1, bmControls 00 01: selector 9
    0x09, 0x24, 0x03, 0x05, 0x01, 0x01, 0x00, 0x04, 0x00, // output terminal
    0x09, 0x04, 0x01, 0x00, 0x00, 0x0E, 0x02, 0x00, 0x00, // interface 1: video streaming
    0x0B, 0x24, 0x06, 0x01, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, // MJPEG format
};
// The byte offset just past extension unit 4, summing the descriptor lengths before it: 18 + 9 + 8
// + 9 + 13 + 18 + 27 = 102.
constexpr size_t kUnitEnd = 18 + 9 + 8 + 9 + 13 + 18 + 27;

// The defaults, configuration 1 and interface 0, match kCamera's configuration value and its Video
// Control interface.
std::vector<int> UnitIds(const Bytes& bytes, uint8_t configuration = 1, uint8_t interface = 0)
{
    std::vector<int> ids;
    for (const ExtensionUnit& unit : FindExtensionUnits(bytes, configuration, interface))
        ids.push_back(unit.unitId);
    return ids;
}

TEST(Descriptors, FindsTheVideoControlUnitOnly)
{
    const std::vector<ExtensionUnit> units = FindExtensionUnits(kCamera, 1, 0);
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0].unitId, 4);
    EXPECT_TRUE(std::equal(units[0].guid.begin(), units[0].guid.end(), kExtensionUnitGuid));
    EXPECT_EQ(units[0].controls, (Bytes { 0x00, 0x01 }));
    // Bit n of the little-endian bitmap is selector n + 1; byte 1 bit 0 is bit 8, so 00 01 gives
    // selector 9.
    EXPECT_EQ(ControlSelectors(units[0]), std::vector<uint8_t> { 9 });
}

TEST(Descriptors, EveryCutOfTheFileIsSafe)
{
    // The unit counts only once all of it has arrived.
    for (size_t length = 0; length <= kCamera.size(); ++length) {
        SCOPED_TRACE(length);
        const Bytes cut(kCamera.begin(), kCamera.begin() + length);
        // Every prefix from 0 to the whole dump is parsed; unit 4 must appear exactly when the
        // prefix reaches 102 bytes, and a shorter prefix must give nothing rather than a partial
        // unit.
        EXPECT_EQ(UnitIds(cut).size(), length >= kUnitEnd ? 1u : 0u);
    }
}

TEST(Descriptors, MalformedDescriptorsAreStoppedOrSkipped)
{
    using testing::ExtensionUnitDescriptor;
    const Bytes unit5 = ExtensionUnitDescriptor(5, kExtensionUnitGuid, { 0x01 });
    // A unit that claims 23 bytes ends before its bControlSize field at offset 23.
    Bytes short23 = ExtensionUnitDescriptor(6, kExtensionUnitGuid, {});
    short23.resize(23);
    short23[0] = 23;
    Bytes pinsPastEnd = ExtensionUnitDescriptor(7, kExtensionUnitGuid, { 0x01 });
    // With 200 input pins, the source IDs would run past the descriptor's own length.
    pinsPastEnd[21] = 200; // bNrInPins
    Bytes controlsPastEnd = ExtensionUnitDescriptor(8, kExtensionUnitGuid, { 0x01 });
    controlsPastEnd[23] = 50; // bControlSize
    Bytes lengthPastEnd = unit5;
    // A length of 60 runs past the end of the buffer.
    lengthPastEnd[0] = 60;

    struct Case
    {
        const char* what;
        Bytes bytes;
        std::vector<int> want;
    };
    // A length of zero or one, or one past the buffer, stops the walk, so unit5 behind it is never
    // reached; a unit whose inner fields overrun is skipped instead, and unit5 after it is still
    // found.
    const Case cases[] = {
        { "nothing", {}, {} },
        { "a lone byte", { 0x09 }, {} },
        { "zero length before the unit", testing::CameraDescriptors({ { 0x00, 0x24 }, unit5 }),
            {} },
        { "length one before the unit", testing::CameraDescriptors({ { 0x01 }, unit5 }), {} },
        { "length past the end", testing::CameraDescriptors({ lengthPastEnd }), {} },
        { "unit shorter than its fields", testing::CameraDescriptors({ short23, unit5 }), { 5 } },
        { "source pins past its length", testing::CameraDescriptors({ pinsPastEnd, unit5 }),
            { 5 } },
        { "control bitmap past its length", testing::CameraDescriptors({ controlsPastEnd, unit5 }),
            { 5 } },
        { "unit in a streaming interface",
            testing::Join(
                { testing::ConfigDescriptor(), testing::InterfaceDescriptor(1, 2), unit5 }),
            {} },
        { "unit after a new configuration",
            testing::Join({ testing::CameraDescriptors({}), testing::ConfigDescriptor(), unit5 }),
            {} },
        { "two units",
            testing::CameraDescriptors(
                { ExtensionUnitDescriptor(3, testing::kOtherGuid, { 0x01 }), unit5 }),
            { 3, 5 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(UnitIds(c.bytes), c.want);
    }
}

TEST(Descriptors, OnlyTheBoundFunctionsUnitsCount)
{
    using testing::ExtensionUnitDescriptor;
    using testing::InterfaceDescriptor;
    using testing::VideoFunction;
    auto unit
        = [](uint8_t id) { return ExtensionUnitDescriptor(id, kExtensionUnitGuid, { 0x01 }); };
    // Two video functions: Video Control on interfaces 0 and 2, streaming on 1 and 3.
    const Bytes composite = testing::UsbDevice(
        { VideoFunction(0, { unit(3) }), VideoFunction(2, { unit(4), unit(5) }) });
    // Configuration value 2 follows the whole first device, with its own interface 0 holding unit
    // 6.
    const Bytes twoConfigurations = testing::Join({ testing::CameraDescriptors({ unit(3) }),
        testing::ConfigDescriptor(2), InterfaceDescriptor(0, 1), unit(6) });
    Bytes alternate = InterfaceDescriptor(0, 1);
    // Units after alternate setting 1 belong to no bound interface and must not count.
    alternate[3] = 1; // bAlternateSetting

    struct Case
    {
        const char* what;
        Bytes bytes;
        uint8_t configuration;
        uint8_t interface;
        std::vector<int> want;
    };
    // Vendor class 0xFF counts only with the Video Control subclass 1; audio-control class 0x01
    // with subclass 1 is rejected.
    const Case cases[] = {
        { "first function of a composite camera", composite, 1, 0, { 3 } },
        { "second function of a composite camera", composite, 1, 2, { 4, 5 } },
        { "a streaming interface", composite, 1, 1, {} },
        { "an interface the device lacks", composite, 1, 4, {} },
        { "a configuration the device lacks", composite, 2, 0, {} },
        { "first of two configurations", twoConfigurations, 1, 0, { 3 } },
        { "second of two configurations", twoConfigurations, 2, 0, { 6 } },
        { "vendor-class video control", testing::UsbDevice({ VideoFunction(0, { unit(3) }, 0xFF) }),
            1, 0, { 3 } },
        { "vendor-class other subclass",
            testing::UsbDevice({ InterfaceDescriptor(0, 2, 0xFF), unit(3) }), 1, 0, {} },
        { "audio control, whose feature unit shares the subtype",
            testing::UsbDevice({ InterfaceDescriptor(0, 1, 0x01), unit(3) }), 1, 0, {} },
        { "alternate setting", testing::UsbDevice({ alternate, unit(3) }), 1, 0, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(UnitIds(c.bytes, c.configuration, c.interface), c.want);
    }
}

TEST(Descriptors, ControlSelectorsFitOneByte)
{
    auto selectors = [](Bytes controls) {
        ExtensionUnit unit;
        unit.controls = std::move(controls);
        return ControlSelectors(unit);
    };
    // Byte 31 bits 6 and 7 are bits 254 and 255, selectors 255 and 256; byte 32 gives 257 to 264.
    // Only 1 and 255 fit in a byte and are returned.
    Bytes last(33, 0x00);
    last[0] = 0x01;
    last[31] = 0xC0; // 255 and 256
    last[32] = 0xFF;
    using Selectors = std::vector<uint8_t>;
    EXPECT_EQ(selectors({}), Selectors {});
    EXPECT_EQ(selectors({ 0x00, 0x00 }), Selectors {});
    EXPECT_EQ(selectors({ 0x01 }), Selectors { 1 });
    // Byte 1 bits 1 and 2 are bits 9 and 10, giving selectors 10 and 11.
    EXPECT_EQ(selectors({ 0x00, 0x06 }), (Selectors { 10, 11 }));
    EXPECT_EQ(selectors({ 0x81, 0x01 }), (Selectors { 1, 8, 9 }));
    EXPECT_EQ(selectors(last), (Selectors { 1, 255 }));
}

} // namespace
} // namespace lensctl
