#pragma once
// A scripted video backend behind the same interface as V4L2, for tests and for looking at the
// capture dialogs without a camera: cameras are plugged in and out by the test, stream frames of
// one colour in any of their formats, have controls that keep what is set, and a still button
// that the test presses.
//
// While it lives it is the installed backend (VideoBackend::Installed); the one before comes
// back when it goes.
#include "platform/video/VideoDevice.h"

#include <QColor>

#include <functional>
#include <memory>
#include <mutex>

struct FakeCameraSpec
{
    QString name = QStringLiteral("Fake Camera"); // empty: a device without a name
    quint16 vendor = 0x1d6b;
    quint16 product = 0x0102;
    std::vector<StreamCaps> caps = {
        { PixelFormat::Yuyv, 640, 480 },
        { PixelFormat::Mjpeg, 640, 480 },
        { PixelFormat::Mjpeg, 1280, 720 },
    };
    // Brightness, contrast, automatic white balance and the power-line menu when left empty.
    std::vector<VideoControl> controls;
    bool videoControl = true;
    bool stillPin = true;
    bool deliversFrames = true;
    bool refusesFormats = false; // SetFormat keeps the format it has
    bool jpegWithoutHuffmanTables = false; // as most USB cameras send them
    int frameIntervalMs = 5;
    // Formats whose frames come at another interval (a large still size comes slower). The
    // first frame after a start comes one interval late, as a camera's does.
    std::vector<std::pair<StreamCaps, int>> formatIntervalsMs = {};
    // Formats in which the camera streams without ever sending a frame.
    std::vector<StreamCaps> silentFormats = {};
    // Another program holds the camera: it opens, but refuses formats and streaming as busy;
    // or, with busyAtOpen, it cannot even be opened.
    bool busy = false;
    bool busyAtOpen = false;
    QColor colour = QColor(200, 120, 40); // every frame is this colour
};

class FakeVideoBackend : public VideoBackend
{
public:
    FakeVideoBackend();
    ~FakeVideoBackend() override;

    // Plugs a camera in (last in the system's order); returns its id. Calls the hot-plug handler.
    int PlugIn(const FakeCameraSpec& spec);
    // Unplugs it: its open devices report it lost. Calls the hot-plug handler.
    void Unplug(int id);
    // Presses the still button of every open device of the camera (all cameras for -1).
    void PressStillButton(int id = -1);
    // Called on the caller's thread for each plug and unplug, as a device monitor would.
    std::function<void()> onHotPlug;

    // How many devices of the camera are open now.
    int OpenDevices(int id) const;
    // The format of the last opened device of the camera, and whether it streams.
    StreamCaps StreamingFormat(int id) const;
    bool IsStreaming(int id) const;
    // The value a camera's control holds.
    int ControlValue(int id, std::uint32_t control) const;

    std::vector<VideoDeviceInfo> Enumerate() override;
    std::unique_ptr<VideoDevice> Open(const VideoDeviceInfo& device) override;
    bool LastOpenWasBusy() const override;

    // The frame bytes a camera of this colour sends in a format (JPEG frames as it sends them).
    static std::vector<unsigned char> MakeFrame(
        const StreamCaps& caps, QColor colour, bool jpegWithoutHuffmanTables = false);

    struct Camera;

private:
    VideoBackend* m_previous;
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<Camera>> m_cameras;
    int m_nextId = 0;
    bool m_lastOpenBusy = false;
};
