#pragma once
// The header of the sortable list: marks the sorted column with an arrow and takes stored
// column widths.
#include <QByteArray>
#include <QHeaderView>

class CSortHeaderCtrl : public QHeaderView
{
    Q_OBJECT
public:
    explicit CSortHeaderCtrl(QWidget* parent = nullptr);

    // Shows an up arrow (ascending) or a down arrow on the column, and on no other.
    void MarkSortColumn(int column, bool ascending);
    int GetSortColumn() const { return m_nSortColumn; }
    bool IsSortAscending() const { return m_bSortAscending; }

    // The column layout record: a 32-bit column count, then one 32-bit width per column
    // (little-endian). Loading applies the widths only when the record is whole, holds no
    // negative width and is for this header's number of columns; otherwise nothing changes.
    QByteArray Serialize() const;
    bool Serialize(const QByteArray& record);

private:
    int m_nSortColumn = -1;
    bool m_bSortAscending = true;
};
