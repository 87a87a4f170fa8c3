#pragma once
// Finds the extension units of a UVC camera in its raw USB descriptors (the device descriptor
// followed by its configuration descriptors, as sysfs gives them).
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace lensctl {

struct ExtensionUnit
{
    uint8_t unitId = 0;
    std::array<uint8_t, 16> guid {}; // as stored on the wire: the first three fields little-endian
    std::vector<uint8_t> controls; // bmControls: bit n set means control selector n + 1 exists
};

// The extension units of one video function: those of Video Control interface `interfaceNumber`
// in configuration `configuration`, in descriptor order. Such an interface is of the video class,
// or vendor-specific (0xFF) with the same subclass, as some cameras that uvcvideo binds have it.
// A composite camera (colour and infrared, say) has a function each, with unit numbers of its
// own. Descriptors cut short, of length zero or running past the end stop the walk; a unit too
// short for its own fields is left out.
std::vector<ExtensionUnit> FindExtensionUnits(
    std::span<const uint8_t> bytes, uint8_t configuration, uint8_t interfaceNumber);

// The control selectors that the unit lists, lowest first, as far as a request can address them
// (selectors are one byte wide).
std::vector<uint8_t> ControlSelectors(const ExtensionUnit& unit);

} // namespace lensctl
