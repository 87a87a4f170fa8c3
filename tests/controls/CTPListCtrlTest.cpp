/*
 * Checks the report list's cell tip: resting the pointer on a cell shows that cell's text, cut to
 * 79 characters, while empty cells and the space below the last row show nothing. The fixture
 * builds two 60-pixel columns, one row with 100 characters and "short", and one empty row. TipAt
 * converts client coordinates to viewport coordinates before sending the mouse move, because the
 * report view's viewport is what receives it.
 */
#include "controls/CTPListCtrl.h"
#include "controls/ListCellTip.h"
#include "platform/tooltip/TipControl.h"

#include "support/WidgetEvents.h"

#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

struct TPListTest : ::testing::Test
{
    TPListTest()
    {
        list.resize(300, 200);
        list.SetStyle(LVS_REPORT);
        list.InsertColumn(0, "Report", LVCFMT_LEFT, 60);
        list.InsertColumn(1, "Note", LVCFMT_LEFT, 60);
        list.InsertItem(0, QString(100, QLatin1Char('r')));
        list.SetItemText(0, 1, QStringLiteral("short"));
        list.InsertItem(1, QString());
        list.show();
        const_cast<TipControl&>(list.CellTip().Tip()).SetDelay(5);
    }
    QString TipAt(const QPoint& client)
    {
        QWidget* viewport = list.ReportView()->viewport();
        SendMouse(viewport, QEvent::MouseMove, list.ViewportFromClient(client));
        // An empty string stands for no tip within 200 ms, which the negative test checks for.
        if (!QTest::qWaitFor([this] { return list.CellTip().Tip().IsShown(); }, 200))
            return QString();
        return list.CellTip().Tip().ShownText();
    }
    QPoint Cell(int row, int column)
    {
        QRect rect;
        list.GetItemRect(row, &rect, LVIR_BOUNDS);
        // Columns are 60 wide, so x = column * 60 + 20 falls 20 pixels into the column, e.g. 80
        // for column 1. Only the row's vertical centre comes from the item rectangle.
        return QPoint(column * 60 + 20, rect.center().y());
    }
    CTPListCtrl list;
};

} // namespace

TEST_F(TPListTest, TipShowsTheCellUnderThePointerUpTo79Characters)
{
    EXPECT_EQ(TipAt(Cell(0, 0)), QString(79, QLatin1Char('r')));
    EXPECT_EQ(TipAt(Cell(0, 1)), "short"); // another cell: its own text
}

TEST_F(TPListTest, EmptyCellsAndSpaceBelowTheRowsShowNoTip)
{
    EXPECT_TRUE(TipAt(Cell(1, 0)).isEmpty());
    // y = 180 lies below both rows in the 200-high list, where no cell exists.
    EXPECT_TRUE(TipAt(QPoint(20, 180)).isEmpty());
}
