#include "IrisFixture.h"
#include "IrisPictures.h"

#include "iris/CAnalysisDlg.h"
#include "iris/CDispResult.h"
#include "iris/IrisLayout.h"
#include "platform/image/ImageConversion.h"
#include "platform/image/PictureFile.h"
#include "platform/tooltip/TipWindow.h"
#include "platform/ui/CListCtrl.h"
#include "resources/dialogs/AnalysisDialog.h"
#include "resources/dialogs/DispResultDialog.h"
#include "resources/dialogs/HtmloutDialog.h"
#include "resources/dialogs/ImageViewDialog.h"
#include "support/RealInput.h"
#include "support/WidgetEvents.h"

#include <QFileInfo>
#include <QImage>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTextDocument>

using namespace AnalysisDialog;

namespace {

const QPoint kCentre(200, 150);
constexpr int kPupil = 20;
constexpr int kBowel = 60;
constexpr int kIris = 110;

using RealInput::WaitFor;

// The picture frame as it is on screen.
QImage Frame(CAnalysisDlg& dialog)
{
    return dialog.GetDlgItem(IDC_PICTURE)->grab().toImage();
}

// A plain picture of one colour, saved where a dialog will load it.
void WritePicture(const QString& path, const QColor& colour, const char* format = "JPEG")
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(colour);
    ASSERT_TRUE(picture.save(path, format)) << path.toStdString();
}

// JPEG keeps a plain blue near enough.
bool IsBlue(QRgb pixel)
{
    return qBlue(pixel) > 200 && qRed(pixel) < 60 && qGreen(pixel) < 60;
}

// How far two pictures of one size lie apart for the eye: the mean difference of each colour
// channel, pixel by pixel, and the largest difference of a channel between their means over
// blocks of 4 x 4 pixels, which a detail lost or moved shows.
struct Apart
{
    double channel[3] = {};
    int block = 0;
};

Apart PicturesApart(const QImage& a, const QImage& b)
{
    Apart apart;
    const auto add = [](QRgb p, QRgb q, auto&& take) {
        take(0, std::abs(qRed(p) - qRed(q)));
        take(1, std::abs(qGreen(p) - qGreen(q)));
        take(2, std::abs(qBlue(p) - qBlue(q)));
    };
    for (int row = 0; row < a.height(); ++row)
        for (int column = 0; column < a.width(); ++column)
            add(a.pixel(column, row), b.pixel(column, row),
                [&](int c, int d) { apart.channel[c] += d; });
    for (double& channel : apart.channel)
        channel /= double(a.width()) * a.height();
    const QSize blocks = a.size() / 4;
    const QImage x = a.scaled(blocks, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage y = b.scaled(blocks, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (int row = 0; row < blocks.height(); ++row)
        for (int column = 0; column < blocks.width(); ++column)
            add(x.pixel(column, row), y.pixel(column, row),
                [&](int, int d) { apart.block = std::max(apart.block, d); });
    return apart;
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
    // The reports an ended analysis has written.
    QStringList Reports() const
    {
        return QDir(Report()).entryList(QStringList { QStringLiteral("*.rpt") }, QDir::Files);
    }
    QString AnalysisText(const char* key) const
    {
        return Say(QStringLiteral("AnalysisDlg"), QLatin1String(key));
    }

    static void MoveAndClick(CDialog& dialog, const QPoint& at)
    {
        SendMouse(&dialog, QEvent::MouseMove, at);
        SendMouse(&dialog, QEvent::MouseButtonPress, at, Qt::LeftButton);
        SendMouse(&dialog, QEvent::MouseButtonRelease, at, Qt::LeftButton);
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
        m_answered = false;
        auto* watch = new QTimer(&m_watch);
        QObject::connect(watch, &QTimer::timeout, watch, [this, watch, act] {
            if (auto* result = qobject_cast<CDispResult*>(QApplication::activeModalWidget())) {
                watch->stop();
                act(*result);
                m_answered = true;
                watch->deleteLater();
            }
        });
        watch->start(10);
    }

    // A click on the zone at an angle of ring 2: the next tick opens the result dialog, which
    // AnswerResultDialog has been told how to answer.
    void ClickZone(CAnalysisDlg& dialog, float angle)
    {
        MoveAndClick(dialog, PolarToPoint(kCentre.x(), kCentre.y(), angle, 40));
        ASSERT_TRUE(WaitFor([&] { return m_answered; }));
        QTest::qWait(20);
    }

    QObject m_watch;
    bool m_answered = false;
};

// The tip on screen, or none.
const TipWindow* Tip()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* tip = dynamic_cast<TipWindow*>(window); tip && tip->isVisible())
            return tip;
    return nullptr;
}

// The markup of the tip on screen, empty when none shows.
QString ShownTip()
{
    const TipWindow* tip = Tip();
    return tip ? tip->Text() : QString();
}

// The words the tip shows, as a user reads them.
QString ShownTipWords()
{
    const TipWindow* tip = Tip();
    return tip ? tip->Document().toPlainText() : QString();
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
    // No picture is chosen: the program's own eye stands in.
    WritePicture(m_state.m_strDataFolder + QStringLiteral("/Eye.jpg"), Qt::blue);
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
    const QImage frame = Frame(dialog);
    EXPECT_TRUE(IsBlue(frame.pixel(frame.rect().center())));

    // The frame is 4:3 and the chart starts 0.7 of its width across.
    const int width = frame.width();
    EXPECT_EQ(frame.height(), width / 4 * 3);
    const int map = static_cast<int>(static_cast<float>(width) * 0.7f);
    const CircleEditor& circles = dialog.Circles();
    EXPECT_EQ(circles.MapDiameter(), map);
    EXPECT_EQ(circles.IrisRadius(), static_cast<int>(map * 0.4));
    EXPECT_EQ(
        circles.Record(false).bowelRadius, static_cast<int>(static_cast<int>(map * 0.4) * 0.45));
    EXPECT_EQ(circles.Centre(), QPoint(width / 2, frame.height() / 2));
}

TEST_F(CAnalysisDlgTest, ChosenPicturesAndChartMapsBySexAndLanguage)
{
    const QString right
        = m_state.m_strClientFolder + QStringLiteral("/iris/Right20250101090000.jpg");
    WritePicture(right, Qt::blue);
    m_state.m_strIrisImage[0] = right;
    m_state.m_strIrisImage[1] = m_state.m_strClientFolder + QStringLiteral("/iris/gone.jpg");
    // Each chart map in a colour of its own, so the frame tells which one is laid over the eye.
    QDir().mkpath(m_state.m_strDataFolder + QStringLiteral("/map"));
    const std::pair<const char*, QRgb> maps[]
        = { { "rightEM", qRgb(255, 0, 0) }, { "leftEM", qRgb(0, 255, 0) },
              { "rightSM", qRgb(255, 255, 0) }, { "leftSM", qRgb(0, 255, 255) },
              { "rightEF", qRgb(255, 0, 255) }, { "leftEF", qRgb(128, 128, 128) } };
    for (const auto& [name, colour] : maps)
        WritePicture(m_state.m_strDataFolder + QStringLiteral("/map/") + QLatin1String(name)
                + QStringLiteral(".png"),
            QColor(colour), "PNG");
    m_state.m_strClientSex = AnalysisText("male");

    // The manual analysis shows the map in the middle of the frame, the eye at its corner.
    const auto middle
        = [](CAnalysisDlg& dialog) { return Frame(dialog).pixel(dialog.Circles().MapCentre()); };
    const auto corner = [](CAnalysisDlg& dialog) { return Frame(dialog).pixel(2, 2); };
    struct Case
    {
        int language;
        QRgb right; // 0: no map, the eye shows
        QRgb left;
    };
    const Case cases[]
        = { { 0, qRgb(255, 0, 0), qRgb(0, 255, 0) }, { 5, qRgb(255, 0, 0), qRgb(0, 255, 0) },
              { 2, qRgb(255, 255, 0), qRgb(0, 255, 255) }, { 20, 0, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        m_state.m_nLanguage = c.language;
        CAnalysisDlg dialog(m_state, false);
        dialog.Create();
        ASSERT_TRUE(RealInput::ShowActive(dialog));
        EXPECT_EQ(dialog.GetDlgItemText(IDC_FILE_NAME), QStringLiteral("Right20250101090000"));
        EXPECT_TRUE(IsBlue(corner(dialog)));
        if (c.right)
            EXPECT_EQ(middle(dialog), c.right);
        else
            EXPECT_TRUE(IsBlue(middle(dialog)));
        // Neither the left eye's picture nor the stand-in is there: the frame stays white.
        Click(dialog, IDC_LEFT);
        EXPECT_TRUE(dialog.GetDlgItemText(IDC_FILE_NAME).isEmpty());
        EXPECT_EQ(corner(dialog), qRgb(255, 255, 255));
        EXPECT_EQ(middle(dialog), c.left ? c.left : qRgb(255, 255, 255));
    }
    m_state.m_nLanguage = 0;
    m_state.m_strClientSex.clear();
    CAnalysisDlg woman(m_state, false);
    woman.Create();
    EXPECT_EQ(middle(woman), qRgb(255, 0, 255));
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
        SendMouse(&dialog, QEvent::MouseMove, kCentre);
        SendMouse(&dialog, QEvent::MouseButtonDblClick, kCentre, Qt::LeftButton);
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
    const QString iris = m_state.m_strClientFolder + QStringLiteral("/iris/");
    m_state.m_strIrisImage[0] = iris + QStringLiteral("Right20250101090000.jpg");
    m_state.m_strIrisImage[1] = iris + QStringLiteral("Left20250101090000.jpg");
    for (const QString& picture : m_state.m_strIrisImage)
        WritePicture(picture, Qt::blue);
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
    SendMouse(&dialog, QEvent::MouseButtonPress, kCentre, Qt::RightButton);
    const CircleEditor& circles = dialog.Circles();
    EXPECT_EQ(circles.SetStep(), 1);
    for (int distance : { kPupil, kBowel, kIris })
        MoveAndClick(dialog, kCentre + QPoint(distance, 0));
    // The left eye's setting starts by itself.
    EXPECT_TRUE(circles.IsEyeSet(true));
    EXPECT_FALSE(circles.IsRightEyeShown());
    EXPECT_EQ(dialog.GetDlgItemText(IDC_SET), AnalysisText("endset"));
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_LEFT), BST_CHECKED);
    EXPECT_EQ(dialog.GetDlgItemText(IDC_FILE_NAME), QStringLiteral("Left20250101090000"));
    for (int distance : { 0, kPupil, kBowel, kIris + 5 })
        MoveAndClick(dialog, kCentre + QPoint(distance, 0));
    EXPECT_TRUE(circles.AreBothEyesSet());
    EXPECT_TRUE(dialog.IsDlgItemEnabled(IDC_ANALYSIS));
    EXPECT_EQ(dialog.GetDlgItemText(IDC_SET), AnalysisText("set"));
    EXPECT_EQ(dialog.GetDlgItemText(IDC_EXIT), AnalysisText("exit"));
    EXPECT_EQ(circles.Record(true).irisRadius, kIris);
    EXPECT_EQ(circles.Record(false).irisRadius, kIris + 5);

    // Each eye shows its own circles.
    Click(dialog, IDC_RIGHT);
    EXPECT_EQ(circles.IrisRadius(), kIris);
    Click(dialog, IDC_LEFT);
    EXPECT_EQ(circles.IrisRadius(), kIris + 5);
}

TEST_F(CAnalysisDlgTest, AdjustingAnUnsetEyeOnlyWarns)
{
    CAnalysisDlg dialog(m_state, true);
    dialog.Create();
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    Click(dialog, IDC_ADJUST_PUPIL);
    EXPECT_EQ(m_prompts.messages(),
        QStringList { Say(QStringLiteral("AnalysisDlg"), QStringLiteral("string_eyenotset")) });
    // No adjusting began: the button keeps its word and the other controls stay usable.
    EXPECT_EQ(dialog.GetDlgItemText(IDC_ADJUST_PUPIL), AnalysisText("adjustr1"));
    EXPECT_TRUE(dialog.IsDlgItemEnabled(IDC_ANALYSIS));
    EXPECT_FALSE(dialog.IsDlgItemEnabled(IDC_ANGLE_SLIDER));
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
    auto* slider = dialog.GetDlgItem<QSlider>(IDC_ANGLE_SLIDER);
    ASSERT_TRUE(RealInput::TabTo(slider));
    RealInput::Key(Qt::Key_Home); // the slider's top
    EXPECT_EQ(dialog.GetDlgItemText(IDC_ANGLE_TEXT), QStringLiteral("22.5"));
    // The spin's bottom is the slider's bottom: ninety steps down from the top.
    QWidget* spin = dialog.GetDlgItem(IDC_ANGLE_SPIN);
    for (int step = 0; step < 90; ++step)
        RealInput::Click(spin, QPoint(spin->width() / 2, spin->height() * 3 / 4));
    EXPECT_EQ(dialog.GetDlgItemText(IDC_ANGLE_TEXT), QStringLiteral("-22.5"));
    EXPECT_EQ(slider->value(), 90);
    Click(dialog, IDC_ADJUST_ANGLE);
    EXPECT_TRUE(m_prompts.messages().isEmpty()); // the angle is stored, nothing to cancel
    // The next adjusting starts from the stored angle.
    Click(dialog, IDC_ADJUST_ANGLE);
    EXPECT_EQ(dialog.GetDlgItemText(IDC_ANGLE_TEXT), QStringLiteral("-22.5"));
    EXPECT_EQ(slider->value(), 90);
    Click(dialog, IDC_ADJUST_ANGLE);
    dialog.hide();
}

TEST_F(CAnalysisDlgTest, HoverNamesTheZoneOnlyWhileRecording)
{
    WriteZone(QStringLiteral("ei1.dat"), QStringLiteral("<b>Stomach</b>"));
    CAnalysisDlg dialog(m_state, true);
    dialog.Create();
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    SetBothEyes(dialog);
    QTest::mouseMove(&dialog, PolarToPoint(kCentre.x(), kCentre.y(), 100.0f, 40));
    QTest::qWait(250);
    EXPECT_EQ(ShownTip(), QString()); // no recording yet

    Click(dialog, IDC_ANALYSIS);
    ASSERT_TRUE(
        WaitFor([] { return ShownTipWords().contains(QStringLiteral("Transverse colon")); }));
    EXPECT_TRUE(ShownTip().contains(m_state.m_strDataFolder + QStringLiteral("/organ/o3.jpg")));
    QTest::mouseMove(&dialog, kCentre + QPoint(3, 0));
    ASSERT_TRUE(WaitFor([&] { return ShownTipWords().contains(AnalysisText("Pupil")); }));
    // Ring 1 of the left eye at 100 degrees: the stomach; its name is shown as text.
    QTest::mouseMove(&dialog, PolarToPoint(kCentre.x(), kCentre.y(), 100.0f, kPupil + 1));
    ASSERT_TRUE(WaitFor([] { return ShownTipWords().contains(QStringLiteral("<b>Stomach</b>")); }));
    QTest::mouseMove(&dialog, kCentre + QPoint(kIris + 20, 0));
    ASSERT_TRUE(WaitFor([] { return ShownTip().isEmpty(); }));
    dialog.hide();
}

TEST_F(CAnalysisDlgTest, TheZoneTipNamesZonesOnlyWhileARecordingRuns)
{
    const QPoint zone = PolarToPoint(kCentre.x(), kCentre.y(), 100.0f, 40);
    const QPoint otherZone = PolarToPoint(kCentre.x(), kCentre.y(), 100.0f, 45);
    const QPoint again = PolarToPoint(kCentre.x(), kCentre.y(), 100.0f, 42);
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

        // Findings on both eyes are what lets Analysis end the recording; then the tip names
        // the zone again.
        for (const int eye : { IDC_LEFT, IDC_RIGHT }) {
            Click(dialog, eye);
            AnswerResultDialog([](CDialog& result) { Click(result, IDOK); });
            ClickZone(dialog, 100.0f);
        }
        QTest::mouseMove(&dialog, again);
        ASSERT_TRUE(namesTheZone());
        Click(dialog, close ? IDC_EXIT : IDC_ANALYSIS);
        ASSERT_EQ(dialog.GetDlgItemText(IDC_ANALYSIS), AnalysisText("analysis"));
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
    EXPECT_EQ(dialog.GetDlgItemText(IDC_ANALYSIS), AnalysisText("endanalysis"));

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
    auto* list = dialog.GetDlgItem<CListCtrl>(IDC_FINDINGS);
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(Setting(QStringLiteral("Qelo"), QStringLiteral("typename")), QStringLiteral("right"));
    EXPECT_EQ(Setting(QStringLiteral("Qelo"), QStringLiteral("typecolor")),
        Say(QStringLiteral("AnalysisDlg"), QStringLiteral("color2")));

    // A cancelled one leaves no trace.
    AnswerResultDialog([](CDialog& result) { Click(result, IDCANCEL); });
    ClickZone(dialog, 100.0f);
    EXPECT_EQ(list->GetItemCount(), 1);

    Click(dialog, IDC_ANALYSIS);
    EXPECT_EQ(m_prompts.messages().last(),
        Say(QStringLiteral("AnalysisDlg"), QStringLiteral("lefteyenotyetanalysis")));

    Click(dialog, IDC_LEFT);
    AnswerResultDialog([](CDialog& result) { Click(result, IDOK); });
    ClickZone(dialog, 100.0f);
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(
        list->GetItemText(0, 1), Say(QStringLiteral("AnalysisDlg"), QStringLiteral("color2")));
    EXPECT_EQ(list->GetItemText(1, 4), QStringLiteral("edited\r\nover two lines")); // oldest below

    dialog.SetDlgItemText(IDC_COMMENT, QStringLiteral("Both eyes looked at."));
    Click(dialog, IDC_ANALYSIS);
    EXPECT_EQ(dialog.GetDlgItemText(IDC_ANALYSIS), AnalysisText("analysis"));
    EXPECT_TRUE(dialog.IsDlgItemEnabled(IDC_SAVE));
    ASSERT_EQ(Reports().size(), 1);
    CIni report;
    report.SetFile(Report() + QLatin1Char('/') + Reports().first());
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
    EXPECT_TRUE(OpensModal(
        [&] { Click(dialog, IDC_SAVE); }, [&shown](CDialog& opened) { shown = opened.IDD(); }));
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
    EXPECT_EQ(dialog.GetDlgItemText(IDC_ANALYSIS), AnalysisText("endanalysis"));
    EXPECT_FALSE(dialog.IsDlgItemEnabled(IDC_SAVE)); // no report to show
    EXPECT_EQ(dialog.GetDlgItemText(IDC_COMMENT), QStringLiteral("kept"));
    EXPECT_EQ(Reports(), QStringList());
}

// A practitioner types a comment of two lines of Chinese words, as an input method hands them
// over: both lines show while the second is typed, the first not scrolled away, with no scroll
// bar.
TEST_F(CAnalysisDlgTest, TheCommentShowsTwoChineseLinesAsTheyAreTyped)
{
    CAnalysisDlg dialog(m_state, true);
    dialog.Create();
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    SetBothEyes(dialog);
    Click(dialog, IDC_RIGHT);
    Click(dialog, IDC_ANALYSIS);
    auto* comment = dialog.GetDlgItem<QPlainTextEdit>(IDC_COMMENT);
    ASSERT_TRUE(comment->isEnabled());
    QTest::mouseClick(comment->viewport(), Qt::LeftButton);
    ASSERT_TRUE(comment->hasFocus());
    const auto type = [&](const QString& words) {
        QInputMethodEvent typed;
        typed.setCommitString(words);
        QApplication::sendEvent(comment, &typed);
    };
    type(QStringLiteral("可能提示胃的储备减弱。"));
    QTest::keyClick(comment, Qt::Key_Return);
    type(QStringLiteral("询问食欲和饮食习惯。"));
    EXPECT_EQ(
        comment->toPlainText(), QStringLiteral("可能提示胃的储备减弱。\n询问食欲和饮食习惯。"));
    EXPECT_EQ(comment->verticalScrollBar()->value(), 0);
    EXPECT_EQ(comment->verticalScrollBar()->maximum(), 0);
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
    ASSERT_EQ(Reports().size(), 1);
    CIni report;
    report.SetFile(Report() + QLatin1Char('/') + Reports().first());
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
    EXPECT_EQ(dialog.GetDlgItemText(IDC_ANALYSIS), AnalysisText("analysis"));
    EXPECT_EQ(Reports(), QStringList());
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
            EXPECT_FALSE(automatic.Circles().IsEyeSet(true));
            EXPECT_EQ(automatic.GetDlgItemText(IDC_SET), AnalysisText("set"));
            EXPECT_TRUE(automatic.isVisible());
            EXPECT_EQ(automatic.Circles().Record(true).irisRadius, kIris); // the record stays
            // Neither set: Close ends the dialog.
            Click(automatic, IDC_EXIT);
        });
    EXPECT_EQ(result, IDOK);
}

TEST_F(CAnalysisDlgTest, TheChartsDottedLinesFollowThePictureBeneath)
{
    // Eyes of one colour each, whose inverses no other part of the frame has; greys, which a
    // JPEG file keeps exactly.
    const QString iris = m_state.m_strClientFolder + QStringLiteral("/iris/");
    m_state.m_strIrisImage[0] = iris + QStringLiteral("Right20250101090000.jpg");
    m_state.m_strIrisImage[1] = iris + QStringLiteral("Left20250101090000.jpg");
    const QRgb right = qRgb(230, 230, 230);
    const QRgb left = qRgb(30, 30, 30);
    WritePicture(m_state.m_strIrisImage[0], QColor(right));
    WritePicture(m_state.m_strIrisImage[1], QColor(left));
    const auto inverse
        = [](QRgb c) { return qRgb(255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c)); };
    CAnalysisDlg dialog(m_state, true);
    dialog.Create();
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    SetBothEyes(dialog);
    Click(dialog, IDC_RIGHT);
    Click(dialog, IDC_SHOW_MAP);

    // Each step changes what lies beneath the chart; the dots then invert the eye shown, and
    // nothing of an eye shown before is left on the frame.
    struct Step
    {
        const char* what;
        int button;
        QRgb eye;
    };
    const Step steps[] = { { "the right eye", 0, right }, { "the left eye", IDC_LEFT, left },
        { "its negative", IDC_3D, inverse(left) }, { "the work area", IDC_MAXIMISE, inverse(left) },
        { "its positive", IDC_3D, left }, { "the right eye again", IDC_RIGHT, right } };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.button)
            Click(dialog, step.button);
        const QRgb dot = inverse(step.eye);
        // The eye, its inverse, the white beside it and its contrast, the coloured rings and
        // their inverses, which a dotted line crossing a ring may leave.
        const QRgb shown[] = { step.eye, dot, qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(255, 255, 0),
            qRgb(128, 255, 0), qRgb(0, 0, 255), qRgb(127, 0, 255) };
        const QImage frame = Frame(dialog).convertToFormat(QImage::Format_RGB32);
        int dots = 0;
        int strays = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                const QRgb pixel = frame.pixel(x, y);
                dots += pixel == dot ? 1 : 0;
                strays += std::find(std::begin(shown), std::end(shown), pixel) == std::end(shown);
            }
        EXPECT_GT(dots, 500);
        EXPECT_EQ(strays, 0);
    }
}

// The picture frame grows with the dialog up to the template's gap of five units before the
// column of controls on its right, at the normal size and over the work area: it never touches
// the file name's label.
TEST_F(CAnalysisDlgTest, ThePictureFrameKeepsItsGapToTheControlsBesideIt)
{
    CAnalysisDlg dialog(m_state, true);
    dialog.Create();
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    for (const char* size : { "normal", "work area" }) {
        SCOPED_TRACE(size);
        const int frameRight = dialog.GetDlgItemRect(IDC_PICTURE).right();
        EXPECT_GE(
            dialog.GetDlgItemRect(IDC_FILE_LABEL).left() - frameRight - 1, dialog.Units().X(5));
        EXPECT_GE(
            dialog.GetDlgItemRect(IDC_ANGLE_TEXT).left() - frameRight - 1, dialog.Units().X(5));
        Click(dialog, IDC_MAXIMISE);
    }
}

TEST_F(CAnalysisDlgTest, WorkAreaToggleScalesTheCircles)
{
    CAnalysisDlg dialog(m_state, true);
    dialog.Create();
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    const QSize start = dialog.size();
    const QWidget* frame = dialog.GetDlgItem(IDC_PICTURE);
    const int height = frame->height();
    const int pupil = dialog.Circles().Record(true).pupilRadius;
    Click(dialog, IDC_MAXIMISE);
    // The work area is filled.
    ASSERT_EQ(dialog.size(), dialog.screen()->availableGeometry().size());
    ASSERT_NE(frame->height(), height);
    const double factor = double(frame->height()) / height;
    EXPECT_EQ(dialog.Circles().Record(true).pupilRadius, ScaleLength(pupil, factor));
    Click(dialog, IDC_MAXIMISE);
    EXPECT_EQ(dialog.size(), start);
    EXPECT_EQ(frame->height(), height);
    EXPECT_NEAR(dialog.Circles().Record(true).pupilRadius, pupil, 1);
}

// A camera's picture is many times the frame's size; what the frame shows of it, at its normal
// size and filling the work area, looks as the whole picture converted and stretched into the
// frame pixel by pixel. Two ways of picking the nearest pixels of fine fibres differ by about 4
// levels a channel on average, and a block of 4 x 4 by up to about 32.
TEST_F(CAnalysisDlgTest, ABigEyeLooksAsItsWholePictureStretchedIntoTheFrame)
{
    const QSize size(3200, 2400);
    const QString path
        = m_state.m_strClientFolder + QStringLiteral("/iris/Right20250101090000.jpg");
    ASSERT_TRUE(DrawEye({ .closeUp = true }, size).save(path, "JPEG", 90));
    m_state.m_strIrisImage[0] = path;
    const QImage whole = ToQImage(OpenPicture(path).bitmap.get());
    ASSERT_EQ(whole.size(), size);
    CAnalysisDlg dialog(m_state, true);
    dialog.Create();
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    for (const bool filled : { false, true }) {
        SCOPED_TRACE(filled ? "filling the work area" : "at its normal size");
        if (filled)
            Click(dialog, IDC_MAXIMISE);
        const QImage frame = Frame(dialog);
        const QRect eye = FitPicture(frame.width(), frame.height(), size.width(), size.height());
        // Within the frame's border.
        const QRect inside = QRect(QPoint(0, 0), eye.size()).adjusted(4, 4, -4, -4);
        const QImage shown = frame.copy(eye).copy(inside);
        const QImage stretched
            = whole.scaled(eye.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation).copy(inside);
        const Apart apart = PicturesApart(shown, stretched);
        for (const double channel : apart.channel)
            EXPECT_LT(channel, 6.0);
        EXPECT_LT(apart.block, 48);
    }
}

} // namespace
