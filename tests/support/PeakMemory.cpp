/*
 * Resets the kernel's peak-resident mark, takes current resident size as the baseline, runs the
 * code, and returns the peak minus that baseline.
 */
#include "support/PeakMemory.h"

#include <fstream>
#include <string>

namespace {

// A field of /proc/self/status, in bytes; -1 when it is not there.
qint64 StatusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // Status values are in kB: "VmHWM:  2048 kB" parses past the colon to 2048, giving 2097152
    // bytes.
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return qint64(std::stoll(line.substr(field.size() + 1))) * 1024;
    return -1;
}

} // namespace

qint64 PeakMemoryRise(const std::function<void()>& run)
{
    {
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";
        if (!clear.flush())
            return -1;
    }
    const qint64 before = StatusBytes("VmRSS");
    // A peak still over 1 MiB above resident size means the reset did not take.
    if (before < 0 || StatusBytes("VmHWM") > before + (1 << 20))
        return -1;
    run();
    return StatusBytes("VmHWM") - before;
}
