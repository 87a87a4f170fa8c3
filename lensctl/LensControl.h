#pragma once
// The library's one state: the enumeration of video-capture devices, the bound device and the
// extension-unit handle, with the operations that the exported functions run. Not thread-safe by
// itself; the exports serialise every call.
#include "Backend.h"
#include "lensctl.h"

#include <cstddef>
#include <string>
#include <vector>

namespace lensctl {

// {4F1836C5-9777-21F3-498B-296D4B065940}, the extension unit of the supported cameras, in the
// byte order of a USB descriptor.
inline constexpr uint8_t kExtensionUnitGuid[16] = { 0xC5, 0x36, 0x18, 0x4F, 0x77, 0x97, 0xF3, 0x21,
    0x49, 0x8B, 0x29, 0x6D, 0x4B, 0x06, 0x59, 0x40 };

class LensControl
{
public:
    explicit LensControl(Backend& backend);
    ~LensControl();
    LensControl(const LensControl&) = delete;
    LensControl& operator=(const LensControl&) = delete;

    HRESULT EnumDevices();
    HRESULT NextVideoDevice();
    void EnumExit();
    HRESULT CreateXuHandle();
    void CloseXuHandle();
    HRESULT GetProperty(uint32_t controlId, uint32_t size, void* data);
    HRESULT SetProperty(uint32_t controlId, uint32_t size, const void* data);

private:
    struct VideoInput
    {
        std::string node; // "video0"
        std::string card; // the capability's card name, empty when the node did not open
    };

    // Visits the inputs from m_next on, binding each, until one with a friendly name is bound.
    HRESULT VisitInputs(bool& named);
    HRESULT Bind(const std::string& node);
    void ReleaseDevice();
    HRESULT FindExtensionUnit(uint8_t& unitId);
    // A control request on the open unit: 0, or errno.
    int Send(uint8_t query, uint32_t controlId, uint32_t size, void* data);

    Backend& m_backend;
    bool m_enumerating = false;
    std::vector<VideoInput> m_inputs;
    size_t m_next = 0;
    int m_device = -1;
    std::string m_deviceNode;
    int m_handle = -1;
    uint8_t m_unitId = 0;
};

} // namespace lensctl
