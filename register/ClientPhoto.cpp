#include "register/ClientPhoto.h"

#include "capture/CCaptureVideo.h"
#include "capture/CapturedPicture.h"
#include "core/PictureHelpers.h"
#include "core/SharedState.h"
#include "register/ClientRegister.h"

#include <FreeImage.h>
#include <QFile>

bool SaveCameraPhoto(const QString& source, const QString& target, const QSize& size)
{
    bool loaded = false;
    const FreeImageBitmap picture = LoadImageIfAny(source, loaded);
    // An empty size keeps the camera's size for the photo (a page fails on one instead).
    if (!picture || !SaveJpegPicture(picture.get(), target, size.isEmpty() ? QSize() : size))
        return false;
    QFile::remove(source);
    return true;
}

bool SaveChosenPhoto(const QString& chosen, const QString& target)
{
    InitialiseFreeImage();
    const FreeImageBitmap picture(
        FreeImage_Load(FIF_JPEG, QFile::encodeName(chosen).constData(), 0));
    return SaveJpegPicture(picture.get(), target);
}

void ShownClientPhoto::Show(const QString& photo, bool male, const QString& dataFolder)
{
    const QString picture = ClientPictureToDraw(photo, male, dataFolder);
    if (picture != m_strPath || !m_picture) {
        bool loaded = false;
        m_picture = LoadImageIfAny(picture, loaded);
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
        = SaveCameraPhoto(video->GetImagePath(), m_strTarget, StillUpscaleSize(m_state));
    video->ClearImageReady();
    if (!saved)
        return Result::Failed;
    m_bActive = false;
    PlayShutterSound(m_state.m_strDataFolder);
    return Result::Saved;
}
