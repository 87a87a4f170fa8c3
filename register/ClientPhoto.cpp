#include "register/ClientPhoto.h"

#include "capture/CCaptureVideo.h"
#include "capture/CapturedPicture.h"
#include "core/PictureHelpers.h"
#include "core/SharedState.h"
#include "platform/image/OnDemand.h"
#include "register/ClientRegister.h"

#include <FreeImage.h>
#include <QFile>

namespace {

// The picture when it opened whole; its fault told to the caller that asks.
FIBITMAP* Sound(const OpenedPicture& opened, PictureFault* fault)
{
    if (fault)
        *fault = opened.fault;
    return opened.fault == PictureFault::None ? opened.bitmap.get() : nullptr;
}

} // namespace

bool SaveCameraPhoto(
    const QString& source, const QString& target, const QSize& size, PictureFault* fault)
{
    const OpenedPicture opened = OpenPicture(source, kJpegPicture | kBmpPicture);
    FIBITMAP* picture = Sound(opened, fault);
    // An empty size keeps the camera's size for the photo (a page fails on one instead).
    if (!picture || !SaveJpegPicture(picture, target, size.isEmpty() ? QSize() : size))
        return false;
    QFile::remove(source);
    return true;
}

bool SaveChosenPhoto(const QString& chosen, const QString& target, PictureFault* fault)
{
    const OpenedPicture opened = OpenPicture(chosen, kJpegPicture);
    FIBITMAP* picture = Sound(opened, fault);
    return picture && SaveJpegPicture(picture, target);
}

void ShownClientPhoto::Show(const QString& photo, bool male, const QString& dataFolder)
{
    const QString picture = ClientPictureToDraw(photo, male, dataFolder);
    if (picture != m_strPath || !m_picture) {
        // Shown in a small area: a camera's photo is decoded no larger than a screen.
        m_picture = OpenScreenBitmap(picture);
        m_strPath = picture;
    }
}

ClientPhotoCapture::ClientPhotoCapture(SharedState& state)
    : m_state(state)
{
}

void ClientPhotoCapture::Begin(const QString& target)
{
    m_strTarget = target;
    m_bActive = true;
}

ClientPhotoCapture::Result ClientPhotoCapture::Poll()
{
    CCaptureVideo* video = m_state.m_captureVideo;
    if (!m_bActive || !m_state.m_bClientPhotoCapture || !video || !video->IsImageReady())
        return Result::Nothing;
    const bool saved
        = SaveCameraPhoto(video->GetImagePath(), m_strTarget, StillUpscaleSize(m_state), &m_nFault);
    video->ClearImageReady();
    if (!saved)
        return Result::Failed;
    m_bActive = false;
    PlayShutterSound(m_state.m_strDataFolder);
    return Result::Saved;
}
