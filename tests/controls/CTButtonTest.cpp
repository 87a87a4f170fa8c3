/*
 * Tests CTButton, a push button that paints its own face. The face is the palette's button colour,
 * or white while the pointer is over it in an active window. The text turns red while pressed and
 * grey when disabled, a focus frame is drawn inset, and the cursor is a hand. A dialog's plain
 * button can be swapped for one by id, keeping its text, enabled state and id. Right-to-left
 * captions are laid out as a QLabel lays them out.
 */
#include "controls/CTButton.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/Window.h"

#include "support/WidgetEvents.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct TButtonTest : ::testing::Test
{
    TButtonTest()
    {
        window.resize(200, 100);
        button = new CTButton(&window);
        button->setGeometry(10, 10, 120, 30);
        button->setText(QStringLiteral("WWWWWWWW"));
        window.show();
    }
    QImage Shot() { return button->grab().toImage(); }
    static int Count(const QImage& image, const QColor& colour)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == colour;
        return n;
    }

    QWidget window;
    CTButton* button;
};

} // namespace

TEST_F(TButtonTest, FaceIsTheButtonColourAndWhiteWhileThePointerIsOnItInAnActiveProgram)
{
    const QColor face = QApplication::palette().color(QPalette::Button);
    // (6, 15) is near the left edge at mid height, clear of both border and text.
    EXPECT_EQ(Shot().pixelColor(6, 15), face);

    // The highlight needs an active window, so the window is activated and awaited first.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    SendMouse(button, QEvent::MouseMove, { 5, 5 });
    EXPECT_EQ(Shot().pixelColor(6, 15), QColor(Qt::white));

    // A move to a point outside the button, or a leave event, turns the highlight off.
    SendMouse(button, QEvent::MouseMove, { 500, 5 }); // outside (pointer captured elsewhere)
    EXPECT_EQ(Shot().pixelColor(6, 15), face);
    SendMouse(button, QEvent::MouseMove, { 5, 5 });
    SendLeave(button);
    EXPECT_EQ(Shot().pixelColor(6, 15), face);
}

TEST_F(TButtonTest, TextIsRedWhilePressedAndGreyWhenDisabled)
{
    const QColor text = QApplication::palette().color(QPalette::ButtonText);
    const QColor grey = QApplication::palette().color(QPalette::Disabled, QPalette::ButtonText);
    EXPECT_GT(Count(Shot(), text), 0);
    // No red anywhere before the press.
    EXPECT_EQ(Count(Shot(), QColor(Qt::red)), 0);

    button->setDown(true);
    EXPECT_GT(Count(Shot(), QColor(Qt::red)), 0);

    button->setDown(false);
    button->setEnabled(false);
    const QImage disabled = Shot();
    EXPECT_GT(Count(disabled, grey), 0);
    EXPECT_EQ(Count(disabled, QColor(Qt::red)), 0);
}

TEST_F(TButtonTest, FocusFrameIsDrawnThreePixelsInsideTheBorder)
{
    const QColor face = QApplication::palette().color(QPalette::Button);
    EXPECT_EQ(Shot().pixelColor(3, 15), face);
    QApplication::setActiveWindow(&window);
    button->setFocus();
    ASSERT_TRUE(button->hasFocus());
    const QImage focused = Shot();
    int dark = 0;
    // Column x = 3 is counted between rows 4 and 25; more than three black pixels is required,
    // while two pixels further in the face still shows.
    for (int y = 4; y < 26; ++y)
        dark += focused.pixelColor(3, y) == QColor(Qt::black);
    EXPECT_GT(dark, 3);
    EXPECT_EQ(focused.pixelColor(5, 15), face);
}

TEST_F(TButtonTest, ShowsTheHandCursor)
{
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
}

TEST(CTButton, TakesThePlaceOfAPlainButtonOfADialog)
{
    using K = ControlKind;
    // Button 1015 is disabled and captioned "&Login"; 1016 is a second plain button.
    const DialogTemplate dialogTemplate { 1, 100, 40, QStringLiteral("Microsoft Sans Serif"), 8,
        WS_POPUP | WS_CAPTION, QStringLiteral("Buttons"),
        { { 1015, K::Button, QStringLiteral("&Login"), BS_PUSHBUTTON | WS_DISABLED,
              { 5, 5, 40, 12 } },
            { 1016, K::Button, QStringLiteral("Logout"), BS_PUSHBUTTON, { 50, 5, 40, 12 } } } };
    CDialog dialog(dialogTemplate);
    // Bind swaps only button 1015; GetDlgItem of 1016 as CTButton gives null because that one is
    // still a plain button.
    CTButton* login = dialog.Bind<CTButton>(1015);
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(dialog.GetDlgItem<CTButton>(1015), login);
    EXPECT_EQ(dialog.GetDlgItem<CTButton>(1016), nullptr); // still the plain button
    EXPECT_EQ(login->text(), "&Login");
    EXPECT_FALSE(login->isEnabled());
    EXPECT_EQ(GetDlgCtrlID(login), 1015);
}

// An Arabic caption is laid out right to left, as Qt lays out a label's text: "..." after its
// last word, at its left.
TEST_F(TButtonTest, ArabicCaptionShowsAsALabelLaysItOut)
{
    const QString caption = QStringLiteral("استعراض الملفات...");
    button->setText(caption);
    // Insetting by 4 leaves out the border and focus frame, so only the face and text are
    // compared.
    const QRect inside = button->rect().adjusted(4, 4, -4, -4);
    const QImage painted = Shot().copy(inside).convertToFormat(QImage::Format_RGB32);

    // A label with the same geometry, colours and centred alignment is the reference, and the
    // inside must match it pixel for pixel.
    QLabel plain(&window);
    plain.setGeometry(button->geometry());
    plain.setAutoFillBackground(true);
    QPalette palette = plain.palette();
    palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    palette.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::ButtonText));
    plain.setPalette(palette);
    plain.setAlignment(Qt::AlignCenter);
    plain.setText(caption);
    plain.show();
    EXPECT_TRUE(
        painted == plain.grab().toImage().copy(inside).convertToFormat(QImage::Format_RGB32));
}
