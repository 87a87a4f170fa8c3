#pragma once
// The capture tests' common ground: the two frame grabbers as the program starts with them, a
// scripted camera backend in place of V4L2, and a throw-away folder for the pictures.
#include "capture/CSampleGrabberCB.h"
#include "platform/video/FakeVideo.h"
#include "support/RealInput.h"
#include "support/TempFolder.h"

#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using RealInput::WaitFor;

// Puts a grabber back to its values at construction.
inline void ResetGrabber(CSampleGrabberCB& grabber)
{
    grabber.m_nWidth = 0;
    grabber.m_nHeight = 0;
    grabber.m_nFormatKind = 0;
    for (std::atomic<bool>* flag :
        { &grabber.m_bTakeNext, &grabber.m_bWriteEvery, &grabber.m_bReady, &grabber.m_bAccepted,
            &grabber.m_bCircleOverlay, &grabber.m_bCrossOverlay, &grabber.m_bGainPerFrame,
            &grabber.m_bGainAtSave, &grabber.m_bResave, &grabber.m_bZoomAtSave })
        flag->store(false);
    grabber.m_fZoomFactor = 1.0f;
    grabber.m_fRedReference = 255.0f;
    grabber.m_fGreenReference = 255.0f;
    grabber.m_fBlueReference = 255.0f;
    grabber.SetFilePath(QStringLiteral("./temp.bmp"));
}

class CaptureTest : public testing::Test
{
protected:
    CaptureTest()
    {
        ResetGrabber(g_previewGrabber);
        ResetGrabber(g_stillGrabber);
    }
    ~CaptureTest() override
    {
        ResetGrabber(g_previewGrabber);
        ResetGrabber(g_stillGrabber);
    }

    QString CaptureFile() const { return m_folder.File(QStringLiteral("temp.bmp")); }

    TempFolder m_folder;
    FakeVideoBackend m_backend;
};
