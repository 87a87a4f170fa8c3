#pragma once
// The client photo: a client's picture from the camera or from a JPEG file, stored at
// CClientRegister::ClientPhotoPath (<user folder>/<client id>/<user id><client id>.jpg). The client
// editor's Photo button fixes the client the photo is for; its timer 4 then takes the first picture
// the camera writes. A photo is saved whole or not at all: a picture that does not load or save
// changes nothing, keeps the camera's file, and plays no shutter sound.
#include "platform/image/FreeImageBitmap.h"
#include "platform/image/PictureFile.h"

#include <QSize>
#include <QString>

struct SharedState;

// The picture at source (opened by OpenPicture's rule) as the photo at target, rescaled to size
// when one is given; the source goes once the photo is saved. A picture too large to open or
// damaged is not saved; fault, when given, says which (None when the save failed).
bool SaveCameraPhoto(
    const QString& source, const QString& target, const QSize& size, PictureFault* fault = nullptr);
// A JPEG file the user chose (by its content, whatever its name), as the photo at target; the
// same refusals.
bool SaveChosenPhoto(const QString& chosen, const QString& target, PictureFault* fault = nullptr);

// The picture a client dialog's photo area draws: the client's photo, or the default face of
// the sex without one (ClientPictureToDraw), kept between paints. A file is read again only when
// another is to be shown, when the last read failed, or after Forget.
class ShownClientPhoto
{
public:
    void Show(const QString& photo, bool male, const QString& dataFolder);
    // The photo changed under its name: the next Show reads it again.
    void Forget() { m_picture.reset(); }
    // Whether any picture has been shown (it may not have loaded).
    bool Shown() const { return !m_strPath.isEmpty(); }
    FIBITMAP* Picture() const { return m_picture.get(); }

private:
    QString m_strPath;
    FreeImageBitmap m_picture;
};

class ClientPhotoCapture
{
public:
    enum class Result { Nothing, Saved, Failed };

    explicit ClientPhotoCapture(SharedState& state);

    // Photo pressed: the photo is for this target, whatever the editor shows meanwhile.
    void Begin(const QString& target);
    void End() { m_bActive = false; }
    bool IsActive() const { return m_bActive; }
    QString Target() const { return m_strTarget; }

    // Timer 4: while the editor owns the grabbed pictures, a ready picture becomes the photo
    // (with the shutter sound) or is reported as failed; either way it is no longer ready.
    Result Poll();
    // After Failed: what was wrong with the picture (None when the save failed).
    PictureFault Fault() const { return m_nFault; }

private:
    SharedState& m_state;
    QString m_strTarget;
    bool m_bActive = false;
    PictureFault m_nFault = PictureFault::None;
};
