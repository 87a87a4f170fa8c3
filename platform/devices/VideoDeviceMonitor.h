#pragma once
// Arrival and removal of video devices, in place of the device-interface notifications that the
// main window registered for on Windows: a libudev monitor of the video4linux subsystem whose
// events reach the owner on the GUI thread. One camera can bring several events (a capture node
// and a metadata node); whoever re-enumerates cameras on them should let a burst settle first.
//
// Where udev is not there (containers, build machines) Start says why and nothing is monitored;
// the program goes on without hot-plug.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QSocketNotifier;
struct udev;
struct udev_monitor;

class CVideoDeviceMonitor : public QObject
{
public:
    enum class Change { Arrival, Removal };
    // The device node ("/dev/video2") and the kernel's device path of the node that changed.
    using Callback
        = std::function<void(Change change, const QString& node, const QString& sysPath)>;

    explicit CVideoDeviceMonitor(QObject* parent = nullptr);
    ~CVideoDeviceMonitor() override;

    // Starts monitoring; false with the reason in *error when it cannot.
    bool Start(Callback callback, QString* error = nullptr);
    void Stop();
    bool IsRunning() const { return m_monitor != nullptr; }

private:
    void OnReadable();

    struct udev* m_udev = nullptr;
    struct udev_monitor* m_monitor = nullptr;
    std::unique_ptr<QSocketNotifier> m_notifier;
    Callback m_callback;
};
