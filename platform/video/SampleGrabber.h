#pragma once
// What a frame grabber implements to receive frames from the capture graph: BufferCB is called
// on the graph's streaming thread with each frame of the branch it is connected to.
#include "platform/video/HResult.h"

class ISampleGrabberCB
{
public:
    virtual ~ISampleGrabberCB() = default;
    // Not used: the graph calls BufferCB.
    virtual HRESULT SampleCB(double /*sampleTime*/, void* /*sample*/) { return S_OK; }
    // The frame's bytes, which the grabber may change in place (the preview shows them
    // afterwards).
    virtual HRESULT BufferCB(double sampleTime, unsigned char* buffer, long length) = 0;
};
