/*
 * Checks that the edit control shows its whole text in its own tooltip once the pointer rests on
 * it, and shows no tip when the text is empty or masked. The fixture shows an 80-by-22 edit with
 * the tip delay cut to 5 ms. HoverAndWait sends one mouse move at (5,5) and polls up to 200 ms for
 * the tip, so each test sets the text first and hovers after. The dialog test builds the edit from
 * a dialog template and checks that a shortened read-only field raises no stock Qt tooltip beside
 * its own.
 */
#include "controls/CTPEdit.h"
#include "platform/tooltip/TipControl.h"
#include "platform/tooltip/TipWindow.h"
#include "platform/ui/CDialog.h"

#include "support/ShownText.h"
#include "support/WidgetEvents.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

struct TPEditTest : ::testing::Test
{
    TPEditTest()
    {
        edit.resize(80, 22);
        edit.show();
        // ToolTip() hands out a const reference, so the cast is what lets the fixture shorten the
        // delay to 5 ms, well inside the 200 ms that HoverAndWait waits.
        const_cast<TipControl&>(edit.ToolTip()).SetDelay(5);
    }
    bool HoverAndWait()
    {
        SendMouse(&edit, QEvent::MouseMove, { 5, 5 });
        // False when no tip appeared within 200 ms; the empty-or-hidden test relies on this to
        // prove that no tip shows.
        return QTest::qWaitFor([this] { return edit.ToolTip().IsShown(); }, 200);
    }
    CTPEdit edit;
};

} // namespace

TEST_F(TPEditTest, ShowsTheWholePresentTextInALightYellowTipAtMost400Wide)
{
    // 10 + 120 = 130 characters, far more than the 80-pixel field can show.
    const QString text = QStringLiteral("C:/Output/") + QString(120, QLatin1Char('x'));
    edit.setText(text);
    ASSERT_TRUE(HoverAndWait());
    EXPECT_EQ(edit.ToolTip().ShownText(), text);
    const QImage tip = const_cast<TipWindow*>(edit.ToolTip().Window())->grab().toImage();
    EXPECT_LE(tip.width(), 400);
    // Samples 2 pixels in from the left and bottom edges, inside the border, where only the tip's
    // fill colour lies.
    EXPECT_EQ(tip.pixelColor(2, tip.height() - 2), QColor(255, 255, 128));

    // Leaving first means the second hover must raise the tip anew, so the check passes only if
    // the tip takes the text as it stands when shown.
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
    // The text is not empty, yet password echo must still keep it out of the tip.
    EXPECT_FALSE(HoverAndWait());
}

// As a read-only field of a dialog, it ends a long text in "…" like any other, and its own tip
// is the only one that shows the whole text.
TEST(TPEdit, AsAReadOnlyFieldEndsLongDataInAnEllipsisWithItsOwnTipAlone)
{
    static const DialogTemplate t { 8, 200, 40, QStringLiteral("Microsoft Sans Serif"), 8, WS_POPUP,
        QString(),
        { { 1734, ControlKind::Edit, QString(), ES_AUTOHSCROLL | ES_READONLY | WS_BORDER,
            { 5, 5, 60, 12 } } } };
    CDialog dialog(t);
    auto* edit = dialog.Bind<CTPEdit>(1734);
    ASSERT_NE(edit, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QString folder = QStringLiteral("/home/clinic/Qelovan-512/cvsOutput/2025/");
    dialog.SetDlgItemText(1734, folder);
    // U+2026 is the horizontal ellipsis: the 60-unit field is too narrow for the folder path.
    EXPECT_TRUE(ShownText(edit).endsWith(QChar(0x2026)));

    // Closes any stock tooltip still up and waits for it to go, so the final check cannot see an
    // earlier one.
    QToolTip::hideText();
    ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));
    // A ToolTip help event is what Qt sends a widget to ask for its stock tooltip; sending it
    // directly skips the hover delay.
    QHelpEvent event(QEvent::ToolTip, QPoint(10, 5), edit->mapToGlobal(QPoint(10, 5)));
    QApplication::sendEvent(edit, &event);
    EXPECT_FALSE(QToolTip::isVisible());
}
