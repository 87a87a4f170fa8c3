/*
 * Checks that holding the spin's upper arrow keeps stepping the position, and that stepping stops
 * on release or, when no release arrives, as soon as the spin is disabled or hidden. Each case
 * starts a fresh spin, counts positionChanged signals over 600 ms of holding, then confirms the
 * position stays still for 100 ms after the release.
 */
#include "platform/ui/CSpinButtonCtrl.h"

#include "support/WidgetEvents.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

TEST(CSpinButtonCtrl, HeldArrowRepeatsUntilReleasedAndNeverOnceTheSpinIsDisabledOrHidden)
{
    struct Case
    {
        const char* what;
        std::function<void(CSpinButtonCtrl&)> meanwhile;
        bool repeats;
    };
    const Case cases[] = {
        { "held: repeats", [](CSpinButtonCtrl&) {}, true },
        // The release then goes nowhere: a disabled or hidden widget gets no mouse events.
        { "disabled while held", [](CSpinButtonCtrl& spin) { spin.setEnabled(false); }, false },
        { "hidden while held", [](CSpinButtonCtrl& spin) { spin.hide(); }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSpinButtonCtrl spin;
        spin.resize(16, 24);
        spin.SetRange(0, 100);
        spin.show();
        int steps = 0;
        QObject::connect(&spin, &CSpinButtonCtrl::positionChanged, [&steps] { ++steps; });
        // In a 16 x 24 spin, y 4 lies in the upper half, and the press steps the position at once
        // from 0 to 1.
        SendMouse(&spin, QEvent::MouseButtonPress, { 8, 4 }, Qt::LeftButton); // upper arrow
        EXPECT_EQ(spin.GetPos(), 1);
        c.meanwhile(spin);
        QTest::qWait(600);
        EXPECT_EQ(steps > 1, c.repeats);
        SendMouse(&spin, QEvent::MouseButtonRelease, { 8, 4 }, Qt::LeftButton);
        const int after = spin.GetPos();
        QTest::qWait(100);
        EXPECT_EQ(spin.GetPos(), after);
    }
}
