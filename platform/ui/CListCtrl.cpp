#include "platform/ui/CListCtrl.h"

#include "platform/text/OwnDirection.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/Window.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QTreeView>
#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

// ---------------------------------------------------------------------------------------------
// The rows and columns, shared by both views.

namespace {

// True where the first column's text is laid out left to right whatever its letters.
constexpr int kLeftToRightRole = Qt::UserRole;

} // namespace

class CListCtrl::Model : public QAbstractTableModel
{
public:
    // What only a few rows have (a thumbnail's), kept apart: a list of thousands of rows holds
    // none of it.
    struct Extras
    {
        QString tip; // the first column's tip, where it differs from its text
        std::optional<QPoint> position; // where SetItemPosition placed it
        bool leftToRight = false; // the caption is data (SetItemLeftToRight)
    };
    struct Row
    {
        // One per column, at least one; the list of texts a row was given, shared while unchanged.
        QStringList texts;
        quintptr data = 0;
        std::unique_ptr<Extras> extras;
        int image = -1;

        QString Tip() const { return extras ? extras->tip : QString(); }
        std::optional<QPoint> Position() const { return extras ? extras->position : std::nullopt; }
        bool LeftToRight() const { return extras && extras->leftToRight; }
        Extras& Extra()
        {
            if (!extras)
                extras = std::make_unique<Extras>();
            return *extras;
        }
    };
    // A client list holds a row for each of tens of thousands of clients.
    static_assert(sizeof(Row) <= 48);
    struct Column
    {
        QString heading;
        int format = LVCFMT_LEFT;
    };

    explicit Model(CListCtrl* owner)
        : QAbstractTableModel(owner)
        , m_owner(owner)
    {
    }

    std::vector<Row> rows;
    std::vector<Column> columns;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : std::max(1, int(columns.size()));
    }
    int TextCount() const { return std::max(1, int(columns.size())); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= int(rows.size()))
            return {};
        const Row& row = rows[size_t(index.row())];
        switch (role) {
        case Qt::DisplayRole:
            return index.column() < row.texts.size() ? row.texts[index.column()] : QString();
        case Qt::DecorationRole:
            return index.column() == 0 ? Picture(row.image) : QVariant();
        case Qt::ToolTipRole:
            return index.column() == 0 && !row.Tip().isEmpty() ? QVariant(row.Tip()) : QVariant();
        case kLeftToRightRole:
            return index.column() == 0 && row.LeftToRight();
        case Qt::TextAlignmentRole:
            // The first column is always left-aligned, as on Windows.
            if (index.column() > 0 && size_t(index.column()) < columns.size())
                return QVariant::fromValue(Alignment(columns[size_t(index.column())].format));
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || size_t(section) >= columns.size())
            return {};
        if (role == Qt::DisplayRole) // the header lays it out left to right
            return InOwnDirection(columns[size_t(section)].heading);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Alignment(columns[size_t(section)].format));
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                               : Qt::NoItemFlags;
    }

    void TextsChanged(int row, int column)
    {
        emit dataChanged(index(row, column), index(row, column), { Qt::DisplayRole });
    }
    void PicturesChanged()
    {
        if (!rows.empty())
            emit dataChanged(index(0, 0), index(int(rows.size()) - 1, 0), { Qt::DecorationRole });
    }

    // Rows in their new order: order[k] is the old index of the row that goes to k.
    void Reorder(const std::vector<int>& order)
    {
        emit layoutAboutToBeChanged();
        std::vector<int> newIndex(order.size());
        std::vector<Row> sorted;
        sorted.reserve(rows.size());
        for (size_t k = 0; k < order.size(); ++k) {
            newIndex[size_t(order[k])] = int(k);
            sorted.push_back(std::move(rows[size_t(order[k])]));
        }
        rows = std::move(sorted);
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& old : before)
            after.append(index(newIndex[size_t(old.row())], old.column()));
        changePersistentIndexList(before, after);
        emit layoutChanged();
    }

    using QAbstractTableModel::beginInsertColumns;
    using QAbstractTableModel::beginInsertRows;
    using QAbstractTableModel::beginRemoveColumns;
    using QAbstractTableModel::beginRemoveRows;
    using QAbstractTableModel::beginResetModel;
    using QAbstractTableModel::endInsertColumns;
    using QAbstractTableModel::endInsertRows;
    using QAbstractTableModel::endRemoveColumns;
    using QAbstractTableModel::endRemoveRows;
    using QAbstractTableModel::endResetModel;

private:
    static Qt::Alignment Alignment(int format)
    {
        const Qt::Alignment horizontal = format == LVCFMT_RIGHT ? Qt::AlignRight
            : format == LVCFMT_CENTER                           ? Qt::AlignHCenter
                                                                : Qt::AlignLeft;
        return horizontal | Qt::AlignVCenter;
    }

    QVariant Picture(int image) const
    {
        const bool icons = !m_owner->IsReport();
        const CImageList* list = m_owner->m_images[icons ? LVSIL_NORMAL : LVSIL_SMALL];
        if (!list || image < 0)
            return {};
        QPixmap picture = list->GetImage(image);
        if (picture.isNull()) {
            // An empty slot still takes its room, so items keep one size.
            picture = QPixmap(list->GetImageSize());
            picture.fill(Qt::transparent);
        }
        return picture;
    }

    CListCtrl* m_owner;
};

// ---------------------------------------------------------------------------------------------
// The two views. Both hand their viewport's events to the list first, and tell it of keys.

template <class View> class CListCtrl::Relaying : public View
{
public:
    explicit Relaying(CListCtrl* owner)
        : View(owner)
        , m_owner(owner)
    {
    }

protected:
    bool viewportEvent(QEvent* event) override
    {
        if (m_owner->ViewportEvent(event))
            return true;
        const bool handled = View::viewportEvent(event);
        m_owner->AfterViewportEvent(event);
        return handled;
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        const QPointer<CListCtrl> owner = m_owner;
        m_owner->Notify(LVN_KEYDOWN, -1, -1, event->key());
        // The owner may have closed and dropped the list while it heard of the key.
        if (!owner)
            return;
        if (m_owner->MoveByKey(event))
            event->accept();
        else
            View::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        // Qt makes the first row current when a view without one takes the focus other than by a
        // click: highlighted but not selected, so the first arrow key would start from it.
        if (this->currentIndex().isValid()) {
            View::focusInEvent(event);
            return;
        }
        QAbstractScrollArea::focusInEvent(event);
        this->setAttribute(Qt::WA_InputMethodEnabled, false);
        this->viewport()->update();
    }
    QItemSelectionModel::SelectionFlags selectionCommand(
        const QModelIndex& index, const QEvent* event) const override
    {
        QItemSelectionModel::SelectionFlags command = View::selectionCommand(index, event);
        // Ctrl with a click or Space would clear the one row of a single-selection list.
        if (this->selectionMode() == QAbstractItemView::SingleSelection && index.isValid()
            && (command & QItemSelectionModel::Deselect))
            command = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
        return command;
    }

    CListCtrl* m_owner;
};

namespace {

QAbstractItemView::SelectionMode SelectionMode(unsigned style)
{
    return (style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                   : QAbstractItemView::ExtendedSelection;
}

// An item's text shows in its own direction: the views lay their items out left to right, as the
// program's windows are, which would put an Arabic caption's period, or the "…" of a caption cut
// short, beside its first word.
class OwnDirectionItems : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        return InOwnDirection(QStyledItemDelegate::displayText(value, locale));
    }
};

// A report's cell shows its text on one line, as a Windows list view does: each line break a
// blank, and a text wider than its column cut short at its end with "…" (Qt's elision, which
// keeps the start of a right-to-left text too). A second line would be cut through by the row.
class OneLineCells : public OwnDirectionItems
{
public:
    using OwnDirectionItems::OwnDirectionItems;

    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        // Before the base class turns line breaks into line separators.
        if (value.typeId() == QMetaType::QString)
            return OwnDirectionItems::displayText(OneLineText(value.toString()), locale);
        return OwnDirectionItems::displayText(value, locale);
    }

    // Rows are as high as a line of any script: the report sizes all its rows by the first, and
    // a Chinese or Korean name further down must not be cut by a row made for a Latin one.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), AnyScriptLineHeight(option.font)));
        return size;
    }
};

// An icon's caption shows on one line under its picture, as a strip of thumbnails is made for: a
// caption too wide for its item ends in "…", and the whole caption shows as the item's tool tip.
// A right-to-left caption is laid out in its own direction by the option that draws it, not by
// marks put into its text: the marks would be drawn in a fallback font of taller lines, which
// would push the caption down under the strip's scroll bar. It keeps the side of its item that
// the list gives it.
class IconCaptions : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override
    {
        if (event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QWidget* widget = item.widget ? item.widget : view;
        const QRect text
            = widget->style()->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
        const int margin
            = widget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        if (item.fontMetrics.horizontalAdvance(item.text) > text.width() - 2 * margin) {
            const QString tip = index.data(Qt::ToolTipRole).toString();
            QToolTip::showText(
                event->globalPos(), tip.isEmpty() ? item.text : tip, view->viewport(), option.rect);
        } else
            QToolTip::hideText();
        return true;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(kLeftToRightRole).toBool()) {
            option->direction = Qt::LeftToRight;
            option->displayAlignment |= Qt::AlignAbsolute;
        } else if (option->text.isRightToLeft()) {
            option->direction = Qt::RightToLeft;
            option->displayAlignment |= Qt::AlignAbsolute;
        }
    }
};

} // namespace

class CListCtrl::ReportTree : public Relaying<QTreeView>
{
public:
    using Relaying::Relaying;

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override
    {
        QTreeView::drawRow(painter, option, index);
        if (!(m_owner->m_exStyle & LVS_EX_GRIDLINES))
            return;
        painter->save();
        painter->setPen(palette().color(QPalette::Midlight));
        const QRect row = option.rect;
        painter->drawLine(row.left(), row.bottom(), row.right(), row.bottom());
        for (int section = 0; section < header()->count(); ++section) {
            const int x
                = header()->sectionViewportPosition(section) + header()->sectionSize(section) - 1;
            painter->drawLine(x, row.top(), x, row.bottom());
        }
        painter->restore();
    }
};

class CListCtrl::IconList : public Relaying<QListView>
{
public:
    using Relaying::Relaying;

    void Place(int row, const QPoint& point)
    {
        setPositionForIndex(point, model()->index(row, 0));
        FitContents();
    }

    // A picture over a caption of one line, of any script, and the few pixels the style leaves
    // around them: a strip as high as that shows its row without a vertical scroll bar, which
    // would scroll only blank space. Measuring a line of every script loads the fonts that
    // stand in for them, so a list not shown yet (a page the start does not show) is measured
    // when it first shows.
    void SetGridFor(const QSize& image)
    {
        m_gridImage = image;
        if (isVisible())
            ApplyGrid();
    }

    // A new layout pass puts items back into the flow; explicit places win over it.
    void doItemsLayout() override
    {
        QListView::doItemsLayout();
        const auto& rows = m_owner->m_model->rows;
        for (size_t row = 0; row < rows.size(); ++row)
            if (const std::optional<QPoint> place = rows[row].Position())
                setPositionForIndex(*place, model()->index(int(row), 0));
        FitContents();
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        ApplyGrid();
        Relaying::showEvent(event);
    }

private:
    void ApplyGrid()
    {
        if (!m_gridImage)
            return;
        const QSize image = *std::exchange(m_gridImage, std::nullopt);
        const int caption = AnyScriptLineHeight(font());
        setGridSize(QSize(std::max(image.width() + 16, 76), image.height() + caption + 4));
    }

    std::optional<QSize> m_gridImage;

    // Once every item has its place, the view scrolls over the items where they are, as a
    // Windows icon view does: the flow they first took (a row wrapped at the view's width, say)
    // leaves no blank room to scroll to, and a row of thumbnails shows no vertical scroll bar.
    void FitContents()
    {
        const auto& rows = m_owner->m_model->rows;
        if (rows.empty() || !std::all_of(rows.begin(), rows.end(), [](const auto& row) {
                return row.Position().has_value();
            }))
            return;
        QRect items;
        for (int row = 0; row < int(rows.size()); ++row)
            items |= rectForIndex(model()->index(row, 0));
        const QSize size(std::max(0, items.right() + 1), std::max(0, items.bottom() + 1));
        if (size == contentsSize())
            return;
        resizeContents(size.width(), size.height());
        updateGeometries();
    }
};

// ---------------------------------------------------------------------------------------------

CListCtrl::CListCtrl(QWidget* parent)
    : QWidget(parent)
{
    m_model = new Model(this);
    m_selection = new QItemSelectionModel(m_model, this);
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    WireSelection();
    SetStyle(LVS_ICON);
}

CListCtrl::~CListCtrl()
{
    // The views call back into the list while they go; they must go while it is still whole.
    delete m_icons;
    delete m_report;
}

QTreeView* CListCtrl::ReportView() const
{
    if (!m_report)
        const_cast<CListCtrl*>(this)->MakeReportView();
    return m_report;
}

QListView* CListCtrl::IconView() const
{
    if (!m_icons)
        const_cast<CListCtrl*>(this)->MakeIconView();
    return m_icons;
}

QAbstractItemView* CListCtrl::View() const
{
    if (IsReport())
        return ReportView();
    return IconView();
}

void CListCtrl::ForEachView(const std::function<void(QAbstractItemView*)>& action)
{
    m_viewActions.push_back(action);
    for (QAbstractItemView* view : MadeViews())
        action(view);
}

std::vector<QAbstractItemView*> CListCtrl::MadeViews() const
{
    std::vector<QAbstractItemView*> views;
    if (m_icons)
        views.push_back(m_icons);
    if (m_report)
        views.push_back(m_report);
    return views;
}

// Each view is made when it is first needed: a list shows one of them, most lists never the other,
// and a report's tree with its header costs more than the rest of the list.
void CListCtrl::MakeReportView()
{
    m_report = new ReportTree(this);
    m_report->setModel(m_model);
    m_report->setSelectionModel(m_selection);
    m_report->setRootIsDecorated(false);
    m_report->setItemsExpandable(false);
    m_report->setUniformRowHeights(true);
    m_report->setAllColumnsShowFocus(true);
    m_report->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_report->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_report->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_report->setItemDelegate(new OneLineCells(m_report));
    SetHeaderCtrl(new QHeaderView(Qt::Horizontal));
    TakeView(m_report);
    ApplyImageSize(LVSIL_SMALL);
}

void CListCtrl::MakeIconView()
{
    m_icons = new IconList(this);
    m_icons->setModel(m_model);
    m_icons->setSelectionModel(m_selection);
    m_icons->setViewMode(QListView::IconMode);
    // Free movement lets items sit where SetItemPosition puts them; dragging stays off.
    m_icons->setMovement(QListView::Free);
    m_icons->setDragEnabled(false);
    m_icons->setResizeMode(QListView::Adjust);
    m_icons->setWordWrap(false);
    m_icons->setTextElideMode(Qt::ElideRight);
    m_icons->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_icons->setItemDelegate(new IconCaptions(m_icons));
    m_icons->setSelectionBehavior(QAbstractItemView::SelectRows);
    TakeView(m_icons);
    ApplyImageSize(LVSIL_NORMAL);
}

// What both views take from the list when they are made.
void CListCtrl::TakeView(QAbstractItemView* view)
{
    view->setSelectionMode(SelectionMode(m_style));
    view->setUpdatesEnabled(m_redraw);
    m_stack->addWidget(view);
    for (const auto& action : m_viewActions)
        action(view);
}

void CListCtrl::WireSelection()
{
    QItemSelectionModel* selection = m_selection;
    connect(selection, &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& current) {
            if (current.isValid())
                m_selectionMark = current.row();
            TellStateChanges();
        });
    connect(
        selection, &QItemSelectionModel::selectionChanged, this, [this] { TellStateChanges(); });
}

void CListCtrl::TellStateChanges()
{
    // The told states are kept by persistent indexes, so inserted, removed and sorted rows keep
    // theirs, and rows that went (or a reset model) are told of no more.
    std::map<int, std::pair<unsigned, unsigned>> states; // row: old, new
    if (m_toldFocused.isValid())
        states[m_toldFocused.row()].first |= LVIS_FOCUSED;
    for (const QPersistentModelIndex& row : std::as_const(m_toldSelected))
        if (row.isValid())
            states[row.row()].first |= LVIS_SELECTED;

    const QItemSelectionModel* selection = m_selection;
    const QModelIndex current = selection->currentIndex();
    m_toldFocused = current.isValid() ? QPersistentModelIndex(IndexOf(current.row()))
                                      : QPersistentModelIndex();
    if (current.isValid())
        states[current.row()].second |= LVIS_FOCUSED;
    m_toldSelected.clear();
    for (const QModelIndex& row : selection->selectedRows()) {
        m_toldSelected.append(QPersistentModelIndex(row));
        states[row.row()].second |= LVIS_SELECTED;
    }

    std::vector<Notification> losses;
    std::vector<Notification> gains;
    for (const auto& [row, state] : states) {
        const auto [before, now] = state;
        if (before == now)
            continue;
        Notification notification;
        notification.id = GetDlgCtrlID(this);
        notification.code = LVN_ITEMCHANGED;
        notification.item = row;
        notification.oldState = before;
        notification.newState = now;
        (now & ~before ? gains : losses).push_back(notification);
    }
    for (const auto* told : { &losses, &gains })
        for (const Notification& notification : *told)
            emit notify(notification);
}

bool CListCtrl::IsReport() const
{
    return (m_style & LVS_TYPEMASK) == LVS_REPORT;
}

void CListCtrl::ShowView(QAbstractItemView* view)
{
    m_stack->setCurrentWidget(view);
    setFocusProxy(view);
}

void CListCtrl::SetStyle(unsigned style)
{
    m_style = style;
    // The view of the new type is made now (it shows); the other one keeps its settings.
    ShowView(View());
    for (QAbstractItemView* view : MadeViews())
        view->setSelectionMode(SelectionMode(m_style));
    if (m_report) {
        m_report->header()->setVisible(!(style & LVS_NOCOLUMNHEADER));
        m_report->header()->setSectionsClickable(!(style & LVS_NOSORTHEADER));
    }
    m_model->PicturesChanged();
}

unsigned CListCtrl::SetExtendedStyle(unsigned exStyle)
{
    const unsigned previous = m_exStyle;
    m_exStyle = exStyle;
    if (m_report)
        m_report->viewport()->update();
    return previous;
}

// --- columns ---------------------------------------------------------------------------------

int CListCtrl::InsertColumn(int column, const QString& heading, int format, int width)
{
    const int count = int(m_model->columns.size());
    if (column < 0)
        return -1;
    column = std::min(column, count);
    // The first column stands for the row's own text, so a first column adds no model column.
    const bool growsModel = count > 0;
    if (growsModel)
        m_model->beginInsertColumns({}, column, column);
    m_model->columns.insert(m_model->columns.begin() + column, Model::Column { heading, format });
    for (auto& row : m_model->rows) {
        if (growsModel)
            row.texts.insert(column, QString());
        else if (column == 0 && row.texts.empty())
            row.texts.append(QString());
    }
    if (growsModel)
        m_model->endInsertColumns();
    else
        emit m_model->headerDataChanged(Qt::Horizontal, 0, 0);
    if (width < 0)
        width = ReportView()->header()->fontMetrics().horizontalAdvance(heading) + 12;
    ReportView()->header()->resizeSection(column, width);
    return column;
}

bool CListCtrl::DeleteColumn(int column)
{
    const int count = int(m_model->columns.size());
    if (column < 0 || column >= count)
        return false;
    if (count > 1) {
        m_model->beginRemoveColumns({}, column, column);
        m_model->columns.erase(m_model->columns.begin() + column);
        for (auto& row : m_model->rows)
            row.texts.removeAt(column);
        m_model->endRemoveColumns();
    } else {
        // The last column goes, its texts stay as the rows' own texts.
        m_model->columns.clear();
        emit m_model->headerDataChanged(Qt::Horizontal, 0, 0);
        ReportView()->header()->resizeSection(0, 0);
    }
    return true;
}

int CListCtrl::GetColumnCount() const
{
    return int(m_model->columns.size());
}

int CListCtrl::GetColumnWidth(int column) const
{
    if (column < 0 || column >= GetColumnCount())
        return 0;
    return ReportView()->header()->sectionSize(column);
}

bool CListCtrl::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= GetColumnCount() || width < 0)
        return false;
    ReportView()->header()->resizeSection(column, width);
    return true;
}

QString CListCtrl::GetColumnHeading(int column) const
{
    if (column < 0 || column >= GetColumnCount())
        return QString();
    return m_model->columns[size_t(column)].heading;
}

QHeaderView* CListCtrl::GetHeaderCtrl() const
{
    return ReportView()->header();
}

void CListCtrl::SetHeaderCtrl(QHeaderView* header)
{
    QTreeView* report = ReportView();
    std::vector<int> widths;
    if (QHeaderView* old = report->header())
        for (int column = 0; column < old->count(); ++column)
            widths.push_back(old->sectionSize(column));
    report->setHeader(header);
    header->setMinimumSectionSize(0);
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    header->setVisible(!(m_style & LVS_NOCOLUMNHEADER));
    header->setSectionsClickable(!(m_style & LVS_NOSORTHEADER));
    for (size_t column = 0; column < widths.size(); ++column)
        header->resizeSection(int(column), widths[column]);
    // Without columns the model still has one for the rows' own texts; the header shows none.
    if (GetColumnCount() == 0)
        header->resizeSection(0, 0);
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        if (column < GetColumnCount())
            OnColumnClick(column);
    });
}

void CListCtrl::OnColumnClick(int column)
{
    Notify(LVN_COLUMNCLICK, -1, column);
}

// --- rows ------------------------------------------------------------------------------------

QModelIndex CListCtrl::IndexOf(int item, int subItem) const
{
    return m_model->index(item, subItem);
}

int CListCtrl::InsertItem(int item, const QString& text, int image)
{
    const int count = GetItemCount();
    item = std::clamp(item, 0, count);
    Model::Row row;
    row.texts.resize(m_model->TextCount());
    row.texts[0] = text;
    row.image = image;
    m_model->beginInsertRows({}, item, item);
    m_model->rows.insert(m_model->rows.begin() + item, std::move(row));
    m_model->endInsertRows();
    if (m_selectionMark >= item)
        ++m_selectionMark;
    return item;
}

int CListCtrl::AppendItems(const QList<QStringList>& rows)
{
    const int first = GetItemCount();
    if (rows.isEmpty())
        return first;
    const int columns = m_model->TextCount();
    m_model->beginInsertRows({}, first, first + int(rows.size()) - 1);
    m_model->rows.reserve(m_model->rows.size() + size_t(rows.size()));
    for (const QStringList& texts : rows) {
        Model::Row row;
        row.texts = texts.mid(0, columns); // shares the caller's list when it fits
        if (row.texts.size() < columns)
            row.texts.resize(columns);
        m_model->rows.push_back(std::move(row));
    }
    m_model->endInsertRows();
    return first;
}

int CListCtrl::GetItemCount() const
{
    return int(m_model->rows.size());
}

int CListCtrl::GetCountPerPage() const
{
    if (!IsReport())
        return GetItemCount();
    // From the list's own size, which a dialog knows before the list is first laid out.
    const QTreeView* report = ReportView();
    int rows = height() - 2 * report->frameWidth();
    if (!report->isHeaderHidden())
        rows -= report->header()->sizeHint().height();
    const int row
        = GetItemCount() > 0 ? report->sizeHintForRow(0) : AnyScriptLineHeight(report->font());
    return row > 0 ? std::max(0, rows / row) : 0;
}

bool CListCtrl::DeleteItem(int item)
{
    if (item < 0 || item >= GetItemCount())
        return false;
    m_model->beginRemoveRows({}, item, item);
    m_model->rows.erase(m_model->rows.begin() + item);
    m_model->endRemoveRows();
    if (m_selectionMark == item)
        m_selectionMark = -1;
    else if (m_selectionMark > item)
        --m_selectionMark;
    return true;
}

bool CListCtrl::DeleteAllItems()
{
    m_model->beginResetModel();
    m_model->rows.clear();
    m_model->endResetModel();
    m_selectionMark = -1;
    return true;
}

QString CListCtrl::GetItemText(int item, int subItem) const
{
    if (item < 0 || item >= GetItemCount() || subItem < 0)
        return QString();
    return m_model->rows[size_t(item)].texts.value(subItem);
}

bool CListCtrl::SetItemText(int item, int subItem, const QString& text)
{
    if (item < 0 || item >= GetItemCount() || subItem < 0)
        return false;
    QStringList& texts = m_model->rows[size_t(item)].texts;
    if (subItem >= texts.size())
        return false;
    texts[subItem] = text;
    m_model->TextsChanged(item, subItem);
    return true;
}

QString CListCtrl::GetItemTip(int item, int subItem) const
{
    if (subItem == 0 && item >= 0 && item < GetItemCount()
        && !m_model->rows[size_t(item)].Tip().isEmpty())
        return m_model->rows[size_t(item)].Tip();
    return GetItemText(item, subItem);
}

bool CListCtrl::SetItemTip(int item, const QString& tip)
{
    if (item < 0 || item >= GetItemCount())
        return false;
    m_model->rows[size_t(item)].Extra().tip = tip;
    return true;
}

bool CListCtrl::SetItemLeftToRight(int item)
{
    if (item < 0 || item >= GetItemCount())
        return false;
    m_model->rows[size_t(item)].Extra().leftToRight = true;
    m_model->TextsChanged(item, 0);
    return true;
}

quintptr CListCtrl::GetItemData(int item) const
{
    if (item < 0 || item >= GetItemCount())
        return 0;
    return m_model->rows[size_t(item)].data;
}

bool CListCtrl::SetItemData(int item, quintptr data)
{
    if (item < 0 || item >= GetItemCount())
        return false;
    m_model->rows[size_t(item)].data = data;
    return true;
}

int CListCtrl::GetItemImage(int item) const
{
    if (item < 0 || item >= GetItemCount())
        return -1;
    return m_model->rows[size_t(item)].image;
}

bool CListCtrl::SetItemImage(int item, int image)
{
    if (item < 0 || item >= GetItemCount())
        return false;
    m_model->rows[size_t(item)].image = image;
    emit m_model->dataChanged(IndexOf(item), IndexOf(item), { Qt::DecorationRole });
    return true;
}

// --- selection -------------------------------------------------------------------------------

unsigned CListCtrl::GetItemState(int item, unsigned mask) const
{
    if (item < 0 || item >= GetItemCount())
        return 0;
    const QItemSelectionModel* selection = m_selection;
    unsigned state = 0;
    if (selection->isRowSelected(item, {}))
        state |= LVIS_SELECTED;
    if (selection->currentIndex().isValid() && selection->currentIndex().row() == item)
        state |= LVIS_FOCUSED;
    return state & mask;
}

bool CListCtrl::SetItemState(int item, unsigned state, unsigned mask)
{
    if (item < -1 || item >= GetItemCount())
        return false;
    QItemSelectionModel* selection = m_selection;
    // -1 stands for every row, as on Windows.
    const int first = item < 0 ? 0 : item;
    const int last = item < 0 ? GetItemCount() - 1 : item;
    if ((mask & LVIS_SELECTED) && last >= first) {
        const QItemSelection rows(IndexOf(first), IndexOf(last, m_model->columnCount() - 1));
        if (state & LVIS_SELECTED) {
            const bool single = (m_style & LVS_SINGLESEL) != 0;
            selection->select(
                rows, single ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select);
        } else {
            selection->select(rows, QItemSelectionModel::Deselect);
        }
    }
    if ((mask & LVIS_FOCUSED) && item >= 0) {
        if (state & LVIS_FOCUSED)
            selection->setCurrentIndex(IndexOf(item), QItemSelectionModel::NoUpdate);
        else if (selection->currentIndex().row() == item)
            selection->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
    }
    return true;
}

int CListCtrl::GetNextItem(int start, unsigned flags) const
{
    for (int item = std::max(start + 1, 0); item < GetItemCount(); ++item) {
        const unsigned wanted = flags & (LVNI_SELECTED | LVNI_FOCUSED);
        unsigned state = 0;
        if (flags & LVNI_SELECTED)
            state |= GetItemState(item, LVIS_SELECTED) ? LVNI_SELECTED : 0;
        if (flags & LVNI_FOCUSED)
            state |= GetItemState(item, LVIS_FOCUSED) ? LVNI_FOCUSED : 0;
        if (state == wanted)
            return item;
    }
    return -1;
}

int CListCtrl::GetSelectedCount() const
{
    return int(m_selection->selectedRows().size());
}

int CListCtrl::SetSelectionMark(int item)
{
    const int previous = m_selectionMark;
    m_selectionMark = item;
    return previous;
}

bool CListCtrl::EnsureVisible(int item, bool partialOK)
{
    if (item < 0 || item >= GetItemCount())
        return false;
    if (partialOK && View()->viewport()->rect().intersects(View()->visualRect(IndexOf(item))))
        return true;
    View()->scrollTo(IndexOf(item), QAbstractItemView::EnsureVisible);
    return true;
}

// --- keys ------------------------------------------------------------------------------------

bool CListCtrl::MoveByKey(const QKeyEvent* event)
{
    if (!(m_style & LVS_SINGLESEL) || (event->modifiers() & (Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const int key = event->key();
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Space:
        break;
    default:
        return false;
    }
    const bool report = IsReport();
    if (report && (key == Qt::Key_Left || key == Qt::Key_Right)) {
        ReportView()->horizontalScrollBar()->triggerAction(key == Qt::Key_Left
                ? QAbstractSlider::SliderSingleStepSub
                : QAbstractSlider::SliderSingleStepAdd);
        return true;
    }
    const int focused = GetNextItem(-1, LVNI_FOCUSED);
    const int target = KeyTarget(key, focused);
    if (target >= 0 && (target != focused || !GetItemState(target, LVIS_SELECTED))) {
        SetItemState(target, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        EnsureVisible(target, false);
    }
    return true;
}

int CListCtrl::KeyTarget(int key, int focused) const
{
    const int count = GetItemCount();
    if (count == 0)
        return -1;
    const bool icons = !IsReport();
    const bool forward
        = key == Qt::Key_Down || key == Qt::Key_PageDown || (icons && key == Qt::Key_Right);
    if (key == Qt::Key_Home || (focused < 0 && forward))
        return 0;
    if (key == Qt::Key_End)
        return count - 1;
    if (focused < 0)
        return -1;
    switch (key) {
    case Qt::Key_Space:
        return focused;
    case Qt::Key_PageUp:
        return std::max(0, focused - std::max(1, RowsPerPage() - 1));
    case Qt::Key_PageDown:
        return std::min(count - 1, focused + std::max(1, RowsPerPage() - 1));
    default:
        break;
    }
    if (icons)
        return IconTowards(focused, key);
    if (key == Qt::Key_Up)
        return focused > 0 ? focused - 1 : -1;
    return focused < count - 1 ? focused + 1 : -1;
}

int CListCtrl::IconTowards(int item, int key) const
{
    // As a Windows icon view: the nearest item whose place lies that way of the item's place.
    const QListView* view = IconView();
    const QPoint from = view->visualRect(IndexOf(item)).center();
    int nearest = -1;
    qint64 nearestDistance = 0;
    for (int other = 0; other < GetItemCount(); ++other) {
        const QPoint d = view->visualRect(IndexOf(other)).center() - from;
        const bool thatWay = key == Qt::Key_Left ? d.x() < 0
            : key == Qt::Key_Right               ? d.x() > 0
            : key == Qt::Key_Up                  ? d.y() < 0
                                                 : d.y() > 0;
        if (!thatWay)
            continue;
        const qint64 distance = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
        if (nearest < 0 || distance < nearestDistance) {
            nearest = other;
            nearestDistance = distance;
        }
    }
    return nearest;
}

int CListCtrl::RowsPerPage() const
{
    const QRect area = View()->viewport()->rect();
    int shown = 0;
    for (int item = 0; item < GetItemCount(); ++item)
        if (area.contains(View()->visualRect(IndexOf(item))))
            ++shown;
    return shown;
}

// --- geometry --------------------------------------------------------------------------------

QPoint CListCtrl::ClientFromViewport(const QPoint& point) const
{
    return View()->viewport()->mapTo(this, point);
}

QPoint CListCtrl::ViewportFromClient(const QPoint& point) const
{
    return View()->viewport()->mapFrom(this, point);
}

int CListCtrl::HitTest(const QPoint& point, unsigned* flags) const
{
    LVHITTESTINFO info;
    info.pt = point;
    const int item = SubItemHitTest(&info);
    if (flags)
        *flags = info.flags;
    return item;
}

int CListCtrl::SubItemHitTest(LVHITTESTINFO* info) const
{
    if (!info)
        return -1;
    info->iItem = -1;
    info->iSubItem = -1;
    QAbstractItemView* view = View();
    const QPoint at = ViewportFromClient(info->pt);
    const QRect area = view->viewport()->rect();
    if (!area.contains(at)) {
        info->flags = at.y() < area.top() ? LVHT_ABOVE
            : at.y() > area.bottom()      ? LVHT_BELOW
            : at.x() < area.left()        ? LVHT_TOLEFT
                                          : LVHT_TORIGHT;
        return -1;
    }
    const QModelIndex index = view->indexAt(at);
    if (!index.isValid()) {
        info->flags = LVHT_NOWHERE;
        return -1;
    }
    info->iItem = index.row();
    info->iSubItem = view == m_report ? index.column() : 0;
    const QRect cell = view->visualRect(index);
    const CImageList* images = m_images[view == m_report ? LVSIL_SMALL : LVSIL_NORMAL];
    const bool hasIcon = images && GetItemImage(index.row()) >= 0 && index.column() == 0;
    bool onIcon = false;
    if (hasIcon) {
        const QSize icon = images->GetImageSize();
        onIcon = view == m_report ? at.x() < cell.left() + icon.width() + 4
                                  : at.y() < cell.top() + icon.height() + 4;
    }
    info->flags = onIcon ? LVHT_ONITEMICON : LVHT_ONITEMLABEL;
    return info->iItem;
}

bool CListCtrl::GetItemRect(int item, QRect* rect, int part) const
{
    if (!rect || item < 0 || item >= GetItemCount())
        return false;
    QAbstractItemView* view = View();
    QRect cell = view->visualRect(IndexOf(item));
    if (view == m_report && part == LVIR_BOUNDS)
        cell = cell.united(view->visualRect(IndexOf(item, m_model->columnCount() - 1)));
    const CImageList* images = m_images[view == m_report ? LVSIL_SMALL : LVSIL_NORMAL];
    if (images && GetItemImage(item) >= 0 && part != LVIR_BOUNDS) {
        const QSize icon = images->GetImageSize();
        QRect iconRect = cell;
        if (view == m_report)
            iconRect.setWidth(std::min(cell.width(), icon.width() + 4));
        else
            iconRect.setHeight(std::min(cell.height(), icon.height() + 4));
        if (part == LVIR_ICON) {
            cell = iconRect;
        } else if (view == m_report) {
            cell.setLeft(iconRect.right() + 1);
        } else {
            cell.setTop(iconRect.bottom() + 1);
        }
    }
    *rect = QRect(ClientFromViewport(cell.topLeft()), cell.size());
    return true;
}

bool CListCtrl::SetItemPosition(int item, const QPoint& point)
{
    if (item < 0 || item >= GetItemCount())
        return false;
    m_model->rows[size_t(item)].Extra().position = point;
    // A view made later places its items as it lays them out.
    if (m_icons)
        m_icons->Place(item, point);
    return true;
}

bool CListCtrl::GetItemPosition(int item, QPoint* point) const
{
    if (!point || item < 0 || item >= GetItemCount())
        return false;
    const std::optional<QPoint> place = m_model->rows[size_t(item)].Position();
    *point = place ? *place : IconView()->visualRect(IndexOf(item)).topLeft();
    return true;
}

// --- pictures, sorting, painting -------------------------------------------------------------

CImageList* CListCtrl::SetImageList(CImageList* images, int which)
{
    if (which != LVSIL_NORMAL && which != LVSIL_SMALL)
        return nullptr;
    CImageList* previous = m_images[which];
    if (previous)
        disconnect(previous, nullptr, this, nullptr);
    m_images[which] = images;
    if (images) {
        connect(images, &CImageList::changed, this, [this, which] {
            ApplyImageSize(which, false);
            m_model->PicturesChanged();
        });
        ApplyImageSize(which);
    }
    m_model->PicturesChanged();
    return previous;
}

// The pictures' size to the view that shows that image list, when it has been made; the icon
// view's grid too when the list is set, as a Windows icon view spaces its items by the pictures.
void CListCtrl::ApplyImageSize(int which, bool grid)
{
    const CImageList* images = m_images[which];
    if (!images || !images->IsCreated())
        return;
    const QSize size = images->GetImageSize();
    if (which == LVSIL_SMALL) {
        if (m_report)
            m_report->setIconSize(size);
        return;
    }
    if (!m_icons)
        return;
    m_icons->setIconSize(size);
    if (grid)
        m_icons->SetGridFor(size);
}

CImageList* CListCtrl::GetImageList(int which) const
{
    if (which != LVSIL_NORMAL && which != LVSIL_SMALL)
        return nullptr;
    return m_images[which];
}

bool CListCtrl::SortItems(PFNLVCOMPARE compare, quintptr sortData)
{
    if (!compare)
        return false;
    const auto& rows = m_model->rows;
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return compare(rows[size_t(a)].data, rows[size_t(b)].data, sortData) < 0;
    });
    const int mark = m_selectionMark;
    m_model->Reorder(order);
    if (mark >= 0)
        m_selectionMark = int(std::find(order.begin(), order.end(), mark) - order.begin());
    return true;
}

void CListCtrl::SetRedraw(bool redraw)
{
    m_redraw = redraw;
    for (QAbstractItemView* view : MadeViews())
        view->setUpdatesEnabled(redraw);
    if (redraw)
        View()->viewport()->update();
}

// --- events ----------------------------------------------------------------------------------

bool CListCtrl::ViewportEvent(QEvent* /*event*/)
{
    return false;
}

void CListCtrl::AfterViewportEvent(QEvent* event)
{
    // Clicks are told after the view has moved its selection, so handlers see the new one;
    // the release that ends a double click is no click of its own.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return;
    auto* mouse = static_cast<QMouseEvent*>(event);
    int code = 0;
    if (type == QEvent::MouseButtonDblClick) {
        if (mouse->button() == Qt::LeftButton) {
            m_afterDoubleClick = true;
            code = NM_DBLCLK;
        }
    } else {
        if (mouse->button() == Qt::LeftButton)
            code = m_afterDoubleClick ? 0 : NM_CLICK;
        else if (mouse->button() == Qt::RightButton)
            code = NM_RCLICK;
        m_afterDoubleClick = false;
    }
    if (code == 0)
        return;
    LVHITTESTINFO info;
    info.pt = ClientFromViewport(mouse->position().toPoint());
    SubItemHitTest(&info);
    Notify(code, info.iItem, info.iSubItem, 0, info.pt);
}

void CListCtrl::Notify(int code, int item, int subItem, int key, QPoint point)
{
    Notification notification;
    notification.id = GetDlgCtrlID(this);
    notification.code = code;
    notification.item = item;
    notification.subItem = subItem;
    notification.key = key;
    notification.point = point;
    emit notify(notification);
}
