/*
 * Runs the program's main window, with the shared state m_state as the hub that every page and
 * tool dialog works through. The constructor binds controls, maps their notifications to handlers
 * and publishes this window's pages and callbacks into m_state; the destructor withdraws the
 * callbacks. OnInitDialog starts slow reads ahead, then opens the run log, reads the language,
 * builds menus, pages, tips and layout, and only then sets m_bInitialised. Logging in as
 * administrator or user enables a set of controls. Choosing a client shows its picture and loads
 * the iris page, and each page polls on its own timer while shown.
 */
#include "app/CQelovan512Dlg.h"

#include "app/AfterFirstPaint.h"
#include "app/CAboutDlg.h"
#include "app/ClientDisplay.h"
#include "app/PdfLibrary.h"
#include "capture/CImportImageDlg.h"
#include "controls/CTButton.h"
#include "controls/CTransparentStatic.h"
#include "core/DataText.h"
#include "core/FileHelpers.h"
#include "core/Language.h"
#include "core/PictureHelpers.h"
#include "core/ProgramFolder.h"
#include "core/ProgramTexts.h"
#include "platform/image/OnDemand.h"
#include "platform/image/ReducedPicture.h"
#include "platform/notes/Notes.h"
#include "platform/ui/Prompts.h"
#include "platform/xtip/CXTipComboBox.h"
#include "register/CAddLogo.h"
#include "register/CAddnewuser.h"
#include "register/CBackupDlg.h"
#include "register/CClientListDlg.h"
#include "register/CCvsExport.h"
#include "register/CEditClientDlg.h"
#include "register/CPasswordDlg.h"
#include "register/CRestoreDlg.h"
#include "register/ClientRegister.h"
#include "register/FileChecks.h"
#include "register/PasswordRecord.h"
#include "register/ProductDatabase.h"
#include "register/UserFile.h"
#include "reports/CReportViewDlg.h"
#include "resources/ProgramResources.h"
#include "resources/dialogs/HairPageDialog.h"
#include "resources/dialogs/IrisPageDialog.h"
#include "resources/dialogs/Qelovan512Dialog.h"
#include "resources/dialogs/SkinPageDialog.h"

#include <FreeImage.h>
#include <QDate>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>

using namespace Qelovan512Dialog;

namespace {

// Section of the language file from which Say reads every caption, tip and message of this window.
const QString kSection = QStringLiteral("Qelovan-512");
// Interval of each page's polling timer, set by StartPageTimer.
constexpr int kPageTimerMs = 100;

// Each id here is bound as a CTButton by the constructor, so a button added to the template needs
// its id here to get that class.
const int kButtons[]
    = { IDC_LOGIN_BUTTON, IDC_LOGOUT, IDC_RESET_SOURCE, IDC_VIDEO_SIZE, IDC_STILL_SIZE, IDC_IRIS,
          IDC_SKIN, IDC_HAIR, IDC_EDIT_CLIENT, IDC_SELECT_CLIENT, IDC_CLIENT_REPORT,
          IDC_IMPORT_IMAGE, IDC_USER_TOOLS, IDC_CHANGE_PASSWORD, IDC_BACKUP, IDC_EXPORT, IDOK };
// Bound as CTransparentStatic by the constructor, as the buttons above are bound as CTButton.
const int kTexts[] = { IDC_LOGO, IDC_LOGIN_LABEL, IDC_PASSWORD_LABEL, IDC_CLIENT_NAME_LABEL,
    IDC_CLIENT_ID_LABEL, IDC_SOURCE_LABEL, IDC_FOOTER, IDC_FOOTER2 };

// The administrator's entry in the login list and the refusal of the administrator's login are
// named by the administrator word.
QString AdministratorEntryKey()
{
    // The administrator word with the prefix the other login texts carry; UpdateLoginList shows
    // this entry first in the login list.
    return QStringLiteral("string_") + QLatin1String(kAdministratorKey);
}

QString AdministratorErrorKey()
{
    // The same word followed by "rerror"; LoginFirstAdministrator shows it when the first
    // administrator password is not set.
    return QStringLiteral("string_") + QLatin1String(kAdministratorKey) + QStringLiteral("rerror");
}

} // namespace

// Runs before OnInitDialog, so nothing here depends on the program folder, the language file or
// the run log. The icon is the only resource read here.
CQelovan512Dlg::CQelovan512Dlg(const QString& programFolder, QWidget* parent)
    : CDialog(Qelovan512Dialog::Template(), parent)
    , m_strProgramFolder(programFolder)
    , m_pageIris(m_state)
    , m_pageSkin(m_state)
    , m_pageHair(m_state)
    , m_captureView(m_state)
    , m_cameraSelection(m_state, *this, [this](const QString& line) { WriteLog(line); })
{
    for (int id : kButtons)
        Bind<CTButton>(id);
    for (int id : kTexts)
        Bind<CTransparentStatic>(id);
    // The two combo boxes are kept as pointers because the login and camera code call them
    // directly, not through dialog item ids.
    m_cmbLogin = Bind<CXTipComboBox>(IDC_LOGIN);
    m_cmbSource = Bind<CXTipComboBox>(IDC_SOURCE);
    // Made from the picture itself, decoded as the other resources are: a name without a suffix
    // would make the icon look its type up in every image plugin.
    m_hIcon = QIcon(QPixmap::fromImage(OpenImage(ResourcePath(QStringLiteral("ICON"), 128))));
    // The background picture covers the whole window (OnPaint): filling the window with its
    // colour first, as Qt does for a window, would cost the first paint a pass over every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The pages, capture view and tip manager are reached by other dialogs through these pointers,
    // so they must point at members that live as long as this window.
    m_state.m_pageIris = &m_pageIris;
    m_state.m_pTipManager = &m_tipManager;
    m_state.m_captureVideo = &m_captureVideo;
    m_state.m_captureView = &m_captureView;

    // Each notification of a control is routed to the handler named. ID_BACKUP and ID_RESTORE are
    // items of the backup popup menu, delivered as clicks.
    Map(IDC_LOGO, STN_DBLCLK, &CQelovan512Dlg::OnLogoDoubleClick);
    Map(IDC_LOGIN, CBN_SELCHANGE, &CQelovan512Dlg::OnLoginSelChange);
    Map(IDC_LOGIN, CBN_EDITCHANGE, &CQelovan512Dlg::OnLoginEditChange);
    Map(IDC_PASSWORD, EN_CHANGE, &CQelovan512Dlg::OnPasswordChange);
    Map(IDC_PASSWORD, EN_KILLFOCUS, &CQelovan512Dlg::OnPasswordKillFocus);
    Map(IDC_LOGIN_BUTTON, BN_CLICKED, &CQelovan512Dlg::OnLogin);
    Map(IDC_LOGOUT, BN_CLICKED, &CQelovan512Dlg::OnLogout);
    Map(IDC_SOURCE, CBN_SELCHANGE, &CQelovan512Dlg::OnSourceChange);
    Map(IDC_RESET_SOURCE, BN_CLICKED, &CQelovan512Dlg::OnResetSource);
    Map(IDC_VIDEO_SIZE, BN_CLICKED, &CQelovan512Dlg::OnVideoSizeMenu);
    Map(IDC_STILL_SIZE, BN_CLICKED, &CQelovan512Dlg::OnStillSizeMenu);
    Map(IDC_IRIS, BN_CLICKED, &CQelovan512Dlg::OnIris);
    Map(IDC_SKIN, BN_CLICKED, &CQelovan512Dlg::OnSkin);
    Map(IDC_HAIR, BN_CLICKED, &CQelovan512Dlg::OnHair);
    Map(IDC_EDIT_CLIENT, BN_CLICKED, &CQelovan512Dlg::OnEditClient);
    Map(IDC_SELECT_CLIENT, BN_CLICKED, &CQelovan512Dlg::OnSelectClient);
    Map(IDC_CLIENT_REPORT, BN_CLICKED, &CQelovan512Dlg::OnClientReport);
    Map(IDC_IMPORT_IMAGE, BN_CLICKED, &CQelovan512Dlg::OnImportImage);
    Map(IDC_USER_TOOLS, BN_CLICKED, &CQelovan512Dlg::OnUserTools);
    Map(IDC_CHANGE_PASSWORD, BN_CLICKED, &CQelovan512Dlg::OnChangePassword);
    Map(IDC_BACKUP, BN_CLICKED, &CQelovan512Dlg::OnBackupMenu);
    Map(ID_BACKUP, BN_CLICKED, &CQelovan512Dlg::OnBackup);
    Map(ID_RESTORE, BN_CLICKED, &CQelovan512Dlg::OnRestore);
    Map(IDC_EXPORT, BN_CLICKED, &CQelovan512Dlg::OnExport);
    // The client picture control does not paint itself: its area is drawn by PaintClientPicture
    // from the cached fitted image.
    SetPaintHandler(IDC_CLIENT_PICTURE,
        [this](QPainter& painter, const QRect& client) { PaintClientPicture(painter, client); });

    // Callbacks through which the tool dialogs reach back into this window; each one forwards to
    // the member of the same name.
    m_state.RefreshLogo = [this] { RefreshLogo(); };
    m_state.WriteLog = [this](const QString& message) { WriteLog(message); };
    m_state.ShowClient = [this] { ShowClient(); };
    // The editor has set the client members: they are shown before the client is taken.
    m_state.UpdateCurrentClient = [this] {
        ShowFields();
        UpdateCurrentClient();
    };
    m_state.RefreshClientDisplay = [this] { RefreshClientDisplay(); };
    // Returns whether the logo could be decoded, as LoadLogo does.
    m_state.LoadLogo = [this](const QString& path) { return LoadLogo(path); };
    m_state.OpenCaptureView = [this](bool show, int mode) { OpenCaptureView(show, mode); };
}

CQelovan512Dlg::~CQelovan512Dlg()
{
    // The dialogs that outlive this window must not call into it.
    m_state.RefreshLogo = nullptr;
    m_state.WriteLog = nullptr;
    // From here on, notes from the layers below are no longer passed to this window's run log.
    SetNoteSink(nullptr);
    m_state.ShowClient = nullptr;
    m_state.UpdateCurrentClient = nullptr;
    m_state.RefreshClientDisplay = nullptr;
    m_state.LoadLogo = nullptr;
    m_state.OpenCaptureView = nullptr;
    m_state.m_pageIris = nullptr;
    m_state.m_pTipManager = nullptr;
}

// --- start -------------------------------------------------------------------------------------

bool CQelovan512Dlg::OnInitDialog()
{
    // The base setup runs first, so the controls exist before any of them is read or changed
    // below.
    CDialog::OnInitDialog();
    // Paths below are made by appending names directly to this folder, so it must end with a
    // separator.
    const QString appFolder
        = m_strProgramFolder.isEmpty() ? GetProgramFolder() : m_strProgramFolder;

    // The first paint shows the female face: it is decoded, and the picture library opened, on
    // a thread of their own while the window is being set up.
    const QString dataFolder = appFolder + QStringLiteral("Data");
    // Only the file is named here; OpenAhead starts decoding it so that the first paint finds the
    // face ready.
    m_pFemalePicture.SetFile(dataFolder + QStringLiteral("/femaleuser.jpg"));
    m_pFemalePicture.OpenAhead();
    // So is the background, drawn stretched over the window at the size it is shown at.
    SetBackgroundMode(CWindowBackground::Stretch);
    SetGradientColors(QColor(45, 170, 255), QColor(80, 180, 255));
    SetBackgroundBitmap(142);
    // Rendered for the window's size at this moment; OnPaint falls back to the palette brush if
    // the background cannot be painted.
    m_background.RenderAhead(size());

    // A second start finds this window through its socket and asks it to come forward. Without
    // the socket the program runs all the same, as the lock keeps it single (a second start then
    // says it runs); the run log says why once it exists.
    const bool listening
        = m_instanceServer.Listen(InstanceKey(QLatin1String(kInstanceWindowName), appFolder),
            [this] { RaiseFromSecondStart(); });

    // The backup menu is built again further down; destroying any earlier one first keeps its
    // items from being added twice.
    if (m_menuBackup.IsMenu())
        m_menuBackup.DestroyMenu();
    setWindowIcon(m_hIcon);

    // The client picture area is 4:3, as the pictures are.
    if (QWidget* picture = GetDlgItem(IDC_CLIENT_PICTURE)) {
        QRect area = picture->geometry();
        area.setWidth((area.height() / 3) * 4);
        picture->setGeometry(area);
        picture->update();
    }

    // Started here and stopped by ExitProgram, so it runs for as long as the window does.
    StartPdfLibrary();

    // The run log does not exist yet: a failure to watch devices is logged once it does.
    QString deviceError;
    // Any change of capture devices, whatever its kind or device, makes the camera selection look
    // at the devices again. The failure text is kept until the run log is open.
    const bool devicesWatched
        = m_deviceMonitor.Start([this](CVideoDeviceMonitor::Change, const QString&,
                                    const QString&) { OnCaptureDeviceChange(); },
            &deviceError);

    // Centres the window on the available area of its own screen; without a screen the window
    // stays where it is. It runs again once the pages have been created.
    const auto centre = [this] {
        if (const QScreen* screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
    };
    centre();

    // Set before anything reads them: ChooseLogo, the icon check and the login code all build
    // their paths from these folders.
    m_state.m_strAppFolder = appFolder;
    m_state.m_strDataFolder = dataFolder;
    m_state.m_strIconFile.clear();
    m_state.m_strSettingsFile = appFolder + QStringLiteral("Analysis.ini");
    m_state.m_strDefaultLogoFile.clear();

    // Nothing written before this line reaches the log, which is why the device and socket
    // failures were held back until now.
    m_runLog.Start(appFolder + QStringLiteral("prolog.txt"));
    // What the layers below note (platform/notes) belongs in the log from here on.
    SetNoteSink([this](const QString& note) { WriteLog(note); });
    // The first entry names the program folder and ends with its own line break.
    WriteLog(appFolder + QStringLiteral("\r\n"));
    WriteLog(QStringLiteral("Starting..."));
    if (!devicesWatched)
        WriteLog(QStringLiteral("Can't register device notification: ") + deviceError);
    if (!listening)
        WriteLog(
            QStringLiteral("Can't listen for a second start: ") + m_instanceServer.ErrorString());

    m_state.m_strIconFile = m_state.m_strDataFolder + QStringLiteral("/Analysis.ico");
    // The user's icon joins the window's own once the window is painted: Qt reads it with a
    // plugin and library of its own, which the first paint need not wait for, as the window
    // manager draws the icon, not the window.
    if (IsFile(m_state.m_strIconFile))
        AfterFirstPaint::Call(this, [this, file = m_state.m_strIconFile] {
            // The pixmap of every size the file offers is added to a copy of the built-in icon, so
            // both the built-in and the user's sizes stay available to the window manager.
            const QIcon small(file);
            QIcon icon = m_hIcon;
            for (const QSize& size : small.availableSizes())
                icon.addPixmap(small.pixmap(size));
            setWindowIcon(icon);
        });
    // Enabled before the logo is chosen, since ChooseLogo may turn it off when the logo settings
    // say so.
    m_bLogoEnabled = true;
    ReadLogoAhead();

    m_state.SetProgramFolder(appFolder);
    m_state.m_strClientFolder.clear();
    m_state.m_strClientPhoto.clear();
    WriteLog(QStringLiteral("set path ok!"));

    // The menu gets the About item only when its text is not empty; OnRButtonUp shows nothing for
    // a menu without items.
    m_menuSystem.CreatePopupMenu();
    const QString aboutItem = AboutItemText();
    if (!aboutItem.isEmpty())
        m_menuSystem.AppendMenu(MF_STRING, IDM_ABOUTBOX, aboutItem);

    const QString title = ProgramTitle();
    setWindowTitle(title);
    SetDlgItemText(IDC_FOOTER2, QString());
    WriteLog(title);
    WriteLog(QStringLiteral("set title ok!"));

    // Analysis.ini gives the language index here. LoginUser later points m_iniSettings at the
    // user's client register instead.
    m_iniSettings.SetFile(m_state.m_strSettingsFile);
    // The index stored in the settings chooses the language file, which every caption and message
    // below is read from.
    m_state.m_nLanguage = ReadLanguageIndex(m_iniSettings);
    const LanguageChoice language = LanguageFor(m_state.m_nLanguage);
    m_state.m_strLanguageFile = appFolder + language.fileName;
    WriteLog(language.logLine);
    m_state.m_iniLanguage.SetFile(m_state.m_strLanguageFile);
    ApplyProgramLanguage(m_state.m_nLanguage, m_state.m_iniLanguage);
    WriteLog(QStringLiteral("set language OK!"));

    // Each control's caption is read under its key from kSection; whatever the language file holds
    // for a key is shown as it is.
    static const std::pair<int, const char*> captions[] = {
        { IDC_PASSWORD_LABEL, "password" },
        { IDC_LOGIN_LABEL, "loginname" },
        { IDC_CLIENT_ID_LABEL, "Clientid" },
        { IDC_CLIENT_NAME_LABEL, "Clientname" },
        { IDC_LOGIN_BUTTON, "login" },
        { IDC_LOGOUT, "logout" },
        { IDC_CHANGE_PASSWORD, "modifypassword" },
        { IDC_USER_TOOLS, "usertool" },
        { IDC_IRIS, "iris" },
        { IDC_SKIN, "skin" },
        { IDC_HAIR, "hair" },
        { IDC_EDIT_CLIENT, "Clienttool" },
        { IDC_SELECT_CLIENT, "selectClient" },
        { IDC_CLIENT_REPORT, "report" },
        { IDC_SOURCE_LABEL, "SetupSource" },
        { IDC_IMPORT_IMAGE, "importpicture" },
        { IDOK, "exit" },
        { IDC_BACKUP, "backuprestore" },
        { IDC_EXPORT, "exportexcel" },
    };
    for (const auto& [id, key] : captions)
        SetDlgItemText(id, Say(key));
    // Backup and export stay disabled until an administrator logs in, when EnableAdminControls
    // enables them.
    EnableDlgItem(IDC_BACKUP, false);
    EnableDlgItem(IDC_EXPORT, false);
    // Its items are sent to OnBackup and OnRestore through the mapping in the constructor.
    m_menuBackup.CreatePopupMenu();
    m_menuBackup.AppendMenu(MF_STRING, ID_BACKUP, Say("backup"));
    m_menuBackup.AppendMenu(MF_STRING, ID_RESTORE, Say("restore"));
    WriteLog(QStringLiteral("set buttons display ok!"));

    // Opened when first drawn: the female face in the first paint (named above, already being
    // opened), the others perhaps never.
    m_pClientPicture.SetFile(m_state.m_strDataFolder + QStringLiteral("/femaleuser.jpg"));
    m_pMalePicture.SetFile(m_state.m_strDataFolder + QStringLiteral("/maleuser.jpg"));
    // The female face is shown until a client is chosen, and again after a logout.
    SetCurrentPicture(&m_pFemalePicture);
    WriteLog(QStringLiteral("user image display OK!"));

    // The capture view exists from the start but stays hidden until OpenCaptureView shows it.
    m_captureView.CreateHidden(this);
    WriteLog(QStringLiteral("create dialogs OK!"));
    WriteLog(QStringLiteral("setup capture dialogs OK!"));

    // The cameras are found first, so the chosen sizes can be applied to them.
    EnumerateCameras();
    m_cameraSelection.ApplyChosenSizes();
    WriteLog(QStringLiteral("set up video resolution OK!"));
    WriteLog(QStringLiteral("capture devices OK!"));

    // Each page is created as a child of this window, hidden, with its own stretched background;
    // the page holder shows one at a time.
    for (CPageDialog* page : { static_cast<CPageDialog*>(&m_pageIris),
             static_cast<CPageDialog*>(&m_pageSkin), static_cast<CPageDialog*>(&m_pageHair) }) {
        page->Create(this);
        page->hide();
        page->SetBackgroundMode(CWindowBackground::Stretch);
        page->SetBackgroundBitmap(147);
    }
    WriteLog(QStringLiteral("init dialog ok!"));

    // The placement rectangle is in screen coordinates. The area's size is kept so that OnSize can
    // grow or shrink the pages by the change.
    if (QWidget* area = GetDlgItem(IDC_PAGE_AREA)) {
        m_sizePageArea = area->size();
        m_pages.SetPlacementRect(QRect(area->mapToGlobal(QPoint(0, 0)), area->size()));
        m_pages.SetCentred(true);
    }
    // Page() maps index 0 to iris, 1 to skin and 2 to hair, and ShowPage passes that index to
    // ShowSubForm, so the order here must match.
    m_pages.AddSubForm(&m_pageIris);
    m_pages.AddSubForm(&m_pageSkin);
    m_pages.AddSubForm(&m_pageHair);
    centre();
    WriteLog(QStringLiteral("create and center dialogs OK!"));

    m_state.m_nBaseYear = 1920;
    // No page is active or marked for reload, and a current page of -1 means none is shown;
    // OnImportImage checks for the -1 before using it as an index.
    for (int page = 0; page < 3; ++page)
        PageActive(page) = PageReload(page) = false;
    m_state.m_nCurrentPage = -1;
    // Only the login controls stay usable until someone logs in.
    for (int id : { IDC_EDIT_CLIENT, IDC_SELECT_CLIENT, IDC_CLIENT_REPORT, IDC_CHANGE_PASSWORD,
             IDC_USER_TOOLS, IDC_IRIS, IDC_SKIN, IDC_HAIR, IDC_LOGOUT, IDC_SOURCE, IDC_RESET_SOURCE,
             IDC_VIDEO_SIZE, IDC_STILL_SIZE, IDC_IMPORT_IMAGE })
        EnableDlgItem(id, false);
    EnablePageButtons(false);
    m_state.m_bClientPhotoCapture = false;
    WriteLog(QStringLiteral("init dialog parameter OK!"));

    // The skin page is added with no text, while each control in the table below gets its
    // translated text as tooltip HTML.
    m_tipManager.SetDelay(150);
    m_tipManager.Attach(this);
    m_tipManager.AddWindow(&m_pageSkin, QString());
    const std::pair<QWidget*, const char*> tips[] = {
        { GetDlgItem(IDC_RESET_SOURCE), "reset" },
        { GetDlgItem(IDC_VIDEO_SIZE), "videoresolution" },
        { GetDlgItem(IDC_STILL_SIZE), "stillresolution" },
        { m_pageHair.GetDlgItem(HairPageDialog::IDC_PICTURE1), "string_presstotake" },
        { m_pageHair.GetDlgItem(HairPageDialog::IDC_PICTURE2), "string_presstotake" },
        { m_pageHair.GetDlgItem(HairPageDialog::IDC_PICTURE3), "string_presstotake" },
        { m_pageHair.GetDlgItem(HairPageDialog::IDC_PICTURE4), "string_presstotake" },
        { m_pageIris.GetDlgItem(IrisPageDialog::IDC_RIGHT_FRAME), "string_presstotakeRighteye" },
        { m_pageIris.GetDlgItem(IrisPageDialog::IDC_LEFT_FRAME), "string_presstotakeLefteye" },
    };
    for (const auto& [window, key] : tips)
        m_tipManager.AddWindow(window, MakeTooltipHtml(Say(key)));
    WriteLog(QStringLiteral("init tool tips OK!"));

    // Filled once the language is read, since the administrator's entry and the default user's
    // name are translated texts.
    UpdateLoginList();
    WriteLog(QStringLiteral("update user OK!"));

    // The page area grows with the window, the footers keep to the bottom left, and the client id
    // label and still size button keep to the top right.
    m_resizer.Hook(this);
    m_resizer.SetAnchor(GetDlgItem(IDC_PAGE_AREA), ANCHOR_ALL);
    m_resizer.SetAnchor(GetDlgItem(IDC_FOOTER), ANCHOR_LEFT | ANCHOR_BOTTOM);
    m_resizer.SetAnchor(GetDlgItem(IDC_FOOTER2), ANCHOR_LEFT | ANCHOR_BOTTOM);
    m_resizer.SetAnchor(GetDlgItem(IDC_CLIENT_ID_LABEL), ANCHOR_TOP | ANCHOR_RIGHT);
    m_resizer.SetAnchor(GetDlgItem(IDC_STILL_SIZE), ANCHOR_TOP | ANCHOR_RIGHT);
    // These controls are put in one panel spanning their joint rectangle, and the panel is kept
    // horizontally centred, so they move together and keep their places relative to each other.
    static const std::vector<int> centred = { IDC_LOGO, IDC_VIDEO_SIZE, IDC_STILL_SIZE,
        IDC_RESET_SOURCE, IDC_SOURCE, IDC_SOURCE_LABEL, IDC_HAIR, IDC_SKIN, IDC_IRIS,
        IDC_EDIT_CLIENT, IDC_SELECT_CLIENT, IDC_CLIENT_REPORT, IDC_CHANGE_PASSWORD, IDC_USER_TOOLS,
        IDC_IMPORT_IMAGE, IDOK, IDC_EXPORT, IDC_BACKUP, IDC_LOGIN, IDC_LOGIN_LABEL, IDC_PASSWORD,
        IDC_PASSWORD_LABEL, IDC_LOGOUT, IDC_LOGIN_BUTTON, IDC_CLIENT_ID, IDC_CLIENT_SORTED_ID,
        IDC_CLIENT_NAME_LABEL, IDC_CLIENT_SEX, IDC_CLIENT_NAME, IDC_CLIENT_PICTURE };
    const QString panel = QStringLiteral("MyCenteredPanel");
    m_resizer.CreatePanel(panel, UnionControlRects(centred));
    m_resizer.SetAnchor(panel, ANCHOR_TOP | ANCHOR_HORIZONTALLY_CENTERED);
    for (int id : centred)
        m_resizer.SetParent(GetDlgItem(id), panel);
    // Applies the anchors once at the present size, before any resize event comes.
    m_resizer.InvokeOnResized();
    WriteLog(QStringLiteral("all initial OK!"));

    // Set only now: OnSize ignores every resize before this, while controls and pages are still
    // being placed.
    m_bInitialised = true;
    // Both only ask for a repaint, so the first paint draws the face and any logo already read.
    DrawClientPicture();
    DrawLogo();
    return true;
}

// Called from the instance socket when a second start asks; a minimised window is restored first,
// so raising it makes it visible.
void CQelovan512Dlg::RaiseFromSecondStart()
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

// --- run log and texts -------------------------------------------------------------------------

void CQelovan512Dlg::WriteLog(const QString& message)
{
    m_runLog.Write(message);
}

QString CQelovan512Dlg::GetFileName(const QString& path, bool withExtension) const
{
    return GetFileNameFromPath(path, withExtension);
}

QString CQelovan512Dlg::MakeTooltipHtml(const QString& text)
{
    return TooltipHtml(text);
}

QString CQelovan512Dlg::Say(const char* key) const
{
    // Every text of this window comes from kSection of the language file under the given key.
    return m_state.m_iniLanguage.GetString(kSection, QLatin1String(key));
}

void CQelovan512Dlg::Message(const char* key)
{
    // Shows the translated text for the key, with this window as the parent.
    Prompts::MessageBox(this, Say(key));
}

// --- cameras -----------------------------------------------------------------------------------

void CQelovan512Dlg::EnumerateCameras()
{
    // The camera methods of this window only forward to m_cameraSelection, which holds the device
    // lists and sizes.
    m_cameraSelection.EnumerateCameras();
}

void CQelovan512Dlg::BuildResolutionMenus()
{
    m_cameraSelection.BuildResolutionMenus();
}

void CQelovan512Dlg::OnCaptureDeviceChange()
{
    m_cameraSelection.OnDeviceChange();
}

void CQelovan512Dlg::OnSourceChange()
{
    m_cameraSelection.OnSourceChange();
}

void CQelovan512Dlg::OnResetSource()
{
    m_cameraSelection.OnReset();
}

void CQelovan512Dlg::OnVideoSizeMenu()
{
    m_cameraSelection.OnVideoSizeButton();
}

void CQelovan512Dlg::OnStillSizeMenu()
{
    m_cameraSelection.OnStillSizeButton();
}

void CQelovan512Dlg::OpenCaptureView(bool show, int mode)
{
    // The capture view is opened with the skin page's capture area and the hair page's capture
    // view, as the pages last set them.
    m_captureView.Open(show, mode, m_pageSkin.m_nCaptureArea, m_pageHair.m_nCaptureView);
}

void CQelovan512Dlg::AttachCaptureVideo()
{
    m_captureView.AttachCaptureVideo();
}

// --- login -------------------------------------------------------------------------------------

void CQelovan512Dlg::UpdateLoginList()
{
    // Entry 0 is always the administrator, followed by the user keys in sorted order; the
    // selection is reset, since the indices change.
    m_cmbLogin->clear();
    m_nLoginSelection = -1;
    QStringList keys;
    const CUserFile users(
        m_state.m_strAppFolder, m_state.m_strUserFile, m_state.m_strUserBackupFile);
    // Without a user file, the administrator is the only entry.
    if (IsFile(m_state.m_strUserFile))
        keys = users.LoginKeys();
    // Code unit order, capitals before small letters, as the list has always been sorted.
    std::sort(keys.begin(), keys.end());
    m_cmbLogin->addItem(m_state.m_iniLanguage.GetString(kSection, AdministratorEntryKey()));
    const QString defaultUser = Say("string_defaultuser");
    for (const QString& key : std::as_const(keys))
        m_cmbLogin->addItem(key == QLatin1String(kDefaultUserKey) ? defaultUser : key);
    // No entry is picked and the text is empty, so the user has to choose or type a name.
    m_cmbLogin->setCurrentIndex(-1);
    m_cmbLogin->setEditText(QString());
}

void CQelovan512Dlg::OnLoginSelChange()
{
    // A pick from the list records its index; index 0 is the administrator, which OnLogin and
    // OnLogout test.
    m_nLoginSelection = m_cmbLogin->currentIndex();
    GotoDlgCtrl(IDC_PASSWORD);
}

void CQelovan512Dlg::OnLoginEditChange()
{
    // A typed name is never one of the list's entries, whatever it reads.
    m_nLoginSelection = -1;
}

void CQelovan512Dlg::OnPasswordChange()
{
    WriteLog(QStringLiteral("typing password..."));
}

void CQelovan512Dlg::OnPasswordKillFocus()
{
    WriteLog(QStringLiteral("leave password focus!"));
}

void CQelovan512Dlg::OnLogin()
{
    WriteLog(QStringLiteral("start login..."));
    // The name is whatever the combo shows, picked or typed.
    m_state.m_strLoginName = m_cmbLogin->currentText();
    m_strPassword = GetDlgItemText(IDC_PASSWORD);

    if (m_state.m_strLoginName.isEmpty()) {
        Message("string_inputerror");
        WriteLog(QStringLiteral("input username error!"));
        m_nLoginSelection = -1;
        m_cmbLogin->setCurrentIndex(-1);
        GotoDlgCtrl(IDC_LOGIN);
        return;
    }
    const bool usersFile = IsFile(m_state.m_strUserFile);
    // Only a pick from the list counts as the administrator: typing the administrator's shown text
    // resets the selection to -1, so it is checked as a user name.
    const bool administrator = LoginSelection() == 0;
    const CUserFile users(
        m_state.m_strAppFolder, m_state.m_strUserFile, m_state.m_strUserBackupFile);
    // On the first start there is no administrator password to type: the administrator sets
    // the first one instead.
    if (administrator && !users.AdministratorPasswordSet()) {
        LoginFirstAdministrator(usersFile);
        return;
    }
    // An empty password is refused before any check; the typed name is kept, and focus goes back
    // to the password.
    if (m_strPassword.isEmpty()) {
        Message("string_loginerror");
        WriteLog(QStringLiteral("input password error!"));
        GotoDlgCtrl(IDC_PASSWORD);
        return;
    }
    if (administrator)
        LoginAdministrator();
    else
        LoginUser(usersFile);
}

// The typed password is cleared before the dialog opens. If the dialog is not confirmed, the user
// is told, and the log line depends on whether a user file exists.
void CQelovan512Dlg::LoginFirstAdministrator(bool usersFile)
{
    ClearTypedPassword();
    WriteLog(QStringLiteral("no administrator password yet!"));
    if (CPasswordDlg::SetFirstAdministratorPassword(m_state, this) == IDOK) {
        AdministratorLoggedIn();
        return;
    }
    Prompts::MessageBox(this, m_state.m_iniLanguage.GetString(kSection, AdministratorErrorKey()));
    WriteLog(usersFile ? QStringLiteral("administrator found, but no password!")
                       : QStringLiteral("no user was found!"));
    // The user id is kept here, since no user was checked.
    ClearLogin(false);
}

void CQelovan512Dlg::LoginAdministrator()
{
    CUserFile users(m_state.m_strAppFolder, m_state.m_strUserFile, m_state.m_strUserBackupFile);
    // Both lines are logged before the check, whatever it finds.
    WriteLog(QStringLiteral("check administrator..."));
    WriteLog(QStringLiteral("administrator found!"));
    // The typed password is cleared right after its only check, whether or not it is accepted.
    const PasswordCheck check = users.CheckAdministratorPassword(m_strPassword);
    ClearTypedPassword();
    if (check == PasswordCheck::Accepted)
        AdministratorLoggedIn();
    else
        LoginRefused(check);
}

void CQelovan512Dlg::AdministratorLoggedIn()
{
    m_state.m_bAdministratorLoggedIn = true;
    WriteLog(QStringLiteral("administrator login!"));
    EnableAdminControls();
    WriteLog(QStringLiteral("administrator buttons set!"));
}

// Without a user file no user can be checked, so the login is refused and the user id kept.
void CQelovan512Dlg::LoginUser(bool usersFile)
{
    if (!usersFile) {
        Message("string_usererror");
        WriteLog(QStringLiteral("no user!"));
        ClearLogin(false);
        return;
    }
    CUserFile users(m_state.m_strAppFolder, m_state.m_strUserFile, m_state.m_strUserBackupFile);
    const QString defaultUser = Say("string_defaultuser");
    // A typed or picked default user name is turned back into the stored key before the check.
    const QString key = CUserFile::UserKey(m_state.m_strLoginName, defaultUser);
    const PasswordCheck check = users.CheckUserPassword(key, m_strPassword);
    ClearTypedPassword();
    // The id names the user's folder and register: only plain digits can be let through.
    const QString userId = check == PasswordCheck::Accepted ? users.UserId(key) : QString();
    // A password that is accepted but whose id is empty is refused as a wrong password would be.
    if (userId.isEmpty()) {
        LoginRefused(check);
        return;
    }
    const bool isDefault = key == QLatin1String(kDefaultUserKey);
    WriteLog(m_state.m_strLoginName);
    WriteLog(isDefault ? QStringLiteral("default user pass!") : QStringLiteral("user pass!"));
    // The controls are switched before the folder and register are opened, so they stay enabled
    // even if opening the client fails below.
    EnableUserControls();
    WriteLog(QStringLiteral("user button ok!"));

    m_state.m_strUserID = userId;
    // The user's folder is named by the id under the program folder; for example, id "7" gives the
    // program folder followed by "7".
    m_state.m_strUserFolder = m_state.m_strAppFolder + userId;
    WriteLog(QStringLiteral("check and create user directory!"));
    // Made only when the path is not already a folder.
    if (GetPathKind(m_state.m_strUserFolder) != kPathFoldersOnly)
        MakeDirectory(m_state.m_strUserFolder);

    // Settings are read from this user's client register from now on.
    CClientRegister clients(m_state.m_strAppFolder, userId);
    const QString defaultClient = m_state.m_iniLanguage.GetString(
        QStringLiteral("Addnewuser"), QStringLiteral("defaultclient"));
    // An existing register is searched for its default client by the translated name; every client
    // field is taken from that record.
    if (clients.Exists()) {
        m_iniSettings.SetFile(clients.RegisterFile());
        m_state.m_strClientName = defaultClient;
        m_state.m_strClientID = clients.ClientIdOf(defaultClient);
        // Without the default client nothing of an earlier client may stay current.
        const ClientRecord record = clients.ReadClient(m_state.m_strClientID);
        m_state.m_strClientFolder = clients.ClientFolder(m_state.m_strClientID);
        m_state.m_strClientPhoto = record.picture;
        m_state.m_strClientAge = record.age;
        m_state.m_strClientSex = record.sex;
        m_state.m_strClientSortedID = record.sortedId;
        ShowFields();
        WriteLog(QStringLiteral("setup user info!"));
        ShowClient();
        return;
    }

    // A new register is created with the default client, female, dated today. That client is id 1,
    // so its fields are set here without looking it up.
    m_iniSettings.SetFile(clients.RegisterFile());
    const NewRegisterTexts texts { defaultClient,
        m_state.m_iniLanguage.GetString(
            QStringLiteral("EditClientDlg"), QStringLiteral("female")) };
    clients.CreateInitialRegister(texts, QDate::currentDate());
    const QString clientId = IdText(1);
    const ClientRecord record = clients.ReadClient(clientId);
    m_state.m_strClientName = defaultClient;
    m_state.m_strClientSex = texts.femaleText;
    m_state.m_strClientAge = record.age;
    m_state.m_strClientPhoto.clear();
    m_state.m_strClientSortedID = SortedIdText(1);
    m_state.m_strClientID = clientId;
    m_state.m_strClientFolder = clients.ClientFolder(clientId);
    ShowFields();
    WriteLog(QStringLiteral("create user directory!"));
    ShowClient();
}

// The password is cleared again whatever the cause, and ClearLogin also drops the user id.
void CQelovan512Dlg::LoginRefused(PasswordCheck check)
{
    // Nothing typed was wrong where the password could not be checked at all: the user is told
    // that, and the run log names the library for whoever installs it.
    if (check == PasswordCheck::LibraryMissing) {
        const QString library = PasswordLibraryFile();
        Prompts::MessageBox(
            this, Say("string_loginlibrary") + QLatin1Char('\n') + IsolatedData(library));
        WriteLog(QStringLiteral("login library missing: ") + library);
    } else {
        Message("string_loginerror");
        WriteLog(QStringLiteral("user login error!"));
    }
    ClearLogin(true);
}

// With true the user id is cleared as well; the login controls are emptied and focus returns to
// the login box.
void CQelovan512Dlg::ClearLogin(bool userId)
{
    m_state.m_strLoginName.clear();
    if (userId)
        m_state.m_strUserID.clear();
    ClearTypedPassword();
    m_nLoginSelection = -1;
    m_cmbLogin->setCurrentIndex(-1);
    GotoDlgCtrl(IDC_LOGIN);
    ShowFields();
}

void CQelovan512Dlg::ClearTypedPassword()
{
    // The typed password is needed for one check only; it is not kept in memory or on screen.
    m_strPassword.clear();
    if (auto* edit = GetDlgItem<QLineEdit>(IDC_PASSWORD)) {
        // The edit's signals are blocked while it is emptied, so no change notification, such as
        // the one OnPasswordChange logs, is sent.
        const QSignalBlocker quiet(edit);
        edit->clear();
    }
}

// Writes the login and client fields of the state into their controls; the password field normally
// gets an empty text, since the typed password is cleared after every check.
void CQelovan512Dlg::ShowFields()
{
    m_cmbLogin->setEditText(m_state.m_strLoginName);
    SetDlgItemText(IDC_PASSWORD, m_strPassword);
    SetDlgItemText(IDC_CLIENT_NAME, m_state.m_strClientName);
    SetDlgItemText(IDC_CLIENT_SEX, m_state.m_strClientSex);
    SetDlgItemText(IDC_CLIENT_ID, m_state.m_strClientID);
    SetDlgItemText(IDC_CLIENT_SORTED_ID, m_state.m_strClientSortedID);
}

// A logout from the administrator's entry rebuilds the login list; the shown page's timer is
// stopped before the controls are reset.
void CQelovan512Dlg::OnLogout()
{
    // The administrator may have added or removed users meanwhile.
    if (LoginSelection() == 0)
        UpdateLoginList();
    StopPageTimer();
    ResetAfterLogout();
}

// --- control states ----------------------------------------------------------------------------

void CQelovan512Dlg::EnablePageButtons(bool enable)
{
    using namespace IrisPageDialog;
    // Apart from enabling or disabling the page buttons, each page is also cleared of anything
    // shown.
    for (int id : { IDC_CAPTURE_LEFT, IDC_ANALYSIS_MENU, IDC_COMPARE_REPORT, IDC_DELETE,
             IDC_SAMPLES, IDC_COMPARE_EYE })
        m_pageIris.EnableDlgItem(id, enable);
    m_pageIris.ClearPage();
    for (int id :
        { SkinPageDialog::IDC_CT, SkinPageDialog::IDC_ANALYSIS, SkinPageDialog::IDC_IMAGE_COMPARE,
            SkinPageDialog::IDC_REPORT_COMPARE, SkinPageDialog::IDC_DELETE })
        m_pageSkin.EnableDlgItem(id, enable);
    m_pageSkin.ClearPage();
    for (int id : { HairPageDialog::IDC_ANALYSIS, HairPageDialog::IDC_DELETE })
        m_pageHair.EnableDlgItem(id, enable);
    m_pageHair.ClearPage();
}

// The administrator gets the tools, password, backup, export, pages and the product editors, but
// not the client editing or selection, and the login controls are disabled.
void CQelovan512Dlg::EnableAdminControls()
{
    for (int id : { IDC_LOGOUT, IDC_USER_TOOLS, IDC_CHANGE_PASSWORD, IDC_BACKUP, IDC_EXPORT,
             IDC_IRIS, IDC_SKIN, IDC_HAIR })
        EnableDlgItem(id, true);
    for (int id : { IrisPageDialog::IDC_EDIT_PRODUCTS, IrisPageDialog::IDC_EXTRA_PRODUCTS })
        m_pageIris.EnableDlgItem(id, true);
    for (int id : { SkinPageDialog::IDC_EDIT_PRODUCTS, SkinPageDialog::IDC_EXTRA_PRODUCTS })
        m_pageSkin.EnableDlgItem(id, true);
    for (int id : { IDC_LOGIN_BUTTON, IDC_LOGIN, IDC_PASSWORD })
        EnableDlgItem(id, false);
}

// The size buttons are enabled only when the camera offers at least one video or still size.
void CQelovan512Dlg::EnableUserControls()
{
    for (int id : { IDC_LOGOUT, IDC_SOURCE, IDC_IMPORT_IMAGE, IDC_RESET_SOURCE })
        EnableDlgItem(id, true);
    EnableDlgItem(IDC_VIDEO_SIZE, m_state.m_nVideoSizeCount > 0);
    EnableDlgItem(IDC_STILL_SIZE, m_state.m_nStillSizeCount > 0);
    EnableDlgItem(IDC_EDIT_CLIENT, true);
    EnableDlgItem(IDC_SELECT_CLIENT, true);
    EnablePageButtons(true);
    for (int id :
        { IDC_PASSWORD, IDC_LOGIN_BUTTON, IDC_USER_TOOLS, IDC_LOGIN, IDC_CHANGE_PASSWORD })
        EnableDlgItem(id, false);
    for (int id : { IrisPageDialog::IDC_EDIT_PRODUCTS, IrisPageDialog::IDC_EXTRA_PRODUCTS })
        m_pageIris.EnableDlgItem(id, false);
    for (int id : { SkinPageDialog::IDC_EDIT_PRODUCTS, SkinPageDialog::IDC_EXTRA_PRODUCTS })
        m_pageSkin.EnableDlgItem(id, false);
}

// Undoes both logins: the controls go back to their start state, the client and captured image
// paths are cleared, every page is hidden and inactive, and the female face is shown.
void CQelovan512Dlg::ResetAfterLogout()
{
    for (int id : { IDC_LOGIN_BUTTON, IDC_LOGIN, IDC_PASSWORD })
        EnableDlgItem(id, true);
    GotoDlgCtrl(IDC_LOGIN);
    for (int id : { IDC_EDIT_CLIENT, IDC_SELECT_CLIENT, IDC_CLIENT_REPORT, IDC_BACKUP, IDC_EXPORT,
             IDC_IMPORT_IMAGE, IDC_IRIS, IDC_SKIN, IDC_HAIR, IDC_SOURCE, IDC_RESET_SOURCE,
             IDC_VIDEO_SIZE, IDC_STILL_SIZE, IDC_LOGOUT, IDC_CHANGE_PASSWORD, IDC_USER_TOOLS })
        EnableDlgItem(id, false);
    m_state.m_bAdministratorLoggedIn = false;
    m_state.m_strLoginName.clear();
    ClearTypedPassword();
    m_state.m_strClientID.clear();
    m_state.m_strClientName.clear();
    m_state.m_strClientSex.clear();
    SetCurrentPicture(&m_pFemalePicture);
    ShowFields();
    for (QString& path : m_state.m_strIrisImage)
        path.clear();
    for (QString& path : m_state.m_strSkinImage)
        path.clear();
    for (QString& path : m_state.m_strHairImage)
        path.clear();
    for (int page = 0; page < 3; ++page) {
        Page(page).hide();
        PageActive(page) = false;
    }
    m_state.m_nCurrentPage = -1;
    EnablePageButtons(false);
    DrawClientPicture();
}

// --- pages -------------------------------------------------------------------------------------

CPageDialog& CQelovan512Dlg::Page(int page)
{
    // Any index other than 1 or 2, such as -1, gives the iris page.
    if (page == 1)
        return m_pageSkin;
    if (page == 2)
        return m_pageHair;
    return m_pageIris;
}

// Uses the same mapping as Page(), so an index outside 0 to 2 refers to the iris flag.
bool& CQelovan512Dlg::PageActive(int page)
{
    if (page == 1)
        return m_bSkinPageActive;
    if (page == 2)
        return m_bHairPageActive;
    return m_bIrisPageActive;
}

// Marks a page that must load the current client the next time it is shown.
bool& CQelovan512Dlg::PageReload(int page)
{
    if (page == 1)
        return m_bSkinPageReload;
    if (page == 2)
        return m_bHairPageReload;
    return m_bIrisPageReload;
}

void CQelovan512Dlg::StartPageTimer(int page)
{
    // Each page polls for captured pictures on its own timer: iris 0, skin 1, hair 2.
    Page(page).SetTimer(page, kPageTimerMs);
}

void CQelovan512Dlg::StopPageTimer()
{
    // A negative result means no page was shown, so there is no timer to stop.
    const int shown = m_pages.HideActiveSubForm();
    if (shown >= 0)
        Page(shown).KillTimer(shown);
}

void CQelovan512Dlg::ShowPage(int page)
{
    // An administrator may open the pages without a client, and a user may not.
    if (!m_state.m_bAdministratorLoggedIn
        && (m_state.m_strClientName.isEmpty() || m_state.m_strClientID.isEmpty())) {
        Message("string_noClient");
        return;
    }
    // Showing the page already active does nothing, so its timer is not restarted.
    if (PageActive(page))
        return;
    StopPageTimer();
    // Exactly one page is marked active, the one asked for.
    for (int other = 0; other < 3; ++other)
        PageActive(other) = other == page;
    m_state.m_nCurrentPage = page;
    // A page marked for reload is cleared for an administrator, or loaded with the current client
    // for a user, the first time it is shown after the client changed.
    if (PageReload(page)) {
        if (page == 0)
            m_state.m_bAdministratorLoggedIn ? m_pageIris.ClearPage() : m_pageIris.LoadClient();
        else if (page == 1)
            m_state.m_bAdministratorLoggedIn ? m_pageSkin.ClearPage() : m_pageSkin.LoadClient();
        else
            m_state.m_bAdministratorLoggedIn ? m_pageHair.ClearPage() : m_pageHair.LoadClient();
        PageReload(page) = false;
    }
    // The page is shown before its timer starts, so the polling only runs on a visible page.
    m_pages.ShowSubForm(page);
    StartPageTimer(page);
}

void CQelovan512Dlg::RefreshPageLists(int page)
{
    // Each list is emptied, then filled again from the client's files; any other index changes
    // nothing.
    if (page == 0) {
        m_pageIris.ClearRightList();
        m_pageIris.ClearLeftList();
        m_pageIris.RefreshRightList();
        m_pageIris.RefreshLeftList();
    } else if (page == 1) {
        m_pageSkin.ClearForeheadList();
        m_pageSkin.ClearCanthusList();
        m_pageSkin.ClearFaceList();
        m_pageSkin.ClearNoseList();
        m_pageSkin.ClearChinList();
        m_pageSkin.ClearBodyList();
        m_pageSkin.RefreshForeheadList();
        m_pageSkin.RefreshCanthusList();
        m_pageSkin.RefreshFaceList();
        m_pageSkin.RefreshNoseList();
        m_pageSkin.RefreshChinList();
        m_pageSkin.RefreshBodyList();
    } else if (page == 2) {
        m_pageHair.ClearList1();
        m_pageHair.ClearList2();
        m_pageHair.ClearList3();
        m_pageHair.ClearList4();
        m_pageHair.RefreshList1();
        m_pageHair.RefreshList2();
        m_pageHair.RefreshList3();
        m_pageHair.RefreshList4();
    }
}

// --- client display ----------------------------------------------------------------------------

void CQelovan512Dlg::ShowClient()
{
    // Without a client id nothing changes, not even the picture or the pages.
    if (m_state.m_strClientID.isEmpty()) {
        Message("string_noClient");
        WriteLog(QStringLiteral("no client!"));
        return;
    }
    QString text;
    // A photo file that exists wins. Otherwise the sex is compared with the translated word for
    // female, and any other value, an empty one too, shows the male face.
    if (IsFile(m_state.m_strClientPhoto)) {
        LoadClientPicture(m_state.m_strClientPhoto);
        SetCurrentPicture(&m_pClientPicture);
        text = QStringLiteral("draw client face!");
    } else if (m_state.m_strClientSex
        == m_state.m_iniLanguage.GetString(
            QStringLiteral("EditClientDlg"), QStringLiteral("female"))) {
        SetCurrentPicture(&m_pFemalePicture);
        text = QStringLiteral("draw female face!");
    } else {
        SetCurrentPicture(&m_pMalePicture);
        text = QStringLiteral("draw male face!");
    }
    WriteLog(text);
    DrawClientPicture();
    WriteLog(QStringLiteral("draw client face ok!"));

    // Every page is marked for reload. The iris page is loaded at once and its mark cleared, so
    // skin and hair load the client when first shown.
    for (int page = 0; page < 3; ++page)
        PageReload(page) = true;
    for (int id : { IDC_IRIS, IDC_SKIN, IDC_HAIR, IDC_IMPORT_IMAGE, IDC_CLIENT_REPORT })
        EnableDlgItem(id, true);

    StopPageTimer();
    m_bIrisPageActive = true;
    m_bSkinPageActive = m_bHairPageActive = false;
    m_state.m_nCurrentPage = 0;
    m_pageIris.LoadClient();
    m_bIrisPageReload = false;
    m_pages.ShowSubForm(0);
    StartPageTimer(0);

    // The captured image paths belong to the previous client, so they are cleared.
    for (QString& path : m_state.m_strIrisImage)
        path.clear();
    for (QString& path : m_state.m_strSkinImage)
        path.clear();
    for (QString& path : m_state.m_strHairImage)
        path.clear();
    WriteLog(QStringLiteral("show client ok!"));
}

void CQelovan512Dlg::UpdateCurrentClient()
{
    // The editor's photo capture is over whenever it hands its client back.
    m_state.m_bClientPhotoCapture = false;
    if (!m_state.m_bAdministratorLoggedIn
        && (m_state.m_strClientName.isEmpty() || m_state.m_strClientID.isEmpty())) {
        Message("string_noClient");
        return;
    }
    ShowClient();
    // With the iris page shown, capture starts again on the right eye for the new client.
    if (m_bIrisPageActive)
        m_pageIris.OnCaptureRightEye();
}

void CQelovan512Dlg::LoadClientPicture(const QString& path)
{
    // The picture is dropped as the current one first, because SetFile changes what it holds and
    // the fitted copy would be stale.
    if (m_pCurrentPicture == &m_pClientPicture)
        SetCurrentPicture(nullptr);
    m_pClientPicture.SetFile(path);
    // Opened now, unlike the default faces: the photo shown is the file as it was when the
    // client was chosen, whatever becomes of the file before the next paint.
    m_pClientPicture.Get();
}

// The fitted copy belongs to the previous picture, so it is marked out of date and rebuilt on the
// next paint.
void CQelovan512Dlg::SetCurrentPicture(const PictureOnDemand* picture)
{
    m_pCurrentPicture = picture;
    m_bCurrentFittedValid = false;
}

int CQelovan512Dlg::CurrentPictureKind() const
{
    // 0 when there is no picture or it cannot be opened, 1 for the client's photo, 2 for the
    // female face, 3 for the male face.
    if (!m_pCurrentPicture || !m_pCurrentPicture->Get())
        return 0;
    if (m_pCurrentPicture == &m_pClientPicture)
        return 1;
    return m_pCurrentPicture == &m_pFemalePicture ? 2 : 3;
}

void CQelovan512Dlg::DrawClientPicture()
{
    // Only asks for a repaint; the drawing is done in PaintClientPicture.
    if (QWidget* area = GetDlgItem(IDC_CLIENT_PICTURE))
        area->update();
}

void CQelovan512Dlg::PaintClientPicture(QPainter& painter, const QRect& client)
{
    // Get opens the picture if it has not been opened yet, so the first paint of a face may read
    // its file.
    FIBITMAP* current = m_pCurrentPicture ? m_pCurrentPicture->Get().get() : nullptr;
    if (!m_bDrawEnabled || !current || client.isEmpty())
        return;
    // A photo may be large: it is made the size it is shown at once, not on every paint, and
    // only the pixels of that smaller picture are read, without a copy of the whole.
    if (!m_bCurrentFittedValid || m_imgCurrentFitted.size() != client.size()) {
        m_imgCurrentFitted = QImage();
        const QSize size(int(FreeImage_GetWidth(current)), int(FreeImage_GetHeight(current)));
        const QRect place = FitPictureRect(size, client.size());
        const QImage picture = ReducedImage(current, place.size());
        if (!picture.isNull()) {
            QImage canvas(client.size(), QImage::Format_RGB32);
            // The margins that the fitted picture leaves in the area are painted white.
            canvas.fill(Qt::white);
            QPainter fit(&canvas);
            fit.setRenderHint(QPainter::SmoothPixmapTransform);
            fit.drawImage(place, picture);
            fit.end();
            m_imgCurrentFitted = canvas;
        }
        m_bCurrentFittedValid = true;
    }
    if (!m_imgCurrentFitted.isNull())
        painter.drawImage(client.topLeft(), m_imgCurrentFitted);
}

void CQelovan512Dlg::RefreshClientDisplay()
{
    // Both are skipped once ExitProgram has turned drawing off.
    if (!m_bDrawEnabled)
        return;
    DrawLogo();
    DrawClientPicture();
}

QSize CQelovan512Dlg::LogoArea() const
{
    // In device pixels: for example, a 200 by 80 area at a pixel ratio of 2 gives 400 by 160, so
    // the logo is decoded sharp on dense screens.
    return GetDlgItemRect(IDC_LOGO).size() * devicePixelRatio();
}

bool CQelovan512Dlg::LoadLogo(const QString& path)
{
    // A logo chosen now replaces the start's, which is dropped unread if it is still being read.
    m_logoAhead.Drop();
    // Decoded on this thread, at the size of the area, and an image that cannot be read comes out
    // null.
    m_imgLogo = OpenLogo(path, LogoArea());
    DrawLogo();
    return !m_imgLogo.isNull();
}

void CQelovan512Dlg::ReadLogoAhead()
{
    // The path is chosen here, on this thread, and only the decoding runs elsewhere. No logo is
    // drawn until the decoded image arrives and is handed back.
    const QString path = ChooseLogo();
    m_imgLogo = QImage();
    m_logoAhead.Start([path, area = LogoArea()] { return OpenLogo(path, area); },
        [this](QImage logo) {
            m_imgLogo = std::move(logo);
            DrawLogo();
        });
}

void CQelovan512Dlg::RefreshLogo()
{
    LoadLogo(ChooseLogo());
}

QString CQelovan512Dlg::ChooseLogo()
{
    // The default logo is the answer unless the logo settings have a catalogue.
    m_state.m_strLogoFile = m_state.m_strDefaultLogoFile;
    const LogoSettings settings = ReadLogoSettings(m_state.m_strDataFolder);
    // With a catalogue: when the logo is turned off, the path is empty and PaintLogo draws
    // nothing; when it is on, the logo in use is taken, or the default when none is named.
    if (settings.catalogue) {
        m_bLogoEnabled = settings.enabled;
        if (m_bLogoEnabled) {
            const QString logo = LogoInUse(m_state.m_strDataFolder, settings);
            m_state.m_strLogoFile = logo.isEmpty() ? m_state.m_strDefaultLogoFile : logo;
        } else {
            m_state.m_strLogoFile.clear();
        }
    }
    return m_state.m_strLogoFile;
}

void CQelovan512Dlg::DrawLogo()
{
    // Only the logo's rectangle is repainted, through OnPaint.
    update(GetDlgItemRect(IDC_LOGO));
}

void CQelovan512Dlg::PaintLogo(QPainter& painter)
{
    if (!m_bDrawEnabled || !m_bLogoEnabled || m_imgLogo.isNull())
        return;
    const QRect area = GetDlgItemRect(IDC_LOGO);
    // The logo is fitted to the logo control's size, then moved to its place in the window.
    const QRect target = FitPictureRect(m_imgLogo.size(), area.size()).translated(area.topLeft());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_imgLogo);
}

void CQelovan512Dlg::OnPaint(QPainter& painter)
{
    // When the background cannot be painted, the window is filled with its palette brush, since
    // the opaque paint attribute leaves no fill behind it.
    if (!m_background.Paint(painter, rect()))
        painter.fillRect(rect(), palette().brush(backgroundRole()));
    PaintLogo(painter);
}

void CQelovan512Dlg::OnSize(int type, int, int)
{
    // Resizes during OnInitDialog and minimising are ignored; the control sizes are only read once
    // setup is done.
    if (!m_bInitialised || type == SIZE_MINIMIZED)
        return;
    QWidget* logo = GetDlgItem(IDC_LOGO);
    const QRect picture = GetDlgItemRect(IDC_CLIENT_PICTURE);
    // The logo is kept at least 5 pixels left of the client picture; for example, a picture at x
    // 600 and a logo ending at 620 leave the logo ending at 595.
    if (logo && logo->geometry().right() > picture.left() - 5) {
        QRect area = logo->geometry();
        area.setRight(picture.left() - 5);
        logo->setGeometry(area);
    }
    if (const QWidget* pageArea = GetDlgItem(IDC_PAGE_AREA)) {
        // Each page grows or shrinks by the page area's change since the last resize, so the pages
        // keep their offset from the area.
        const QSize change = pageArea->size() - m_sizePageArea;
        for (int page = 0; page < 3; ++page)
            Page(page).resize(Page(page).size() + change);
        // The skin page's control rectangles are stored again after the pages have been resized.
        m_pageSkin.StoreControlRects();
        m_sizePageArea = pageArea->size();
    }
    update();
}

// --- commands ----------------------------------------------------------------------------------

void CQelovan512Dlg::OnLogoDoubleClick()
{
    // The logo is the administrator's to change; nobody else is offered the dialog.
    if (!m_state.m_bAdministratorLoggedIn)
        return;
    CAddLogo dialog(m_state, this);
    dialog.DoModal();
}

void CQelovan512Dlg::OnEditClient()
{
    // The flag is up only while the editor is open; UpdateCurrentClient lowers it when the client
    // comes back.
    m_state.m_bClientPhotoCapture = true;
    // The editor hands its client back by UpdateCurrentClient, however it closes.
    CEditClientDlg dialog(m_state, this);
    dialog.DoModal();
    m_state.m_bClientPhotoCapture = false;
}

void CQelovan512Dlg::OnSelectClient()
{
    // The client list writes the chosen client into the shared state.
    CClientListDlg dialog(m_state, this);
    // Nothing changes unless a client was confirmed.
    if (dialog.DoModal() != IDOK)
        return;
    ShowFields();
    // The same checks as UpdateCurrentClient, apart from the photo capture flag, which is left as
    // it is.
    if (!m_state.m_bAdministratorLoggedIn
        && (m_state.m_strClientName.isEmpty() || m_state.m_strClientID.isEmpty())) {
        Message("string_noClient");
        return;
    }
    ShowClient();
    if (m_bIrisPageActive)
        m_pageIris.OnCaptureRightEye();
}

void CQelovan512Dlg::OnClientReport()
{
    // Reports need a client id; the name is not checked here.
    if (m_state.m_strClientID.isEmpty()) {
        Message("string_noClient");
        return;
    }
    CReportViewDlg(m_state, this).DoModal();
}

void CQelovan512Dlg::OnImportImage()
{
    if (m_state.m_strClientName.isEmpty() || m_state.m_strClientID.isEmpty()) {
        Message("string_noClient");
        return;
    }
    // An import goes into the page shown, so there has to be one; its timer is stopped during the
    // import, and the lists are read again afterwards.
    if (m_state.m_nCurrentPage < 0 || !PageActive(m_state.m_nCurrentPage)) {
        Message("string_noAnalysis");
        return;
    }
    const int page = m_state.m_nCurrentPage;
    Page(page).KillTimer(page);
    CImportImageDlg(m_state, this).DoModal();
    RefreshPageLists(page);
    StartPageTimer(page);
}

void CQelovan512Dlg::OnUserTools()
{
    CAddnewuser dialog(m_state, this);
    dialog.DoModal();
}

void CQelovan512Dlg::OnChangePassword()
{
    CPasswordDlg dialog(m_state, this);
    dialog.DoModal();
}

void CQelovan512Dlg::OnBackupMenu()
{
    const QRect button = GetDlgItemRect(IDC_BACKUP);
    // The menu opens just below the button's bottom left corner.
    const QPoint at = mapToGlobal(button.bottomLeft() + QPoint(0, 1));
    m_menuBackup.TrackPopupMenu(TPM_RIGHTBUTTON, at.x(), at.y(), this);
}

void CQelovan512Dlg::OnBackup()
{
    CBackupDlg(m_state, this).DoModal();
}

void CQelovan512Dlg::OnRestore()
{
    CRestoreDlg(m_state, this).DoModal();
}

void CQelovan512Dlg::OnExport()
{
    CCvsExport(m_state, this).DoModal();
}

// --- exit and About ----------------------------------------------------------------------------

void CQelovan512Dlg::OnOK()
{
    // Only a confirmed Exit ends the program; cancelling leaves everything as it was.
    if (Prompts::MessageBox(this, Say("string_exit"), QStringLiteral("Exit"),
            MB_OKCANCEL | MB_ICONWARNING | MB_TOPMOST)
        == IDOK)
        ExitProgram();
}

void CQelovan512Dlg::OnCancel()
{
    // The close box asks as OK does; Esc never gets here, the key filter drops it.
    OnOK();
}

void CQelovan512Dlg::ExitProgram()
{
    WriteLog(QStringLiteral("start exit"));
    // Drawing is turned off first, so any paint during the teardown draws no picture or logo while
    // the pictures are being released.
    m_bDrawEnabled = false;
    // The current picture is unset before the pictures it points at are released.
    SetCurrentPicture(nullptr);
    m_pClientPicture.Reset();
    WriteLog(QStringLiteral("free client ok"));
    m_pMalePicture.Reset();
    WriteLog(QStringLiteral("free user male ok"));
    m_pFemalePicture.Reset();
    WriteLog(QStringLiteral("free user female ok"));
    WriteLog(QStringLiteral("free Current ok"));
    WriteLog(QStringLiteral("Normal exit"));
    // The library, the instance socket and the device monitor are stopped before the dialog
    // closes, so none of them calls into it afterwards.
    StopPdfLibrary();
    m_instanceServer.Close();
    m_deviceMonitor.Stop();
    CDialog::OnOK();
}

void CQelovan512Dlg::OnRButtonUp(unsigned, const QPoint& point)
{
    // Linux has no title-bar system menu: its About item is the window's context menu.
    if (!m_menuSystem.IsMenu() || m_menuSystem.GetMenuItemCount() <= 0)
        return;
    const QPoint at = mapToGlobal(point);
    // TPM_RETURNCMD makes the chosen item come back as the result; 0 means nothing was chosen.
    const int chosen
        = m_menuSystem.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x(), at.y(), this);
    if (chosen)
        OnSysCommand(unsigned(chosen));
}

void CQelovan512Dlg::OnSysCommand(unsigned id)
{
    // The low four bits of the command are masked off before it is compared with the About item;
    // every other command is ignored.
    if ((id & 0xFFF0) != IDM_ABOUTBOX)
        return;
    CAboutDlg about(m_state, this);
    about.DoModal();
}
