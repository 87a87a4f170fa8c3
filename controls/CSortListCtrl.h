#pragma once
// The sortable report list: columns defined by one text, rows appended as texts, sorted by a
// click on a column header (a second click on the same header reverses the order), with the
// text of the cell under the pointer as a tip.
//
// Each row keeps a copy of the texts it was appended with, and sorting compares these copies:
// all-digit texts (an empty one counts as 0) as numbers of any length, dd/mm/yyyy texts as
// dates, any other text by the locale's case-sensitive order; numbers come before dates and
// dates before other texts, so a mixed column sorts consistently.
#include "platform/ui/CListCtrl.h"

#include <QCollator>
#include <QStringList>
#include <memory>
#include <unordered_map>

class CSortHeaderCtrl;
class ListCellTip;
class QSettings;

class CSortListCtrl : public CListCtrl
{
    Q_OBJECT
public:
    explicit CSortListCtrl(QWidget* parent = nullptr);
    ~CSortListCtrl() override;

    // "Title,width;Title,width;..." (the last ";" may be missing): left-aligned columns appended
    // in order; a width without digits is 0; a pair without a comma ends the text. False when a
    // column cannot be inserted.
    bool DefineColumns(const QString& spec);

    // Applies the column widths stored under the list's control id in the section "ListCtrls" of
    // the application profile, the file "<program name>.ini" beside the executable. A missing,
    // damaged or foreign record changes nothing.
    void RestoreColumnWidths();
    void RestoreColumnWidths(const QSettings& profile);

    // Appends a row with one text per defined column (missing texts are empty, extra ones
    // dropped); returns its index, or -1 when no column is defined.
    int AppendRow(const QStringList& texts);
    template <typename... Texts> int AppendRow(const QString& first, const Texts&... rest)
    {
        return AppendRow(QStringList { first, QString(rest)... });
    }
    // Appends each of the rows as AppendRow would, telling the views once: for lists of
    // thousands of rows. False when no column is defined.
    bool AppendRows(const QList<QStringList>& rows);

    // Empties the list and the rows' text copies.
    bool DeleteAllItems();
    // Forgets the row's text copies; the row then sorts as empty texts.
    void FreeItemData(int row);

    void Sort(int column, bool ascending);
    int GetSortColumn() const { return m_nSortColumn; }
    bool IsSortAscending() const { return m_bSortAscending; }
    CSortHeaderCtrl& GetSortHeader() const { return *m_ctlHeader; }

    // The comparison of the sort (sortData is the list): negative, zero or positive.
    static int CompareItems(quintptr data1, quintptr data2, quintptr sortData);
    // The same rule on two texts, ascending.
    int CompareTexts(const QString& t1, const QString& t2) const;

protected:
    bool ViewportEvent(QEvent* event) override;
    void OnColumnClick(int column) override;

private:
    QString SortText(quintptr data) const;

    CSortHeaderCtrl* m_ctlHeader; // owned by the list
    int m_nNumColumns = 0;
    int m_nSortColumn = -1;
    bool m_bSortAscending = true;
    std::unique_ptr<ListCellTip> m_cellTip;
    // Row data records: the item data of a row is its key here (0 for none).
    std::unordered_map<quintptr, QStringList> m_rowTexts;
    quintptr m_nextRowKey = 1;
    QCollator m_collator;
};
