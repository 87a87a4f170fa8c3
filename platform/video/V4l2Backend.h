#pragma once
// The video devices of the system through V4L2: the capture nodes that udev lists under
// video4linux (a UVC camera's metadata node is left out), opened with memory-mapped streaming,
// and the camera's still button on the input device that uvcvideo makes beside it.
#include "platform/video/VideoDevice.h"

class V4l2Backend : public VideoBackend
{
public:
    std::vector<VideoDeviceInfo> Enumerate() override;
    std::unique_ptr<VideoDevice> Open(const VideoDeviceInfo& device) override;
    bool LastOpenWasBusy() const override { return m_lastOpenBusy; }

private:
    bool m_lastOpenBusy = false;
};

// Sizes offered for a format whose sizes are a range rather than a list: the common camera
// sizes within the range that fit its steps, with its smallest and largest size.
std::vector<std::pair<int, int>> RepresentativeSizes(
    int minWidth, int maxWidth, int stepWidth, int minHeight, int maxHeight, int stepHeight);
