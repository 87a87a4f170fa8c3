/*
 * Tests CSubFormCollection, which shows one page of a window at a time inside a placement
 * rectangle given in screen coordinates. AddSubForm moves a page into the area, at its corner or
 * centred. ShowSubForm hides the active page before showing another. An index of -1 means the
 * active page, or the first page when none is active. HideActiveSubForm returns the index it hid.
 * Shown writes a digit for each shown page and '-' for the others.
 */
#include "controls/CSubFormCollection.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Three pages of a window, placed over a 700 x 400 area at (20, 30) of the window.
struct SubFormTest : ::testing::Test
{
    SubFormTest()
    {
        window.resize(800, 500);
        window.show();
        for (int i = 0; i < 3; ++i) {
            pages[i] = new QWidget(&window);
            pages[i]->resize(600, 300);
            pages[i]->hide();
        }
        // The rectangle is given in global coordinates, so pages end up at (20, 30) of the window.
        forms.SetPlacementRect(QRect(window.mapToGlobal(QPoint(20, 30)), QSize(700, 400)));
    }
    void AddAll()
    {
        for (QWidget* page : pages)
            ASSERT_TRUE(forms.AddSubForm(page));
    }
    QString Shown() const
    {
        QString shown;
        for (int i = 0; i < 3; ++i)
            shown += pages[i] && !pages[i]->isHidden() ? QChar('0' + i) : QChar('-');
        return shown;
    }

    QWidget window;
    QWidget* pages[3];
    CSubFormCollection forms;
};

} // namespace

TEST_F(SubFormTest, PagesArePlacedAtTheAreasCornerOrCentredInIt)
{
    forms.AddSubForm(pages[0]);
    EXPECT_EQ(pages[0]->pos(), QPoint(20, 30));
    forms.SetCentred(true);
    forms.AddSubForm(pages[1]);
    // Centred: (700 - 600) / 2 = 50 across and (400 - 300) / 2 = 50 down.
    EXPECT_EQ(pages[1]->pos(), QPoint(20 + 50, 30 + 50));
    EXPECT_EQ(pages[1]->size(), QSize(600, 300));
    // A null page is refused and not counted.
    EXPECT_FALSE(forms.AddSubForm(nullptr));
    EXPECT_EQ(forms.GetCount(), 2);
}

TEST_F(SubFormTest, ShowingAPageHidesTheActiveOne)
{
    AddAll();
    EXPECT_TRUE(forms.ShowSubForm(0));
    EXPECT_EQ(Shown(), "0--");
    EXPECT_TRUE(forms.ShowSubForm(1));
    EXPECT_EQ(Shown(), "-1-");
    EXPECT_TRUE(forms.ShowSubForm(1)); // again: stays shown
    EXPECT_EQ(Shown(), "-1-");
    EXPECT_TRUE(forms.ShowSubForm(-1)); // the active page once more
    EXPECT_EQ(Shown(), "-1-");

    // Out-of-range indexes are refused and change nothing.
    EXPECT_FALSE(forms.ShowSubForm(3));
    EXPECT_FALSE(forms.ShowSubForm(-2));
    EXPECT_EQ(Shown(), "-1-");
    EXPECT_EQ(forms.GetActiveIndex(), 1);
}

TEST_F(SubFormTest, HidingReturnsTheHiddenPageOnceThenNone)
{
    AddAll();
    // With no page active there is nothing to hide, so -1 comes back.
    EXPECT_EQ(forms.HideActiveSubForm(), -1);
    forms.ShowSubForm(2);
    EXPECT_EQ(forms.HideActiveSubForm(), 2);
    EXPECT_EQ(Shown(), "---");
    EXPECT_EQ(forms.HideActiveSubForm(), -1);
    EXPECT_TRUE(forms.ShowSubForm(-1)); // none active: the first page
    EXPECT_EQ(Shown(), "0--");
}

TEST_F(SubFormTest, EmptyCollectionAndVanishedPagesAreRefused)
{
    EXPECT_FALSE(forms.ShowSubForm(-1));
    EXPECT_FALSE(forms.ShowSubForm(0));

    AddAll();
    forms.ShowSubForm(1);
    // Once the active page is deleted, the collection reports no page there and refuses to show
    // it.
    delete pages[1];
    pages[1] = nullptr;
    EXPECT_EQ(forms.HideActiveSubForm(), -1); // no page whose timer to stop
    EXPECT_FALSE(forms.ShowSubForm(-1));
    EXPECT_EQ(forms.GetSubForm(1), nullptr);
}
