/*
 * Tests CSortListCtrl with its CSortHeaderCtrl. Columns are defined from "title,width;" pairs, and
 * rows are appended with texts that are kept as copies to sort by. Cells compare by kind: number,
 * day/month/year date, or text. Header clicks sort and set the arrow. Column widths are stored
 * under the control's id as a record of little-endian 32-bit integers and restored only when the
 * record fits these columns.
 */
#include "controls/CSortListCtrl.h"
#include "controls/CSortHeaderCtrl.h"
#include "controls/ListCellTip.h"

#include "platform/ui/Window.h"
#include "support/TempFolder.h"

#include <QDataStream>
#include <QHeaderView>
#include <QSettings>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

QStringList Headings(const CSortListCtrl& list)
{
    QStringList out;
    for (int i = 0; i < list.GetColumnCount(); ++i)
        out << QStringLiteral("%1:%2").arg(list.GetColumnHeading(i)).arg(list.GetColumnWidth(i));
    return out;
}

QStringList Column(const CSortListCtrl& list, int column)
{
    QStringList out;
    for (int row = 0; row < list.GetItemCount(); ++row)
        out << list.GetItemText(row, column);
    return out;
}

// Builds a width record as the header serializes it: the column count, then one width per column,
// each a little-endian qint32.
QByteArray Record(std::initializer_list<qint32> values)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    for (qint32 v : values)
        out << v;
    return bytes;
}

} // namespace

TEST(CSortListCtrl, DefineColumnsReadsTitleAndWidthPairs)
{
    struct Case
    {
        const char* spec;
        QStringList want;
    };
    // A trailing ';' is ignored, a title without width is dropped, a non-numeric width reads as 0,
    // leading digits are taken, an empty title is kept, a huge width is clamped to Qt's maximum
    // section size, and an empty spec gives no columns yet still succeeds.
    const Case cases[] = {
        { "Name,120;Age,40", { "Name:120", "Age:40" } },
        { "Name,120;Age,40;", { "Name:120", "Age:40" } },
        { "Name,120;Age", { "Name:120" } },
        { "A,x;B,50", { "A:0", "B:50" } },
        { "Id,30abc;,10", { "Id:30", ":10" } },
        { "Wide,99999999999999",
            { QStringLiteral("Wide:%1").arg(QHeaderView(Qt::Horizontal).maximumSectionSize()) } },
        { "", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec);
        CSortListCtrl list;
        EXPECT_TRUE(list.DefineColumns(QString::fromUtf8(c.spec)));
        EXPECT_EQ(Headings(list), c.want);
    }
}

TEST(CSortListCtrl, ColumnsSortByTheirKindAndASecondClickReverses)
{
    struct Case
    {
        const char* name;
        QStringList cells;
        QStringList ascending;
    };
    // Numbers compare by value with leading zeros ignored, even beyond 64 bits. Dates compare as
    // day/month/year, so 31/12/2019 comes before 01/02/2020. In the mixed column the empty cell
    // comes first, then numbers, then dates, then other text.
    const Case cases[] = {
        { "numbers", { "10", "9", "100", "007" }, { "007", "9", "10", "100" } },
        { "long numbers", { "123456789012345678901234", "99", "123456789012345678901233" },
            { "99", "123456789012345678901233", "123456789012345678901234" } },
        { "dates", { "01/02/2020", "15/01/2021", "31/12/2019" },
            { "31/12/2019", "01/02/2020", "15/01/2021" } },
        { "texts", { "pear", "apple", "fig" }, { "apple", "fig", "pear" } },
        { "mixed", { "b", "01/02/2020", "12", "", "12abc", "3" },
            { "", "3", "12", "01/02/2020", "12abc", "b" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSortListCtrl list;
        list.DefineColumns("Key,50;Row,30");
        for (int i = 0; i < c.cells.size(); ++i)
            list.AppendRow(c.cells[i], QString::number(i));

        list.Sort(0, true);
        EXPECT_EQ(Column(list, 0), c.ascending);
        list.Sort(0, false);
        QStringList descending = c.ascending;
        std::reverse(descending.begin(), descending.end());
        EXPECT_EQ(Column(list, 0), descending);
    }
}

TEST(CSortListCtrl, ComparisonIsAStrictWeakOrderingOnAMixedColumn)
{
    CSortListCtrl list;
    // Covers each kind plus near misses such as "1x", " 7", "-3" and "12.5", and a repeated date
    // to test ties.
    QStringList texts = { "", "0", "00", "5", "12", "99999999999999999999", "1x", "x1", "Zeta",
        "alpha", "Alpha", "31/12/2019", "01/01/2020", "1/1/2020", "ab/cd/efgh", " 7", "-3", "12.5",
        "01/01/2020" };
    // After sorting, every pair must compare in order, reversing the arguments must flip the sign,
    // and each text must equal itself; a comparator breaking these would make std::sort misbehave.
    std::stable_sort(texts.begin(), texts.end(),
        [&](const QString& a, const QString& b) { return list.CompareTexts(a, b) < 0; });
    for (qsizetype i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(list.CompareTexts(texts[i], texts[i]), 0) << texts[i].toStdString();
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            SCOPED_TRACE(texts[i].toStdString() + " | " + texts[j].toStdString());
            EXPECT_LE(list.CompareTexts(texts[i], texts[j]), 0);
            EXPECT_EQ(
                list.CompareTexts(texts[i], texts[j]), -list.CompareTexts(texts[j], texts[i]));
        }
    }
}

TEST(CSortListCtrl, HeaderClicksSortAscendingThenReverseAndMarkTheColumn)
{
    CSortListCtrl list;
    list.DefineColumns("Name,80;Age,40");
    list.AppendRow("Bea", "30");
    list.AppendRow("Al", "4");
    list.AppendRow("Cy", "100");
    CSortHeaderCtrl& header = list.GetSortHeader();
    // Qt draws Qt::DescendingOrder as the up arrow.
    const auto arrowUp = [&] { return header.sortIndicatorOrder() == Qt::DescendingOrder; };

    // The first click sorts ascending, so the Age column becomes 4, 30, 100 and the up arrow
    // shows.
    emit header.sectionClicked(1);
    EXPECT_EQ(Column(list, 1), QStringList({ "4", "30", "100" }));
    EXPECT_TRUE(header.isSortIndicatorShown());
    EXPECT_EQ(header.sortIndicatorSection(), 1);
    EXPECT_TRUE(arrowUp());

    emit header.sectionClicked(1);
    EXPECT_EQ(Column(list, 1), QStringList({ "100", "30", "4" }));
    EXPECT_FALSE(arrowUp());

    // A click on another column starts that column ascending again.
    emit header.sectionClicked(0);
    EXPECT_EQ(Column(list, 0), QStringList({ "Al", "Bea", "Cy" }));
    EXPECT_EQ(header.sortIndicatorSection(), 0);
    EXPECT_TRUE(arrowUp());
}

TEST(CSortListCtrl, RowsSortByTheTextsTheyWereAppendedWith)
{
    CSortListCtrl list;
    list.DefineColumns("N,40");
    EXPECT_EQ(list.AppendRow("2"), 0);
    EXPECT_EQ(list.AppendRow("1"), 1);
    list.SetItemText(0, 0, "0"); // shown text changes; the row still sorts as "2"
    list.Sort(0, true);
    EXPECT_EQ(Column(list, 0), QStringList({ "1", "0" }));

    // FreeItemData drops row 1's sort copies, so that row sorts as empty and moves first.
    list.FreeItemData(1); // a row without its copies sorts as empty
    list.Sort(0, true);
    EXPECT_EQ(Column(list, 0), QStringList({ "0", "1" }));

    // After DeleteAllItems the next appended row gets index 0 again.
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.AppendRow("9"), 0);
    EXPECT_EQ(list.GetItemCount(), 1);

    CSortListCtrl empty;
    EXPECT_EQ(empty.AppendRow("x"), -1); // no columns yet
}

TEST(CSortListCtrl, StoredColumnWidthsApplyOnlyFromAWholeRecordForTheseColumns)
{
    TempFolder folder;
    QSettings profile(folder.File("Qelovan-512.ini"), QSettings::IniFormat);
    CSortListCtrl list;
    // The id forms the settings key "ListCtrls/1107".
    SetDlgCtrlID(&list, 1107);
    list.DefineColumns("A,10;B,20");
    const QString key = QStringLiteral("ListCtrls/1107");
    const QStringList defined = { "A:10", "B:20" };

    struct Case
    {
        const char* name;
        QByteArray record;
    };
    // Each record is refused and the defined widths stay: wrong column count, fewer widths than
    // the count, a negative width, a count cut short, and bytes that are no record.
    const Case rejected[] = {
        { "other column count", Record({ 3, 10, 10, 10 }) },
        { "short", Record({ 2, 70 }) },
        { "negative width", Record({ 2, -5, 30 }) },
        { "truncated count", QByteArray("\x02\x00", 2) },
        { "not a record", QByteArray("garbage") },
    };
    for (const Case& c : rejected) {
        SCOPED_TRACE(c.name);
        profile.setValue(key, c.record);
        list.RestoreColumnWidths(profile);
        EXPECT_EQ(Headings(list), defined);
    }
    // A missing key also leaves the defined widths.
    profile.remove(key);
    list.RestoreColumnWidths(profile);
    EXPECT_EQ(Headings(list), defined);

    profile.setValue(key, Record({ 2, 70, 35 }));
    list.RestoreColumnWidths(profile);
    EXPECT_EQ(Headings(list), QStringList({ "A:70", "B:35" }));
    // Serialize gives back the same bytes that were restored.
    EXPECT_EQ(list.GetSortHeader().Serialize(), Record({ 2, 70, 35 }));
}
