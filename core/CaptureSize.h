#pragma once
// One stream size of the open camera: width, height and the capabilities index it has in the
// camera's list. The main window keeps a video list and a still list of them.
struct CaptureSize
{
    int width = 0;
    int height = 0;
    int capsIndex = 0;

    friend bool operator==(const CaptureSize&, const CaptureSize&) = default;
};
