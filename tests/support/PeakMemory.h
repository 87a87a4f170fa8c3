#pragma once
// How much the process's resident memory rose at its peak while a piece of code ran: the kernel's
// high-water mark (VmHWM) is reset before it, through /proc/self/clear_refs, and read after.
// Large blocks (a decoded picture) are mapped afresh by malloc, so they count in full.
#include <QtGlobal>
#include <functional>

// The rise in bytes; -1 where the kernel does not let the mark be reset.
qint64 PeakMemoryRise(const std::function<void()>& run);
