#pragma once
// The seam between the capture graph and the video devices of the system: a backend lists the
// devices and opens one; an open device lists its formats and controls, streams frames and
// reports the press of its still button. The program runs on the V4L2 backend; tests install a
// scripted one (FakeVideo.h), so no test needs a camera.
//
// Threads: a backend and a device are made and configured on the GUI thread. While a device
// streams, NextEvent runs on the capture graph's streaming thread and nowhere else; the control
// calls may come from the GUI thread at the same time.
#include "platform/video/VideoFormats.h"

#include <QString>
#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

struct VideoDeviceInfo
{
    QString node; // "/dev/video0"; what the backend opens
    // The card name; empty when the device gives none.
    QString friendlyName;
    // A device path in the form the program's camera identification reads: a USB camera's vendor
    // and product as "vid_%04x" and "pid_%04x" (lower-case hexadecimal), such as
    // "usb#vid_0979&pid_0278#usb-0000:00:14.0-2#/dev/video0".
    QString displayName;
};

struct VideoControl
{
    enum class Type { Integer, Boolean, Menu, IntegerMenu, Button };
    std::uint32_t id = 0;
    QString name;
    Type type = Type::Integer;
    int minimum = 0;
    int maximum = 0;
    int step = 1;
    int defaultValue = 0;
    bool readOnly = false;
    // Set while another control (an automatic mode) governs this one.
    bool inactive = false;
    // Menus: value and text of each item the device names.
    std::vector<std::pair<int, QString>> items = {};
};

// One frame as the device delivered it.
struct RawFrame
{
    const unsigned char* data = nullptr;
    std::size_t length = 0;
    double sampleTime = 0; // seconds, on the device's clock
    std::chrono::steady_clock::time_point arrival; // when the program took it
};

class VideoDevice
{
public:
    virtual ~VideoDevice() = default;

    // Every pixel format at every frame size the device offers, in an order that stays the same
    // for the device: a position in this list is a capabilities index.
    virtual const std::vector<StreamCaps>& Capabilities() const = 0;

    // Only while not streaming. False when the device did not take exactly this format; Format()
    // then says what it has.
    virtual bool SetFormat(const StreamCaps& caps) = 0;
    virtual FrameFormat Format() const = 0;

    // What the still branch needs: a way to take stills (the video control) and a still pin. A
    // V4L2 camera offers no still stream; the graph takes stills by switching the stream to the
    // still format for one frame, so every V4L2 device has both. Scripted devices can lack them.
    virtual bool HasVideoControl() const = 0;
    virtual bool HasStillPin() const = 0;

    virtual bool StartStreaming() = 0;
    virtual void StopStreaming() = 0;
    // The last SetFormat or StartStreaming failed because another program streams from the
    // device (EBUSY); cleared by the next one that succeeds.
    virtual bool IsBusy() const = 0;
    // The time between frames of the present format as the device states it; zero when it
    // does not say.
    virtual std::chrono::microseconds FrameInterval() const = 0;

    enum class Event {
        None, // nothing within the time, or a broken frame was dropped
        Frame, // `frame` holds a frame until the next call or StopStreaming
        StillButton, // the camera's still button was pressed
        Lost, // the device is gone (unplugged); nothing more comes
    };
    // Waits at most timeoutMs for the next frame or button press.
    virtual Event NextEvent(int timeoutMs, RawFrame& frame) = 0;

    virtual std::vector<VideoControl> Controls() = 0;
    virtual bool GetControl(std::uint32_t id, int& value) = 0;
    virtual bool SetControl(std::uint32_t id, int value) = 0;
};

class VideoBackend
{
public:
    virtual ~VideoBackend() = default;

    // The video-capture devices present, in the system's order.
    virtual std::vector<VideoDeviceInfo> Enumerate() = 0;
    // Null when the device cannot be opened (gone, busy, not allowed).
    virtual std::unique_ptr<VideoDevice> Open(const VideoDeviceInfo& device) = 0;
    // The last Open failed because another program holds the device (EBUSY).
    virtual bool LastOpenWasBusy() const = 0;

    // The backend in use: V4L2 unless another one was installed.
    static VideoBackend& Installed();
    // Installs another backend (tests); null restores V4L2. The caller keeps ownership.
    static void Install(VideoBackend* backend);
};
