#pragma once
// What the main window shares with the dialogs it opens: the program's folders and files, who is
// logged in, the current client, the language file, and the main window's logo refresh. The main
// window owns the one object; a dialog gets a reference to it when it is made. Tests fill one in
// alone.
#include "core/CIni.h"
#include "core/CaptureSize.h"

#include <QString>
#include <functional>
#include <vector>

class CCaptureVideo;
class CCaptureView;
class CIrisDialog;
class CVXPTooltipManager;

struct SharedState
{
    QString m_strAppFolder; // the program folder, ending in "/"
    QString m_strDataFolder; // the program folder's "Data", without a trailing "/"
    QString m_strLanguageFile;
    QString m_strCompanyFile; // Company.ini
    QString m_strUserFile; // User.ini
    QString m_strUserBackupFile; // User.bak
    QString m_strCsvOutputFolder; // where CSV exports go: the program folder's "cvsOutput/"

    QString m_strLoginName;
    QString m_strClientName;
    // Set by a successful administrator login, cleared at logout: the administrator's dialogs
    // change nothing without it. Whoever else is logged in is a user, who works on a current
    // client and takes pictures on the pages; the administrator does neither.
    bool m_bAdministratorLoggedIn = false;

    CIni m_iniLanguage; // on m_strLanguageFile

    // Derives the program's folders and files from the program folder (which ends in "/"), as
    // the main window does at start; the language file depends on the language chosen.
    void SetProgramFolder(const QString& appFolder)
    {
        m_strAppFolder = appFolder;
        m_strDataFolder = appFolder + QStringLiteral("Data");
        m_strUserFile = appFolder + QStringLiteral("User.ini");
        m_strUserBackupFile = appFolder + QStringLiteral("User.bak");
        m_strCompanyFile = appFolder + QStringLiteral("Company.ini");
        m_strSettingsFile = appFolder + QStringLiteral("Analysis.ini");
        m_strCaptureFile = appFolder + QStringLiteral("temp.bmp");
        m_strCsvOutputFolder = appFolder + QStringLiteral("cvsOutput/");
    }

    // Reads the logo settings again and redraws the main window's logo; unset without a window.
    std::function<void()> RefreshLogo;

    // --- the main window's start ---------------------------------------------------------------
    QString m_strSettingsFile; // Analysis.ini: settings and the analysis hand-off keys
    QString m_strCaptureFile; // temp.bmp: the image capture file
    QString m_strIconFile; // Data/Analysis.ico
    int m_nLanguage = 0; // 0..13; any other value acts as 0
    int m_nBaseYear = 1920; // first year of the birth-year lists
    float m_fDiameterShare = 0.7f; // share of a picture frame the analysis works in
    QString m_strLogoFile; // the logo in use, empty for none
    QString m_strDefaultLogoFile; // empty: there is no fallback logo

    // --- who is logged in, and the current client ----------------------------------------------
    QString m_strUserID;
    QString m_strUserFolder; // program folder + user id; its register is this path + ".ini"
    QString m_strClientFolder; // user folder + "/" + client id
    QString m_strClientID;
    QString m_strClientPhoto;
    QString m_strClientSex;
    QString m_strClientAge;
    QString m_strClientSortedID;

    // --- pages and the pictures chosen on them ------------------------------------------------
    int m_nCurrentPage = -1; // page shown: -1 none, 0 iris, 1 skin, 2 hair
    QString m_strIrisImage[2]; // right eye, left eye
    QString m_strSkinImage[6]; // forehead, canthus, face, nose, chin, body
    QString m_strHairImage[4]; // hair views 1..4

    // --- capture -------------------------------------------------------------------------------
    // The capture engine and the capture view; null while the program has none.
    CCaptureVideo* m_captureVideo = nullptr;
    CCaptureView* m_captureView = nullptr;
    // Shows the capture view for a picture: mode 1 iris, 2 skin, 3 hair, 4 client photo; unset
    // without a window.
    std::function<void(bool show, int mode)> OpenCaptureView;
    // Set exactly while the client editor is open: its photo capture then owns the grabbed
    // frames, and the page timers leave them alone.
    bool m_bClientPhotoCapture = false;
    bool m_bTwainAvailable = false; // no TWAIN source is ever offered: both stay false
    bool m_bTwainSelected = false;
    // The open camera's identification and sizes.
    QString m_strCameraSerial; // the hair measurement's calibration section; empty for none
    bool m_bCameraKindA = false;
    bool m_bCameraKindB = false;
    bool m_bLogitech = false;
    bool m_bUsb2860 = false;
    bool m_bStillUpscale = false;
    float m_fStillScale = 0; // 2, 3 or 3.15 times the largest still size; 0 for none
    std::vector<CaptureSize> m_videoSizes;
    std::vector<CaptureSize> m_stillSizes;
    int m_nVideoSizeCount = 0;
    int m_nStillSizeCount = 0;
    int m_nVideoSizePos = 0;
    int m_nStillSizePos = 0; // count .. count + 2: the three upscale items

    // The iris page; the analysis dialog reads its analysis kind there. Null without a window.
    CIrisDialog* m_pageIris = nullptr;
    // The main window's HTML tips; the skin page sets and switches its own tip there.
    CVXPTooltipManager* m_pTipManager = nullptr;

    // Operations of the main window that the dialogs call; unset without a window.
    std::function<void(const QString& message)> WriteLog; // one line of the run log
    std::function<void()> ShowClient; // shows the current client members
    std::function<void()> UpdateCurrentClient; // the client editor hands a client back
    std::function<void()> RefreshClientDisplay; // redraws the logo and the client picture
    std::function<bool(const QString& path)> LoadLogo; // loads a logo and redraws
};
