#include "platform/devices/VideoDeviceMonitor.h"

#include <gtest/gtest.h>

namespace {

// Build machines and containers often run without udev: starting must then say why and leave
// nothing running, and the monitor must stop cleanly either way.
TEST(VideoDeviceMonitor, StartsOrSaysWhyNot)
{
    CVideoDeviceMonitor monitor;
    QString error;
    const bool started
        = monitor.Start([](CVideoDeviceMonitor::Change, const QString&, const QString&) {}, &error);
    EXPECT_EQ(monitor.IsRunning(), started);
    EXPECT_EQ(error.isEmpty(), started);
    monitor.Stop();
    EXPECT_FALSE(monitor.IsRunning());
    // A second start after a stop behaves as the first.
    EXPECT_EQ(monitor.Start(nullptr), started);
}

} // namespace
