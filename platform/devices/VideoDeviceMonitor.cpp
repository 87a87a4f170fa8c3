/*
 * Watches udev for video4linux devices being added or removed and reports each to a callback on
 * the thread that runs the Qt event loop. Start opens a monitor on udev's netlink events and hangs
 * a socket notifier on its descriptor, OnReadable takes one event per activation, and Stop
 * releases everything in reverse order.
 */
#include "platform/devices/VideoDeviceMonitor.h"

#include <QSocketNotifier>
#include <cstring>
#include <libudev.h>
#include <unistd.h>

CVideoDeviceMonitor::CVideoDeviceMonitor(QObject* parent)
    : QObject(parent)
{
}

CVideoDeviceMonitor::~CVideoDeviceMonitor()
{
    Stop();
}

bool CVideoDeviceMonitor::Start(Callback callback, QString* error)
{
    // Stopping first makes a second Start drop the previous monitor and callback; the fail helper
    // stops again to undo a half-built state.
    Stop();
    const auto fail = [this, error](const char* why) {
        if (error)
            *error = QString::fromLatin1(why);
        Stop();
        return false;
    };
    // Without the udev daemon no event ever arrives, and device nodes get no permissions.
    if (::access("/run/udev/control", F_OK) != 0)
        return fail("udev is not running");
    m_udev = udev_new();
    if (!m_udev)
        return fail("udev cannot be opened");
    m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    if (!m_monitor)
        return fail("the udev monitor cannot be created");
    if (udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "video4linux", nullptr) < 0
        || udev_monitor_enable_receiving(m_monitor) < 0)
        return fail("the udev monitor cannot receive events");
    const int fd = udev_monitor_get_fd(m_monitor);
    if (fd < 0)
        return fail("the udev monitor has no socket");
    m_callback = std::move(callback);
    m_notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &CVideoDeviceMonitor::OnReadable);
    return true;
}

void CVideoDeviceMonitor::Stop()
{
    // The notifier goes before the monitor whose socket it watches.
    m_notifier.reset();
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    m_monitor = nullptr;
    if (m_udev)
        udev_unref(m_udev);
    m_udev = nullptr;
    m_callback = nullptr;
}

void CVideoDeviceMonitor::OnReadable()
{
    if (!m_monitor)
        return;
    udev_device* device = udev_monitor_receive_device(m_monitor);
    if (!device)
        return;
    // These strings belong to the udev device, so they are copied into QStrings before it is
    // released. Only "add" and "remove" reach the callback; every other action is dropped.
    const char* action = udev_device_get_action(device);
    const char* node = udev_device_get_devnode(device);
    const char* sysPath = udev_device_get_syspath(device);
    const bool arrival = action && std::strcmp(action, "add") == 0;
    const bool removal = action && std::strcmp(action, "remove") == 0;
    const QString nodeText = node ? QString::fromLocal8Bit(node) : QString();
    const QString sysPathText = sysPath ? QString::fromLocal8Bit(sysPath) : QString();
    udev_device_unref(device);
    // The callback may stop the monitor; it is called last.
    if ((arrival || removal) && m_callback) {
        // A copy is called, because a callback that calls Stop clears m_callback while it runs.
        const Callback callback = m_callback;
        callback(arrival ? Change::Arrival : Change::Removal, nodeText, sysPathText);
    }
}
