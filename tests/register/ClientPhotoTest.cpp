/*
 * Drives ClientPhotoCapture against a temporary folder: the fixture points SharedState at it,
 * hands it a CCaptureVideo and swaps the sound player for a recorder. A test calls Begin with a
 * client's photo path, writes a picture where the camera would and raises
 * g_previewGrabber.m_bReady. It then checks what Poll returns and what is left on disk, in the
 * ready flag and among the recorded sounds. StillUpscaleSize and SaveChosenPhoto are checked as
 * free functions on the same state.
 */
#include "register/ClientPhoto.h"

#include "capture/CCaptureVideo.h"
#include "capture/CSampleGrabberCB.h"
#include "capture/CapturedPicture.h"
#include "core/SharedState.h"
#include "platform/shell/PlaySound.h"
#include "register/ClientRegister.h"
#include "support/PictureFixture.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class ClientPhotoTest : public testing::Test
{
protected:
    ClientPhotoTest()
    {
        // Photo paths are later built from m_strAppFolder. With this setting and user folder 002
        // they land inside m_strUserFolder, as the first test checks.
        m_state.SetProgramFolder(m_folder.Path() + QLatin1Char('/'));
        m_state.m_strUserFolder = m_folder.Path() + QStringLiteral("/002");
        m_state.m_captureVideo = &m_video;
        m_state.m_bClientPhotoCapture = true;
        // Only clients 001 and 007 get folders. 009 has none, so a photo for it has nowhere to go.
        QDir().mkpath(m_state.m_strUserFolder + QStringLiteral("/001"));
        QDir().mkpath(m_state.m_strUserFolder + QStringLiteral("/007"));
        m_video.SetImageFileName(m_state.m_strCaptureFile);
        // Every sound the code plays is recorded instead of heard and reported as played.
        SetSoundPlayer([this](const QString& path, unsigned) {
            m_sounds << path;
            return true;
        });
    }
    ~ClientPhotoTest() override
    {
        // The hook and the ready state are reset so a later test sees neither this test's recorder
        // nor a leftover picture.
        SetSoundPlayer(nullptr);
        m_video.ClearImageReady();
    }

    // Uses user id 002, as m_strUserFolder does. Client 001 therefore gives 002/001/002001.jpg.
    QString Photo(const QString& clientId) const
    {
        return CClientRegister(m_state.m_strAppFolder, QStringLiteral("002"))
            .ClientPhotoPath(clientId);
    }

    // The camera has written a picture and raised the preview grabber's flag.
    void CameraWrites(int w, int h)
    {
        // An ASSERT inside a helper returns only from the helper; the test goes on but is marked
        // failed.
        ASSERT_TRUE(WritePicture(m_state.m_strCaptureFile, w, h, Qt::gray, FIF_BMP));
        g_previewGrabber.m_bReady = true;
    }

    TempFolder m_folder;
    SharedState m_state;
    CCaptureVideo m_video;
    QStringList m_sounds;
};

// Begin fixes the target, so changing m_strClientID afterwards must not redirect the picture. Poll
// stays at Nothing until the grabber's flag is up.
TEST_F(ClientPhotoTest, PhotoGoesToTheClientFixedWhenPhotoWasPressed)
{
    const QString photo = Photo(QStringLiteral("001"));
    EXPECT_EQ(photo, m_state.m_strUserFolder + QStringLiteral("/001/002001.jpg"));
    ClientPhotoCapture capture(m_state);
    EXPECT_EQ(capture.Poll(), ClientPhotoCapture::Result::Nothing);
    capture.Begin(photo);
    // The editor moves on to client 007 before the picture comes: the photo stays client 001's.
    m_state.m_strClientID = QStringLiteral("007");
    EXPECT_EQ(capture.Poll(), ClientPhotoCapture::Result::Nothing);
    CameraWrites(64, 48);
    EXPECT_EQ(capture.Poll(), ClientPhotoCapture::Result::Saved);
    EXPECT_EQ(PictureSize(photo), QSize(64, 48));
    // A saved photo consumes the camera file and lowers the ready flag. It also plays shot.wav
    // from the data folder once and ends the capture.
    EXPECT_FALSE(QFileInfo::exists(m_state.m_strCaptureFile));
    EXPECT_FALSE(m_video.IsImageReady());
    EXPECT_EQ(m_sounds, QStringList { m_state.m_strDataFolder + QStringLiteral("/shot.wav") });
    EXPECT_FALSE(capture.IsActive());
    EXPECT_TRUE(QDir(m_state.m_strUserFolder + QStringLiteral("/007")).isEmpty());
}

// With m_bClientPhotoCapture off, Poll takes nothing and leaves the flag up for the pages.
TEST_F(ClientPhotoTest, PagesOwnThePictureWhileTheEditorIsClosed)
{
    ClientPhotoCapture capture(m_state);
    capture.Begin(Photo(QStringLiteral("001")));
    m_state.m_bClientPhotoCapture = false;
    CameraWrites(16, 16);
    EXPECT_EQ(capture.Poll(), ClientPhotoCapture::Result::Nothing);
    EXPECT_TRUE(m_video.IsImageReady());
}

TEST_F(ClientPhotoTest, UpscaledToTheLargestStillSize)
{
    // The largest still size is 2592x1944. Scale 2 gives 5184x3888; scale 3.15 gives
    // 8164.8x6123.6, cut down to 8164x6123.
    m_state.m_stillSizes = { { 640, 480, 1 }, { 2592, 1944, 4 } };
    m_state.m_bStillUpscale = true;
    m_state.m_fStillScale = 2.0f;
    EXPECT_EQ(StillUpscaleSize(m_state), QSize(5184, 3888));
    m_state.m_fStillScale = 3.15f;
    EXPECT_EQ(StillUpscaleSize(m_state), QSize(8164, 6123));
    m_state.m_bStillUpscale = false;
    EXPECT_TRUE(StillUpscaleSize(m_state).isEmpty());

    // A single 320x240 size at scale 2 turns a 320x240 grab into a 640x480 photo.
    m_state.m_stillSizes = { { 320, 240, 0 } };
    m_state.m_bStillUpscale = true;
    m_state.m_fStillScale = 2.0f;
    ClientPhotoCapture capture(m_state);
    const QString photo = Photo(QStringLiteral("001"));
    capture.Begin(photo);
    CameraWrites(320, 240);
    EXPECT_EQ(capture.Poll(), ClientPhotoCapture::Result::Saved);
    EXPECT_EQ(PictureSize(photo), QSize(640, 480));
}

TEST_F(ClientPhotoTest, ThirtyTwoBitGrabBecomesThePhotoAsOnThePages)
{
    // The pages store such a grab as a picture; the photo takes it the same way.
    const FreeImageBitmap grab(FreeImage_Allocate(64, 48, 32));
    ASSERT_TRUE(FreeImage_Save(
        FIF_BMP, grab.get(), QFile::encodeName(m_state.m_strCaptureFile).constData(), 0));
    g_previewGrabber.m_bReady = true;
    ClientPhotoCapture capture(m_state);
    const QString photo = Photo(QStringLiteral("001"));
    capture.Begin(photo);
    EXPECT_EQ(capture.Poll(), ClientPhotoCapture::Result::Saved);
    EXPECT_EQ(PictureSize(photo), QSize(64, 48));
}

// A picture that fails to load and a client without a folder (009) must both return Failed.
TEST_F(ClientPhotoTest, FailedPhotoChangesNothingAndStaysQuiet)
{
    struct Case
    {
        const char* what;
        QString target;
        QByteArray source; // empty: a real picture
    };
    const Case cases[] = {
        { "a picture that does not load", Photo(QStringLiteral("001")), "BM broken" },
        { "a client folder that is gone", Photo(QStringLiteral("009")), {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClientPhotoCapture capture(m_state);
        capture.Begin(c.target);
        // An empty source writes a real picture. Otherwise the broken bytes are written as
        // temp.bmp and the flag is raised by hand.
        if (c.source.isEmpty())
            CameraWrites(32, 24);
        else {
            m_folder.Write(QStringLiteral("temp.bmp"), c.source);
            g_previewGrabber.m_bReady = true;
        }
        EXPECT_EQ(capture.Poll(), ClientPhotoCapture::Result::Failed);
        EXPECT_FALSE(QFileInfo::exists(c.target));
        EXPECT_TRUE(QFileInfo::exists(m_state.m_strCaptureFile)) << "the camera's picture is kept";
        EXPECT_FALSE(m_video.IsImageReady()) << "reported once";
        EXPECT_TRUE(capture.IsActive()) << "the next picture may still become the photo";
        EXPECT_TRUE(m_sounds.isEmpty());
    }
}

// A valid PNG is refused and writes nothing. A file named .jpeg becomes the photo at its own size,
// and the source file remains.
TEST_F(ClientPhotoTest, ChosenPhotoMustBeAJpegPicture)
{
    const QString photo = Photo(QStringLiteral("001"));
    const QString png = m_folder.File(QStringLiteral("face.png"));
    ASSERT_TRUE(WritePicture(png, 40, 30, Qt::red, FIF_PNG));
    EXPECT_FALSE(SaveChosenPhoto(png, photo));
    EXPECT_FALSE(QFileInfo::exists(photo));
    const QString jpeg = m_folder.File(QStringLiteral("face.jpeg"));
    ASSERT_TRUE(WritePicture(jpeg, 40, 30, Qt::red));
    EXPECT_TRUE(SaveChosenPhoto(jpeg, photo));
    EXPECT_EQ(PictureSize(photo), QSize(40, 30));
    EXPECT_TRUE(QFileInfo::exists(jpeg));
}

} // namespace
