/*
 * Drives the hair analysis sheet through its pictures, width measurement, saving and layout. The
 * fixture fills the shared state with a camera serial and the view slots before each test. Open
 * then builds the sheet over that state with a fixed clock, so report names are predictable.
 * MeasureWith opens the width view modally from the sheet, drags a line and closes the view, and
 * the tests read back the sheet's last width, its unit and the text under each picture. The save
 * tests end the report dialog from a queued timer, because that dialog opens modally on top of the
 * sheet.
 */
#include "skinhair/CHairAnalysis.h"

#include "HairFixture.h"
#include "core/DataText.h"
#include "reports/CHtmlout.h"
#include "reports/ReportFile.h"
#include "resources/dialogs/HairAnalysisDialog.h"
#include "resources/dialogs/HairViewDialog.h"
#include "skinhair/CHairView.h"
#include "support/VisualOrder.h"
#include "support/WidgetEvents.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <memory>

using namespace HairAnalysisDialog;

namespace {

class HairAnalysisTest : public HairTest
{
protected:
    // Camera A is the calibrated camera, so measurements start in millimetres. Slots 0 and 1 hold
    // real 640 x 480 pictures, the second one grey.
    HairAnalysisTest()
    {
        m_state.m_strCameraSerial = kCameraA;
        const QString hair = m_state.m_strClientFolder + QStringLiteral("/hair/");
        m_state.m_strHairImage[0] = WritePicture(
            QStringLiteral("002/0007/hair/HairF20240102030405.jpg"), QSize(640, 480));
        m_state.m_strHairImage[1] = WritePicture(
            QStringLiteral("002/0007/hair/HairT20240102030406.jpg"), QSize(640, 480), Qt::gray);
        // View 3 chose nothing; view 4's file has gone.
        m_state.m_strHairImage[3] = hair + QStringLiteral("HairR20240102030407.jpg");
    }

    CHairAnalysis& Open()
    {
        m_sheet = std::make_unique<CHairAnalysis>(m_state);
        // Set before Create and before any save, so every report name the sheet builds comes from
        // this one fixed second, which ReportFile mirrors.
        m_sheet->m_now = [] { return QDateTime(QDate(2024, 3, 15), QTime(10, 15, 0)); };
        m_sheet->Create(nullptr);
        return *m_sheet;
    }

    // Runs the width view over picture k, dragging from..to and pressing OK (or not); the zoom at
    // which the view showed the picture.
    double MeasureWith(CHairAnalysis& sheet, int k, QPoint from, QPoint to, bool ok = true)
    {
        double zoom = 0;
        // WhileModal runs the first function, which blocks in the view's modal loop, and hands the
        // opened dialog to the second. The zoom is read before the drag, because the tests divide
        // the drag's screen pixels by it.
        WhileModal(
            [&] {
                sheet.Measure(k);
                return 0;
            },
            [&](CDialog& dialog) {
                auto& view = dynamic_cast<CHairView&>(dialog);
                zoom = view.Zoom();
                DragLine(view, from, to);
                if (ok)
                    Click(view, IDOK);
                else
                    view.EndDialog(IDCANCEL);
            });
        return zoom;
    }

    QString ReportFile() const
    {
        // The name the fixed clock gives: its time down to the second, with the .rpt extension, in
        // the client's report folder.
        return m_state.m_strClientFolder + QStringLiteral("/report/20240315101500.rpt");
    }

    void Type(CHairAnalysis& sheet, int id, const QString& text)
    {
        // Multi-line texts are a QPlainTextEdit or a QTextEdit and take their text directly. Any
        // other control falls back to the dialog's own text setter.
        QWidget* edit = sheet.GetDlgItem(id);
        ASSERT_NE(edit, nullptr);
        if (auto* plain = qobject_cast<QPlainTextEdit*>(edit))
            plain->setPlainText(text);
        else if (auto* rich = qobject_cast<QTextEdit*>(edit))
            rich->setPlainText(text);
        else
            sheet.SetDlgItemText(id, text);
    }

    // Owns the sheet, so the sheet outlives Open and is destroyed with the fixture.
    std::unique_ptr<CHairAnalysis> m_sheet;
};

} // namespace

TEST_F(HairAnalysisTest, OpensWithThePagesPicturesAndItsTexts)
{
    // The caption is the language's too, not the template's.
    m_state.m_iniLanguage.WriteString(QStringLiteral("SimpleHairAnalysis"), QStringLiteral("title"),
        QStringLiteral("Haaranalyse"));
    CHairAnalysis& sheet = Open();
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Haaranalyse"));
    EXPECT_EQ(sheet.GetDlgItemText(IDC_NAME1), QStringLiteral("HairF20240102030405"));
    EXPECT_EQ(sheet.GetDlgItemText(IDC_NAME2), QStringLiteral("HairT20240102030406"));
    // Slot 2 was left empty, so its name strip is empty. Slot 3 still shows its file name without
    // the extension, though its file does not exist.
    EXPECT_EQ(sheet.GetDlgItemText(IDC_NAME3), QString());
    EXPECT_EQ(sheet.GetDlgItemText(IDC_NAME4), QStringLiteral("HairR20240102030407"));
    EXPECT_TRUE(sheet.IsPictureLoaded(0));
    EXPECT_FALSE(sheet.IsPictureLoaded(2));
    EXPECT_TRUE(sheet.IsPictureLoaded(3)); // a path, though its file is gone
    EXPECT_EQ(sheet.GetDlgItemText(IDC_ANALYSIS_LABEL), Say("SimpleHairAnalysis", "analysis"));
    EXPECT_EQ(sheet.GetDlgItemText(IDC_TREATMENT_LABEL), Say("SimpleHairAnalysis", "treatment"));
    EXPECT_EQ(sheet.GetDlgItemText(IDC_SAVE), Say("SimpleHairAnalysis", "save"));
    EXPECT_EQ(sheet.GetDlgItemText(IDCANCEL), Say("SimpleHairAnalysis", "cancel"));

    // Four 4:3 pictures side by side above the texts, each with its two strips below it.
    const QRect first = sheet.GetDlgItemRect(IDC_PICTURE1);
    // The tolerance of 0.05 around 4:3 allows for whole-pixel sizes that cannot hit the ratio
    // exactly.
    EXPECT_NEAR(double(first.width()) / first.height(), 4.0 / 3.0, 0.05);
    // Starts at -1, so the first picture, at x 0 or more, passes the check. Each later picture
    // must start right of the previous picture's right edge, so no two overlap.
    int right = -1;
    for (int k = 0; k < 4; ++k) {
        const QRect picture = sheet.GetDlgItemRect(IDC_PICTURE1 + k);
        EXPECT_EQ(picture.size(), first.size());
        EXPECT_EQ(picture.top(), 0);
        EXPECT_GT(picture.left(), right);
        right = picture.right();
        // The name and width strips sit directly under the picture. Each top is the row after the
        // bottom above it, because QRect::bottom is inclusive.
        EXPECT_EQ(sheet.GetDlgItemRect(IDC_NAME1 + k).top(), picture.bottom() + 1);
        EXPECT_EQ(sheet.GetDlgItemRect(IDC_WIDTH1 + k).top(),
            sheet.GetDlgItemRect(IDC_NAME1 + k).bottom() + 1);
    }
    EXPECT_LT(right, sheet.width());
    EXPECT_LE(first.bottom(), sheet.GetDlgItemRect(IDC_ANALYSIS_LABEL).top());
}

TEST_F(HairAnalysisTest, MeasuredWidthShowsUnderThePictureUnlessItIsZero)
{
    CHairAnalysis& sheet = Open();
    MeasureWith(sheet, 0, { 100, 100 }, { 100, 300 });
    // Camera A with a 200-pixel vertical drag must give a positive width, which the text
    // comparison below is built from.
    ASSERT_GT(sheet.m_dLastWidth, 0);
    // The strip shows the language's label, a space, then the number with three decimals and "mm"
    // wrapped by IsolatedData, so the figure keeps its own direction whatever script the label
    // uses.
    const QString first = Say("HairView", "width") + QLatin1Char(' ')
        + IsolatedData(QString::number(sheet.m_dLastWidth, 'f', 3) + QStringLiteral("mm"));
    EXPECT_EQ(sheet.GetDlgItemText(IDC_WIDTH1), first);

    // A click without a drag gives 0: the text stays.
    MeasureWith(sheet, 0, { 100, 100 }, { 100, 100 });
    EXPECT_EQ(sheet.m_dLastWidth, 0.0);
    EXPECT_EQ(sheet.GetDlgItemText(IDC_WIDTH1), first);
    // Leaving the view without OK hands nothing back.
    MeasureWith(sheet, 0, { 100, 100 }, { 100, 200 }, false);
    EXPECT_EQ(sheet.m_dLastWidth, 0.0);
    EXPECT_EQ(sheet.GetDlgItemText(IDC_WIDTH1), first);
    // An empty slot: the view has nothing to measure on.
    MeasureWith(sheet, 2, { 100, 100 }, { 100, 300 });
    EXPECT_EQ(sheet.GetDlgItemText(IDC_WIDTH3), QString());
    // An uncalibrated camera gives no millimetres at all, but picture pixels.
    m_state.m_strCameraSerial = kCameraB;
    MeasureWith(sheet, 1, { 100, 100 }, { 100, 300 });
    // Only the ending is checked, because the pixel count depends on the view's zoom, which
    // depends on the screen.
    EXPECT_TRUE(
        sheet.GetDlgItemText(IDC_WIDTH2).endsWith(QLatin1Char(' ') + Say("HairView", "pixels")))
        << sheet.GetDlgItemText(IDC_WIDTH2).toStdString();
}

TEST_F(HairAnalysisTest, EachWidthShowsInItsOwnUnitAndStaysOutOfTheReport)
{
    CHairAnalysis& sheet = Open();
    // The sheet must be shown and active, because Save is clicked on it later.
    ASSERT_TRUE(RealInput::ShowActive(sheet));
    // Picture 1 with camera A's factor; picture 2 after a camera of no known kind was opened.
    MeasureWith(sheet, 0, { 100, 100 }, { 100, 300 });
    ASSERT_EQ(sheet.m_lastWidthUnit, HairWidthUnit::Millimetres);
    const double millimetres = sheet.m_dLastWidth;
    // An empty serial is a camera of no known kind, so the view has no factor and reports picture
    // pixels.
    m_state.m_strCameraSerial.clear();
    const double zoom = MeasureWith(sheet, 1, { 100, 100 }, { 100, 300 });
    ASSERT_GT(zoom, 0);
    // The line's 200 pixels on the screen, in pixels of the picture.
    const double pixels = 200 / zoom;
    // The view computes the same 200 / zoom from the same vertical drag. For instance, a zoom of
    // 1.25 turns the 200 screen pixels into 160 picture pixels.
    EXPECT_DOUBLE_EQ(sheet.m_dLastWidth, pixels);
    EXPECT_EQ(sheet.m_lastWidthUnit, HairWidthUnit::Pixels);
    const QString label = Say("HairView", "width") + QLatin1Char(' ');
    const QString shownMm
        = label + IsolatedData(QString::number(millimetres, 'f', 3) + QStringLiteral("mm"));
    // Pixels show with one decimal, and the unit word sits outside the isolated number.
    // Millimetres instead carry "mm" inside it and use three decimals.
    const QString shownPx = label + IsolatedData(QString::number(pixels, 'f', 1)) + QLatin1Char(' ')
        + Say("HairView", "pixels");
    EXPECT_EQ(sheet.GetDlgItemText(IDC_WIDTH1), shownMm);
    EXPECT_EQ(sheet.GetDlgItemText(IDC_WIDTH2), shownPx);

    // Save opens a modal report dialog. Ending that dialog with OK lets Save finish writing the
    // report.
    WhileModal(
        [&] {
            Click(sheet, IDC_SAVE);
            return 0;
        },
        [&](CDialog& dialog) { dialog.EndDialog(IDOK); });

    // The widths are only shown: the report keeps the three texts alone.
    CIni report;
    report.SetFile(ReportFile());
    QStringList keys;
    report.GetKeyNames(QStringLiteral("Result"), keys);
    // Only the three typed texts land in the Result section, and no width key is written there.
    EXPECT_EQ(keys, (QStringList { "Analysis", "Treatment", "Product" }));
}

// Under the Arabic label the width reads as measured, not "0.320 : <label>mm".
TEST_F(HairAnalysisTest, TheWidthKeepsItsOrderUnderAnArabicLabel)
{
    // The label ends in a colon, a weak character. Without isolation, that colon would pull the
    // number across the label in right-to-left text.
    m_state.m_iniLanguage.WriteString(
        QStringLiteral("HairView"), QStringLiteral("width"), QString::fromUtf8("سماكة الشعرة :"));
    CHairAnalysis& sheet = Open();
    MeasureWith(sheet, 0, { 100, 100 }, { 100, 300 });
    const QString width
        = HairWidthText({ sheet.m_dLastWidth, sheet.m_lastWidthUnit }, m_state.m_iniLanguage);
    ASSERT_FALSE(width.isEmpty());
    // VisualOrder gives the text as laid out in each paragraph direction. The strip must read the
    // same as the plain width text in both directions.
    for (const Qt::LayoutDirection paragraph : { Qt::LeftToRight, Qt::RightToLeft })
        EXPECT_EQ(VisualOrder(sheet.GetDlgItemText(IDC_WIDTH1), width, paragraph), width);
}

TEST_F(HairAnalysisTest, DoubleClickOnAPictureOpensTheWidthView)
{
    CHairAnalysis& sheet = Open();
    bool opened = false;
    WhileModal(
        [&] {
            QWidget* picture = sheet.GetDlgItem(IDC_PICTURE2);
            // Double-clicks the second picture. The second callback ends whatever dialog opens
            // straight away, so the modal loop returns.
            SendMouse(picture, QEvent::MouseButtonDblClick, QPoint(5, 5), Qt::LeftButton);
            return 0;
        },
        [&](CDialog& dialog) {
            opened = dynamic_cast<CHairView*>(&dialog) != nullptr;
            dialog.EndDialog(IDCANCEL);
        });
    EXPECT_TRUE(opened);
}

TEST_F(HairAnalysisTest, SaveWritesTheReportThatTheReportPageReadsBack)
{
    CHairAnalysis& sheet = Open();
    Type(sheet, IDC_ANALYSIS, QStringLiteral("dry ends\nthin at the crown"));
    Type(sheet, IDC_TREATMENT, QStringLiteral("weekly oil treatment"));
    Type(sheet, IDC_PRODUCT, QStringLiteral("Argan oil, 50 ml"));

    QString page;
    // The sheet runs modally. The second callback queues a timer before clicking Save, because
    // Save itself blocks in the report dialog's modal loop and only a queued call can reach that
    // dialog.
    const int result = WhileModal([&] { return sheet.DoModal(); },
        [&](CDialog& dialog) {
            // The report dialog opens over the sheet after Save.
            QTimer::singleShot(0, [&] {
                auto* html = qobject_cast<CHtmlout*>(QApplication::activeModalWidget());
                ASSERT_NE(html, nullptr);
                page = html->PagePath();
                html->EndDialog(IDOK);
            });
            Click(dialog, IDC_SAVE);
        });
    EXPECT_EQ(result, IDCANCEL); // the sheet closes once the report dialog has closed
    EXPECT_EQ(sheet.ReportPath(), ReportFile());
    // Exactly one message is shown: the saved-as text followed by the isolated report path.
    EXPECT_EQ(m_prompts.messages(),
        QStringList { Say("SimpleHairAnalysis", "saveas") + IsolatedData(ReportFile()) });

    CIni report;
    report.SetFile(ReportFile());
    QStringList keys;
    report.GetKeyNames(QStringLiteral("ReportType"), keys);
    // The ReportType section holds exactly these keys, in this order.
    EXPECT_EQ(keys,
        (QStringList { "Type", "TypeInt", "Hair1", "Hair2", "Hair3", "Hair4", "username",
            "Clientphoto", "Clientname", "date" }));
    EXPECT_EQ(ReportTypeInt(report), kReportHair);
    EXPECT_EQ(ReportValue(report, "ReportType", "Type"), Say("SimpleHairAnalysis", "hairanalysis"));
    EXPECT_EQ(ReportValue(report, "ReportType", "Hair1"), m_state.m_strHairImage[0]);
    EXPECT_EQ(ReportValue(report, "ReportType", "Hair3"), QString());
    EXPECT_EQ(ReportValue(report, "ReportType", "username"), QStringLiteral("anna"));
    EXPECT_EQ(ReportValue(report, "ReportType", "Clientname"), QStringLiteral("Mira Holm"));
    // The date is written as day, month and year, separated by slashes.
    EXPECT_EQ(ReportValue(report, "ReportType", "date"), QStringLiteral("15/03/2024"));
    // In the raw file, line breaks are written as '|' so each text stays on one ini line. CIni
    // reads them back as \r\n below.
    EXPECT_TRUE(
        TempFolder::Read(ReportFile())
            .contains(Utf16le(QStringLiteral("Analysis=dry ends|thin at the crown"), false)));
    EXPECT_EQ(
        ReportValue(report, "Result", "Analysis"), QStringLiteral("dry ends\r\nthin at the crown"));
    EXPECT_EQ(ReportValue(report, "Result", "Treatment"), QStringLiteral("weekly oil treatment"));
    EXPECT_EQ(ReportValue(report, "Result", "Product"), QStringLiteral("Argan oil, 50 ml"));

    // The report dialog wrote the hair page with the texts the user typed.
    ASSERT_EQ(page, ReportPagePath(ReportFile()));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Skips the first two bytes and reads the rest as 16-bit characters. The page holds each line
    // break as <br/> followed by \r\n.
    const QString html(
        reinterpret_cast<const QChar*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    EXPECT_TRUE(html.contains(QStringLiteral("dry ends<br/>\r\nthin at the crown")));
    EXPECT_TRUE(html.contains(QStringLiteral("weekly oil treatment")));
    EXPECT_TRUE(html.contains(Say("ReportViewDlg", "string_haircondition")));
    EXPECT_TRUE(html.contains(QStringLiteral("HairF20240102030405")));
    EXPECT_FALSE(sheet.IsPictureLoaded(0)); // released as the sheet closed
}

TEST_F(HairAnalysisTest, SaveInTheSameSecondAsAnotherReportTakesTheNextSecond)
{
    const QByteArray other = Utf16le(QStringLiteral("[ReportType]\r\nType=Skin\r\n"));
    // A report already sits at the fixed clock's name, so Save must step to the next second
    // instead of overwriting it.
    m_folder.Write(QStringLiteral("002/0007/report/20240315101500.rpt"), other);
    CHairAnalysis& sheet = Open();
    WhileModal([&] { return sheet.DoModal(); },
        [&](CDialog& dialog) {
            QTimer::singleShot(0, [] {
                if (auto* html = qobject_cast<CHtmlout*>(QApplication::activeModalWidget()))
                    html->EndDialog(IDOK);
            });
            Click(dialog, IDC_SAVE);
        });
    const QString next = m_state.m_strClientFolder + QStringLiteral("/report/20240315101501.rpt");
    EXPECT_EQ(sheet.ReportPath(), next);
    EXPECT_EQ(TempFolder::Read(ReportFile()), other);
    CIni report;
    report.SetFile(next);
    EXPECT_EQ(ReportTypeInt(report), kReportHair);
}

TEST_F(HairAnalysisTest, FailedSaveIsReportedAndKeepsTheSheetOpen)
{
    // With the report folder gone, writing the report fails.
    QDir(m_state.m_strClientFolder + QStringLiteral("/report")).removeRecursively();
    CHairAnalysis& sheet = Open();
    sheet.show();
    Type(sheet, IDC_ANALYSIS, QStringLiteral("kept"));
    Click(sheet, IDC_SAVE);
    // Only the save error is shown: no saved-as message and no report dialog. The typed text and
    // the loaded picture both stay.
    EXPECT_EQ(m_prompts.messages(), QStringList { Say("SimpleHairAnalysis", "string_saveerror") });
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.ReportPath(), QString());
    EXPECT_EQ(sheet.GetDlgItemText(IDC_ANALYSIS), QStringLiteral("kept"));
    EXPECT_FALSE(QFileInfo::exists(ReportFile()));
    EXPECT_TRUE(sheet.IsPictureLoaded(0));
}

TEST_F(HairAnalysisTest, EnterMakesANewLineOnlyInTheTwoTexts)
{
    CHairAnalysis& sheet = Open();
    sheet.show();
    // Enter in the two multi-line texts inserts a line break. The comparison folds \r\n into \n,
    // because the control may report either form.
    for (int id : { IDC_ANALYSIS, IDC_TREATMENT }) {
        SCOPED_TRACE(id);
        sheet.GotoDlgCtrl(id);
        QTest::keyClick(sheet.GetDlgItem(id), Qt::Key_A);
        QTest::keyClick(sheet.GetDlgItem(id), Qt::Key_Return);
        QTest::keyClick(sheet.GetDlgItem(id), Qt::Key_B);
        EXPECT_EQ(sheet.GetDlgItemText(id).replace(QLatin1String("\r\n"), QLatin1String("\n")),
            QStringLiteral("a\nb"));
    }
    sheet.GotoDlgCtrl(IDC_PRODUCT);
    // In the product line Enter types nothing. Focus leaves the control and its text stays empty.
    QTest::keyClick(sheet.GetDlgItem(IDC_PRODUCT), Qt::Key_Return);
    EXPECT_FALSE(sheet.GetDlgItem(IDC_PRODUCT)->hasFocus());
    EXPECT_EQ(sheet.GetDlgItemText(IDC_PRODUCT), QString());
}

TEST_F(HairAnalysisTest, EnlargeTwiceBringsBackTheOpeningSize)
{
    CHairAnalysis& sheet = Open();
    const QSize normal = sheet.size();
    const QRect picture = sheet.GetDlgItemRect(IDC_PICTURE1);
    // The distance from the sheet's bottom to the bottom edge of Save, which enlarging must keep.
    const int belowSave = sheet.height() - sheet.GetDlgItemRect(IDC_SAVE).bottom();
    sheet.OnEnlarge();
    EXPECT_TRUE(sheet.IsEnlarged());
    // Enlarged, the sheet's frame starts at the work area's corner and is no wider than the work
    // area.
    const QRect work = sheet.screen()->availableGeometry();
    EXPECT_EQ(sheet.frameGeometry().topLeft(), work.topLeft());
    EXPECT_LE(sheet.frameGeometry().width(), work.width());
    EXPECT_EQ(
        sheet.GetDlgItemRect(IDC_PICTURE1).bottom() + 1, sheet.GetDlgItemRect(IDC_NAME1).top());
    // The texts and buttons stay together along the bottom.
    EXPECT_EQ(sheet.height() - sheet.GetDlgItemRect(IDC_SAVE).bottom(), belowSave);
    sheet.OnEnlarge();
    EXPECT_FALSE(sheet.IsEnlarged());
    // The second call restores the size and the picture rectangle from before the first call.
    EXPECT_EQ(sheet.size(), normal);
    EXPECT_EQ(sheet.GetDlgItemRect(IDC_PICTURE1), picture);
}
