/*
 * Walks raw USB descriptor bytes once, tracking whether the walk is inside the requested
 * configuration and Video Control interface. It collects each extension unit found there with its
 * GUID and control bitmap. ControlSelectors turns one unit's bitmap into the selector numbers a
 * control request uses.
 */
#include "Descriptors.h"

#include <linux/usb/ch9.h>
#include <linux/usb/video.h>

#include <algorithm>

namespace lensctl {

namespace {

// Video Control extension unit: bLength, bDescriptorType, bDescriptorSubtype, bUnitID,
// guidExtensionCode[16], bNumControls, bNrInPins (p), baSourceID[p], bControlSize (n),
// bmControls[n], iExtension.
constexpr size_t kUnitIdOffset = 3;
constexpr size_t kGuidOffset = 4;
// bNrInPins follows the 4 header bytes, the 16-byte GUID and bNumControls.
constexpr size_t kInPinsOffset = 21;
// The unit's length with no source pins and no control bytes, iExtension included.
constexpr size_t kMinUnitLength = 24;

} // namespace

std::vector<ExtensionUnit> FindExtensionUnits(
    std::span<const uint8_t> bytes, uint8_t configuration, uint8_t interfaceNumber)
{
    std::vector<ExtensionUnit> units;
    bool inConfiguration = false;
    bool inVideoControl = false;
    size_t pos = 0;
    while (bytes.size() - pos >= 2) {
        const size_t length = bytes[pos];
        // A length below 2 would never advance pos, and one past the end would read beyond the
        // bytes.
        if (length < 2 || length > bytes.size() - pos)
            break;
        const std::span<const uint8_t> d = bytes.subspan(pos, length);
        pos += length;

        const uint8_t type = d[1];
        if (type == USB_DT_CONFIG) {
            // Every configuration descriptor restarts the match, so units of other configurations
            // are skipped; d[5] is bConfigurationValue.
            inConfiguration = length >= USB_DT_CONFIG_SIZE && d[5] == configuration;
            // Cleared here and recomputed at every interface descriptor, so only units after the
            // matching interface and before the next interface or configuration count.
            inVideoControl = false;
        } else if (type == USB_DT_INTERFACE) {
            // bInterfaceNumber, bAlternateSetting, bInterfaceClass, bInterfaceSubClass
            inVideoControl = inConfiguration && length >= USB_DT_INTERFACE_SIZE
                && d[2] == interfaceNumber && d[3] == 0
                && (d[5] == USB_CLASS_VIDEO || d[5] == USB_CLASS_VENDOR_SPEC)
                && d[6] == UVC_SC_VIDEOCONTROL;
        } else if (type == USB_DT_CS_INTERFACE && inVideoControl && length >= 3
            && d[2] == UVC_VC_EXTENSION_UNIT) {
            if (length < kMinUnitLength)
                continue;
            const size_t inPins = d[kInPinsOffset];
            const size_t controlSizeAt = kInPinsOffset + 1 + inPins;
            // Keeps the bControlSize read inside the descriptor. With 1 source pin it sits at
            // offset 23, and a 2-byte bitmap then needs length 24 + 1 + 2 = 27.
            if (controlSizeAt >= length)
                continue;
            const size_t controlSize = d[controlSizeAt];
            if (length < kMinUnitLength + inPins + controlSize)
                continue;
            ExtensionUnit unit;
            unit.unitId = d[kUnitIdOffset];
            std::copy_n(d.begin() + kGuidOffset, unit.guid.size(), unit.guid.begin());
            const auto controls = d.subspan(controlSizeAt + 1, controlSize);
            unit.controls.assign(controls.begin(), controls.end());
            units.push_back(std::move(unit));
        }
    }
    return units;
}

std::vector<uint8_t> ControlSelectors(const ExtensionUnit& unit)
{
    std::vector<uint8_t> selectors;
    // A first byte of 0x05 gives selectors 1 and 3; byte 31's top bit would be selector 256 and is
    // dropped.
    for (size_t byte = 0; byte < unit.controls.size() && byte < 32; ++byte) {
        for (int bit = 0; bit < 8; ++bit) {
            const size_t selector = byte * 8 + bit + 1;
            if ((unit.controls[byte] & (1u << bit)) && selector <= 255)
                selectors.push_back(uint8_t(selector));
        }
    }
    return selectors;
}

} // namespace lensctl
