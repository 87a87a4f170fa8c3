/*
 * Builds the three callbacks a page gets for taking a picture. takeWaiting hands over a ready
 * still's path once and clears the ready flag. store files the still at the state's upscale size
 * and the current time. shutter plays the data folder's sound.
 */
#include "capture/PageCapture.h"

#include "capture/CCaptureVideo.h"
#include "capture/CapturedPicture.h"
#include "core/SharedState.h"

CPageDialog::Capture PageCapture(SharedState& state)
{
    CPageDialog::Capture capture;
    // Each callback holds state by reference, so state must outlive the returned Capture.
    capture.takeWaiting = [&state]() -> std::optional<QString> {
        CCaptureVideo* video = state.m_captureVideo;
        if (!video || !video->IsImageReady())
            return std::nullopt;
        const QString source = video->GetImagePath();
        video->ClearImageReady();
        return source;
    };
    capture.store = [&state](const QString& source, const QString& folder, const QString& word,
                        PictureFault& fault) {
        return StoreCapturedPicture(
            source, folder, word, StillUpscaleSize(state), QDateTime::currentDateTime(), &fault);
    };
    capture.shutter = [&state] { PlayShutterSound(state.m_strDataFolder); };
    return capture;
}
