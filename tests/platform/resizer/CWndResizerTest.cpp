/*
 * Checks CWndResizer layouts on a 400 x 300 fixture window: each test adds child controls, hooks
 * the window, registers anchors, panels or a split container, then resizes and compares the
 * geometries the resizer set. Most tests lay out by calling InvokeOnResized, while the last relies
 * on the hook reacting to a resize of the shown window.
 */
#include "platform/resizer/CWndResizer.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A 400 x 300 window grown to 500 x 360 (100 wider, 60 taller).
struct ResizerTest : ::testing::Test
{
    ResizerTest() { window.resize(400, 300); }
    QWidget* Control(const QRect& rect)
    {
        auto* control = new QWidget(&window);
        control->setGeometry(rect);
        return control;
    }
    // Grows the window by 100 x 60 and lays out at once, so each expected rect below is the start
    // rect shifted or stretched by those amounts, or by half of them when centred.
    void Grow()
    {
        window.resize(500, 360);
        resizer.InvokeOnResized();
    }

    QWidget window;
    CWndResizer resizer;
};

} // namespace

TEST_F(ResizerTest, ControlsKeepTheirDistanceToTheEdgesTheyAreAnchoredTo)
{
    struct Case
    {
        unsigned anchor;
        QRect want;
    };
    const QRect start(100, 100, 50, 20);
    // From (100, 100, 50, 20): a right anchor moves x by 100 to 200, a bottom anchor moves y by 60
    // to 160, anchoring both edges of an axis stretches the size instead (50 to 150, 20 to 80),
    // and centring moves by half the growth, 50 or 30.
    const Case cases[] = {
        { ANCHOR_LEFT | ANCHOR_TOP, QRect(100, 100, 50, 20) },
        { ANCHOR_RIGHT | ANCHOR_TOP, QRect(200, 100, 50, 20) },
        { ANCHOR_LEFT | ANCHOR_BOTTOM, QRect(100, 160, 50, 20) },
        { ANCHOR_ALL, QRect(100, 100, 150, 80) },
        { ANCHOR_LEFT | ANCHOR_RIGHT | ANCHOR_BOTTOM, QRect(100, 160, 150, 20) },
        { ANCHOR_HORIZONTALLY_CENTERED | ANCHOR_TOP, QRect(150, 100, 50, 20) },
        { ANCHOR_VERTICALLY_CENTERED | ANCHOR_LEFT, QRect(100, 130, 50, 20) },
    };
    std::vector<QWidget*> controls;
    resizer.Hook(&window);
    for (const Case& c : cases) {
        controls.push_back(Control(start));
        resizer.SetAnchor(controls.back(), c.anchor);
    }
    Grow();
    for (size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(cases[i].anchor);
        EXPECT_EQ(controls[i]->geometry(), cases[i].want);
    }
}

TEST_F(ResizerTest, CentredPanelOverAUnionOfControlsCarriesThemAlong)
{
    QWidget* a = Control(QRect(150, 10, 40, 20));
    QWidget* b = Control(QRect(200, 40, 60, 20));
    resizer.Hook(&window);
    // The panel covers the union (150, 10, 110, 50); centred, it moves by half the 100 growth to x
    // 200, carrying a and b 50 to the right.
    ASSERT_TRUE(resizer.CreatePanel("MyCenteredPanel", a->geometry().united(b->geometry())));
    ASSERT_TRUE(resizer.SetAnchor(
        QStringLiteral("MyCenteredPanel"), ANCHOR_TOP | ANCHOR_HORIZONTALLY_CENTERED));
    ASSERT_TRUE(resizer.SetParent(a, "MyCenteredPanel"));
    ASSERT_TRUE(resizer.SetParent(b, "MyCenteredPanel"));
    Grow();
    EXPECT_EQ(resizer.PanelRect("MyCenteredPanel"), QRect(200, 10, 110, 50));
    EXPECT_EQ(a->geometry(), QRect(200, 10, 40, 20));
    EXPECT_EQ(b->geometry(), QRect(250, 40, 60, 20));

    window.resize(400, 300); // shrinking back restores the first layout
    resizer.InvokeOnResized();
    EXPECT_EQ(a->geometry(), QRect(150, 10, 40, 20));
}

TEST_F(ResizerTest, SplitContainerSharesItsGrowthInTheFirstProportion)
{
    QWidget* left = Control(QRect(10, 200, 100, 30));
    QWidget* right = Control(QRect(120, 200, 300 - 20, 30)); // 100 : 280, gap 10
    window.resize(420, 300);
    resizer.Hook(&window);
    ASSERT_TRUE(resizer.CreateSplitContainer("ImageList", left, right));
    resizer.SetAnchor(QStringLiteral("ImageList"), ANCHOR_LEFT | ANCHOR_RIGHT | ANCHOR_BOTTOM);
    // Growing by 190 splits 100 : 280 into 50 and 140, so left ends at 160, right keeps the gap of
    // 10 and starts at 170 with width 420, and the bottom anchor adds 60 to y.
    window.resize(420 + 190, 360);
    resizer.InvokeOnResized();
    EXPECT_EQ(left->geometry(), QRect(10, 260, 150, 30));
    EXPECT_EQ(right->geometry(), QRect(170, 260, 420, 30));
}

TEST_F(ResizerTest, ResizingTheHookedWindowLaysOutAndBadCallsAreRefused)
{
    QWidget* c = Control(QRect(300, 250, 50, 20));
    resizer.Hook(&window);
    resizer.SetAnchor(c, ANCHOR_RIGHT | ANCHOR_BOTTOM);
    window.show();
    window.resize(500, 360); // the hook lays out by itself
    EXPECT_EQ(c->geometry(), QRect(400, 310, 50, 20));

    // Passes only if one of the two calls is refused; when the first succeeds, the second reuses
    // the name p.
    EXPECT_FALSE(resizer.CreatePanel("p", QRect(0, 0, 10, 10)) && resizer.CreatePanel("p", {}));
    EXPECT_FALSE(resizer.SetAnchor(QStringLiteral("missing"), ANCHOR_ALL));
    EXPECT_FALSE(resizer.SetParent(c, "missing"));
    EXPECT_FALSE(resizer.CreateSplitContainer("s", c, c));
}
