#pragma once
// The main window: a dialog that lives as long as the program. It owns the shared state that
// every other dialog reads, the three pages (iris, skin, hair) shown one at a time in its page
// area, the settings, language and log files, the login, the client display with its logo, and
// the commands that open the other dialogs. Its start follows a fixed order that the run log
// records step by step.
#include "capture/CCaptureVideo.h"
#include "capture/CCaptureView.h"
#include "capture/CameraSelection.h"
#include "controls/CSubFormCollection.h"
#include "core/CIni.h"
#include "core/PictureHelpers.h"
#include "core/RunLog.h"
#include "core/SharedState.h"
#include "core/WindowBackground.h"
#include "core/WorkBeside.h"
#include "iris/CIrisDialog.h"
#include "platform/devices/VideoDeviceMonitor.h"
#include "platform/image/FreeImageBitmap.h"
#include "platform/instance/SingleInstance.h"
#include "platform/resizer/CWndResizer.h"
#include "platform/tooltip/CVXPTooltipManager.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CMenu.h"
#include "skinhair/CHairDialog.h"
#include "skinhair/CSkinDialog.h"

#include <QIcon>
#include <QImage>

class CXTipComboBox;
enum class PasswordCheck;

// The names the single instance goes by: the lock ("mutex") and the main window's socket
// ("window property"), each made unique per program folder (InstanceKey).
inline constexpr char kInstanceMutexName[] = "Qelovan512_Mutex";
inline constexpr char kInstanceWindowName[] = "Qelovan512_MutexDlg";

class CQelovan512Dlg : public CDialog
{
    Q_OBJECT
public:
    // The program folder is the executable's; tests give one of their own.
    explicit CQelovan512Dlg(const QString& programFolder = QString(), QWidget* parent = nullptr);
    ~CQelovan512Dlg() override;

    SharedState& State() { return m_state; }

    // --- what other windows call ------------------------------------------------------------
    // One line of the run log; never fails visibly.
    void WriteLog(const QString& message);
    QString GetFileName(const QString& path, bool withExtension) const;
    static QString MakeTooltipHtml(const QString& text);
    void ShowClient();
    void UpdateCurrentClient();
    void RefreshClientDisplay();
    void RefreshLogo();
    bool LoadLogo(const QString& path);
    // The logo file the current database names, setting whether a logo is shown.
    QString ChooseLogo();
    // The start's logo, read beside the window: the window shows without waiting for it, and
    // the logo once it is read.
    void ReadLogoAhead();
    // The logo's area in the screen's pixels, which the logo is read no larger than.
    QSize LogoArea() const;
    void ExitProgram();
    // Shows (or hides) the capture view for a picture: mode 1 iris, 2 skin, 3 hair, 4 client
    // photo. Without a camera it says so.
    void OpenCaptureView(bool show, int mode);
    // The preview into the capture view's video area, refitted.
    void AttachCaptureVideo();

    // --- set-up -----------------------------------------------------------------------------
    void SetBackgroundMode(int mode) { m_background.SetMode(mode); }
    void SetGradientColors(const QColor& from, const QColor& to)
    {
        m_background.SetGradientColors(from, to);
    }
    bool SetBackgroundBitmap(unsigned resourceId) { return m_background.SetBitmap(resourceId); }
    void UpdateLoginList();
    void EnumerateCameras();
    void BuildResolutionMenus();
    // A video device came or went: the cameras are enumerated again once the burst of events
    // that one camera makes has passed.
    void OnCaptureDeviceChange();

    // --- control states ---------------------------------------------------------------------
    void EnablePageButtons(bool enable);
    void EnableAdminControls();
    void EnableUserControls();
    void ResetAfterLogout();

    // --- pages and client display -----------------------------------------------------------
    void StopPageTimer();
    void LoadClientPicture(const QString& path);
    void DrawClientPicture();
    void DrawLogo();
    // A command of the window's system menu (here its context menu): the About box.
    void OnSysCommand(unsigned id);

    // --- for checks ---------------------------------------------------------------------------
    CIrisDialog& IrisPage() { return m_pageIris; }
    CSkinDialog& SkinPage() { return m_pageSkin; }
    CHairDialog& HairPage() { return m_pageHair; }
    CCaptureView& CaptureView() { return m_captureView; }
    CCaptureVideo& CaptureVideo() { return m_captureVideo; }
    int CurrentPage() const { return m_state.m_nCurrentPage; }
    bool IsPageActive(int page) { return PageActive(page); }
    bool IsPageReload(int page) { return PageReload(page); }
    // The picture drawn for the client: 0 none, 1 the client's own, 2 female face, 3 male face.
    int CurrentPictureKind() const;
    const QImage& LogoImage() const { return m_imgLogo; }
    // Whether the logo of the start is still being read.
    bool LogoPending() const { return m_logoAhead.Pending(); }
    CRunLog& RunLog() { return m_runLog; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnPaint(QPainter& painter) override;
    void OnRButtonUp(unsigned flags, const QPoint& point) override;
    void OnSize(int type, int cx, int cy) override;

private:
    // Handlers, in the order of the window's controls.
    void OnLogoDoubleClick();
    void OnLoginSelChange();
    void OnLoginEditChange();
    void OnPasswordChange();
    void OnPasswordKillFocus();
    void OnLogin();
    void OnLogout();
    void OnSourceChange();
    void OnResetSource();
    void OnVideoSizeMenu();
    void OnStillSizeMenu();
    void OnIris() { ShowPage(0); }
    void OnSkin() { ShowPage(1); }
    void OnHair() { ShowPage(2); }
    void OnEditClient();
    void OnSelectClient();
    void OnClientReport();
    void OnImportImage();
    void OnUserTools();
    void OnChangePassword();
    void OnBackupMenu();
    void OnBackup();
    void OnRestore();
    void OnExport();

    // Login steps.
    void LoginFirstAdministrator(bool usersFile);
    void LoginAdministrator();
    void LoginUser(bool usersFile);
    void AdministratorLoggedIn();
    // The ending of a login whose password was not accepted (check: why).
    void LoginRefused(PasswordCheck check);
    void ClearLogin(bool userId);
    void ClearTypedPassword();
    void ShowFields();
    int LoginSelection() const { return m_nLoginSelection; }

    // Pages: 0 iris, 1 skin, 2 hair.
    CPageDialog& Page(int page);
    bool& PageActive(int page);
    bool& PageReload(int page);
    void ShowPage(int page);
    void StartPageTimer(int page);
    void RefreshPageLists(int page);
    void RaiseFromSecondStart();

    QString Say(const char* key) const;
    void Message(const char* key);
    void SetCurrentPicture(const PictureOnDemand* picture);
    void PaintClientPicture(QPainter& painter, const QRect& client);
    void PaintLogo(QPainter& painter);

    // The shared state comes first: the pages hold a reference to it.
    SharedState m_state;
    QString m_strProgramFolder;

    CIrisDialog m_pageIris;
    CSkinDialog m_pageSkin;
    CHairDialog m_pageHair;
    // The capture view, then the engine: the engine stops its graph before the view that shows
    // its preview goes.
    CCaptureView m_captureView;
    CCaptureVideo m_captureVideo;
    CameraSelection m_cameraSelection;
    CSubFormCollection m_pages;
    bool m_bIrisPageActive = false;
    bool m_bSkinPageActive = false;
    bool m_bHairPageActive = false;
    bool m_bIrisPageReload = false;
    bool m_bSkinPageReload = false;
    bool m_bHairPageReload = false;
    QSize m_sizePageArea;

    CIni m_iniSettings;
    CRunLog m_runLog;
    CMenu m_menuSystem;
    CMenu m_menuBackup;
    CVXPTooltipManager m_tipManager;
    CWndResizer m_resizer;
    CInstanceServer m_instanceServer;
    CVideoDeviceMonitor m_deviceMonitor;
    CXTipComboBox* m_cmbLogin = nullptr;
    CXTipComboBox* m_cmbSource = nullptr;

    QString m_strPassword; // the typed password, kept only while it is checked
    int m_nLoginSelection = -1; // the login list entry chosen, -1 for a typed name

    QIcon m_hIcon;
    CWindowBackground m_background;
    QImage m_imgLogo;
    WorkBeside<QImage> m_logoAhead; // the logo of the start, being read
    bool m_bLogoEnabled = false;
    bool m_bDrawEnabled = true;
    bool m_bInitialised = false;

    // Each opened when it is first drawn.
    PictureOnDemand m_pClientPicture;
    PictureOnDemand m_pFemalePicture;
    PictureOnDemand m_pMalePicture;
    const PictureOnDemand* m_pCurrentPicture = nullptr;
    // The current picture fitted to the picture area, made once per picture and area size.
    QImage m_imgCurrentFitted;
    bool m_bCurrentFittedValid = false;
};
