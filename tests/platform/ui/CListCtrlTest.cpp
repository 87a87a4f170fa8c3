#include "platform/ui/CListCtrl.h"
#include "platform/ui/CImageList.h"
#include "support/InkPlace.h"
#include "support/VisualOrder.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeySequence>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTextLayout>
#include <QToolTip>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Qt's own checks of the model behind a list, run on every change the test makes to it; each
// fault they find fails the test.
class ModelChecks
{
public:
    explicit ModelChecks(CListCtrl& list)
    {
        s_previous = qInstallMessageHandler(&Report);
        m_tester = std::make_unique<QAbstractItemModelTester>(
            list.ReportView()->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    ~ModelChecks()
    {
        m_tester.reset();
        qInstallMessageHandler(s_previous);
    }
    ModelChecks(const ModelChecks&) = delete;
    ModelChecks& operator=(const ModelChecks&) = delete;

private:
    static void Report(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (qstrcmp(context.category, "qt.modeltest") == 0)
            ADD_FAILURE() << message.toStdString();
        else if (s_previous)
            s_previous(type, context, message);
    }

    static inline QtMessageHandler s_previous = nullptr;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

// A report list of three rows, shown so that geometry questions have answers.
struct ReportList
{
    CListCtrl list;
    ModelChecks checks { list };
    ReportList()
    {
        list.SetStyle(LVS_REPORT | LVS_SINGLESEL);
        list.resize(300, 200);
        EXPECT_EQ(list.InsertColumn(0, QStringLiteral("Name"), LVCFMT_LEFT, 120), 0);
        EXPECT_EQ(list.InsertColumn(1, QStringLiteral("Age"), LVCFMT_RIGHT, 40), 1);
        for (const char* name : { "Cleo", "Abe", "Bea" }) {
            const int row = list.InsertItem(list.GetItemCount(), QString::fromLatin1(name));
            list.SetItemText(row, 1, QString::number(row * 10));
            list.SetItemData(row, quintptr(name[0]));
        }
        list.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
    }
};

TEST(CListCtrl, RowsColumnsAndItemData)
{
    ReportList f;
    CListCtrl& list = f.list;
    EXPECT_EQ(list.GetColumnCount(), 2);
    EXPECT_EQ(list.GetColumnWidth(0), 120);
    EXPECT_EQ(list.GetColumnWidth(1), 40);
    EXPECT_EQ(list.GetColumnHeading(1), QStringLiteral("Age"));
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(1, 0), QStringLiteral("Abe"));
    EXPECT_EQ(list.GetItemText(2, 1), QStringLiteral("20"));
    EXPECT_EQ(list.GetItemData(0), quintptr('C'));
    // Out of range asks give nothing and change nothing.
    EXPECT_FALSE(list.SetItemText(5, 0, QStringLiteral("x")));
    EXPECT_FALSE(list.SetItemText(0, 2, QStringLiteral("x")));
    EXPECT_EQ(list.GetItemText(0, 7), QString());
    EXPECT_EQ(list.GetItemData(9), quintptr(0));

    // Inserting past the end appends; inserting a column keeps the rows' texts in place.
    EXPECT_EQ(list.InsertItem(99, QStringLiteral("Dan")), 3);
    EXPECT_EQ(list.InsertColumn(1, QStringLiteral("Sex"), LVCFMT_LEFT, 0), 1);
    EXPECT_EQ(list.GetColumnWidth(1), 0);
    EXPECT_EQ(list.GetItemText(2, 2), QStringLiteral("20"));
    EXPECT_EQ(list.GetItemText(2, 1), QString());
    // Deleting a column takes its texts; the last one leaves the rows their own texts.
    EXPECT_TRUE(list.DeleteColumn(1));
    EXPECT_EQ(list.GetItemText(2, 1), QStringLiteral("20"));
    EXPECT_TRUE(list.DeleteColumn(1));
    EXPECT_TRUE(list.DeleteColumn(0));
    EXPECT_EQ(list.GetColumnCount(), 0);
    EXPECT_EQ(list.GetItemText(2, 0), QStringLiteral("Bea"));

    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(list.GetItemText(0, 0), QStringLiteral("Abe"));
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST(CListCtrl, SelectionFocusAndMark)
{
    ReportList f;
    CListCtrl& list = f.list;
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), -1);
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(list.GetItemState(1, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
    // Single selection: selecting another row clears the first.
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list.GetSelectedCount(), 1);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
    EXPECT_EQ(list.SetSelectionMark(2), 1);
    EXPECT_EQ(list.GetSelectionMark(), 2);
    list.SetItemState(2, 0, LVIS_SELECTED);
    EXPECT_EQ(list.GetSelectedCount(), 0);
    // Deleting rows above the mark moves it with its row; deleting its row clears it.
    list.DeleteItem(0);
    EXPECT_EQ(list.GetSelectionMark(), 1);
    list.DeleteItem(1);
    EXPECT_EQ(list.GetSelectionMark(), -1);
}

int CompareData(quintptr a, quintptr b, quintptr descending)
{
    const int order = a < b ? -1 : a > b ? 1 : 0;
    return descending ? -order : order;
}

TEST(CListCtrl, SortItemsReordersRowsAndKeepsTheSelectionOnItsRow)
{
    ReportList f;
    CListCtrl& list = f.list;
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED); // Cleo
    list.SetSelectionMark(0);
    ASSERT_TRUE(list.SortItems(CompareData, 0));
    EXPECT_EQ(list.GetItemText(0, 0), QStringLiteral("Abe"));
    EXPECT_EQ(list.GetItemText(1, 0), QStringLiteral("Bea"));
    EXPECT_EQ(list.GetItemText(2, 0), QStringLiteral("Cleo"));
    EXPECT_EQ(list.GetItemText(2, 1), QStringLiteral("0"));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
    EXPECT_EQ(list.GetSelectionMark(), 2);
    list.SortItems(CompareData, 1);
    EXPECT_EQ(list.GetItemText(0, 0), QStringLiteral("Cleo"));
}

TEST(CListCtrl, HitTestFindsRowAndColumnInClientPoints)
{
    ReportList f;
    CListCtrl& list = f.list;
    QRect row1;
    ASSERT_TRUE(list.GetItemRect(1, &row1, LVIR_BOUNDS));
    EXPECT_GE(row1.width(), 160);
    LVHITTESTINFO info;
    info.pt = QPoint(row1.left() + 130, row1.center().y());
    EXPECT_EQ(list.SubItemHitTest(&info), 1);
    EXPECT_EQ(info.iSubItem, 1);
    EXPECT_TRUE(info.flags & LVHT_ONITEM);
    // The header is no row; nor is the empty space below the last row.
    unsigned flags = 0;
    EXPECT_EQ(list.HitTest(QPoint(10, 2), &flags), -1);
    EXPECT_EQ(list.HitTest(QPoint(10, 190), &flags), -1);
    EXPECT_EQ(flags, LVHT_NOWHERE);
}

TEST(CListCtrl, ClicksKeysAndHeaderClicksNotifyTheOwner)
{
    ReportList f;
    CListCtrl& list = f.list;
    std::vector<Notification> told;
    QObject::connect(&list, &CListCtrl::notify, [&](const Notification& n) {
        if (n.code != LVN_ITEMCHANGED)
            told.push_back(n);
    });
    QRect row2;
    list.GetItemRect(2, &row2, LVIR_LABEL);
    QWidget* viewport = list.ReportView()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, list.ViewportFromClient(row2.center()));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].code, NM_CLICK);
    EXPECT_EQ(told[0].item, 2);
    // The click has selected the row before the owner hears of it.
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);

    // A click on empty space is a click too, on no row.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(10, viewport->height() - 5));
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1].item, -1);

    QTest::keyClick(list.ReportView(), Qt::Key_Up);
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[2].code, LVN_KEYDOWN);
    EXPECT_EQ(told[2].key, int(Qt::Key_Up));

    QHeaderView* header = list.GetHeaderCtrl();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    ASSERT_EQ(told.size(), 4u);
    EXPECT_EQ(told[3].code, LVN_COLUMNCLICK);
    EXPECT_EQ(told[3].subItem, 1);
}

// A single-selection list of three rows: a report, or icons standing in a column or a row.
struct KeyList
{
    CListCtrl list;
    ModelChecks checks { list };
    CImageList images;
    explicit KeyList(const QString& view)
    {
        list.SetStyle((view == QLatin1String("report") ? LVS_REPORT : LVS_ICON) | LVS_SINGLESEL);
        list.resize(400, 400);
        list.InsertColumn(0, QStringLiteral("Name"), LVCFMT_LEFT, 120);
        images.Create(40, 30, ILC_COLOR24, 0, 1);
        images.SetImageCount(3);
        list.SetImageList(&images, LVSIL_NORMAL);
        for (int i = 0; i < 3; ++i) {
            list.InsertItem(i, QStringLiteral("pic%1").arg(i), i);
            if (view == QLatin1String("column"))
                list.SetItemPosition(i, QPoint(10, 20 + i * 100));
            else if (view == QLatin1String("row"))
                list.SetItemPosition(i, QPoint(20 + i * 100, 10));
        }
    }
};

TEST(CListCtrl, AKeyMovesOneRowThatIsFocusedAndSelected)
{
    // The row focused and selected before (-1: none, the list just took the focus), the key, and
    // the row focused and selected after.
    struct Case
    {
        const char* view;
        int before;
        Qt::Key key;
        int after;
    };
    const Case cases[] = {
        { "report", -1, Qt::Key_Down, 0 },
        { "report", -1, Qt::Key_Up, -1 },
        { "report", -1, Qt::Key_Right, -1 },
        { "report", -1, Qt::Key_End, 2 },
        { "report", -1, Qt::Key_PageDown, 0 },
        { "report", 0, Qt::Key_Down, 1 },
        { "report", 0, Qt::Key_Up, 0 },
        { "report", 2, Qt::Key_Down, 2 },
        { "report", 1, Qt::Key_Right, 1 },
        { "report", 2, Qt::Key_Home, 0 },
        { "column", -1, Qt::Key_Down, 0 },
        { "column", -1, Qt::Key_Right, 0 },
        { "column", 0, Qt::Key_Down, 1 },
        { "column", 0, Qt::Key_Right, 0 },
        { "column", 2, Qt::Key_Up, 1 },
        { "row", -1, Qt::Key_Left, -1 },
        { "row", 0, Qt::Key_Right, 1 },
        { "row", 0, Qt::Key_Down, 0 },
        { "row", 2, Qt::Key_Left, 1 },
        { "row", 1, Qt::Key_End, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.view) + " from " + std::to_string(c.before) + " by "
            + QKeySequence(c.key).toString().toStdString());
        KeyList f { QLatin1String(c.view) };
        f.list.show();
        f.list.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f.list));
        if (c.before >= 0)
            f.list.SetItemState(
                c.before, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        f.list.View()->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(f.list.GetNextItem(-1, LVNI_FOCUSED), c.before) << "after the focus";
        QTest::keyClick(f.list.View(), c.key);
        EXPECT_EQ(f.list.GetNextItem(-1, LVNI_FOCUSED), c.after);
        EXPECT_EQ(f.list.GetNextItem(-1, LVNI_SELECTED), c.after);
    }
}

TEST(CListCtrl, CtrlNeverClearsTheRowOfASingleSelectionList)
{
    ReportList f;
    f.list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.list));
    QRect row1;
    f.list.GetItemRect(1, &row1, LVIR_LABEL);
    QWidget* viewport = f.list.ReportView()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, f.list.ViewportFromClient(row1.center()));
    QTest::mouseClick(
        viewport, Qt::LeftButton, Qt::ControlModifier, f.list.ViewportFromClient(row1.center()));
    EXPECT_EQ(f.list.GetItemState(1, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
    QTest::keyClick(f.list.ReportView(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(f.list.GetItemState(1, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
}

TEST(CListCtrl, ItemChangedTellsEachRowItsOldAndNewStateLossesFirst)
{
    ReportList f;
    f.list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    std::vector<Notification> told;
    QObject::connect(&f.list, &CListCtrl::notify, [&](const Notification& n) {
        if (n.code == LVN_ITEMCHANGED)
            told.push_back(n);
    });
    f.list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.list));
    f.list.View()->setFocus();
    QTest::keyClick(f.list.View(), Qt::Key_Down);

    // Row 1 is told once that it became selected, after row 0 was told it is no longer.
    std::vector<int> selectedNow;
    unsigned last[3] = { LVIS_SELECTED | LVIS_FOCUSED, 0, 0 };
    for (const Notification& n : told) {
        ASSERT_GE(n.item, 0);
        EXPECT_EQ(n.oldState, last[n.item]) << "row " << n.item;
        last[n.item] = n.newState;
        if (RowBecameSelected(n)) {
            selectedNow.push_back(n.item);
            EXPECT_FALSE(last[0] & LVIS_SELECTED);
        }
    }
    EXPECT_EQ(selectedNow, std::vector<int> { 1 });
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(last[row], f.list.GetItemState(row, LVIS_SELECTED | LVIS_FOCUSED)) << row;
}

TEST(CListCtrl, IconViewPlacesItemsWhereTold)
{
    CListCtrl list;
    ModelChecks checks { list };
    list.SetStyle(LVS_ICON | LVS_SINGLESEL);
    list.resize(400, 600);
    CImageList images;
    images.Create(80, 60, ILC_COLOR24, 0, 1);
    images.SetImageCount(3);
    QImage red(100, 100, QImage::Format_RGB32);
    red.fill(Qt::red);
    EXPECT_TRUE(images.Replace(1, red));
    EXPECT_EQ(images.GetImage(1).size(), QSize(80, 60)); // the top-left part of a larger picture
    EXPECT_TRUE(images.GetImage(0).isNull());
    list.SetImageList(&images, LVSIL_NORMAL);
    for (int i = 0; i < 3; ++i) {
        list.InsertItem(i, QStringLiteral("pic%1.jpg").arg(i), i);
        list.SetItemPosition(i, QPoint(10, 20 + i * 150));
    }
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QPoint at;
        ASSERT_TRUE(list.GetItemPosition(i, &at));
        EXPECT_EQ(at, QPoint(10, 20 + i * 150));
        QRect box;
        ASSERT_TRUE(list.GetItemRect(i, &box, LVIR_BOUNDS));
        EXPECT_EQ(list.IconView()->viewport()->mapFrom(&list, box.topLeft()), at);
    }
    // A later layout pass (a resize) keeps the places.
    list.resize(300, 600);
    QApplication::processEvents();
    QRect box;
    list.GetItemRect(2, &box, LVIR_BOUNDS);
    EXPECT_EQ(list.IconView()->viewport()->mapFrom(&list, box.topLeft()), QPoint(10, 320));
    QRect icon;
    list.GetItemRect(2, &icon, LVIR_ICON);
    EXPECT_EQ(list.HitTest(icon.center()), 2);
}

// An icon list makes no report view (a tree with its header, the costly part of a list) until it
// is asked for; the view made then shows the list as it is: its rows, selection, pictures' size,
// suspended painting, and the hooks set on every view.
TEST(CListCtrl, AViewMadeWhenFirstNeededTakesWhatTheListHolds)
{
    CListCtrl list;
    list.SetStyle(LVS_ICON | LVS_SINGLESEL);
    int views = 0;
    list.ForEachView([&views](QAbstractItemView*) { ++views; });
    EXPECT_EQ(views, 1);
    CImageList small;
    small.Create(16, 12, ILC_COLOR24, 0, 1);
    list.SetImageList(&small, LVSIL_SMALL);
    for (int i = 0; i < 3; ++i)
        list.InsertItem(i, QStringLiteral("row %1").arg(i), 0);
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetRedraw(false);
    EXPECT_TRUE(list.findChildren<QTreeView*>().isEmpty());

    list.ModifyStyle(LVS_TYPEMASK, LVS_REPORT);
    QTreeView* report = list.ReportView();
    ASSERT_EQ(list.View(), report);
    EXPECT_EQ(views, 2);
    EXPECT_EQ(report->model()->rowCount(), 3);
    EXPECT_EQ(report->selectionModel(), list.IconView()->selectionModel());
    EXPECT_EQ(report->selectionModel()->selectedRows().value(0).row(), 1);
    EXPECT_EQ(report->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(report->iconSize(), QSize(16, 12));
    EXPECT_FALSE(report->updatesEnabled());
    list.SetRedraw(true);
    EXPECT_TRUE(report->updatesEnabled());
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
}

} // namespace

namespace {

// What the sortable and tooltip lists build on: the viewport's events first, header clicks.
class HookedList : public CListCtrl
{
public:
    int toolTips = 0;
    std::vector<int> columnClicks;

protected:
    bool ViewportEvent(QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        ++toolTips;
        return true;
    }
    void OnColumnClick(int column) override { columnClicks.push_back(column); }
};

TEST(CListCtrl, DerivedListSeesToolTipRequestsAndHeaderClicks)
{
    HookedList list;
    list.SetStyle(LVS_REPORT);
    list.InsertColumn(0, QStringLiteral("Name"), LVCFMT_LEFT, 100);
    list.InsertItem(0, QStringLiteral("Ada"));
    list.resize(200, 100);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QWidget* viewport = list.ReportView()->viewport();
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(viewport, &help);
    EXPECT_EQ(list.toolTips, 1);

    // A header of one's own (to paint sort marks) keeps the widths and the click wiring.
    auto* own = new QHeaderView(Qt::Horizontal);
    list.SetHeaderCtrl(own);
    EXPECT_EQ(list.GetHeaderCtrl(), own);
    EXPECT_EQ(list.GetColumnWidth(0), 100);
    QApplication::processEvents();

    std::vector<Notification> told;
    QObject::connect(&list, &CListCtrl::notify, [&](const Notification& n) { told.push_back(n); });
    QHeaderView* header = list.GetHeaderCtrl();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(5, header->height() / 2));
    EXPECT_EQ(list.columnClicks, std::vector<int> { 0 });
    EXPECT_TRUE(told.empty()); // the derived list took the click for itself
}

// What a report shows of a cell: the pixels of its rectangle.
QImage CellPicture(const CListCtrl& list, int row, int column)
{
    const QTreeView* view = list.ReportView();
    return view->viewport()->grab(view->visualRect(view->model()->index(row, column))).toImage();
}

// A report's cell shows its text on one line, as a Windows list view does: a second line would
// be cut through by the row; a text too wide for its column keeps its start and ends in "…",
// in a text written from right to left too.
TEST(CListCtrl, ACellShowsItsTextOnOneLineEndingInAnEllipsis)
{
    CListCtrl list;
    list.SetStyle(LVS_REPORT);
    list.resize(400, 200);
    list.InsertColumn(0, QStringLiteral("Usage"), LVCFMT_LEFT, 150);
    const QString arabic = QStringLiteral("عشر قطرات في كوب ماء، مرتين يوميًا بعد الوجبات ");
    const QString texts[] = {
        QStringLiteral("Ten drops,\r\ntwice a day"),
        QStringLiteral("Ten drops, twice a day"),
        arabic + QStringLiteral("الثلاث"),
        arabic + QStringLiteral("الخمس"),
        QStringLiteral("سبع") + arabic.mid(3) + QStringLiteral("الثلاث"),
    };
    for (const QString& text : texts)
        list.InsertItem(list.GetItemCount(), text);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));

    EXPECT_EQ(CellPicture(list, 0, 0), CellPicture(list, 1, 0)); // the line break as a blank
    EXPECT_EQ(CellPicture(list, 2, 0), CellPicture(list, 3, 0)); // the end cut off
    EXPECT_NE(CellPicture(list, 2, 0), CellPicture(list, 4, 0)); // the start shown
}

// Rows are sized by the first; a Chinese name further down still shows whole.
TEST(CListCtrl, RowsHoldALineOfAnyScript)
{
    CListCtrl list;
    list.SetStyle(LVS_REPORT);
    list.resize(300, 200);
    list.InsertColumn(0, QStringLiteral("Name"), LVCFMT_LEFT, 200);
    list.InsertItem(0, QStringLiteral("Anna Berg"));
    list.InsertItem(1, QStringLiteral("歐陽明月"));
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QTextLayout layout(QStringLiteral("歐陽明月"), list.ReportView()->font());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QRect row;
    ASSERT_TRUE(list.GetItemRect(1, &row, LVIR_BOUNDS));
    EXPECT_GE(row.height(), line.ascent() + line.descent());
}

// As many rows as show whole below the header, known before the list is first shown.
TEST(CListCtrl, CountPerPageIsTheRowsShownWhole)
{
    CListCtrl list;
    list.SetStyle(LVS_REPORT);
    list.resize(300, 150);
    list.InsertColumn(0, QStringLiteral("Name"), LVCFMT_LEFT, 200);
    for (int row = 0; row < 30; ++row)
        list.InsertItem(row, QStringLiteral("Client %1").arg(row));
    const int perPage = list.GetCountPerPage();
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const QWidget* viewport = list.ReportView()->viewport();
    int whole = 0;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        QRect rect;
        list.GetItemRect(row, &rect, LVIR_BOUNDS);
        whole += rect.bottom() < viewport->mapTo(&list, QPoint(0, viewport->height())).y();
    }
    EXPECT_GT(perPage, 3);
    EXPECT_EQ(perPage, whole);
}

} // namespace

// A report lays its rows out left to right, as the program's windows are; an Arabic cell or
// column heading still shows in its own direction, its period, colon and the ellipsis of a text
// cut short at its end, the left.
TEST(CListCtrl, AnArabicItemShowsInItsOwnDirection)
{
    const QString text = QStringLiteral("صورة العين اليمنى للعميل عبد الرحمن.");
    const QString heading = QStringLiteral("الجنس:");
    {
        CListCtrl list;
        list.SetStyle(LVS_REPORT);
        list.InsertColumn(0, heading, LVCFMT_LEFT, 120);
        list.InsertItem(0, text);
        const QAbstractItemView* view = list.View();
        const QModelIndex item = view->model()->index(0, 0);
        const auto* delegate = qobject_cast<QStyledItemDelegate*>(view->itemDelegateForIndex(item));
        ASSERT_NE(delegate, nullptr);
        const QString shown = delegate->displayText(item.data(), view->locale());
        EXPECT_EQ(VisualOrder(shown, text, view->layoutDirection()),
            VisualOrder(text, text, Qt::RightToLeft));

        QString cut = view->fontMetrics().elidedText(shown, Qt::ElideRight, 80);
        const QString visible = QString(cut).remove(QChar(0x2068)).remove(QChar(0x2069));
        EXPECT_TRUE(VisualOrder(cut, visible, view->layoutDirection()).startsWith(QChar(0x2026)))
            << cut.toStdString();
    }
    CListCtrl list;
    list.SetStyle(LVS_REPORT);
    list.InsertColumn(0, heading, LVCFMT_LEFT, 120);
    const QHeaderView* header = list.ReportView()->header();
    const QString shown = header->model()->headerData(0, Qt::Horizontal).toString();
    EXPECT_EQ(VisualOrder(shown, heading, header->layoutDirection()),
        VisualOrder(heading, heading, Qt::RightToLeft));
}

namespace {

// A list in icon view with a picture for each caption, placed in a row as a page's strip of
// thumbnails is, 170 pixels apart.
struct Strip
{
    CListCtrl list;
    CImageList pictures;
    explicit Strip(const QStringList& captions, const QSize& size)
    {
        list.SetStyle(LVS_ICON | LVS_SINGLESEL);
        list.resize(size);
        pictures.Create(120, 90, ILC_COLOR24, 0, 1);
        pictures.SetImageCount(int(captions.size()));
        list.SetImageList(&pictures, LVSIL_NORMAL);
        for (int i = 0; i < captions.size(); ++i)
            list.SetItemPosition(list.InsertItem(i, captions[i], i), QPoint(20 + i * 170, 0));
        list.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
    }
    QRect Item(int i) const
    {
        const QListView* view = list.IconView();
        return view->visualRect(view->model()->index(i, 0));
    }
};

} // namespace

// A strip shows its row of thumbnails with each caption on one line under its picture, above
// the scroll bar that a row longer than the strip brings: a caption too wide for its picture ends
// in "…" and shows whole as its tool tip. The strip scrolls along the row only; there is no blank
// room below it to scroll to.
TEST(CListCtrl, AStripShowsItsThumbnailsWithCaptionsOfOneLine)
{
    const QStringList captions { QStringLiteral("R1.jpg"),
        QStringLiteral("右眼照片20251104154230.jpg"), QStringLiteral("صورة يمين20250612093015.jpg"),
        QStringLiteral("Right20250311101502.jpg") };
    Strip strip(captions, QSize(500, 134));
    const QListView* view = strip.list.IconView();
    EXPECT_TRUE(view->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(view->verticalScrollBar()->isVisible());
    for (int i = 0; i < captions.size(); ++i) {
        SCOPED_TRACE(captions[i].toStdString());
        EXPECT_LE(strip.Item(i).bottom(), view->viewport()->height() - 1);
        if (strip.Item(i).right() >= view->viewport()->width())
            continue; // scrolled to
        const QPoint caption(strip.Item(i).center().x(), strip.Item(i).bottom() - 4);
        QHelpEvent help(QEvent::ToolTip, caption, view->viewport()->mapToGlobal(caption));
        QApplication::sendEvent(view->viewport(), &help);
        EXPECT_EQ(
            QToolTip::isVisible() ? QToolTip::text() : QString(), i == 0 ? QString() : captions[i]);
        QToolTip::hideText();
        QApplication::processEvents();
    }
}

// An Arabic caption is laid out right to left by the option that draws it, with no marks put
// into its text: the Latin name after its Arabic word stands at its left, and a caption cut short
// ends in "…" at its left, the end of its line.
TEST(CListCtrl, AnArabicCaptionShowsInItsOwnDirection)
{
    const QString word = QStringLiteral("يمين");
    Strip strip({ word + QStringLiteral(" Anna"),
                    word + QStringLiteral(" صورة العين اليمنى للعميل عبد الرحمن") },
        QSize(400, 150));
    const QListView* view = strip.list.IconView();
    const QImage shot = view->viewport()->grab().toImage();
    const QColor ink = view->palette().color(QPalette::Text);
    EXPECT_LT(InkPlace(shot, strip.Item(0), QStringLiteral("Anna"), view->font(), ink),
        InkPlace(shot, strip.Item(0), word, view->font(), ink));
    EXPECT_LT(InkPlace(shot, strip.Item(1), QString(QChar(0x2026)), view->font(), ink),
        InkPlace(shot, strip.Item(1), word, view->font(), ink));
}
