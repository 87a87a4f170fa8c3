/*
 * Tests the hair width view: a window over the screen's work area, with a text bar on top and the
 * picture area below, where a left-button drag draws a line whose length becomes a width. The
 * fixture writes a 640 x 480 picture. Open sets the camera serial in the shared state before
 * building the view, which reads the camera's section and factor from that state, again on each
 * drag. Screen pixels are divided by the zoom to get picture pixels, then multiplied by the factor
 * to get millimetres; without a factor the reading stays in picture pixels. HairTextRect,
 * HairLinesRegion and PaintHairLines are also tested without a window.
 */
#include "skinhair/CHairView.h"

#include "HairFixture.h"
#include "resources/dialogs/HairViewDialog.h"
#include "support/InkPlace.h"
#include "support/WidgetEvents.h"

#include <QPainter>
#include <cmath>
#include <memory>

using namespace HairViewDialog;

namespace {

class HairViewTest : public HairTest
{
protected:
    // The view open over a 640 x 480 picture with camera `serial`.
    CHairView& Open(const QString& serial, const QString& picture = QString())
    {
        m_state.m_strCameraSerial = serial;
        m_view = std::make_unique<CHairView>(m_state);
        m_view->SetPicture(picture.isNull() ? m_picture : picture);
        m_view->Create(nullptr);
        return *m_view;
    }

    // A drag with the left button between two points of the picture area.
    void Drag(const QPoint& from, const QPoint& to)
    {
        // Points are given in area coordinates. The bar's height is added because the area starts
        // under the bar.
        const QPoint bar(0, BarHeight());
        SendMouse(m_view.get(), QEvent::MouseButtonPress, from + bar, Qt::LeftButton);
        SendMouse(m_view.get(), QEvent::MouseMove, to + bar, Qt::LeftButton);
        SendMouse(m_view.get(), QEvent::MouseButtonRelease, to + bar, Qt::LeftButton);
    }

    int BarHeight() const { return m_view->GetDlgItemRect(IDC_WIDTH_LABEL).height(); }
    QString Result() const { return m_view->GetDlgItemText(IDC_RESULT); }

    QString m_picture
        = WritePicture(QStringLiteral("002/0007/hair/HairF20240102030405.jpg"), QSize(640, 480));
    std::unique_ptr<CHairView> m_view;
};

} // namespace

TEST_F(HairViewTest, OpensOverTheWorkAreaWithItsTextsAndHiddenCalibration)
{
    CHairView& view = Open(kCameraA);
    const QRect work = view.screen()->availableGeometry();
    // The view fills the work area in one direction and fits inside it in the other, because it
    // keeps the area's shape.
    EXPECT_TRUE(view.width() == work.width() || view.height() == work.height());
    EXPECT_LE(view.width(), work.width());
    EXPECT_LE(view.height(), work.height());
    // The area under the bar is as near 4:3 as whole pixels allow.
    const QRect area = view.AreaRect();
    EXPECT_EQ(area.height() + BarHeight(), view.height());
    EXPECT_NEAR(double(area.width()) / area.height(), 4.0 / 3.0, 0.02);
    EXPECT_EQ(view.GetDlgItemRect(IDC_PICTURE), QRect(QPoint(0, BarHeight()), area.size()));
    EXPECT_EQ(view.GetDlgItemRect(IDOK).topRight(), QPoint(view.width() - 1, 0));

    EXPECT_EQ(view.GetDlgItemText(IDC_NAME), QStringLiteral("HairF20240102030405"));
    EXPECT_EQ(view.GetDlgItemText(IDC_WIDTH_LABEL), Say("HairView", "width"));
    EXPECT_EQ(view.GetDlgItemText(IDOK), Say("HairView", "ok"));
    // Before any drag the result reads "0 mm", with a space, unlike the "0.000mm" that a measured
    // zero gives.
    EXPECT_EQ(Result(), QStringLiteral("0 mm"));
    // Both calibration controls stay hidden and disabled in this state.
    for (int id : { IDC_CALIBRATE, IDC_PLUS }) {
        EXPECT_FALSE(view.IsDlgItemVisible(id)) << id;
        EXPECT_FALSE(view.IsDlgItemEnabled(id)) << id;
    }
    EXPECT_EQ(view.Section(), kCameraA);
    // Camera A's overlay path lies inside the data folder.
    EXPECT_EQ(view.OverlayPath(), m_state.m_strDataFolder + QStringLiteral("/scaleA.png"));
}

TEST_F(HairViewTest, DragShowsTheWidthInMillimetresOfThePicture)
{
    CHairView& view = Open(kCameraA);
    const double zoom = view.Zoom();
    ASSERT_GT(zoom, 0);
    // The zoom is the fit of the 640 x 480 picture into the area, as FitZoom computes it.
    EXPECT_DOUBLE_EQ(zoom, FitZoom(view.AreaRect().size(), QSize(640, 480)));

    // (100,100) to (400,500) forms a 300-400-500 triangle. That gives 500 screen pixels, 500 /
    // zoom picture pixels, and, times camera A's factor of 0.002, the width in millimetres.
    Drag({ 100, 100 }, { 400, 500 });
    const double want = 0.002 * 500 / zoom;
    EXPECT_DOUBLE_EQ(view.Width().value, want);
    EXPECT_EQ(view.Width().unit, HairWidthUnit::Millimetres);
    EXPECT_EQ(Result(), QString::number(want, 'f', 3) + QStringLiteral("mm"));

    // A press and release in place: 0.000mm, and OK hands back 0.
    Drag({ 50, 60 }, { 50, 60 });
    EXPECT_EQ(Result(), QStringLiteral("0.000mm"));
    EXPECT_EQ(view.Width().value, 0.0);

    // After the release a move changes nothing.
    Drag({ 0, 0 }, { 30, 40 });
    SendMouse(&view, QEvent::MouseMove, QPoint(300, 300));
    // The later drag from (0,0) to (30,40) is 50 screen pixels long. The move after release leaves
    // the width at 0.002 * 50 / zoom.
    EXPECT_DOUBLE_EQ(view.Width().value, 0.002 * 50 / zoom);
}

TEST_F(HairViewTest, DragFromAboveTheAreaCountsFromItsTopEdge)
{
    CHairView& view = Open(kCameraA);
    // Pressed on the bar, 5 pixels from its top; moved 100 pixels into the area.
    SendMouse(&view, QEvent::MouseButtonPress, QPoint(200, 5), Qt::LeftButton);
    SendMouse(&view, QEvent::MouseMove, QPoint(200, BarHeight() + 100), Qt::LeftButton);
    SendMouse(&view, QEvent::MouseButtonRelease, QPoint(200, BarHeight() + 100), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(view.Width().value, 0.002 * 100 / view.Zoom());
}

TEST_F(HairViewTest, WithoutAFactorTheWidthIsTheLinesLengthInPicturePixels)
{
    const QString notCalibrated = Say("HairView", "string_notcalibrated");
    const QString pixels = Say("HairView", "pixels");
    // No known camera (the Default section is never used), a known camera without a factor.
    for (const QString& serial : { QString(), kCameraB }) {
        SCOPED_TRACE(serial.toStdString());
        CHairView& view = Open(serial);
        ASSERT_TRUE(RealInput::ShowActive(view));
        EXPECT_EQ(Result(), notCalibrated);

        // 500 pixels on the screen over the 640 x 480 picture, which the area shows scaled.
        DragLine(view, { 100, 100 }, { 400, 500 });
        // 500 screen pixels divided by the fit zoom. The guard below makes sure the zoom is far
        // enough from 1 that a raw screen length would fail.
        const double want = 500 / FitZoom(view.AreaRect().size(), QSize(640, 480));
        ASSERT_GT(std::abs(want - 500), 1);
        const QStringList shown = Result().split(QLatin1Char(' '));
        ASSERT_EQ(shown.size(), 2) << Result().toStdString();
        // The reading shows one decimal, hence the 0.05 tolerance.
        EXPECT_NEAR(shown[0].toDouble(), want, 0.05);
        EXPECT_EQ(shown[1], pixels);
        EXPECT_DOUBLE_EQ(view.Width().value, want);
        EXPECT_EQ(view.Width().unit, HairWidthUnit::Pixels);
        view.close();
    }
}

TEST_F(HairViewTest, CameraSwitchedWhileOpenTakesTheNewCamerasFactor)
{
    CHairView& view = Open(kCameraA);
    Drag({ 0, 0 }, { 0, 100 });
    EXPECT_GT(view.Width().value, 0);

    // The serial is read again at each drag. Camera B has no factor, an empty serial falls back to
    // the Default section, and switching back to A brings the factor back.
    m_state.m_strCameraSerial = kCameraB;
    Drag({ 0, 0 }, { 0, 100 });
    EXPECT_FALSE(view.Scale().IsCalibrated());
    EXPECT_EQ(view.Section(), kCameraB);
    EXPECT_DOUBLE_EQ(view.Width().value, 100 / view.Zoom());
    EXPECT_EQ(view.Width().unit, HairWidthUnit::Pixels);

    m_state.m_strCameraSerial.clear();
    Drag({ 0, 0 }, { 0, 100 });
    EXPECT_EQ(view.Section(), QStringLiteral("Default"));
    EXPECT_EQ(view.Width().unit, HairWidthUnit::Pixels);

    m_state.m_strCameraSerial = kCameraA;
    Drag({ 0, 0 }, { 0, 100 });
    EXPECT_DOUBLE_EQ(view.Width().value, 0.002 * 100 / view.Zoom());
    EXPECT_EQ(view.Width().unit, HairWidthUnit::Millimetres);
}

TEST_F(HairViewTest, CalibrationMakesTheLineHalfAMillimetreForTheOpenCamera)
{
    // Camera B's overlay is 320 x 240, so while calibrating the zoom is the overlay's fit, not the
    // picture's.
    WritePicture(QStringLiteral("Data/scaleB.png"), QSize(320, 240));
    CHairView& view = Open(kCameraB);
    view.OnCalibrate();
    ASSERT_TRUE(view.IsCalibrating());
    EXPECT_EQ(view.GetDlgItemText(IDC_NAME), QString());
    const double zoom = view.Zoom(); // the overlay's
    EXPECT_DOUBLE_EQ(zoom, FitZoom(view.AreaRect().size(), QSize(320, 240)));

    // Press and release in place: nothing is stored.
    Drag({ 10, 10 }, { 10, 10 });
    EXPECT_FALSE(view.Scale().IsCalibrated());
    EXPECT_EQ(Parameter(kCameraB, QStringLiteral("r")), QString());

    // A 250-pixel drag is taken as half a millimetre. The factor is 0.5 / (250 / zoom) = 0.5 *
    // zoom / 250, stored with six decimals under camera B only.
    Drag({ 10, 10 }, { 10, 260 });
    const QString stored = QString::number(0.5 * zoom / 250, 'f', 6);
    EXPECT_EQ(Parameter(kCameraB, QStringLiteral("r")), stored);
    EXPECT_EQ(Parameter(kCameraA, QStringLiteral("r")), QStringLiteral("0.002000"));
    EXPECT_EQ(view.Width().value, 0.0); // no width while calibrating

    // Back to the picture: the same line on the picture now measures with the new factor.
    view.OnCalibrate();
    EXPECT_EQ(view.GetDlgItemText(IDC_NAME), QStringLiteral("HairF20240102030405"));
    Drag({ 10, 10 }, { 10, 260 });
    // The tolerance is 1e-12 because the expected value is rebuilt from the stored factor, which
    // is already rounded to six decimals.
    EXPECT_NEAR(view.Width().value, stored.toDouble() * 250 / view.Zoom(), 1e-12);
}

TEST_F(HairViewTest, CalibrationWithoutAKnownCameraStoresNothing)
{
    WritePicture(QStringLiteral("Data/scale.png"), QSize(320, 240));
    // The parameter file's bytes are compared after the drag. With no known camera, they must stay
    // the same.
    const QByteArray before = TempFolder::Read(m_parameterFile);
    CHairView& view = Open(QString());
    view.OnCalibrate();
    Drag({ 10, 10 }, { 10, 260 });
    EXPECT_EQ(TempFolder::Read(m_parameterFile), before);
}

TEST_F(HairViewTest, OverlayNameCannotLeaveTheDataFolder)
{
    // The name key points outside the data folder, so the view's overlay path becomes the data
    // folder alone.
    WriteIni(QStringLiteral("Data/parameter.ini"),
        QStringLiteral("[SN09790278]\nr=0.002\nname=../../secret.png\n"));
    CHairView& view = Open(kCameraA);
    EXPECT_EQ(view.OverlayPath(), m_state.m_strDataFolder + QLatin1Char('/'));
}

TEST_F(HairViewTest, EmptyPictureDrawsNothingAndGivesNoWidth)
{
    // An empty path, not a null one: Open substitutes the fixture picture only for a null string.
    CHairView& view = Open(kCameraA, QStringLiteral(""));
    // With no picture, the name strip shows the language's default name.
    EXPECT_EQ(view.GetDlgItemText(IDC_NAME), Say("HairView", "Name"));
    Drag({ 100, 100 }, { 400, 500 });
    EXPECT_EQ(view.Width().value, 0.0);
    EXPECT_EQ(Result(), QStringLiteral("0 mm"));
}

TEST_F(HairViewTest, AreaShowsThePictureWithTheLineOverIt)
{
    CHairView& view = Open(kCameraA);
    const QPoint bar(0, BarHeight());
    // Press and move without releasing, so the line stays drawn from (100,200) to (300,200). These
    // area coordinates match the area widget's own pixels.
    SendMouse(&view, QEvent::MouseButtonPress, QPoint(100, 200) + bar, Qt::LeftButton);
    SendMouse(&view, QEvent::MouseMove, QPoint(300, 200) + bar, Qt::LeftButton);

    const QImage shot = view.GetDlgItem(IDC_PICTURE)->grab().toImage();
    const QColor picture(120, 90, 60);
    // Each channel may differ by up to 11, which allows for JPEG compression and scaling.
    auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12
            && std::abs(a.blue() - b.blue()) < 12;
    };
    EXPECT_TRUE(near(shot.pixelColor(200, 200), Qt::red)); // the line
    EXPECT_TRUE(near(shot.pixelColor(200, 300), picture)); // the picture beside it
    // The dotted cross-hair down the whole height.
    bool crossHair = false;
    // The cross-hair is dotted, so a few rows near the bottom are searched for one red pixel at
    // the pointer's x.
    for (int y = view.AreaRect().height() - 8; y < view.AreaRect().height() - 2; ++y)
        crossHair = crossHair || near(shot.pixelColor(300, y), Qt::red);
    EXPECT_TRUE(crossHair);
}

TEST_F(HairViewTest, WidthTextReadsOverAWhiteAndOverABlackPicture)
{
    // Relative luminance of a pixel, and the contrast ratio of the lightest to the darkest pixel
    // of a part of a picture: the text against what lies round it.
    const auto luminance = [](QRgb rgb) {
        // Converts an sRGB channel to linear light before it is weighted.
        const auto linear = [](int v) {
            const double c = v / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb))
            + 0.0722 * linear(qBlue(rgb));
    };
    const auto contrast = [&](const QImage& image, const QRect& part) {
        double lightest = 0, darkest = 1;
        for (int y = part.top(); y <= part.bottom(); ++y) {
            for (int x = part.left(); x <= part.right(); ++x) {
                const double l = luminance(image.pixel(x, y));
                lightest = std::max(lightest, l);
                darkest = std::min(darkest, l);
            }
        }
        // Returns (L1 + 0.05) / (L2 + 0.05) for the lightest and darkest pixels in the part; the
        // test below requires at least 4.5.
        return (lightest + 0.05) / (darkest + 0.05);
    };
    for (const QColor colour : { QColor(Qt::white), QColor(Qt::black) }) {
        SCOPED_TRACE(colour.name().toStdString());
        const QString picture = WritePicture(
            QStringLiteral("plain-%1.jpg").arg(colour.name().mid(1)), QSize(640, 480), colour);
        CHairView& view = Open(kCameraA, picture);
        ASSERT_TRUE(RealInput::ShowActive(view));
        // A line straight down, the button still held: the width stands above and right of the
        // pointer, clear of the line and the cross-hair.
        DragLine(view, { 200, 100 }, { 200, 300 }, false);
        ASSERT_FALSE(Result().isEmpty());
        const QImage shot = view.GetDlgItem(IDC_PICTURE)->grab().toImage();
        // A box right of the line at x 200 and ending just above the pointer at y 300, where
        // HairTextRect places the text.
        const QRect beside(205, 300 - 70, 200, 65);
        ASSERT_TRUE(QRect(QPoint(), shot.size()).contains(beside));
        EXPECT_GE(contrast(shot, beside), 4.5);
        // Releases the held button before closing the view.
        QTest::mouseRelease(&view, Qt::LeftButton);
        view.close();
    }
}

// An Arabic reading in pixels reads from the right, number first, then its word: over the picture
// the number's ink stands to the right of the word's; in the bar the label stands to the right of
// both, so the bar reads as the hair analysis shows the width: label, number, word.
TEST_F(HairViewTest, AnArabicReadingShowsItsNumberFirstFromTheRight)
{
    const QString word = QString::fromUtf8("بكسل");
    const QString title = QString::fromUtf8("سماكة الشعرة :");
    m_state.m_iniLanguage.WriteString(QStringLiteral("HairView"), QStringLiteral("pixels"), word);
    m_state.m_iniLanguage.WriteString(QStringLiteral("HairView"), QStringLiteral("width"), title);
    CHairView& view = Open(kCameraB);
    ASSERT_TRUE(RealInput::ShowActive(view));
    DragLine(view, { 200, 100 }, { 200, 300 }, false);
    const QString reading = Result();
    ASSERT_TRUE(reading.endsWith(QLatin1Char(' ') + word)) << reading.toStdString();
    // The number is the first space-separated part of the reading.
    const QString number = reading.section(QLatin1Char(' '), 0, 0);

    QWidget* area = view.GetDlgItem(IDC_PICTURE);
    const QFontMetrics metrics = area->fontMetrics();
    // The text box is the reading's width and the font's height, plus 3 pixels of padding on each
    // side.
    const QSize padded = QSize(metrics.horizontalAdvance(reading), metrics.height()) + QSize(6, 6);
    const QRect box = HairTextRect(view.AreaRect(), { 200, 300 }, padded);
    const QImage overlay = area->grab().toImage();
    // A larger InkPlace value stands further right, so the number must lie right of the word.
    EXPECT_GT(InkPlace(overlay, box, number, area->font(), Qt::yellow),
        InkPlace(overlay, box, word, area->font(), Qt::yellow));

    const QImage bar = view.grab(QRect(0, 0, view.width(), BarHeight())).toImage();
    const QRect pair = view.GetDlgItemRect(IDC_WIDTH_LABEL) | view.GetDlgItemRect(IDC_RESULT);
    const QColor ink = view.palette().color(QPalette::WindowText);
    const int titleAt = InkPlace(bar, pair, title, view.font(), ink);
    const int numberAt = InkPlace(bar, pair, number, view.font(), ink);
    // In the bar the label is rightmost, then comes the number, then the word.
    EXPECT_GT(titleAt, numberAt);
    EXPECT_GT(numberAt, InkPlace(bar, pair, word, view.font(), ink));
    QTest::mouseRelease(&view, Qt::LeftButton);
}

TEST(HairLinesTest, TextStandsAboveRightOfThePointerAndInsideTheArea)
{
    const QRect area(0, 0, 800, 600);
    const QSize text(60, 14);
    struct Case
    {
        QPoint current;
        QRect want;
    };
    // The box starts 10 pixels right of the pointer and ends 10 pixels above it: (100,100) gives
    // left 110 and top 100 - 10 - 14 = 76. At x 780 the right edge would reach 849, past 799, so
    // the box ends at 789 with left 730. At y 5 the top would be -19, so it is clamped to 0.
    const Case cases[] = {
        { { 100, 100 }, QRect(110, 76, 60, 14) },
        { { 780, 100 }, QRect(800 - 1 - 10 - 59, 76, 60, 14) }, // moved left to end 10 pixels early
        { { 100, 5 }, QRect(110, 0, 60, 14) }, // starts at the top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current.x() << "," << c.current.y());
        EXPECT_EQ(HairTextRect(area, c.current, text), c.want);
    }
}

TEST(HairLinesTest, MoveRepaintsOnlyTheStripsTheMarksCover)
{
    const QRect area(0, 0, 1920, 1080);
    QImage image(area.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    const QFontMetrics metrics = painter.fontMetrics();
    HairLines lines { true, { 900, 500 }, { 940, 520 }, QStringLiteral("0.040mm") };

    const QRegion region = HairLinesRegion(area, lines, metrics);
    qint64 pixels = 0;
    for (const QRect& r : region)
        pixels += qint64(r.width()) * r.height();
    // The region must cover under 1/50 of the 1920 x 1080 area, that is under 41 472 pixels, so a
    // move repaints strips rather than the whole area.
    EXPECT_LT(pixels, qint64(area.width()) * area.height() / 50);
    // Everything the marks draw lies inside it.
    image.fill(Qt::black);
    PaintHairLines(painter, area, lines);
    painter.end();
    // Every pixel the marks turned from black must lie inside the region; otherwise a repaint
    // would leave stale marks behind.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(0, 0, 0)) {
                ASSERT_TRUE(region.contains(QPoint(x, y))) << x << "," << y;
            }
        }
    }
    // An empty HairLines gives an empty region, so nothing is repainted.
    EXPECT_TRUE(HairLinesRegion(area, HairLines {}, metrics).isEmpty());
}
