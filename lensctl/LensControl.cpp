#include "LensControl.h"

#include "Descriptors.h"
#include "Results.h"

#include <linux/usb/video.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace lensctl {

namespace {

// Diagnostics go to standard error, and only on request: a library has no debugger output here.
void DebugOutput(std::string line)
{
    if (!std::getenv("LENSCTL_DEBUG"))
        return;
    if (line.empty() || line.back() != '\n')
        line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void ReportFoundDevice(const std::string& name, const std::string* path)
{
    const std::string line = path ? "  Found device: " + name + " [" + *path + "]\n"
                                  : "  Found device: " + name + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    DebugOutput(line);
}

std::string Hex(uint32_t value, bool padded)
{
    char text[16];
    if (padded)
        std::snprintf(text, sizeof text, "%08X", value);
    else
        std::snprintf(text, sizeof text, "%x", value);
    return text;
}

void ReportError(int error)
{
    char buffer[256];
    const char* text = strerror_r(error, buffer, sizeof buffer);
    DebugOutput(std::string("錯誤訊息：") + (text ? text : "") + "\n錯誤代碼：0x"
        + Hex(uint32_t(error), false));
}

bool CapturesVideo(const v4l2_capability& caps)
{
    const uint32_t kinds
        = (caps.capabilities & V4L2_CAP_DEVICE_CAPS) ? caps.device_caps : caps.capabilities;
    return kinds & (V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_VIDEO_CAPTURE_MPLANE);
}

std::string CardName(const v4l2_capability& caps)
{
    const char* card = reinterpret_cast<const char*>(caps.card);
    return std::string(card, strnlen(card, sizeof caps.card));
}

// "video2" before "video10".
bool ComesBefore(const std::string& a, const std::string& b)
{
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

HRESULT CheckArguments(uint32_t controlId, uint32_t size, const void* data)
{
    if (controlId > 0xFF || size > 0xFFFF)
        return E_INVALIDARG; // a request carries a one-byte selector and a two-byte size
    if (!data)
        return E_POINTER;
    return S_OK;
}

} // namespace

LensControl::LensControl(Backend& backend)
    : m_backend(backend)
{
}

LensControl::~LensControl()
{
    CloseXuHandle();
    EnumExit();
}

HRESULT LensControl::EnumDevices()
{
    // A second enumeration replaces the first rather than leaking its device.
    EnumExit();

    std::vector<std::string> nodes = m_backend.VideoNodes();
    std::sort(nodes.begin(), nodes.end(), ComesBefore);
    for (const std::string& node : nodes) {
        const int fd = m_backend.Open("/dev/" + node);
        if (fd < 0) {
            // Without access the node cannot be asked what it is, but udev has asked it. A node
            // that captures is still listed, and visiting it reports why it does not open; one
            // that nothing tells about is passed over, as it may be a camera's metadata node.
            std::string kinds;
            if (m_backend.ReadUdevCapabilities(node, kinds)
                && kinds.find(":capture:") != std::string::npos)
                m_inputs.push_back({ node, {} });
            continue;
        }
        v4l2_capability caps {};
        const int error = m_backend.QueryCapabilities(fd, caps);
        m_backend.Close(fd);
        // A UVC camera's metadata node is no video input.
        if (error == 0 && CapturesVideo(caps))
            m_inputs.push_back({ node, CardName(caps) });
    }
    if (m_inputs.empty())
        return S_FALSE;

    m_enumerating = true;
    bool named = false;
    return VisitInputs(named);
}

HRESULT LensControl::NextVideoDevice()
{
    if (!m_enumerating)
        return E_FAIL;
    bool named = false;
    const HRESULT result = VisitInputs(named);
    return named ? result : E_FAIL;
}

HRESULT LensControl::VisitInputs(bool& named)
{
    HRESULT result = S_OK;
    named = false;
    while (m_next < m_inputs.size()) {
        const VideoInput& input = m_inputs[m_next++];
        std::string name;
        if (const int error = m_backend.ReadNodeName(input.node, name)) {
            result = ResultFromErrno(error); // unplugged since the enumeration began
            continue;
        }
        if (name.empty())
            name = input.card;
        const std::string path = "/dev/" + input.node;
        if (!name.empty())
            ReportFoundDevice(name, m_backend.DeviceFileExists(path) ? &path : nullptr);
        result = Bind(input.node);
        if (!name.empty()) {
            named = true;
            return result;
        }
    }
    return result;
}

HRESULT LensControl::Bind(const std::string& node)
{
    ReleaseDevice();
    const int fd = m_backend.Open("/dev/" + node);
    if (fd < 0)
        return ResultFromErrno(-fd);
    m_device = fd;
    m_deviceNode = node;
    return S_OK;
}

void LensControl::ReleaseDevice()
{
    if (m_device >= 0)
        m_backend.Close(m_device);
    m_device = -1;
    m_deviceNode.clear();
}

void LensControl::EnumExit()
{
    ReleaseDevice();
    m_inputs.clear();
    m_next = 0;
    m_enumerating = false;
}

HRESULT LensControl::CreateXuHandle()
{
    if (m_device < 0)
        return E_POINTER;
    // Opening again must not leave the previous handle open behind it.
    CloseXuHandle();

    uint8_t unitId = 0;
    const HRESULT found = FindExtensionUnit(unitId);
    if (found < 0)
        return found;
    // The handle owns its own descriptor, so ending the enumeration cannot pull the device from
    // under it, nor leave it naming a file that a later open reuses.
    const int handle = m_backend.Duplicate(m_device);
    if (handle < 0)
        return ResultFromErrno(-handle);
    m_handle = handle;
    m_unitId = unitId;
    return S_OK;
}

HRESULT LensControl::FindExtensionUnit(uint8_t& unitId)
{
    UsbFunction function;
    if (const int error = m_backend.ReadUsbFunction(m_deviceNode, function))
        return error == ENODEV ? ResultFromErrno(error) : E_FAIL; // unplugged, or not a USB camera
    // A request names a unit by its number within the node's own function, so only that
    // function's units count.
    HRESULT last = E_FAIL;
    for (const ExtensionUnit& unit : FindExtensionUnits(
             function.descriptors, function.configuration, function.interfaceNumber)) {
        // A unit of another make, or one without controls, leaves E_FAIL as the outcome.
        last = E_FAIL;
        if (!std::equal(unit.guid.begin(), unit.guid.end(), std::begin(kExtensionUnitGuid)))
            continue;
        // The unit counts once the driver answers for one of its controls. Firmware often lists
        // controls that do not answer, so each listed one is tried in turn.
        for (const uint8_t selector : ControlSelectors(unit)) {
            uint8_t info = 0;
            uvc_xu_control_query probe { unit.unitId, selector, UVC_GET_INFO, 1, &info };
            const int error = m_backend.ControlQuery(m_device, probe);
            if (error == 0) {
                unitId = unit.unitId;
                return S_OK;
            }
            last = ResultFromErrno(error);
            if (error == ENODEV)
                return last; // unplugged: no other control will answer
        }
    }
    return last;
}

void LensControl::CloseXuHandle()
{
    if (m_handle >= 0)
        m_backend.Close(m_handle);
    m_handle = -1;
    m_unitId = 0;
}

int LensControl::Send(uint8_t query, uint32_t controlId, uint32_t size, void* data)
{
    uvc_xu_control_query request { m_unitId, uint8_t(controlId), query, uint16_t(size),
        static_cast<uint8_t*>(data) };
    return m_backend.ControlQuery(m_handle, request);
}

HRESULT LensControl::GetProperty(uint32_t controlId, uint32_t size, void* data)
{
    DebugOutput("get_xu_property().1");
    DebugOutput("get_xu_property().2");
    if (m_handle < 0)
        return E_HANDLE;
    DebugOutput("get_xu_property().3");
    HRESULT result = CheckArguments(controlId, size, data);
    int error = 0;
    if (result == S_OK) {
        error = Send(UVC_GET_CUR, controlId, size, data);
        // The request fills all size bytes or none, so a failed one never returned size bytes.
        result = error == 0 ? S_OK : E_FAIL;
    }
    DebugOutput("get_xu_property().4");
    DebugOutput("get_xu_property().5, hr=" + Hex(uint32_t(result), true));
    ReportError(error);
    return result;
}

HRESULT LensControl::SetProperty(uint32_t controlId, uint32_t size, const void* data)
{
    if (m_handle < 0)
        return E_HANDLE;
    const HRESULT checked = CheckArguments(controlId, size, data);
    if (checked != S_OK)
        return checked;
    // A set request only reads the buffer.
    return ResultFromErrno(Send(UVC_SET_CUR, controlId, size, const_cast<void*>(data)));
}

} // namespace lensctl
