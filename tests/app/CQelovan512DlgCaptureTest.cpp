// The main window's cameras: the start's enumeration, the Setup Source combo, the "R" and "L"
// buttons, hot-plugging, the capture view and the picture import, on scripted cameras.
#include "app/CQelovan512Dlg.h"

#include "MainWindowFixture.h"
#include "platform/ui/CListCtrl.h"
#include "platform/video/VideoWindow.h"
#include "resources/dialogs/CaptureViewDialog.h"
#include "resources/dialogs/EditClientDialog.h"
#include "resources/dialogs/HairPageDialog.h"
#include "resources/dialogs/ImportImageDialog.h"
#include "resources/dialogs/IrisPageDialog.h"
#include "resources/dialogs/SkinPageDialog.h"
#include "support/PictureFixture.h"
#include "support/WidgetEvents.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QWindow>

using namespace Qelovan512Dialog;

namespace {

// Adds to MainWindowTest the helpers that the camera tests share. m_cameras is the scripted camera
// set: a test plugs a camera in before Open so the start's enumeration finds it, or plugs it in
// during the run to exercise hot-plugging.
class MainWindowCameraTest : public MainWindowTest
{
protected:
    // Only the name is set and every other field keeps FakeCameraSpec's default. The tests below
    // count on the three formats that the first test's comment lists, two of which are MJPEG.
    static FakeCameraSpec Camera(const char* name)
    {
        FakeCameraSpec spec;
        spec.name = QLatin1String(name);
        return spec;
    }

    // The login makes client 001 current, which the capture tests need as the folder their
    // pictures are saved into. Because the assert sits in a void helper, a failure returns from
    // the helper only and the calling test goes on.
    void LoginUser()
    {
        AddUser(QStringLiteral("anna"), QStringLiteral("002"), QStringLiteral("secret"));
        Login(QStringLiteral("anna"), QStringLiteral("secret"));
        ASSERT_EQ(Window().State().m_strClientID, QStringLiteral("001"));
    }

    QComboBox* Source() { return Window().GetDlgItem<QComboBox>(IDC_SOURCE); }

    // Chooses a Setup Source entry as the user does.
    void ChooseSource(int entry)
    {
        // setCurrentIndex alone does not raise activated, the signal Qt emits only for a user's
        // own choice, so it is emitted by hand here to reach the window's handler.
        Source()->setCurrentIndex(entry);
        emit Source()->activated(entry);
    }

    // Counts how often a line appears anywhere in the run log, so a step that ran twice shows as a
    // count above one.
    qsizetype LogCount(const QString& line) const { return LogText().count(line); }

    // The user's click on the open capture view's Capture button; the view stays open for
    // the next picture.
    bool TakePicture()
    {
        // A hidden view has no button to click, so false is returned and every caller wraps the
        // call in ASSERT_TRUE.
        CCaptureView& view = Window().CaptureView();
        if (!view.isVisible())
            return false;
        auto* capture = view.GetDlgItem<QAbstractButton>(CaptureViewDialog::IDC_CAPTURE);
        // The click is sent to the view's native window at the button's centre, mapped into view
        // coordinates. It therefore goes through the window system's event delivery rather than
        // calling a slot.
        QTest::mouseClick(view.windowHandle(), Qt::LeftButton, {},
            capture->mapTo(&view, capture->rect().center()));
        return true;
    }

    QString Text(const char* section, const char* key) const
    {
        // Reads a key from the program folder's Elanguage.ini, which supplies the expected failure
        // messages and the language-dependent file-name prefixes.
        return Read(
            m_app + QStringLiteral("Elanguage.ini"), QLatin1String(section), QLatin1String(key));
    }

    // A click on a page's picture frame, as the user makes it.
    static void ClickFrame(CDialog& page, int id)
    {
        Notification click;
        click.id = id;
        click.code = STN_CLICKED;
        // The notification reaches the page directly as STN_CLICKED with the frame's id, with no
        // mouse event involved.
        page.SendNotification(click);
    }
};

TEST_F(MainWindowCameraTest, TheStartOpensTheCameraAndShowsItsSizes)
{
    const int id = m_cameras.PlugIn(Camera("Desk Camera"));
    Open();
    // The only camera is picked by the start. It is listed once in Setup Source and is already
    // streaming before anyone logs in.
    ASSERT_EQ(Source()->count(), 1);
    EXPECT_EQ(Source()->currentText(), QStringLiteral("Desk Camera"));
    EXPECT_TRUE(m_cameras.IsStreaming(id));
    // Of YUYV 640x480, MJPEG 640x480 and MJPEG 1280x720 the sizes list the two JPEG ones, and
    // the stream runs at the 640-wide one.
    EXPECT_EQ(Window().State().m_nVideoSizeCount, 2);
    // The button shows the index of the chosen video size: 0 stands for the 640-wide MJPEG entry
    // of the two listed.
    EXPECT_EQ(Window().GetDlgItemText(IDC_VIDEO_SIZE), QStringLiteral("0"));
    EXPECT_EQ(m_cameras.StreamingFormat(id).width, 640);
    EXPECT_EQ(m_cameras.StreamingFormat(id).pixelFormat, PixelFormat::Mjpeg);
    const QString log = LogText();
    EXPECT_FALSE(log.contains(QStringLiteral("No device is found!")));
    // Each line is searched for from where the previous one was found. The loop therefore fails if
    // any step is missing or was logged before the step listed ahead of it.
    qsizetype at = 0;
    for (const char* line : { "setup capture dialogs OK!", "1 ds devices found!", "init video 0!",
             "init video device 0 ok!", "2 video size was(were) found!", "Reset device finished!",
             "set up video resolution OK!", "capture devices OK!", "init dialog ok!" }) {
        at = log.indexOf(QLatin1String(line), at);
        ASSERT_GE(at, 0) << line << "\n" << log.toStdString();
    }
    // The view is made hidden, its capture buttons enabled by the open camera; the size buttons
    // wait for a login.
    EXPECT_FALSE(Window().CaptureView().isVisible());
    EXPECT_TRUE(Window().CaptureView().IsDlgItemEnabled(CaptureViewDialog::IDC_CAPTURE));
    // The view's Capture button depends only on the camera, while the size buttons stay disabled
    // until a user logs in.
    EXPECT_FALSE(Enabled(IDC_VIDEO_SIZE));
    LoginUser();
    EXPECT_TRUE(Enabled(IDC_VIDEO_SIZE));
    EXPECT_TRUE(Enabled(IDC_STILL_SIZE));
    EXPECT_TRUE(Enabled(IDC_SOURCE));
}

TEST_F(MainWindowCameraTest, WithoutACameraTheViewSaysSoAndNothingOpens)
{
    Open();
    EXPECT_EQ(Source()->count(), 0);
    EXPECT_FALSE(Window().CaptureVideo().HasCamera());
    // With no camera, asking for the view leaves it hidden and gives exactly one string_nocamera
    // message.
    Window().State().OpenCaptureView(true, CCaptureView::kIris);
    EXPECT_FALSE(Window().CaptureView().isVisible());
    EXPECT_EQ(m_prompts.messages(), QStringList { Say("string_nocamera") });
    EXPECT_FALSE(Window().CaptureView().IsDlgItemEnabled(CaptureViewDialog::IDC_CAPTURE));
}

TEST_F(MainWindowCameraTest, TheCaptureViewOpensForThePagesPicture)
{
    m_cameras.PlugIn(Camera("Desk Camera"));
    Open();
    struct Case
    {
        // mode is the view's capture mode, area the skin page's m_nCaptureArea and view the hair
        // page's m_nCaptureView. Both are set on every case so that a value left by an earlier
        // case cannot change the caption. title is the language key of the expected button text.
        const char* what;
        int mode, area, view;
        const char* title;
    };
    const Case cases[] = {
        { "iris", CCaptureView::kIris, -1, 0, "captureright" },
        { "skin, nose", CCaptureView::kSkin, 3, 0, "captureNose" },
        { "hair, left side", CCaptureView::kHair, -1, 3, "capturelefthead" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window().SkinPage().m_nCaptureArea = c.area;
        Window().HairPage().m_nCaptureView = c.view;
        Window().State().OpenCaptureView(true, c.mode);
        EXPECT_TRUE(Window().CaptureView().isVisible());
        EXPECT_EQ(Window().CaptureView().CaptureMode(), c.mode);
        EXPECT_EQ(
            Window().CaptureView().GetDlgItemText(CaptureViewDialog::IDC_OK_RIGHT), Say(c.title));
        // The preview shows in the view's video area.
        EXPECT_TRUE(
            Window().CaptureView().VideoArea()->isAncestorOf(Window().CaptureVideo().Window()));
        // Closing the view lets the next case open it again from hidden.
        Window().CaptureView().OnCancelCapture();
        EXPECT_FALSE(Window().CaptureView().isVisible());
    }
    // No case may raise a prompt of any kind.
    EXPECT_TRUE(m_prompts.asked().empty());
}

TEST_F(MainWindowCameraTest, ChoosingASourceOrASizeReopensTheCamera)
{
    const int first = m_cameras.PlugIn(Camera("Desk Camera"));
    const int second = m_cameras.PlugIn(Camera("Microscope"));
    Open();
    LoginUser();
    // Without the first-kind camera the last one listed stays open.
    EXPECT_EQ(Source()->currentIndex(), 1);
    EXPECT_TRUE(m_cameras.IsStreaming(second));
    EXPECT_FALSE(m_cameras.IsStreaming(first));

    // Choosing entry 0 opens the first camera and drops the second one's open count to 0, so the
    // two are never open at once.
    ChooseSource(0);
    EXPECT_TRUE(m_cameras.IsStreaming(first));
    EXPECT_EQ(m_cameras.OpenDevices(second), 0);
    EXPECT_TRUE(LogText().contains(QStringLiteral("init video 0 ended!")));

    // The answer is queued before the click because the click shows the menu and takes the queued
    // entry at once. Entry 1 is the second size, 1280 x 720.
    m_prompts.AnswerMenu(CameraSelection::ID_VIDEO_SIZE_FIRST + 1);
    Click(IDC_VIDEO_SIZE);
    ASSERT_EQ(m_prompts.asked().size(), 1u);
    EXPECT_EQ(m_prompts.asked().front().kind, ScriptedPrompts::Asked::Menu);
    // The menu text joins its entries with '|', each written as index, width and height.
    EXPECT_EQ(m_prompts.asked().front().text, QStringLiteral("0 : 640 x 480|1 : 1280 x 720"));
    EXPECT_EQ(Window().GetDlgItemText(IDC_VIDEO_SIZE), QStringLiteral("1"));
    EXPECT_EQ(m_cameras.StreamingFormat(first).width, 1280);

    m_prompts.AnswerMenu(CameraSelection::ID_STILL_SIZE_FIRST + 1);
    Click(IDC_STILL_SIZE);
    EXPECT_EQ(Window().GetDlgItemText(IDC_STILL_SIZE), QStringLiteral("1"));
    // The expected 2 is the place of MJPEG 1280 x 720 among the three formats listed in the first
    // test, counting from 0.
    EXPECT_EQ(Window().CaptureVideo().StillFormatIndex(), 2);
    EXPECT_TRUE(m_cameras.IsStreaming(first));

    // "R" looks for the cameras again from the start.
    Click(IDC_RESET_SOURCE);
    const QString log = LogText();
    // The search starts at the last hard reset, so the start's own "ds devices found!" line cannot
    // satisfy it.
    const qsizetype reset = log.lastIndexOf(QStringLiteral("Hard reset device!"));
    ASSERT_GE(reset, 0);
    EXPECT_GT(log.indexOf(QStringLiteral("2 ds devices found!"), reset), reset);
    // After the reset, the same rule as at the start picks the camera listed last.
    EXPECT_TRUE(m_cameras.IsStreaming(second));
}

TEST_F(MainWindowCameraTest, PluggingAndUnpluggingFindsTheCamerasOnceTheBurstHasPassed)
{
    Open();
    // The hook is installed after Open, so the start's enumeration, done with no camera, is not
    // affected by it.
    m_cameras.onHotPlug = [this] {
        // One camera brings several events.
        for (int event = 0; event < 3; ++event)
            Window().OnCaptureDeviceChange();
    };
    const int id = m_cameras.PlugIn(Camera("Desk Camera"));
    // Right after PlugIn the list is still empty because the window waits before enumerating. The
    // three events are then handled together.
    EXPECT_EQ(Source()->count(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Source()->count() == 1; }));
    EXPECT_TRUE(m_cameras.IsStreaming(id));
    // The extra 100 ms gives a second enumeration time to run. Exactly one "ds devices found!"
    // line shows that the burst was handled once.
    QTest::qWait(100);
    EXPECT_EQ(LogCount(QStringLiteral("ds devices found!")), 1);

    m_cameras.Unplug(id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Source()->count() == 0; }));
    EXPECT_FALSE(Window().CaptureVideo().HasCamera());
    // Two such lines are expected: one from the start without a camera and one after the unplug.
    EXPECT_EQ(LogCount(QStringLiteral("No device is found!")), 2);
    EXPECT_TRUE(m_prompts.asked().empty());
}

TEST_F(MainWindowCameraTest, ImportImageBringsAPictureOntoTheShownPage)
{
    // A 120 x 90 dark green picture is written outside the client's folders before the window
    // opens.
    const QString picture = m_folder.File(QStringLiteral("pick/eye.jpg"));
    QDir().mkpath(QFileInfo(picture).path());
    ASSERT_TRUE(WritePicture(picture, 120, 90, Qt::darkGreen));
    Open();
    LoginUser();
    // Page 0 is the iris page, so the import dialog shows its iris group and hides the skin one.
    ASSERT_EQ(Window().CurrentPage(), 0);

    const bool opened = OpensModal([this] { Click(IDC_IMPORT_IMAGE); },
        [&](CDialog& dialog) {
            EXPECT_EQ(dialog.IDD(), ImportImageDialog::IDD);
            EXPECT_TRUE(dialog.IsDlgItemVisible(ImportImageDialog::IDC_IRIS_GROUP));
            EXPECT_FALSE(dialog.IsDlgItemVisible(ImportImageDialog::IDC_SKIN_GROUP));
            // The file answer is queued before Select, which asks for a file at once.
            m_prompts.AnswerFile(picture);
            RealInput::Click(dialog, ImportImageDialog::IDC_SELECT);
            RealInput::Click(dialog, ImportImageDialog::IDC_IMPORT);
            RealInput::Click(dialog, IDOK);
        });
    ASSERT_TRUE(opened);
    EXPECT_EQ(m_prompts.messages(),
        QStringList { Read(m_app + QStringLiteral("Elanguage.ini"), QStringLiteral("ImportImage"),
            QStringLiteral("string_success")) });
    // The imported picture lands in user 002's client 001 iris folder under a Right prefix.
    const QStringList imported
        = QDir(m_app + QStringLiteral("002/001/iris")).entryList({ QStringLiteral("Right*.jpg") });
    EXPECT_EQ(imported.size(), 1);
    // The page lists it at once, and its timer runs again.
    EXPECT_EQ(
        Window().IrisPage().GetDlgItem<CListCtrl>(IrisPageDialog::IDC_RIGHT_LIST)->GetItemCount(),
        1);
    const QList<QTimer*> timers = Window().IrisPage().findChildren<QTimer*>();
    EXPECT_TRUE(std::any_of(timers.begin(), timers.end(), [](QTimer* t) { return t->isActive(); }));
}

TEST_F(MainWindowCameraTest, TheEditorsPhotoIsTakenInTheViewWhileTheEditorStaysOpen)
{
    m_cameras.PlugIn(Camera("Desk Camera"));
    Open();
    LoginUser();
    // The new client takes id 002 under user 002, so its photo is named from both ids inside the
    // new client's folder.
    const QString photo = m_app + QStringLiteral("002/002/002002.jpg");
    const bool opened = OpensModal([this] { Click(IDC_EDIT_CLIENT); },
        [&](CDialog& editor) {
            // A client without an id is added first.
            editor.SetDlgItemText(EditClientDialog::IDC_NAME, QStringLiteral("Cleo"));
            RealInput::Click(editor, EditClientDialog::IDC_SNAPSHOT);
            CCaptureView& view = Window().CaptureView();
            ASSERT_TRUE(view.isVisible());
            EXPECT_EQ(view.CaptureMode(), CCaptureView::kClientPhoto);
            EXPECT_EQ(view.GetDlgItemText(CaptureViewDialog::IDC_OK_RIGHT), Say("captureOK"));
            EXPECT_EQ(view.windowTitle(), CaptureViewDialog::Template().caption);
            // The modal editor leaves the view open to the user's click, which goes through the
            // window system as a real one does.
            auto* capture = view.GetDlgItem<QAbstractButton>(CaptureViewDialog::IDC_CAPTURE);
            QTest::mouseClick(view.windowHandle(), Qt::LeftButton, {},
                capture->mapTo(&view, capture->rect().center()));
            // Allows up to 10 seconds for the capture to finish and hide the view.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !view.isVisible(); }, 10000));
            EXPECT_TRUE(editor.isVisible());
            EXPECT_EQ(editor.GetDlgItemText(EditClientDialog::IDC_PICTURE), photo);
            RealInput::Click(editor, IDOK);
        });
    ASSERT_TRUE(opened);
    // 640 x 480 is the stream's size, so the photo came from the video at the chosen size.
    EXPECT_EQ(PictureSize(photo), QSize(640, 480));
    EXPECT_EQ(
        Read(m_app + QStringLiteral("002.ini"), QStringLiteral("002"), QStringLiteral("Picture")),
        photo);
    EXPECT_EQ(Window().State().m_strClientPhoto, photo);
    EXPECT_TRUE(m_prompts.asked().empty())
        << m_prompts.messages().join(QLatin1Char('|')).toStdString();

    // With the editor gone, the view opens for the pages as before and takes the click.
    CCaptureView& view = Window().CaptureView();
    Window().State().OpenCaptureView(true, CCaptureView::kIris);
    ASSERT_TRUE(view.isVisible());
    // Outside the editor, the view's native window is transient for the main window's.
    EXPECT_EQ(view.windowHandle()->transientParent(), Window().windowHandle());
    auto* capture = view.GetDlgItem<QAbstractButton>(CaptureViewDialog::IDC_CAPTURE);
    QTest::mouseClick(
        view.windowHandle(), Qt::LeftButton, {}, capture->mapTo(&view, capture->rect().center()));
    // After the click the view waits for the page to take the picture. The cancel handler then
    // closes it.
    EXPECT_TRUE(view.IsWaiting());
    view.OnCancelCapture();
}

TEST_F(MainWindowCameraTest, TheIrisPageTakesTheViewsPictureAsTheEyesNewest)
{
    m_cameras.PlugIn(Camera("Desk Camera"));
    Open();
    LoginUser();
    CIrisDialog& page = Window().IrisPage();
    const QDir iris(m_app + QStringLiteral("002/001/iris"));
    // A click on the left frame opens the view in iris mode for the left eye.
    ClickFrame(page, IrisPageDialog::IDC_LEFT_FRAME);
    EXPECT_EQ(Window().CaptureView().CaptureMode(), CCaptureView::kIris);
    // A left eye's picture: the view's caption names no eye.
    EXPECT_EQ(Window().CaptureView().windowTitle(), CaptureViewDialog::Template().caption);
    // TakePicture only clicks; the page's timer moves the picture later, and the wait below allows
    // up to 10 seconds for the left list to reach one entry.
    ASSERT_TRUE(TakePicture());
    // The page's timer takes it: the left eye's newest picture, the camera's file gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.LeftNames().size() == 1; }, 10000));
    const QStringList saved = iris.entryList({ QStringLiteral("Left*.jpg") });
    ASSERT_EQ(saved, page.LeftNames());
    EXPECT_EQ(PictureSize(iris.filePath(saved.front())), QSize(640, 480));
    // Once the page has taken the picture, the camera no longer holds a written file.
    EXPECT_FALSE(Window().CaptureVideo().IsPictureWritten());
    EXPECT_TRUE(m_prompts.asked().empty())
        << m_prompts.messages().join(QLatin1Char('|')).toStdString();

    // Without a client nothing is saved anywhere; the user is told once and the picture is
    // no longer waiting.
    Window().State().m_strClientFolder.clear();
    // With the client folder cleared, LoadClient leaves the page with no place to save.
    page.LoadClient();
    ClickFrame(page, IrisPageDialog::IDC_RIGHT_FRAME);
    ASSERT_TRUE(TakePicture());
    const QString fail = Text("IrisDialog", "string_capturefail");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_prompts.messages().empty(); }, 10000));
    // The extra 300 ms lets a second message arrive if one were raised. The exact one-message
    // check below then shows that the failure is reported only once.
    QTest::qWait(300);
    EXPECT_EQ(m_prompts.messages(), QStringList { fail });
    EXPECT_EQ(m_prompts.asked().back().caption, Say("capture"));
    EXPECT_TRUE(iris.entryList({ QStringLiteral("Right*.jpg") }).isEmpty());
    EXPECT_FALSE(Window().CaptureVideo().IsPictureWritten());
}

TEST_F(MainWindowCameraTest, TheSkinPageTakesTheViewsPicturesForTheAreaClicked)
{
    m_cameras.PlugIn(Camera("Desk Camera"));
    Open();
    LoginUser();
    Click(IDC_SKIN);
    CSkinDialog& page = Window().SkinPage();
    // The control rectangles are stored first, because the nose spot's centre is read from the
    // stored rectangle.
    page.StoreControlRects();
    const QPoint nose = page.GetDlgItemRect(SkinPageDialog::IDC_NOSE_SPOT).center();
    // Moving the pointer before pressing puts it over the spot, as a user's hand would.
    SendMouse(&page, QEvent::MouseMove, nose);
    SendMouse(&page, QEvent::MouseButtonPress, nose, Qt::LeftButton);
    EXPECT_EQ(Window().CaptureView().CaptureMode(), CCaptureView::kSkin);
    EXPECT_EQ(
        Window().CaptureView().GetDlgItemText(CaptureViewDialog::IDC_OK_RIGHT), Say("captureNose"));
    // Every picture of the open view goes to the area clicked.
    const QDir skin(m_app + QStringLiteral("002/001/skin"));
    // Two pictures in a row go to the nose area without another click, and after each one the
    // area's selection stays at -1.
    for (int taken = 1; taken <= 2; ++taken) {
        ASSERT_TRUE(TakePicture());
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return page.AreaNames(kSkinNose).size() == taken; }, 10000));
        // The file prefix is the language file's word for nose, so the saved names follow the
        // language.
        EXPECT_EQ(skin.entryList({ Text("ImportImage", "nose") + QStringLiteral("*.jpg") }).size(),
            taken);
        EXPECT_EQ(page.Selection(kSkinNose), -1);
    }
    EXPECT_TRUE(m_prompts.asked().empty())
        << m_prompts.messages().join(QLatin1Char('|')).toStdString();

    Window().State().m_strClientFolder.clear();
    page.LoadClient();
    // The capture area is set to nose again for the capture that must fail.
    page.m_nCaptureArea = kSkinNose;
    ASSERT_TRUE(TakePicture());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_prompts.messages().empty(); }, 10000));
    QTest::qWait(300);
    EXPECT_EQ(m_prompts.messages(), QStringList { Text("SkinDlg", "string_capturefail") });
    EXPECT_EQ(m_prompts.asked().back().caption, Say("capture"));
    // The two earlier pictures remain and no file is added.
    EXPECT_EQ(skin.entryList(QDir::Files).size(), 2);
    EXPECT_FALSE(Window().CaptureVideo().IsPictureWritten());
}

TEST_F(MainWindowCameraTest, TheHairPageTakesTheViewsPictureWithItsThumbnail)
{
    m_cameras.PlugIn(Camera("Desk Camera"));
    Open();
    LoginUser();
    Click(IDC_HAIR);
    CHairDialog& page = Window().HairPage();
    // The second picture frame is the back of the head, view 2.
    ClickFrame(page, HairPageDialog::IDC_PICTURE2);
    EXPECT_EQ(Window().CaptureView().CaptureMode(), CCaptureView::kHair);
    EXPECT_EQ(Window().CaptureView().GetDlgItemText(CaptureViewDialog::IDC_OK_RIGHT),
        Say("capturebackhead"));
    ASSERT_TRUE(TakePicture());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.Names(2).size() == 1; }, 10000));
    const QDir hair(m_app + QStringLiteral("002/001/hair"));
    // Only names with the hair prefix followed by T are listed for view 2.
    EXPECT_EQ(
        hair.entryList({ Text("ImportImage", "hair") + QStringLiteral("T*.jpg") }), page.Names(2));
    // The other three views stay empty.
    for (int view : { 1, 3, 4 })
        EXPECT_TRUE(page.Names(view).isEmpty()) << view;
    // The list shows the picture, not only its name.
    auto* list = page.GetDlgItem<CListCtrl>(HairPageDialog::IDC_LIST2);
    ASSERT_EQ(list->GetItemCount(), 1);
    // The list's normal image list holds one image, used by item 0, so the list shows the picture
    // itself.
    EXPECT_EQ(list->GetImageList(LVSIL_NORMAL)->GetImageCount(), 1);
    EXPECT_EQ(list->GetItemImage(0), 0);
    EXPECT_TRUE(m_prompts.asked().empty())
        << m_prompts.messages().join(QLatin1Char('|')).toStdString();

    Window().State().m_strClientFolder.clear();
    page.LoadClient();
    // The view is set to 2 again for the capture that must fail.
    page.m_nCaptureView = 2;
    ASSERT_TRUE(TakePicture());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_prompts.messages().empty(); }, 10000));
    QTest::qWait(300);
    EXPECT_EQ(m_prompts.messages(), QStringList { Text("HairDialog", "string_capturefail") });
    EXPECT_EQ(m_prompts.asked().back().caption, Say("capture"));
    // The folder still holds only its one earlier file.
    EXPECT_EQ(hair.entryList(QDir::Files).size(), 1);
}

} // namespace
