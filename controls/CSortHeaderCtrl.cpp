/*
 * Keeps the sort column and direction for callers and mirrors them in Qt's sort indicator. It also
 * writes or reads section widths as a little-endian record. Loading checks the count, reads every
 * width and checks them all before resizing any section, so a bad record leaves the header as it
 * was.
 */
#include "controls/CSortHeaderCtrl.h"

#include <QDataStream>
#include <QIODevice>
#include <vector>

CSortHeaderCtrl::CSortHeaderCtrl(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setStretchLastSection(false);
}

void CSortHeaderCtrl::MarkSortColumn(int column, bool ascending)
{
    m_nSortColumn = column;
    m_bSortAscending = ascending;
    // An out-of-range column, such as -1, still stores both values but hides the indicator.
    const bool shown = column >= 0 && column < count();
    setSortIndicatorShown(shown);
    // Qt draws its ascending mark as a down arrow; an ascending column shows an up arrow here.
    if (shown)
        setSortIndicator(column, ascending ? Qt::DescendingOrder : Qt::AscendingOrder);
    viewport()->update();
}

QByteArray CSortHeaderCtrl::Serialize() const
{
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << qint32(count());
    for (int i = 0; i < count(); ++i)
        out << qint32(sectionSize(i));
    return record;
}

bool CSortHeaderCtrl::Serialize(const QByteArray& record)
{
    QDataStream in(record);
    in.setByteOrder(QDataStream::LittleEndian);
    qint32 columns = 0;
    in >> columns;
    if (in.status() != QDataStream::Ok || columns != count())
        return false;
    // The count already equals count(), so the vector's size comes from the header, not from the
    // record.
    std::vector<qint32> widths(size_t(columns), 0);
    for (qint32& width : widths)
        in >> width;
    // A short record, such as count 3 with two widths, sets the stream to ReadPastEnd and is
    // caught here.
    if (in.status() != QDataStream::Ok)
        return false;
    for (const qint32 width : widths) {
        if (width < 0)
            return false;
    }
    for (int i = 0; i < columns; ++i)
        resizeSection(i, widths[size_t(i)]);
    return true;
}
