#include "controls/CTPEdit.h"
#include "platform/tooltip/TipControl.h"
#include "platform/tooltip/TipWindow.h"

#include "support/WidgetEvents.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

struct TPEditTest : ::testing::Test
{
    TPEditTest()
    {
        edit.resize(80, 22);
        edit.show();
        const_cast<TipControl&>(edit.ToolTip()).SetDelay(5);
    }
    bool HoverAndWait()
    {
        SendMouse(&edit, QEvent::MouseMove, { 5, 5 });
        return QTest::qWaitFor([this] { return edit.ToolTip().IsShown(); }, 200);
    }
    CTPEdit edit;
};

} // namespace

TEST_F(TPEditTest, ShowsTheWholePresentTextInALightYellowTipAtMost400Wide)
{
    const QString text = QStringLiteral("C:/Output/") + QString(120, QLatin1Char('x'));
    edit.setText(text);
    ASSERT_TRUE(HoverAndWait());
    EXPECT_EQ(edit.ToolTip().ShownText(), text);
    const QImage tip = const_cast<TipWindow*>(edit.ToolTip().Window())->grab().toImage();
    EXPECT_LE(tip.width(), 400);
    EXPECT_EQ(tip.pixelColor(2, tip.height() - 2), QColor(255, 255, 128));

    SendLeave(&edit);
    edit.setText(QStringLiteral("changed"));
    ASSERT_TRUE(HoverAndWait());
    EXPECT_EQ(edit.ToolTip().ShownText(), "changed");
}

TEST_F(TPEditTest, EmptyOrHiddenTextShowsNoTip)
{
    EXPECT_FALSE(HoverAndWait());
    edit.setText(QStringLiteral("secret"));
    edit.setEchoMode(QLineEdit::Password);
    EXPECT_FALSE(HoverAndWait());
}
