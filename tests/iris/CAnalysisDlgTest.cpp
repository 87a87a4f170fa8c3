#include "IrisFixture.h"

#include "iris/CAnalysisDlg.h"
#include "iris/CDispResult.h"
#include "platform/tooltip/TipWindow.h"
#include "platform/ui/CListCtrl.h"
#include "resources/dialogs/AnalysisDialog.h"
#include "resources/dialogs/DispResultDialog.h"
#include "resources/dialogs/HtmloutDialog.h"
#include "resources/dialogs/ImageViewDialog.h"
#include "support/RealInput.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QSlider>
#include <QTest>

using namespace AnalysisDialog;

namespace {

const QPoint kCentre(200, 150);
constexpr int kPupil = 20;
constexpr int kBowel = 60;
constexpr int kIris = 110;

bool WaitFor(const std::function<bool()>& condition, int ms = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < ms)
        QTest::qWait(10);
    return condition();
}

class CAnalysisDlgTest : public IrisDialogTest
{
protected:
    CAnalysisDlgTest()
    {
        WriteZone(QStringLiteral("ei3.dat"), QStringLiteral("Transverse colon"));
        Language(QStringLiteral("Qelo"), QStringLiteral("language"), QStringLiteral("0"));
        CIni settings;
        settings.SetFile(m_state.m_strSettingsFile);
        settings.WriteString(
            QStringLiteral("Qelo"), QStringLiteral("language"), QStringLiteral("0"));
    }

    QString Report() const { return m_state.m_strClientFolder + QStringLiteral("/report"); }
    QString Temp() const { return Report() + QStringLiteral("/tempdata.ini"); }

    static void Mouse(
        CDialog& dialog, QEvent::Type type, const QPoint& at, Qt::MouseButton button = Qt::NoButton)
    {
        QMouseEvent event(type, QPointF(at), dialog.mapToGlobal(QPointF(at)), button,
            type == QEvent::MouseMove ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
        QApplication::sendEvent(&dialog, &event);
    }
    static void MoveAndClick(CDialog& dialog, const QPoint& at)
    {
        Mouse(dialog, QEvent::MouseMove, at);
        Mouse(dialog, QEvent::MouseButtonPress, at, Qt::LeftButton);
        Mouse(dialog, QEvent::MouseButtonRelease, at, Qt::LeftButton);
    }

    // Set, then four clicks on each eye: the left eye's setting starts by itself.
    static void SetBothEyes(CAnalysisDlg& dialog)
    {
        Click(dialog, IDC_SET);
        for (int eye = 0; eye < 2; ++eye)
            for (int distance : { 0, kPupil, kBowel, kIris })
                MoveAndClick(dialog, kCentre + QPoint(distance, 0));
    }

    // Acts once on the result dialog when a hover tick opens it.
    void AnswerResultDialog(const std::function<void(CDialog&)>& act)
    {
        auto* watch = new QTimer(&m_watch);
        QObject::connect(watch, &QTimer::timeout, watch, [watch, act] {
            if (auto* result = qobject_cast<CDispResult*>(QApplication::activeModalWidget())) {
                watch->stop();
                act(*result);
                watch->deleteLater();
            }
        });
        watch->start(10);
    }

    // A click on the zone at an angle of ring 2, handled on the next tick.
    void ClickZone(CAnalysisDlg& dialog, float angle)
    {
        MoveAndClick(dialog, PolarToPoint(kCentre.x(), kCentre.y(), angle, 40));
        ASSERT_TRUE(WaitFor([&] { return !dialog.m_bClickPending; }));
        QTest::qWait(20);
    }

    QObject m_watch;
};

// The text of the tip on screen, empty when none shows.
QString ShownTip()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* tip = dynamic_cast<TipWindow*>(window); tip && tip->isVisible())
            return tip->Text();
    return QString();
}

TEST_F(CAnalysisDlgTest, RefusesToOpenWithoutAClientsReportFolder)
{
    for (const QString& client : { QString(), m_folder.File(QStringLiteral("001/002")) }) {
        m_prompts.Clear();
        m_state.m_strClientFolder = client;
        CAnalysisDlg dialog(m_state, true);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(m_prompts.messages(),
            QStringList {
                Say(QStringLiteral("AnalysisDlg"), QStringLiteral("string_noreportfolder")) });
    }
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/report/tempdata.ini")));
    EXPECT_FALSE(QFileInfo::exists(m_folder.File(QStringLiteral("001/002/report"))));
}

TEST_F(CAnalysisDlgTest, OpensOnAFreshReportWithDefaultCircles)
{
    m_folder.Write(QStringLiteral("001/001/report/tempdata.ini"),
        Utf16le(QStringLiteral("[report0]\r\neye=left\r\n")));
    CAnalysisDlg dialog(m_state, true);
    dialog.Create();
    EXPECT_EQ(TempFolder::Read(Temp()), QByteArray("\xFF\xFE"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("AnalysisDlg"));
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_LIGHT), BST_CHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_HOLE), BST_CHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_RIGHT), BST_CHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_LEFT), BST_UNCHECKED);
    EXPECT_FALSE(dialog.IsDlgItemEnabled(IDC_SAVE));
    EXPECT_FALSE(dialog.IsDlgItemEnabled(IDC_COMMENT));
    EXPECT_FALSE(dialog.IsDlgItemVisible(IDC_COMMENT2));
    EXPECT_EQ(
        dialog.GetDlgItemText(IDC_SET), Say(QStringLiteral("AnalysisDlg"), QStringLiteral("set")));
    EXPECT_EQ(dialog.GetDlgItemText(IDC_SHOW_GRAPHIC),
        Say(QStringLiteral("AnalysisDlg"), QStringLiteral("showgraphic")));
    EXPECT_EQ(dialog.GetDlgItemText(IDC_ANGLE_TEXT), QStringLiteral("0.0"));
    EXPECT_TRUE(dialog.GetDlgItemText(IDC_FILE_NAME).isEmpty());
    EXPECT_EQ(dialog.m_strEyeFallbackFile, m_state.m_strDataFolder + QStringLiteral("/Eye.jpg"));

    // The frame is 4:3 and the chart starts 0.7 of its width across.
    const int width = dialog.m_nPictureWidth;
    EXPECT_EQ(dialog.m_nPictureHeight, width / 4 * 3);
    const int map = static_cast<int>(static_cast<float>(width) * 0.7f);
    EXPECT_EQ(dialog.m_circles.m_nMapDiameter, map);
    EXPECT_EQ(dialog.m_circles.m_nIrisRadius, static_cast<int>(map * 0.4));
    EXPECT_EQ(dialog.m_circles.m_circlesLeft.bowelRadius,
        static_cast<int>(static_cast<int>(map * 0.4) * 0.45));
    EXPECT_EQ(dialog.m_circles.m_ptCentre, QPoint(width / 2, dialog.m_nPictureHeight / 2));
}

TEST_F(CAnalysisDlgTest, ChosenPicturesAndChartMapsBySexAndLanguage)
{
    QImage eye(40, 30, QImage::Format_RGB32);
    eye.fill(Qt::blue);
    const QString right
        = m_state.m_strClientFolder + QStringLiteral("/iris/Right20250101090000.jpg");
    ASSERT_TRUE(eye.save(right, "JPEG"));
    m_state.m_strIrisImage[0] = right;
    m_state.m_strIrisImage[1] = m_state.m_strClientFolder + QStringLiteral("/iris/gone.jpg");
    QDir().mkpath(m_state.m_strDataFolder + QStringLiteral("/map"));
    int size = 10;
    for (const char* name : { "rightEM", "leftEM", "rightSM", "leftSM", "rightEF", "leftEF" }) {
        QImage map(size, size, QImage::Format_ARGB32);
        map.fill(Qt::transparent);
        map.save(m_state.m_strDataFolder + QStringLiteral("/map/") + QLatin1String(name)
            + QStringLiteral(".png"));
        ++size;
    }
    m_state.m_strClientSex = Say(QStringLiteral("AnalysisDlg"), QStringLiteral("male"));

    struct Case
    {
        int language;
        int rightWidth;
        int leftWidth;
    };
    const Case cases[] = { { 0, 10, 11 }, { 5, 10, 11 }, { 2, 12, 13 }, { 20, 0, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        m_state.m_nLanguage = c.language;
        CAnalysisDlg dialog(m_state, true);
        dialog.Create();
        EXPECT_TRUE(dialog.m_bMale);
        EXPECT_EQ(dialog.m_imgMapRight.width(), c.rightWidth);
        EXPECT_EQ(dialog.m_imgMapLeft.width(), c.leftWidth);
        EXPECT_EQ(dialog.GetDlgItemText(IDC_FILE_NAME), QStringLiteral("Right20250101090000"));
        EXPECT_TRUE(dialog.m_pRightImage);
        EXPECT_FALSE(dialog.m_pLeftImage); // neither its picture nor the fallback is there
    }
    m_state.m_nLanguage = 0;
    m_state.m_strClientSex.clear();
    CAnalysisDlg woman(m_state, true);
    woman.Create();
    EXPECT_FALSE(woman.m_bMale);
    EXPECT_EQ(woman.m_imgMapRight.width(), 14);
}

TEST_F(CAnalysisDlgTest, ADoubleClickShowsTheEyesPictureInTheViewer)
{
    QImage eye(40, 30, QImage::Format_RGB32);
    eye.fill(Qt::blue);
    const QString right
        = m_state.m_strClientFolder + QStringLiteral("/iris/Right20250101090000.jpg");
    ASSERT_TRUE(eye.save(right, "JPEG"));
    m_state.m_strIrisImage[0] = right;
    CAnalysisDlg dialog(m_state, true);
    dialog.Create();
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    const auto doubleClick = [&] {
        Mouse(dialog, QEvent::MouseMove, kCentre);
        Mouse(dialog, QEvent::MouseButtonDblClick, kCentre, Qt::LeftButton);
    };
    int shown = 0;
    QString title;
    EXPECT_TRUE(OpensModal(doubleClick, [&](CDialog& viewer) {
        shown = viewer.IDD();
        title = viewer.windowTitle();
    }));
    EXPECT_EQ(shown, ImageViewDialog::IDD);
    EXPECT_EQ(title, QStringLiteral("Right20250101090000"));
    // While the circles are being set a double click opens nothing.
    Click(dialog, IDC_SET);
    EXPECT_FALSE(OpensModal(doubleClick, [](CDialog&) {}));
}

TEST_F(CAnalysisDlgTest, FourClicksOnEachEyeSetBothAndStepBackWorks)
{
    CAnalysisDlg dialog(m_state, true);
    dialog.Create();
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    Click(dialog, IDC_SET);
    EXPECT_EQ(dialog.GetDlgItemText(IDC_SET),
        Say(QStringLiteral("AnalysisDlg"), QStringLiteral("endset")));
    EXPECT_EQ(dialog.GetDlgItemText(IDC_EXIT),
        Say(QStringLiteral("AnalysisDlg"), QStringLiteral("reset")));
    EXPECT_FALSE(dialog.IsDlgItemEnabled(IDC_ANALYSIS));
    MoveAndClick(dialog, kCentre);
    MoveAndClick(dialog, kCentre + QPoint(kPupil, 0));
    // A right click goes back to the pupil.
    Mouse(dialog, QEvent::MouseButtonPress, kCentre, Qt::RightButton);
    EXPECT_EQ(dialog.m_circles.m_nSetStep, 1);
    for (int distance : { kPupil, kBowel, kIris })
        MoveAndClick(dialog, kCentre + QPoint(distance, 0));
    // The left eye's setting starts by itself.
    EXPECT_TRUE(dialog.m_circles.m_bRightSet);
    EXPECT_FALSE(dialog.m_circles.m_bRightEye);
    EXPECT_TRUE(dialog.m_circles.m_bSetMode);
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_LEFT), BST_CHECKED);
    EXPECT_EQ(dialog.m_strEyeName, QStringLiteral("left"));
    for (int distance : { 0, kPupil, kBowel, kIris + 5 })
        MoveAndClick(dialog, kCentre + QPoint(distance, 0));
    EXPECT_TRUE(dialog.m_circles.AreBothEyesSet());
    EXPECT_TRUE(dialog.IsDlgItemEnabled(IDC_ANALYSIS));
    EXPECT_EQ(dialog.GetDlgItemText(IDC_EXIT),
        Say(QStringLiteral("AnalysisDlg"), QStringLiteral("exit")));
    EXPECT_EQ(dialog.m_circles.m_circlesRight.irisRadius, kIris);
    EXPECT_EQ(dialog.m_circles.m_circlesLeft.irisRadius, kIris + 5);

    // Each eye shows its own circles.
    Click(dialog, IDC_RIGHT);
    EXPECT_EQ(dialog.m_circles.m_nIrisRadius, kIris);
    Click(dialog, IDC_LEFT);
    EXPECT_EQ(dialog.m_circles.m_nIrisRadius, kIris + 5);
}

TEST_F(CAnalysisDlgTest, AdjustingAnUnsetEyeOnlyWarns)
{
    CAnalysisDlg dialog(m_state, true);
    dialog.Create();
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    Click(dialog, IDC_ADJUST_PUPIL);
    EXPECT_EQ(m_prompts.messages(),
        QStringList { Say(QStringLiteral("AnalysisDlg"), QStringLiteral("string_eyenotset")) });
    EXPECT_FALSE(dialog.m_circles.IsAdjusting());
}

TEST_F(CAnalysisDlgTest, AngleSliderTurnsTheChart)
{
    CAnalysisDlg dialog(m_state, true);
    dialog.Create();
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    SetBothEyes(dialog);
    Click(dialog, IDC_ADJUST_ANGLE);
    EXPECT_TRUE(dialog.IsDlgItemEnabled(IDC_ANGLE_SLIDER));
    EXPECT_FALSE(dialog.IsDlgItemEnabled(IDC_ANALYSIS));
    Notification scroll;
    scroll.id = IDC_ANGLE_SLIDER;
    scroll.code = WM_VSCROLL;
    scroll.value = 0;
    dialog.SendNotification(scroll);
    EXPECT_EQ(dialog.GetDlgItemText(IDC_ANGLE_TEXT), QStringLiteral("22.5"));
    scroll.id = IDC_ANGLE_SPIN;
    scroll.value = 0; // the spin's bottom is the slider's bottom
    dialog.SendNotification(scroll);
    EXPECT_EQ(dialog.GetDlgItemText(IDC_ANGLE_TEXT), QStringLiteral("-22.5"));
    EXPECT_EQ(dialog.GetDlgItem<QSlider>(IDC_ANGLE_SLIDER)->value(), 90);
    Click(dialog, IDC_ADJUST_ANGLE);
    EXPECT_FLOAT_EQ(dialog.m_circles.m_circlesLeft.angle, -22.5f);
    EXPECT_TRUE(m_prompts.messages().isEmpty()); // the angle is stored, nothing to cancel
}

TEST_F(CAnalysisDlgTest, HoverNamesTheZoneOnlyWhileRecording)
{
    WriteZone(QStringLiteral("ei1.dat"), QStringLiteral("<b>Stomach</b>"));
    CAnalysisDlg dialog(m_state, true);
    dialog.Create();
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    SetBothEyes(dialog);
    Mouse(dialog, QEvent::MouseMove, PolarToPoint(kCentre.x(), kCentre.y(), 100.0f, 40));
    QTest::qWait(250);
    EXPECT_TRUE(dialog.m_strZoneName.isEmpty()); // no recording yet

    Click(dialog, IDC_ANALYSIS);
    ASSERT_TRUE(
        WaitFor([&] { return dialog.m_strZoneName == QStringLiteral("Transverse colon"); }));
    EXPECT_EQ(dialog.m_strOrganPicture, m_state.m_strDataFolder + QStringLiteral("/organ/o3.jpg"));
    Mouse(dialog, QEvent::MouseMove, kCentre + QPoint(3, 0));
    ASSERT_TRUE(WaitFor([&] {
        return dialog.m_strZoneName == Say(QStringLiteral("AnalysisDlg"), QStringLiteral("Pupil"));
    }));
    // Ring 1 of the left eye at 100 degrees: the stomach; its name is shown as text.
    Mouse(dialog, QEvent::MouseMove, PolarToPoint(kCentre.x(), kCentre.y(), 100.0f, kPupil + 1));
    ASSERT_TRUE(WaitFor([&] { return dialog.m_strZoneName == QStringLiteral("<b>Stomach</b>"); }));
    Mouse(dialog, QEvent::MouseMove, kCentre + QPoint(kIris + 20, 0));
    ASSERT_TRUE(WaitFor([&] { return dialog.m_strZoneName.isEmpty(); }));
}

TEST_F(CAnalysisDlgTest, TheZoneTipNamesZonesOnlyWhileARecordingRuns)
{
    const QPoint zone = PolarToPoint(kCentre.x(), kCentre.y(), 100.0f, 40);
    const QPoint otherZone = PolarToPoint(kCentre.x(), kCentre.y(), 100.0f, 45);
    const auto namesTheZone = [] {
        return WaitFor([] { return ShownTip().contains(QStringLiteral("Transverse colon")); });
    };
    const auto noTipAt = [](CAnalysisDlg& dialog, const QPoint& at) {
        QTest::mouseMove(&dialog, at);
        QTest::qWait(200); // longer than the tip's delay
        EXPECT_EQ(ShownTip(), QString()) << at.x() << "," << at.y();
    };
    for (const bool close : { true, false }) {
        SCOPED_TRACE(close ? "closed" : "ended");
        CAnalysisDlg dialog(m_state, true);
        dialog.Create();
        ASSERT_TRUE(RealInput::ShowActive(dialog));
        SetBothEyes(dialog);
        Click(dialog, IDC_ANALYSIS);
        QTest::mouseMove(&dialog, zone);
        ASSERT_TRUE(namesTheZone());

        // Findings on both eyes are what lets Analysis end the recording.
        dialog.m_bRightAnalysed = dialog.m_bLeftAnalysed = true;
        Click(dialog, close ? IDC_EXIT : IDC_ANALYSIS);
        ASSERT_FALSE(dialog.m_bRecording);
        EXPECT_EQ(ShownTip(), QString());
        noTipAt(dialog, otherZone);
        noTipAt(dialog, QPoint(2, 2)); // a corner of the frame

        // A new recording names the zone under the resting pointer.
        noTipAt(dialog, zone);
        Click(dialog, IDC_ANALYSIS);
        EXPECT_TRUE(namesTheZone());
        Click(dialog, IDC_EXIT);

        // Nor while the circles are set anew.
        Click(dialog, IDC_SET);
        noTipAt(dialog, otherZone);
        Click(dialog, IDC_SET);
        dialog.hide();
    }
}

TEST_F(CAnalysisDlgTest, FindingsAreRecordedAndEndInAReport)
{
    CAnalysisDlg dialog(m_state, true);
    dialog.Create();
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    SetBothEyes(dialog);
    Click(dialog, IDC_RIGHT);
    Click(dialog, IDC_ANALYSIS);
    EXPECT_EQ(dialog.GetDlgItemText(IDC_ANALYSIS),
        Say(QStringLiteral("AnalysisDlg"), QStringLiteral("endanalysis")));
    CIni temp;
    temp.SetFile(Temp());
    EXPECT_EQ(temp.GetString(QStringLiteral("ReportType"), QStringLiteral("Clientname")),
        QStringLiteral("Ines Moreau"));
    EXPECT_EQ(temp.GetString(QStringLiteral("ReportType"), QStringLiteral("username")),
        QStringLiteral("anna"));

    // Ending at once: no finding on the right eye yet.
    Click(dialog, IDC_ANALYSIS);
    EXPECT_EQ(m_prompts.messages().last(),
        Say(QStringLiteral("AnalysisDlg"), QStringLiteral("righteyenotyetanalysis")));
    EXPECT_TRUE(dialog.m_bRecording);

    // A brown crack on the right eye, its texts edited in the result dialog.
    Click(dialog, IDC_BROWN);
    Click(dialog, IDC_CRACK);
    AnswerResultDialog([](CDialog& result) {
        EXPECT_EQ(result.GetDlgItemText(DispResultDialog::IDC_SYMPTOM), QStringLiteral("c2 crack"));
        result.SetDlgItemText(
            DispResultDialog::IDC_RESULT, QStringLiteral("edited\nover two lines"));
        Click(result, IDOK);
    });
    ClickZone(dialog, 100.0f);
    ASSERT_EQ(dialog.m_nFindingCount, 1);
    EXPECT_EQ(Setting(QStringLiteral("Qelo"), QStringLiteral("typename")), QStringLiteral("right"));
    EXPECT_EQ(Setting(QStringLiteral("Qelo"), QStringLiteral("typecolor")),
        Say(QStringLiteral("AnalysisDlg"), QStringLiteral("color2")));

    // A cancelled one leaves no trace.
    AnswerResultDialog([](CDialog& result) { Click(result, IDCANCEL); });
    ClickZone(dialog, 100.0f);
    EXPECT_EQ(dialog.m_nFindingCount, 1);

    Click(dialog, IDC_ANALYSIS);
    EXPECT_EQ(m_prompts.messages().last(),
        Say(QStringLiteral("AnalysisDlg"), QStringLiteral("lefteyenotyetanalysis")));

    Click(dialog, IDC_LEFT);
    AnswerResultDialog([](CDialog& result) { Click(result, IDOK); });
    ClickZone(dialog, 100.0f);
    ASSERT_EQ(dialog.m_nFindingCount, 2);
    auto* list = dialog.GetDlgItem<CListCtrl>(IDC_FINDINGS);
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(
        list->GetItemText(0, 1), Say(QStringLiteral("AnalysisDlg"), QStringLiteral("color2")));
    EXPECT_EQ(list->GetItemText(1, 4), QStringLiteral("edited\r\nover two lines")); // oldest below

    dialog.SetDlgItemText(IDC_COMMENT, QStringLiteral("Both eyes looked at."));
    Click(dialog, IDC_ANALYSIS);
    EXPECT_FALSE(dialog.m_bRecording);
    EXPECT_TRUE(dialog.IsDlgItemEnabled(IDC_SAVE));
    ASSERT_FALSE(dialog.m_strReportFile.isEmpty());
    CIni report;
    report.SetFile(dialog.m_strReportFile);
    EXPECT_EQ(report.GetString(QStringLiteral("ReportType"), QStringLiteral("count")),
        QStringLiteral("2"));
    EXPECT_EQ(report.GetString(QStringLiteral("report0"), QStringLiteral("eye")),
        QStringLiteral("right"));
    EXPECT_EQ(report.GetString(QStringLiteral("report0"), QStringLiteral("location")),
        QStringLiteral("Transverse colon"));
    EXPECT_EQ(report.GetString(QStringLiteral("report0"), QStringLiteral("detail2")),
        QStringLiteral("edited\r\nover two lines"));
    EXPECT_EQ(
        report.GetString(QStringLiteral("report1"), QStringLiteral("eye")), QStringLiteral("left"));
    EXPECT_EQ(report.GetString(QStringLiteral("Comment"), QStringLiteral("comment")),
        QStringLiteral("Both eyes looked at."));
    EXPECT_FALSE(report.KeyExists(QStringLiteral("Comment"), QStringLiteral("comment2")));
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_TRUE(dialog.GetDlgItemText(IDC_COMMENT).isEmpty());

    // Save shows the report.
    int shown = 0;
    EXPECT_TRUE(OpensModal([&] { Click(dialog, IDC_SAVE); },
                           [&shown](CDialog& opened) { shown = opened.IDD(); }));
    EXPECT_EQ(shown, HtmloutDialog::IDD);
}

TEST_F(CAnalysisDlgTest, AReportThatCannotBeWrittenKeepsTheRecording)
{
    CAnalysisDlg dialog(m_state, false);
    dialog.Create();
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    Click(dialog, IDC_ANALYSIS);
    // The report under construction can no longer be written.
    QFile::remove(Temp());
    QDir().mkpath(Temp());
    dialog.SetDlgItemText(IDC_COMMENT, QStringLiteral("kept"));
    Click(dialog, IDC_ANALYSIS);
    EXPECT_EQ(m_prompts.messages().last(),
        Say(QStringLiteral("AnalysisDlg"), QStringLiteral("string_reportnotsaved")));
    EXPECT_TRUE(dialog.m_bRecording);
    EXPECT_FALSE(dialog.m_bReportReady);
    EXPECT_FALSE(dialog.IsDlgItemEnabled(IDC_SAVE));
    EXPECT_EQ(dialog.GetDlgItemText(IDC_COMMENT), QStringLiteral("kept"));
    EXPECT_EQ(QDir(Report()).entryList(QStringList { "*.rpt" }, QDir::Files), QStringList());
}

TEST_F(CAnalysisDlgTest, ManualAnalysisEndsAtOnceWithItsThreeComments)
{
    CAnalysisDlg dialog(m_state, false);
    dialog.Create();
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    EXPECT_FALSE(dialog.IsDlgItemVisible(IDC_SET));
    EXPECT_TRUE(dialog.IsDlgItemVisible(IDC_COMMENT3));
    EXPECT_EQ(dialog.GetDlgItemText(IDC_SHOW_GRAPHIC),
        Say(QStringLiteral("AnalysisDlg"), QStringLiteral("hideirismap")));
    Click(dialog, IDC_ANALYSIS);
    EXPECT_TRUE(dialog.IsDlgItemEnabled(IDC_COMMENT3));
    dialog.SetDlgItemText(IDC_COMMENT, QStringLiteral("one"));
    dialog.SetDlgItemText(IDC_COMMENT2, QStringLiteral("two"));
    dialog.SetDlgItemText(IDC_COMMENT3, QStringLiteral("three"));
    Click(dialog, IDC_ANALYSIS);
    ASSERT_FALSE(dialog.m_strReportFile.isEmpty());
    CIni report;
    report.SetFile(dialog.m_strReportFile);
    EXPECT_EQ(report.GetString(QStringLiteral("Comment"), QStringLiteral("comment3")),
        QStringLiteral("three"));
    EXPECT_EQ(report.GetString(QStringLiteral("ReportType"), QStringLiteral("count")),
        QStringLiteral("0"));
}

TEST_F(CAnalysisDlgTest, CloseStopsAResetsOrEnds)
{
    CAnalysisDlg dialog(m_state, false);
    dialog.Create();
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    Click(dialog, IDC_ANALYSIS);
    Click(dialog, IDC_EXIT); // during a recording: stops it, no report
    EXPECT_FALSE(dialog.m_bRecording);
    EXPECT_EQ(QDir(Report()).entryList(QStringList { "*.rpt" }, QDir::Files), QStringList());
    CIni temp;
    temp.SetFile(Temp());
    temp.DeleteSection(QStringLiteral("ReportType"));
    Click(dialog, IDC_ANALYSIS); // a new recording writes its header again
    EXPECT_FALSE(temp.GetString(QStringLiteral("ReportType"), QStringLiteral("Type")).isEmpty());
    Click(dialog, IDC_EXIT);

    CAnalysisDlg automatic(m_state, true);
    const int result = WhileModal([&] { return automatic.DoModal(); },
        [&](CDialog&) {
            Click(automatic, IDC_SET);
            for (int distance : { 0, kPupil, kBowel, kIris })
                MoveAndClick(automatic, kCentre + QPoint(distance, 0));
            // One eye set: Close resets both and stays open.
            Click(automatic, IDC_EXIT);
            EXPECT_FALSE(automatic.m_circles.m_bRightSet);
            EXPECT_FALSE(automatic.m_circles.m_bSetMode);
            EXPECT_TRUE(automatic.isVisible());
            EXPECT_EQ(automatic.m_circles.m_circlesRight.irisRadius, kIris); // the record stays
            // Neither set: Close ends the dialog.
            Click(automatic, IDC_EXIT);
        });
    EXPECT_EQ(result, IDOK);
}

TEST_F(CAnalysisDlgTest, WorkAreaToggleScalesTheCircles)
{
    CAnalysisDlg dialog(m_state, true);
    dialog.Create();
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    const int frame = dialog.m_nPictureHeight;
    const int pupil = dialog.m_circles.m_circlesRight.pupilRadius;
    Click(dialog, IDC_MAXIMISE);
    ASSERT_TRUE(dialog.m_bMaximised);
    const double factor = double(dialog.m_nPictureHeight) / frame;
    EXPECT_EQ(dialog.m_circles.m_circlesRight.pupilRadius, ScaleLength(pupil, factor));
    Click(dialog, IDC_MAXIMISE);
    EXPECT_FALSE(dialog.m_bMaximised);
    EXPECT_EQ(dialog.m_nPictureHeight, frame);
    EXPECT_NEAR(dialog.m_circles.m_circlesRight.pupilRadius, pupil, 1);
}

} // namespace
