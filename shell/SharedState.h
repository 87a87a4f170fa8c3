#pragma once
// What the main window shares with the dialogs it opens: the program's folders and files, who is
// logged in, the current client, the language file, and the main window's logo refresh. The main
// window owns the one object; a dialog gets a reference to it when it is made. Tests fill one in
// alone.
#include "capture/CaptureSize.h"
#include "shell/CIni.h"

#include <QString>
#include <functional>
#include <vector>

class CCaptureVideo;
class CCaptureView;

struct SharedState
{
    QString m_strAppFolder; // the program folder, ending in "/"
    QString m_strDataFolder; // the program folder's "Data", without a trailing "/"
    QString m_strLanguageFile;
    QString m_strCompanyFile; // Company.ini
    QString m_strUserFile; // User.ini
    QString m_strUserBackupFile; // User.bak

    QString m_strLoginName;
    QString m_strClientName;
    // Set by a successful administrator login, cleared at logout: the administrator's dialogs
    // change nothing without it.
    bool m_bAdministratorLoggedIn = false;

    CIni m_iniLanguage; // on m_strLanguageFile

    // The logged-in user and the current client.
    QString m_strUserFolder; // m_strAppFolder + user id
    QString m_strUserID;
    QString m_strClientID;
    int m_nCurrentPage = -1; // page shown: -1 none, 0 iris, 1 skin, 2 hair

    // Image capture.
    QString m_strCaptureFile; // the image capture file, m_strAppFolder + "temp.bmp"
    // The capture engine and view the main window owns; null until it has made them.
    CCaptureVideo* m_captureVideo = nullptr;
    CCaptureView* m_captureView = nullptr;
    // Shows the capture view for a picture: mode 1 iris, 2 skin, 3 hair, 4 client photo.
    std::function<void(bool show, int mode)> OpenCaptureView;
    // The skin page's area (0..5, -1 none) and the hair page's view (1..4, 0 none) whose capture
    // is under way; the pages set them before they open the capture view.
    int m_nCaptureArea = -1;
    int m_nCaptureView = 0;
    // Set while the client editor's photo capture owns the grabbed pictures.
    bool m_bClientPhotoCapture = false;
    // The open camera's sizes and identification.
    std::vector<CaptureSize> m_videoSizes;
    std::vector<CaptureSize> m_stillSizes;
    int m_nVideoSizeCount = 0;
    int m_nVideoSizePos = 0;
    int m_nStillSizeCount = 0;
    int m_nStillSizePos = 0; // count .. count + 2: the three upscale items
    bool m_bCameraKindA = false;
    bool m_bCameraKindB = false;
    bool m_bUsb2860 = false;
    bool m_bLogitech = false;
    QString m_strCameraSerial; // the calibration section of the hair measurement; empty for none
    bool m_bStillUpscale = false;
    float m_fStillScale = 0; // 2, 3 or 3.15; 0 for none
    bool m_bTwainAvailable = false;
    bool m_bTwainSelected = false;

    // Derives the program's folders and files from the program folder (which ends in "/"), as
    // the main window does at start; the language file depends on the language chosen.
    void SetProgramFolder(const QString& appFolder)
    {
        m_strAppFolder = appFolder;
        m_strDataFolder = appFolder + QStringLiteral("Data");
        m_strUserFile = appFolder + QStringLiteral("User.ini");
        m_strUserBackupFile = appFolder + QStringLiteral("User.bak");
        m_strCompanyFile = appFolder + QStringLiteral("Company.ini");
        m_strCaptureFile = appFolder + QStringLiteral("temp.bmp");
    }

    // Reads the logo settings again and redraws the main window's logo; unset without a window.
    std::function<void()> RefreshLogo;
};
