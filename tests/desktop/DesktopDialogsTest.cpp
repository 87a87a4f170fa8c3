// Every dialog of the program on a desktop with a window manager, opened as the program opens it:
// it shows at its place (centred over its owner, or where it puts itself), Qt knows where it is
// on the screen, a modal one is active and has the keys, every combo box drops its list under its
// field, and a context menu opens at the mouse. What the user sees is taken from the X server.
#include "DesktopSession.h"
#include "MainWindowFixture.h"

#include "app/CAboutDlg.h"
#include "capture/CCaptureView.h"
#include "capture/CImageViewDlg.h"
#include "capture/CImportImageDlg.h"
#include "iris/CAnalysisDlg.h"
#include "iris/CCompareEyeDlg.h"
#include "iris/CDispResult.h"
#include "iris/CEditProductsDlg.h"
#include "iris/CExtraProductsDlg.h"
#include "iris/CEyeSampleDlg.h"
#include "iris/CTwinCompareDlg.h"
#include "platform/ui/Window.h"
#include "register/CAddLogo.h"
#include "register/CAddnewuser.h"
#include "register/CBackupDlg.h"
#include "register/CClientListDlg.h"
#include "register/CCompanyProfile.h"
#include "register/CCvsExport.h"
#include "register/CEditClientDlg.h"
#include "register/CPasswordDlg.h"
#include "register/CRestoreDlg.h"
#include "reports/CCompareDlg.h"
#include "reports/CHtmlout.h"
#include "reports/CReportViewDlg.h"
#include "resources/DialogTemplates.h"
#include "resources/dialogs/AboutDialog.h"
#include "resources/dialogs/AddLogoDialog.h"
#include "resources/dialogs/AddnewuserDialog.h"
#include "resources/dialogs/AnalysisDialog.h"
#include "resources/dialogs/BackupDialog.h"
#include "resources/dialogs/CaptureViewDialog.h"
#include "resources/dialogs/ClientListDialog.h"
#include "resources/dialogs/CompanyProfileDialog.h"
#include "resources/dialogs/CompareEyeDialog.h"
#include "resources/dialogs/CompareReportDialog.h"
#include "resources/dialogs/CvsExportDialog.h"
#include "resources/dialogs/DispResultDialog.h"
#include "resources/dialogs/EditClientDialog.h"
#include "resources/dialogs/EditProductsDialog.h"
#include "resources/dialogs/ExtraProductsDialog.h"
#include "resources/dialogs/EyeSampleDialog.h"
#include "resources/dialogs/HairAnalysisDialog.h"
#include "resources/dialogs/HairPageDialog.h"
#include "resources/dialogs/HairViewDialog.h"
#include "resources/dialogs/HtmloutDialog.h"
#include "resources/dialogs/ImageViewDialog.h"
#include "resources/dialogs/ImportImageDialog.h"
#include "resources/dialogs/IrisPageDialog.h"
#include "resources/dialogs/PasswordDialog.h"
#include "resources/dialogs/ReportViewDialog.h"
#include "resources/dialogs/RestoreDialog.h"
#include "resources/dialogs/SampleDialog.h"
#include "resources/dialogs/SkinAnalysisDialog.h"
#include "resources/dialogs/SkinCTDialog.h"
#include "resources/dialogs/SkinEditProductDialog.h"
#include "resources/dialogs/SkinEditTreatmentDialog.h"
#include "resources/dialogs/SkinPageDialog.h"
#include "resources/dialogs/SkinTreatmentDialog.h"
#include "resources/dialogs/TwinCompareDialog.h"
#include "skinhair/CHairAnalysis.h"
#include "skinhair/CHairView.h"
#include "skinhair/CSkinAnalysis.h"
#include "skinhair/CSkinCT.h"
#include "skinhair/CSkinEditProductDlg.h"
#include "skinhair/CSkinEditTreatmentDlg.h"
#include "skinhair/CSkinTreatmentDlg.h"
#include "skinhair/SkinAreas.h"
#include "skinhair/SkinProductList.h"
#include "support/PictureFiles.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <optional>
#include <set>

using RealInput::WaitFor;

namespace {

// Where the X server has a widget's top-left corner: what the user sees.
QPoint OnScreen(const QWidget* widget)
{
    const QWidget* window = widget->window();
    return DesktopSession::Current()->ScreenPosition(window->winId())
        + widget->mapTo(window, QPoint());
}

std::string Text(const QPoint& p)
{
    return std::to_string(p.x()) + "," + std::to_string(p.y());
}

// Where a dialog stands on the screen once it is shown.
enum class Place {
    OverOwner, // centred over its owner, inside the work area
    OnWorkArea, // centred on the work area
    FillsWorkArea, // its frame covers the work area
    MainWindowTopRight, // its top-right corner at the top-right of the main window's client area
};

// Centred over `over` on one axis (a frame from `start`, `length` long), or kept inside the work
// area where centring would take it out, as Windows centres a window.
bool CentredOn(
    int start, int length, int overStart, int overLength, int workStart, int workLength, int slack)
{
    int want = overStart + overLength / 2 - length / 2;
    want = std::max(workStart, std::min(want, workStart + workLength - length));
    return std::abs(start - want) <= slack;
}

// A window as the user sees it: where the server has it, with the frame the window manager gave
// it.
QRect SeenFrame(const QWidget* window)
{
    const QRect client = window->geometry();
    const QRect frame = window->frameGeometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
        frame.right() - client.right(), frame.bottom() - client.bottom());
    return QRect(OnScreen(window), window->size()).marginsAdded(margins);
}

testing::AssertionResult AtItsPlace(const CDialog& dialog, Place place, const QWidget* owner)
{
    const QRect work = dialog.screen()->availableGeometry();
    const QRect seen = SeenFrame(&dialog);
    bool placed = false;
    QRect over = work;
    if (place == Place::MainWindowTopRight) {
        over = QRect(OnScreen(owner), owner->size());
        placed = (seen.topRight() - over.topRight()).manhattanLength() <= 1;
    } else if (place == Place::FillsWorkArea) {
        placed = (seen.topLeft() - work.topLeft()).manhattanLength() <= 2
            && (seen.bottomRight() - work.bottomRight()).manhattanLength() <= 2;
    } else {
        if (place == Place::OverOwner)
            over = SeenFrame(owner);
        // A titled window is placed before the window manager has framed it: its frame may lie
        // off by half of what the frame adds.
        const QSize added = seen.size() - dialog.size();
        placed = CentredOn(seen.left(), seen.width(), over.left(), over.width(), work.left(),
                     work.width(), 2 + added.width() / 2)
            && CentredOn(seen.top(), seen.height(), over.top(), over.height(), work.top(),
                work.height(), 2 + added.height() / 2);
    }
    if (placed)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
        << "the window's frame is at " << Text(seen.topLeft()) << " sized " << seen.width() << "x"
        << seen.height() << ", its owner's at " << Text(over.topLeft()) << " sized " << over.width()
        << "x" << over.height() << ", the work area " << Text(work.topLeft()) << " sized "
        << work.width() << "x" << work.height();
}

// The popup window that `open` shows (a combo box's list, a context menu), where the server has
// it; it is closed again.
std::optional<QRect> PopupOpenedBy(const std::function<void()>& open)
{
    std::optional<QRect> seen;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&seen] {
        QWidget* popup = QApplication::activePopupWidget();
        if (seen || !popup || !popup->isVisible())
            return;
        // The server maps a popup at once: it is where Qt put it.
        seen = QRect(OnScreen(popup), popup->size());
        popup->close();
    });
    watch.start();
    open();
    WaitFor([&seen] { return seen.has_value(); }, 3000);
    watch.stop();
    WaitFor([] { return !QApplication::activePopupWidget(); }, 3000);
    return seen;
}

// A click as the user gives it, through the window, so that Qt works out the screen position
// from where it believes the window is; the pointer goes there first, as the user's hand takes
// it.
void ClickInWindow(QWidget* widget, const QPoint& at, Qt::MouseButton button)
{
    QWidget* window = widget->window();
    QCursor::setPos(OnScreen(widget) + at);
    QTest::mouseClick(window->windowHandle(), button, {}, widget->mapTo(window, at));
}

// A popup with its top-left corner at a point, or, where the screen ends below, with its
// bottom-left corner there (a menu) or at the top of the field (a list), as on Windows.
bool TopLeftAt(const QRect& popup, const QPoint& at)
{
    return (popup.topLeft() - at).manhattanLength() <= 3;
}
bool BottomLeftAt(const QRect& popup, const QPoint& at)
{
    return (popup.bottomLeft() + QPoint(0, 1) - at).manhattanLength() <= 3;
}

// The widget that gets the keys when the control has the focus.
const QWidget* KeyTaker(const QWidget* control)
{
    while (control && control->focusProxy())
        control = control->focusProxy();
    return control;
}

// The first control of the dialog's template that Tab reaches and the user can see and use;
// null when it has none.
const QWidget* FirstTabStop(const CDialog& dialog)
{
    for (const ControlTemplate& control : dialog.Template().controls) {
        const QWidget* widget = dialog.GetDlgItem(control.id);
        if (widget && widget->isVisible() && widget->isEnabled()
            && (GetWindowStyle(widget) & WS_TABSTOP)
            && (KeyTaker(widget)->focusPolicy() & Qt::TabFocus))
            return widget;
    }
    return nullptr;
}

// What every shown dialog does on the desktop. modal: it runs its own loop and should have the
// keys, at first in control `keys`, or where that is 0 in the first tab stop.
void CheckShown(CDialog& dialog, Place place, const QWidget* owner, bool modal, int keys = 0)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The keys go to the active window, to its focused control (a window with none takes them
    // itself): at first the control its set-up chose, or else the first control that Tab reaches
    // and the user can see and use, never one hidden or disabled.
    if (modal) {
        EXPECT_TRUE(WaitFor([&dialog] { return QApplication::activeWindow() == &dialog; }))
            << "the active window is "
            << (QApplication::activeWindow()
                       ? QApplication::activeWindow()->metaObject()->className()
                       : "none");
        const QWidget* first = keys ? dialog.GetDlgItem(keys) : FirstTabStop(dialog);
        const auto takesTheKeys = [&dialog, first] {
            const QWidget* focus = QApplication::focusWidget();
            return first ? focus == KeyTaker(first) : (!focus || focus == &dialog);
        };
        EXPECT_TRUE(WaitFor(takesTheKeys, 2000))
            << "the keys go to control " << GetDlgCtrlID(QApplication::focusWidget())
            << ", not to control " << (first ? GetDlgCtrlID(first) : 0);
    }
    // A window that its code moves while it shows gets there once the window manager has
    // moved it, and Qt learns of the move a moment later: on a busy machine a resized window may
    // be seen between its resize and its move, with Qt's belief agreeing at the old place, so
    // the two are awaited together.
    const auto believed = [&dialog] { return dialog.mapToGlobal(QPoint()) == OnScreen(&dialog); };
    WaitFor([&] { return AtItsPlace(dialog, place, owner) && believed(); }, 4000);
    EXPECT_TRUE(AtItsPlace(dialog, place, owner));
    EXPECT_TRUE(believed()) << "Qt believes the window is at " << Text(dialog.mapToGlobal(QPoint()))
                            << ", it is at " << Text(OnScreen(&dialog));

    for (QComboBox* combo : dialog.findChildren<QComboBox*>()) {
        if (!combo->isVisible() || !combo->isEnabled())
            continue;
        SCOPED_TRACE("combo box " + std::to_string(GetDlgCtrlID(combo)));
        ASSERT_GT(combo->count(), 0);
        for (int open = 0; open < 5; ++open) {
            // A click on its arrow, at the field's right end.
            const std::optional<QRect> list = PopupOpenedBy([combo] {
                ClickInWindow(
                    combo, QPoint(combo->width() - 6, combo->height() / 2), Qt::LeftButton);
            });
            ASSERT_TRUE(list) << "no list opened";
            const QPoint under = OnScreen(combo) + QPoint(0, combo->height());
            EXPECT_TRUE(TopLeftAt(*list, under) || BottomLeftAt(*list, OnScreen(combo)))
                << "the list opened at " << Text(list->topLeft()) << ", under the field is "
                << Text(under);
        }
    }

    // An edit's menu, where the dialog has one.
    for (QWidget* edit : dialog.findChildren<QWidget*>()) {
        const bool text = qobject_cast<QLineEdit*>(edit) || qobject_cast<QPlainTextEdit*>(edit);
        if (!text || !edit->isVisible() || !edit->isEnabled() || !GetDlgCtrlID(edit))
            continue;
        const QPoint at(edit->width() / 3, edit->height() / 2);
        const std::optional<QRect> menu
            = PopupOpenedBy([edit, at] { ClickInWindow(edit, at, Qt::RightButton); });
        ASSERT_TRUE(menu) << "no menu opened on edit " << GetDlgCtrlID(edit);
        const QPoint mouse = OnScreen(edit) + at;
        EXPECT_TRUE(TopLeftAt(*menu, mouse) || BottomLeftAt(*menu, mouse))
            << "edit " << GetDlgCtrlID(edit) << "'s menu opened at " << Text(menu->topLeft())
            << ", the mouse is at " << Text(mouse);
        break;
    }
}

class DesktopDialogs : public MainWindowTest
{
protected:
    DesktopDialogs()
    {
        m_state.SetProgramFolder(m_app);
        m_state.m_strLanguageFile = m_app + QStringLiteral("Elanguage.ini");
        m_state.m_iniLanguage.SetFile(m_state.m_strLanguageFile);
        m_state.m_strUserID = QStringLiteral("002");
        m_state.m_strUserFolder = m_app + QStringLiteral("002");
        m_state.m_strClientID = QStringLiteral("001");
        m_state.m_strClientFolder = m_app + QStringLiteral("002/001");
        m_state.m_strLoginName = QStringLiteral("anna");
        m_state.m_strClientName = QStringLiteral("Ines Moreau");
        m_state.m_strClientSex = QStringLiteral("Female");
        m_state.m_bAdministratorLoggedIn = true;
        for (const char* sub : { "iris", "skin", "hair", "report" })
            QDir().mkpath(m_state.m_strClientFolder + QLatin1Char('/') + QLatin1String(sub));
        m_picture = m_state.m_strClientFolder + QStringLiteral("/iris/Right20250101100000.jpg");
        EXPECT_TRUE(WriteJpeg(m_picture, 320, 240, Qt::darkGreen));
        m_state.m_strIrisImage[0] = m_picture;
        m_state.m_strHairImage[0] = m_picture;
        m_report = m_state.m_strClientFolder + QStringLiteral("/report/20250101100000.rpt");
        WriteIni(QStringLiteral("002/001/report/20250101100000.rpt"),
            QStringLiteral("[ReportType]\nType=Iris\nTypeInt=0\nClientname=Ines Moreau\n"));

        // What the lists of the eye samples and the skin analysis offer.
        WriteIni(QStringLiteral("Data/EyeSamples.ini"),
            QStringLiteral("[ESamples]\ntotal=1\n1=fibres.ini\n"));
        WriteIni(QStringLiteral("Data/fibres.ini"),
            QStringLiteral("[Samples]\nname=Fibres\ntotal=2\n[1]\ncontent1=Lacuna\nline=1\n"
                           "[2]\ncontent1=Rings\nline=1\n"));
        const QString conditions = SkinConditionFile(m_state.m_strDataFolder, 0);
        QDir().mkpath(QFileInfo(conditions).path());
        QString skin;
        for (int area = 0; area < kSkinAreaCount; ++area)
            skin += QStringLiteral("[%1]\ntotal=2\n1=%2\n2=%3\n")
                        .arg(SkinSection(area), EncipherSkinProduct(QStringLiteral("Cream")),
                            EncipherSkinProduct(QStringLiteral("Balm")));
        WriteIni(QStringLiteral("Data/skin/SkinE.dat"), skin);
        CIni list;
        list.SetFile(conditions);
        for (const char* area : { "Forehead", "Canthus", "Face", "Nose", "Chin", "Body" }) {
            list.WriteString(QLatin1String(area), QStringLiteral("total"), QStringLiteral("2"));
            list.WriteString(QLatin1String(area), QStringLiteral("1"), QStringLiteral("Dry"));
            list.WriteString(QLatin1String(area), QStringLiteral("2"), QStringLiteral("Oily"));
        }
        WriteIni(QStringLiteral("Data/skin/ef1.ini"),
            QStringLiteral("[Home]\nstr=At home\ntotal=1\n1=Oil wash\n"));
    }

    // The main window, active, with a user logged in: the owner of the dialogs.
    void OpenMainWindow()
    {
        AddUser(QStringLiteral("anna"), QStringLiteral("002"), QStringLiteral("secret"));
        Open();
        ASSERT_TRUE(RealInput::ShowActive(Window()));
    }

    // Runs the dialog modally over its owner, as its opener does, and checks it while it runs.
    void RunModal(CDialog& dialog, Place place, QWidget* owner,
        const std::function<void(CDialog&)>& inside = {}, int keys = 0)
    {
        WhileModal([&dialog] { return dialog.DoModal(); },
            [&](CDialog& shown) {
                EXPECT_EQ(&shown, &dialog);
                CheckShown(shown, place, owner, true, keys);
                if (inside)
                    inside(shown);
            });
    }

    // A modal dialog, made as its opener makes it, with the parent it gives (null for none);
    // each is centred over its owner.
    struct Case
    {
        const DialogTemplate& dialog;
        std::function<std::unique_ptr<CDialog>(QWidget* owner)> make;
        int keys = 0; // the control its set-up gives the keys; 0: none, the first tab stop has them
    };
    std::vector<Case> ModalCases();

    SharedState m_state;
    QString m_picture;
    QString m_report;
};

std::vector<DesktopDialogs::Case> DesktopDialogs::ModalCases()
{
    SharedState& s = m_state;
    std::vector<Case> cases;
    // The main window's own dialogs, which it opens with itself as parent.
    cases.push_back({ AboutDialog::Template(),
        [&s](QWidget* o) { return std::make_unique<CAboutDlg>(s, o); } });
    cases.push_back({ AddLogoDialog::Template(),
        [&s](QWidget* o) { return std::make_unique<CAddLogo>(s, o); } });
    cases.push_back({ EditClientDialog::Template(),
        [&s](QWidget* o) { return std::make_unique<CEditClientDlg>(s, o); } });
    cases.push_back({ ClientListDialog::Template(),
        [&s](QWidget* o) { return std::make_unique<CClientListDlg>(s, o); } });
    cases.push_back({ ReportViewDialog::Template(),
        [&s](QWidget* o) { return std::make_unique<CReportViewDlg>(s, o); } });
    cases.push_back({ ImportImageDialog::Template(),
        [&s](QWidget* o) { return std::make_unique<CImportImageDlg>(s, o); } });
    // Typing starts in the login: the full name above it is never shown.
    cases.push_back({ AddnewuserDialog::Template(),
        [&s](QWidget* o) { return std::make_unique<CAddnewuser>(s, o); },
        AddnewuserDialog::IDC_LOGIN });
    cases.push_back({ PasswordDialog::Template(),
        [&s](QWidget* o) { return std::make_unique<CPasswordDlg>(s, o); } });
    cases.push_back({ BackupDialog::Template(),
        [&s](QWidget* o) { return std::make_unique<CBackupDlg>(s, o); } });
    cases.push_back({ RestoreDialog::Template(),
        [&s](QWidget* o) { return std::make_unique<CRestoreDlg>(s, o); } });
    cases.push_back({ CvsExportDialog::Template(),
        [&s](QWidget* o) { return std::make_unique<CCvsExport>(s, o); } });
    // The user dialog's company profile, the analyses' picture viewer and report dialog, and
    // the hair analysis's width view, here over the main window.
    cases.push_back({ CompanyProfileDialog::Template(),
        [&s](QWidget* o) { return std::make_unique<CCompanyProfile>(s, o); } });
    cases.push_back({ ImageViewDialog::Template(), [this](QWidget* o) {
                         auto viewer = std::make_unique<CImageViewDlg>(o);
                         viewer->m_strImagePath = m_picture;
                         return viewer;
                     } });
    cases.push_back({ HtmloutDialog::Template(), [this](QWidget* o) {
                         auto page = std::make_unique<CHtmlout>(o);
                         page->SetInputs(m_state, m_report);
                         return page;
                     } });
    cases.push_back({ HairViewDialog::Template(), [this](QWidget* o) {
                         auto view = std::make_unique<CHairView>(m_state, o);
                         view->SetPicture(m_picture);
                         return view;
                     } });
    // The iris page's, with the main window as parent.
    cases.push_back({ AnalysisDialog::Template(),
        [&s](QWidget* o) { return std::make_unique<CAnalysisDlg>(s, true, o); } });
    cases.push_back({ TwinCompareDialog::Template(), [&s](QWidget* o) {
                         auto compare = std::make_unique<CTwinCompareDlg>(s, o);
                         compare->SetMode(0);
                         return compare;
                     } });
    cases.push_back({ CompareEyeDialog::Template(),
        [&s](QWidget* o) { return std::make_unique<CCompareEyeDlg>(s, o); } });
    cases.push_back({ EditProductsDialog::Template(),
        [&s](QWidget* o) { return std::make_unique<CEditProductsDlg>(s, o); } });
    cases.push_back({ CompareReportDialog::Template(),
        [&s](QWidget* o) { return std::make_unique<CCompareDlg>(s, o); } });
    cases.push_back({ EyeSampleDialog::Template(),
        [&s](QWidget* o) { return std::make_unique<CEyeSampleDlg>(s, o); } });
    cases.push_back({ ExtraProductsDialog::Template(),
        [&s](QWidget* o) { return std::make_unique<CExtraProductsDlg>(s, o); } });
    cases.push_back({ HairAnalysisDialog::Template(),
        [&s](QWidget* o) { return std::make_unique<CHairAnalysis>(s, o); } });
    // The skin page's and the skin analysis's, made without a parent: the window active when
    // they run owns them.
    cases.push_back({ SkinAnalysisDialog::Template(),
        [&s](QWidget*) { return std::make_unique<CSkinAnalysis>(s); } });
    cases.push_back({ SkinEditProductDialog::Template(),
        [&s](QWidget*) { return std::make_unique<CSkinEditProductDlg>(s); } });
    cases.push_back(
        { SkinCTDialog::Template(), [&s](QWidget*) { return std::make_unique<CSkinCT>(s); } });
    cases.push_back({ SkinEditTreatmentDialog::Template(),
        [](QWidget*) { return std::make_unique<CSkinEditTreatmentDlg>(); } });
    cases.push_back({ TwinCompareDialog::Template(), [&s](QWidget*) {
                         auto compare = std::make_unique<CTwinCompareDlg>(s);
                         compare->SetMode(1);
                         return compare;
                     } });
    cases.push_back({ CompareEyeDialog::Template(), [&s](QWidget*) {
                         auto compare = std::make_unique<CCompareEyeDlg>(s);
                         compare->m_nCompareMode = CCompareEyeDlg::kSkinMode;
                         return compare;
                     } });
    cases.push_back({ SkinTreatmentDialog::Template(), [&s](QWidget*) {
                         auto sheet = std::make_unique<CSkinTreatmentDlg>(
                             s.m_strDataFolder + "/skin", s.m_strLanguageFile, s.m_nLanguage);
                         sheet->m_nSheet = 1;
                         return sheet;
                     } });
    return cases;
}

} // namespace

TEST_F(DesktopDialogs, EveryModalDialogShowsAtItsPlaceWithItsListsAndMenusWhereTheUserLooks)
{
    std::set<int> listed = { Qelovan512Dialog::IDD, CaptureViewDialog::IDD, DispResultDialog::IDD,
        IrisPageDialog::IDD, SkinPageDialog::IDD, HairPageDialog::IDD };
    for (const Case& c : ModalCases())
        listed.insert(c.dialog.id);
    std::set<int> program;
    for (const DialogTemplate* dialog : AllDialogTemplates())
        if (dialog->id != SampleDialog::IDD)
            program.insert(dialog->id);
    EXPECT_EQ(listed, program) << "every dialog of the program, once";

    OpenMainWindow();
    // Where the user has moved it, so that centred over it is not centred on the screen.
    Window().move(24, 32);
    ASSERT_TRUE(WaitFor([this] { return OnScreen(&Window()) == Window().mapToGlobal(QPoint()); }));
    ASSERT_TRUE(WaitFor([this] { return SeenFrame(&Window()).topLeft() == QPoint(24, 32); }));
    for (const Case& c : ModalCases()) {
        SCOPED_TRACE("dialog " + std::to_string(c.dialog.id) + " \""
            + c.dialog.caption.toStdString() + "\"");
        // The user goes on in the main window, active again once the last dialog has closed.
        ASSERT_TRUE(WaitFor([this] { return QApplication::activeWindow() == &Window(); }));
        std::unique_ptr<CDialog> dialog = c.make(&Window());
        RunModal(*dialog, Place::OverOwner, &Window(), {}, c.keys);
    }
}

TEST_F(DesktopDialogs, TheResultDialogSitsAtTheTopRightOfTheMainWindowOverTheAnalysis)
{
    OpenMainWindow();
    CAnalysisDlg analysis(m_state, true, &Window());
    RunModal(analysis, Place::OverOwner, &Window(), [this](CDialog& owner) {
        CDispResult result(m_state, &owner);
        RunModal(result, Place::MainWindowTopRight, &Window());
    });
}

TEST_F(DesktopDialogs, TheMainWindowAndItsPagesAndTheCaptureViewAreAtTheirPlaces)
{
    m_cameras.PlugIn(FakeCameraSpec {});
    OpenMainWindow();
    CheckShown(Window(), Place::OnWorkArea, nullptr, true);
    // Its own menu, where Windows has the system menu.
    Prompts::SetAnswerer(nullptr);
    const QPoint at(8, Window().height() - 8);
    const std::optional<QRect> menu
        = PopupOpenedBy([&] { ClickInWindow(&Window(), at, Qt::RightButton); });
    Prompts::SetAnswerer(&m_prompts);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(TopLeftAt(*menu, OnScreen(&Window()) + at)) << Text(menu->topLeft());

    Login(QStringLiteral("anna"), QStringLiteral("secret"));
    // Each page in the page area, centred.
    const QRect area = Window().GetDlgItemRect(Qelovan512Dialog::IDC_PAGE_AREA);
    const std::pair<int, CDialog*> pages[] = { { Qelovan512Dialog::IDC_IRIS, &Window().IrisPage() },
        { Qelovan512Dialog::IDC_SKIN, &Window().SkinPage() },
        { Qelovan512Dialog::IDC_HAIR, &Window().HairPage() } };
    for (const auto& [button, page] : pages) {
        Click(button);
        ASSERT_TRUE(WaitFor([page] { return page->isVisible(); }));
        const QPoint want = area.topLeft()
            + QPoint((area.width() - page->width()) / 2, (area.height() - page->height()) / 2);
        EXPECT_LE((page->mapTo(&Window(), QPoint()) - want).manhattanLength(), 1)
            << "page of button " << button << " at " << Text(page->mapTo(&Window(), QPoint()));
    }

    // The capture view, made hidden at the start, shows over the main window.
    Window().OpenCaptureView(true, CCaptureView::kIris);
    CCaptureView& view = Window().CaptureView();
    ASSERT_TRUE(view.isVisible());
    CheckShown(view, Place::OverOwner, &Window(), false);
    view.OnCancelCapture();
}

TEST_F(DesktopDialogs, ASheetThatTogglesItsSizeIsWhereItShowsEachTime)
{
    m_cameras.PlugIn(FakeCameraSpec {});
    OpenMainWindow();
    Window().move(24, 32);
    // The "[]" buttons: the first click fills the work area (the capture view: its 4:3 full
    // size, centred), the second brings the window back centred over its owner.
    struct Toggle
    {
        int button;
        std::function<std::unique_ptr<CDialog>()> make;
    };
    const Toggle toggles[] = {
        { AnalysisDialog::IDC_MAXIMISE,
            [this] { return std::make_unique<CAnalysisDlg>(m_state, false, &Window()); } },
        { SkinAnalysisDialog::IDC_ENLARGE,
            [this] { return std::make_unique<CSkinAnalysis>(m_state); } },
        { HairAnalysisDialog::IDC_ENLARGE,
            [this] { return std::make_unique<CHairAnalysis>(m_state, &Window()); } },
    };
    const auto toggle = [](CDialog& dialog, int button, Place place, const QWidget* owner) {
        const QSize before = dialog.size();
        RealInput::Click(dialog, button);
        ASSERT_TRUE(WaitFor([&] { return dialog.isVisible() && dialog.size() != before; }));
        CheckShown(dialog, place, owner, false);
    };
    for (const Toggle& t : toggles) {
        SCOPED_TRACE("button " + std::to_string(t.button));
        ASSERT_TRUE(WaitFor([this] { return QApplication::activeWindow() == &Window(); }));
        std::unique_ptr<CDialog> dialog = t.make();
        RunModal(*dialog, Place::OverOwner, &Window(), [&](CDialog& shown) {
            for (const Place place : { Place::FillsWorkArea, Place::OverOwner })
                toggle(shown, t.button, place, &Window());
        });
    }

    Window().OpenCaptureView(true, CCaptureView::kIris);
    CCaptureView& view = Window().CaptureView();
    ASSERT_TRUE(view.isVisible());
    for (int twice = 0; twice < 2; ++twice)
        toggle(view, CaptureViewDialog::IDC_FULL_SIZE, Place::OverOwner, &Window());
    view.OnCancelCapture();
}
