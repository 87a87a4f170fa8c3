#pragma once
// The list control of the dialogs: rows of texts in columns (report view) or pictures with a
// caption (icon view), one model shown by one of two Qt views. The views lay their items out
// left to right; each text shows in its own direction (platform/text/OwnDirection.h).
//
// Coordinates ("client points") are the list widget's own, header included, as on Windows;
// events seen in ViewportEvent carry viewport coordinates, ClientFromViewport converts them.
//
// For classes derived from it (the sortable and tooltip lists):
// - ViewportEvent sees every event of the visible view's viewport first (mouse moves, tool tip
//   requests, clicks) and may consume it; this is where PreTranslateMessage-like relays go.
// - OnColumnClick runs on a click on a column header; the default tells the dialog
//   (LVN_COLUMNCLICK).
// - SetHeaderCtrl installs a header of one's own (own section painting, sort marks).
// - Tool tips: the model gives none but an item's own tip (SetItemTip), so a derived class
//   answers QEvent::ToolTip itself.
// - SortItems reorders the rows by their item data with a comparison of one's own.
// - PreSubclassWindow runs once the dialog has bound the list to its control id (Bind).
//
// Focus and selection follow the Windows list view, not Qt's item views:
// - The focused row (LVIS_FOCUSED, Qt's current index) is the highlighted one. Taking the keyboard
//   focus by Tab or by a program's call makes no row focused, as a click on empty space doesn't.
// - In a single-selection list the keys move one row that is focused and selected at once, and
//   each key moves it once: Up and Down one row in a report (Left and Right scroll it), the
//   nearest item that way in an icon view, Home and End to the ends, Page Up and Down by a page.
//   With no focused row, Down (Right in an icon view), Page Down and Home go to the first row,
//   End to the last, Up and Left do nothing. Ctrl with a click or Space never clears the row.
// - LVN_ITEMCHANGED comes once for each row whose state changed, with its old and new state;
//   rows that lose a state are told before rows that gain one.
#include "platform/ui/Notification.h"

#include <QList>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

class CImageList;
class QHeaderView;
class QListView;
class QStackedLayout;
class QTreeView;
class QAbstractItemView;
class QItemSelectionModel;
class QKeyEvent;

// Window style bits of a list control.
constexpr unsigned LVS_ICON = 0x0000;
constexpr unsigned LVS_REPORT = 0x0001;
constexpr unsigned LVS_SMALLICON = 0x0002;
constexpr unsigned LVS_LIST = 0x0003;
constexpr unsigned LVS_TYPEMASK = 0x0003;
constexpr unsigned LVS_SINGLESEL = 0x0004;
constexpr unsigned LVS_SHOWSELALWAYS = 0x0008;
constexpr unsigned LVS_NOCOLUMNHEADER = 0x4000;
constexpr unsigned LVS_NOSORTHEADER = 0x8000;

// Extended styles.
constexpr unsigned LVS_EX_GRIDLINES = 0x0001;
constexpr unsigned LVS_EX_FULLROWSELECT = 0x0020;

// Item states.
constexpr unsigned LVIS_FOCUSED = 0x0001;
constexpr unsigned LVIS_SELECTED = 0x0002;

// GetNextItem flags.
constexpr unsigned LVNI_ALL = 0x0000;
constexpr unsigned LVNI_FOCUSED = 0x0001;
constexpr unsigned LVNI_SELECTED = 0x0002;

// Hit test results.
constexpr unsigned LVHT_NOWHERE = 0x0001;
constexpr unsigned LVHT_ONITEMICON = 0x0002;
constexpr unsigned LVHT_ONITEMLABEL = 0x0004;
constexpr unsigned LVHT_ONITEMSTATEICON = 0x0008;
constexpr unsigned LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON;
constexpr unsigned LVHT_ABOVE = 0x0008;
constexpr unsigned LVHT_BELOW = 0x0010;
constexpr unsigned LVHT_TORIGHT = 0x0020;
constexpr unsigned LVHT_TOLEFT = 0x0040;

// Column alignment.
constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;

// Image list slots.
constexpr int LVSIL_NORMAL = 0;
constexpr int LVSIL_SMALL = 1;

// GetItemRect parts.
constexpr int LVIR_BOUNDS = 0;
constexpr int LVIR_ICON = 1;
constexpr int LVIR_LABEL = 2;

struct LVHITTESTINFO
{
    QPoint pt; // client point asked about
    unsigned flags = 0; // LVHT_* answer
    int iItem = -1;
    int iSubItem = -1;
};

// An LVN_ITEMCHANGED that selected its row: a click, a key or the program chose it.
inline bool RowBecameSelected(const Notification& notification)
{
    return notification.code == LVN_ITEMCHANGED && (notification.newState & LVIS_SELECTED)
        && !(notification.oldState & LVIS_SELECTED);
}

// Comparison of two rows' item data for SortItems: negative, zero or positive. It must be a
// strict weak ordering; equal rows keep their order.
using PFNLVCOMPARE = int (*)(quintptr data1, quintptr data2, quintptr sortData);

class CListCtrl : public QWidget
{
    Q_OBJECT
public:
    explicit CListCtrl(QWidget* parent = nullptr);
    ~CListCtrl() override;

    // Style: view type (LVS_ICON / LVS_REPORT), LVS_SINGLESEL, LVS_SHOWSELALWAYS,
    // LVS_NOCOLUMNHEADER, LVS_NOSORTHEADER. The small-icon and list types show as icon view.
    unsigned GetStyle() const { return m_style; }
    void SetStyle(unsigned style);
    void ModifyStyle(unsigned remove, unsigned add) { SetStyle((m_style & ~remove) | add); }
    unsigned GetExtendedStyle() const { return m_exStyle; }
    // Returns the previous extended style.
    unsigned SetExtendedStyle(unsigned exStyle);

    // Columns. InsertColumn returns the new column's index or -1.
    int InsertColumn(int column, const QString& heading, int format = LVCFMT_LEFT, int width = -1);
    bool DeleteColumn(int column);
    int GetColumnCount() const;
    int GetColumnWidth(int column) const;
    bool SetColumnWidth(int column, int width);
    QString GetColumnHeading(int column) const;
    // The header of the report view (owned by the list).
    QHeaderView* GetHeaderCtrl() const;
    // Installs a header of one's own; the list takes ownership and drops the previous one.
    void SetHeaderCtrl(QHeaderView* header);

    // Rows. InsertItem returns the new row's index (clamped to the end) or -1.
    int InsertItem(int item, const QString& text, int image = -1);
    // Appends rows of texts, one per column (missing ones empty, extra ones dropped), as
    // InsertItem and SetItemText at the end would, but tells the views once: for lists of
    // thousands of rows. Returns the index of the first new row.
    int AppendItems(const QList<QStringList>& rows);
    int GetItemCount() const;
    // The rows a report shows whole in its height below the header, as many as the list holds
    // or not; in an icon view, every item.
    int GetCountPerPage() const;
    bool DeleteItem(int item);
    bool DeleteAllItems();
    QString GetItemText(int item, int subItem) const;
    bool SetItemText(int item, int subItem, const QString& text);
    // The text a tip shows for a cell: the item's own tip for its first column where one is set
    // (a file name set apart as data, say, where the caption takes its own direction), else the
    // cell's text. The icon view's caption tips and the cell tips of derived lists show it.
    QString GetItemTip(int item, int subItem) const;
    bool SetItemTip(int item, const QString& tip);
    // An icon's caption laid out left to right whatever its first letter, as data is written in
    // every language: a file name that starts with an Arabic word keeps its extension at its end.
    // Other captions take their own direction.
    bool SetItemLeftToRight(int item);
    quintptr GetItemData(int item) const;
    bool SetItemData(int item, quintptr data);
    int GetItemImage(int item) const;
    bool SetItemImage(int item, int image);

    // Selection and focus (LVIS_SELECTED, LVIS_FOCUSED).
    unsigned GetItemState(int item, unsigned mask) const;
    bool SetItemState(int item, unsigned state, unsigned mask);
    // The next row after start (-1: from the first) that has every state of flags; LVNI_ALL
    // gives the next row.
    int GetNextItem(int start, unsigned flags) const;
    int GetSelectedCount() const;
    int GetSelectionMark() const { return m_selectionMark; }
    // Returns the previous mark.
    int SetSelectionMark(int item);
    bool EnsureVisible(int item, bool partialOK);

    // Geometry, in client points.
    int HitTest(const QPoint& point, unsigned* flags = nullptr) const;
    int SubItemHitTest(LVHITTESTINFO* info) const;
    bool GetItemRect(int item, QRect* rect, int part) const;
    // Icon view: explicit item places (the top-left corner of the item's box).
    bool SetItemPosition(int item, const QPoint& point);
    bool GetItemPosition(int item, QPoint* point) const;

    // The list keeps a pointer only; the image list must outlive its use here.
    // Returns the previous image list of that slot.
    CImageList* SetImageList(CImageList* images, int which);
    CImageList* GetImageList(int which) const;

    bool SortItems(PFNLVCOMPARE compare, quintptr sortData);

    // Suspends painting while many rows change; switching it on repaints once.
    void SetRedraw(bool redraw);

    // The visible view; both share one model and one selection. A view is made when it is first
    // asked for, or shown: most lists only ever show one of them.
    QAbstractItemView* View() const;
    QTreeView* ReportView() const;
    QListView* IconView() const;
    // Runs action on each view, now for those made and later for each one as it is made.
    void ForEachView(const std::function<void(QAbstractItemView*)>& action);
    QPoint ClientFromViewport(const QPoint& point) const;
    QPoint ViewportFromClient(const QPoint& point) const;

    // Called by the dialog once the list has taken its control's place (Bind).
    virtual void PreSubclassWindow() { }

signals:
    // Every notification for the owner dialog: NM_CLICK (also on empty space), NM_DBLCLK,
    // NM_RCLICK, LVN_KEYDOWN (before the list moves its selection), LVN_ITEMCHANGED (a row's
    // selection or focus changed: item, newState, oldState), LVN_COLUMNCLICK. The id is the
    // list's control id.
    void notify(const Notification& notification);

protected:
    virtual bool ViewportEvent(QEvent* event);
    virtual void OnColumnClick(int column);

private:
    class Model;
    template <class View> class Relaying;
    class ReportTree;
    class IconList;

    void MakeReportView();
    void MakeIconView();
    void TakeView(QAbstractItemView* view);
    void ShowView(QAbstractItemView* view);
    std::vector<QAbstractItemView*> MadeViews() const;
    bool IsReport() const;
    // The image list's picture size to the view that shows it; the icon view's grid too.
    void ApplyImageSize(int which, bool grid = true);
    QModelIndex IndexOf(int item, int subItem = 0) const;
    void AfterViewportEvent(QEvent* event);
    void Notify(int code, int item = -1, int subItem = -1, int key = 0, QPoint point = {});
    void WireSelection();
    void TellStateChanges();
    // A key of a single-selection list, moved by the Windows rules; false for keys left to Qt.
    bool MoveByKey(const QKeyEvent* event);
    int KeyTarget(int key, int focused) const;
    // The nearest icon from item in the arrow key's direction, -1 for none.
    int IconTowards(int item, int key) const;
    int RowsPerPage() const;

    Model* m_model = nullptr;
    QItemSelectionModel* m_selection = nullptr;
    ReportTree* m_report = nullptr;
    IconList* m_icons = nullptr;
    std::vector<std::function<void(QAbstractItemView*)>> m_viewActions;
    bool m_redraw = true;
    QStackedLayout* m_stack = nullptr;
    QPointer<CImageList> m_images[2];
    unsigned m_style = LVS_ICON;
    unsigned m_exStyle = 0;
    int m_selectionMark = -1;
    bool m_afterDoubleClick = false;
    // The states last told, to tell each change once.
    QPersistentModelIndex m_toldFocused;
    QList<QPersistentModelIndex> m_toldSelected;
};
