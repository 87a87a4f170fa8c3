/*
 * Keeps a copy of each row's texts in m_rowTexts under a key stored as the row's item data.
 * Sorting through SortItems therefore reads these copies, not the view. Sort records the column
 * and direction and marks the header. It then passes this list as sortData to the static
 * CompareItems, which maps both keys to texts and orders them with CompareTexts.
 */
#include "controls/CSortListCtrl.h"

#include "controls/CSortHeaderCtrl.h"
#include "controls/ListCellTip.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>
#include <limits>

namespace {

enum class Kind { Number, Date, Text };

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

Kind KindOf(const QString& text)
{
    // all_of is true on an empty text, so an empty cell counts as a number and later compares as
    // zero.
    if (std::all_of(text.begin(), text.end(), IsDigit))
        return Kind::Number;
    // The length check comes first so the indexes up to 9 stay in range.
    if (text.size() == 10 && text[2] == QLatin1Char('/') && text[5] == QLatin1Char('/')) {
        bool digits = true;
        for (int i : { 0, 1, 3, 4, 6, 7, 8, 9 })
            digits = digits && IsDigit(text[i]);
        if (digits)
            return Kind::Date;
    }
    return Kind::Text;
}

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

// Digit strings of any length, compared as the numbers they spell.
int CompareNumbers(QStringView a, QStringView b)
{
    // With leading zeros stripped, length decides: "0042" against "100" becomes "42" against
    // "100", shorter, so -1. Equal lengths compare digit by digit, which is numeric order.
    while (!a.isEmpty() && a.front() == QLatin1Char('0'))
        a = a.mid(1);
    while (!b.isEmpty() && b.front() == QLatin1Char('0'))
        b = b.mid(1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return Sign(a.compare(b));
}

// dd/mm/yyyy: year, then month, then day.
int CompareDates(const QString& a, const QString& b)
{
    // Year at 6..9, month at 3..4, day at 0..1. 31/12/2020 against 01/01/2021 is decided by the
    // year, giving -1.
    for (auto [from, length] : { std::pair { 6, 4 }, std::pair { 3, 2 }, std::pair { 0, 2 } }) {
        if (const int order
            = CompareNumbers(QStringView(a).mid(from, length), QStringView(b).mid(from, length)))
            return order;
    }
    return 0;
}

// The leading decimal digits after blanks, 0 when there are none; saturates instead of
// overflowing.
int LeadingNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    qint64 value = 0;
    // Sixty-four bits and a clamp at each step keep value * 10 from overflowing; "99999999999"
    // yields 2147483647.
    for (; i < text.size() && IsDigit(text[i]); ++i)
        value
            = qMin<qint64>(value * 10 + (text[i].unicode() - '0'), std::numeric_limits<int>::max());
    return int(value);
}

} // namespace

CSortListCtrl::CSortListCtrl(QWidget* parent)
    : CListCtrl(parent)
    , m_ctlHeader(new CSortHeaderCtrl)
{
    SetStyle(LVS_REPORT);
    SetHeaderCtrl(m_ctlHeader);
    m_cellTip = std::make_unique<ListCellTip>(this);
    m_collator.setCaseSensitivity(Qt::CaseSensitive);
}

CSortListCtrl::~CSortListCtrl() = default;

bool CSortListCtrl::DefineColumns(const QString& spec)
{
    qsizetype pos = 0;
    // "Name,120;Date,80" gives Name at 120, then Date at 80. A trailing ";" leaves pos at the end
    // and stops the loop; a pair without a comma adds nothing.
    while (pos < spec.size()) {
        const qsizetype comma = spec.indexOf(QLatin1Char(','), pos);
        if (comma < 0)
            break;
        const qsizetype semicolon = spec.indexOf(QLatin1Char(';'), comma + 1);
        const qsizetype end = semicolon < 0 ? spec.size() : semicolon;
        const QString title = spec.mid(pos, comma - pos);
        // An absurd width gives the widest column there can be.
        const int width = qMin(LeadingNumber(QStringView(spec).mid(comma + 1, end - comma - 1)),
            m_ctlHeader->maximumSectionSize());
        // Columns go in at index m_nNumColumns; a failed insert returns false with the earlier
        // columns kept.
        if (InsertColumn(m_nNumColumns, title, LVCFMT_LEFT, width) < 0)
            return false;
        ++m_nNumColumns;
        if (semicolon < 0)
            break;
        pos = semicolon + 1;
    }
    return true;
}

void CSortListCtrl::RestoreColumnWidths()
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const QSettings profile(QCoreApplication::applicationDirPath() + QLatin1Char('/') + program
            + QStringLiteral(".ini"),
        QSettings::IniFormat);
    RestoreColumnWidths(profile);
}

void CSortListCtrl::RestoreColumnWidths(const QSettings& profile)
{
    // The key is the control id, so lists with the same id share one record.
    const QString key = QStringLiteral("ListCtrls/%1").arg(GetDlgCtrlID(this));
    const QByteArray record = profile.value(key).toByteArray();
    if (!record.isEmpty() && m_ctlHeader->Serialize(record))
        m_ctlHeader->viewport()->update();
}

int CSortListCtrl::AppendRow(const QStringList& texts)
{
    // The appended row is the last item.
    return AppendRows({ texts }) ? GetItemCount() - 1 : -1;
}

bool CSortListCtrl::AppendRows(const QList<QStringList>& rows)
{
    if (m_nNumColumns < 1)
        return false;
    const int first = AppendItems(rows);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Trimming or padding to exactly m_nNumColumns means SortText fails its size check only
        // for an out-of-range sort column. With three columns, {"a"} becomes {"a", "", ""}.
        QStringList copies = rows[i].mid(0, m_nNumColumns);
        while (copies.size() < m_nNumColumns)
            copies.append(QString());
        // Keys start at 1 and are not reused, so 0 stays free as the "no record" value that
        // FreeItemData stores.
        const quintptr key = m_nextRowKey++;
        m_rowTexts.emplace(key, std::move(copies));
        SetItemData(first + int(i), key);
    }
    return true;
}

bool CSortListCtrl::DeleteAllItems()
{
    // The key counter is not reset, so new rows get fresh keys.
    m_rowTexts.clear();
    return CListCtrl::DeleteAllItems();
}

void CSortListCtrl::FreeItemData(int row)
{
    // Erasing an unknown key, such as 0 from an earlier free, does nothing.
    m_rowTexts.erase(GetItemData(row));
    SetItemData(row, 0);
}

void CSortListCtrl::Sort(int column, bool ascending)
{
    m_nSortColumn = column;
    m_bSortAscending = ascending;
    m_ctlHeader->MarkSortColumn(column, ascending);
    SortItems(&CSortListCtrl::CompareItems, reinterpret_cast<quintptr>(this));
}

QString CSortListCtrl::SortText(quintptr data) const
{
    const auto it = m_rowTexts.find(data);
    // A freed row gives an empty text, which sorts as the number zero, ahead of dates and other
    // texts when ascending.
    if (it == m_rowTexts.end() || m_nSortColumn < 0 || m_nSortColumn >= it->second.size())
        return QString();
    return it->second[m_nSortColumn];
}

int CSortListCtrl::CompareItems(quintptr data1, quintptr data2, quintptr sortData)
{
    const auto* list = reinterpret_cast<const CSortListCtrl*>(sortData);
    // Descending negates the whole result, so the kind order flips as well: other texts, then
    // dates, then numbers.
    const int order = list->CompareTexts(list->SortText(data1), list->SortText(data2));
    return list->m_bSortAscending ? order : -order;
}

int CSortListCtrl::CompareTexts(const QString& t1, const QString& t2) const
{
    const Kind k1 = KindOf(t1);
    const Kind k2 = KindOf(t2);
    // Kinds order by their declaration: Number, then Date, then Text.
    if (k1 != k2)
        return k1 < k2 ? -1 : 1;
    switch (k1) {
    case Kind::Number:
        return CompareNumbers(t1, t2);
    case Kind::Date:
        return CompareDates(t1, t2);
    case Kind::Text:
        return Sign(m_collator.compare(t1, t2));
    }
    return 0;
}

bool CSortListCtrl::ViewportEvent(QEvent* event)
{
    // The views send events while the list is being made, before the cell tip exists.
    return (m_cellTip && m_cellTip->ViewportEvent(event)) || CListCtrl::ViewportEvent(event);
}

void CSortListCtrl::OnColumnClick(int column)
{
    // A first click on a column sorts ascending and a second click on it descending; a third click
    // goes back to ascending. Clicking another column starts ascending.
    Sort(column, column != m_nSortColumn || !m_bSortAscending);
}
