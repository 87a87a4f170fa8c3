#include "platform/webview/PagePaper.h"

#include "platform/webview/PageDocument.h"
#include "platform/webview/PageMarkup.h"
#include "platform/webview/PdfTextMap.h"
#include "platform/webview/PrintCodes.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace {

// The documents are laid out in CSS pixels, 96 to the inch.
constexpr double kCssDpi = 96.0;

// The page (from 0) that holds a line's top.
int PageOf(double top, double pageHeight)
{
    return int(std::floor((top + 0.5) / pageHeight));
}

// Where the lines of a block start in the document, top first. The block's bounding rectangle
// starts at its layout's place, which a line moved to the next page lies below.
std::vector<double> LineTops(QTextDocument& document, const QTextBlock& block)
{
    const QTextLayout* layout = block.layout();
    const double top = document.documentLayout()->blockBoundingRect(block).top();
    std::vector<double> tops;
    for (int i = 0; i < layout->lineCount(); ++i)
        tops.push_back(top + layout->lineAt(i).y());
    return tops;
}

// Whether two blocks stand in the same table cell, or in no table at all.
bool SameCell(const QTextBlock& a, const QTextBlock& b)
{
    const auto cell = [](const QTextBlock& block) {
        const QTextCursor cursor(block);
        const QTextTable* table = cursor.currentTable();
        // A cell of no table has no row or column to ask for.
        const QTextTableCell at = table ? table->cellAt(cursor) : QTextTableCell();
        return std::tuple(table, table ? at.row() : -1, table ? at.column() : -1);
    };
    return cell(a) == cell(b);
}

// Whether a block that starts a page's lines at top lies less than two of its lines below the
// page's top: moved on, it would leave its page without it and gain nothing.
bool NearPageTop(const QTextBlock& block, double top, double pageHeight)
{
    return top - PageOf(top, pageHeight) * pageHeight < 2 * block.layout()->lineAt(0).height();
}

// Moves a block of a table cell, and what follows it in its cell, down by room; the other cells
// keep their places. A top margin does it, but the layout takes a block's top margin only after
// another block of its cell: a block that starts its cell gets an empty block of no height above.
// The block moved, which holds the text.
QTextBlock MoveDownInCell(const QTextBlock& block, double room)
{
    QTextBlockFormat format = block.blockFormat();
    const QTextBlock previous = block.previous();
    QTextCursor cursor(block);
    if (previous.isValid() && SameCell(previous, block)) {
        format.setTopMargin(
            std::max(format.topMargin(), previous.blockFormat().bottomMargin()) + room);
        cursor.setBlockFormat(format);
        return block;
    }
    format.setTopMargin(format.topMargin() + room);
    cursor.beginEditBlock(); // laid out again once
    cursor.insertBlock(format); // the text goes on in a block of its own format
    QTextBlockFormat none;
    none.setLineHeight(0, QTextBlockFormat::FixedHeight);
    QTextCursor above(cursor.block().previous());
    above.setBlockFormat(none);
    cursor.endEditBlock();
    return cursor.block();
}

// The block in a table cell that the page break must not part from the block after it: a label
// that ends in a colon, with the text it introduces in its cell, or a table's first row (a
// finding's heading) with the row below. The first block to move and the block after, or
// invalid blocks.
std::pair<QTextBlock, QTextBlock> KeptPair(const QTextBlock& block)
{
    const QTextCursor at(block);
    QTextTable* table = at.currentTable();
    if (!table || block.textList())
        return {};
    const QTextTableCell cell = table->cellAt(at);
    const QTextBlock next = block.next();
    const QString text = block.text().trimmed();
    if (next.isValid() && SameCell(block, next)
        && (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A))))
        return { block, next };
    if (cell.row() == 0 && table->rows() > 1 && !text.isEmpty()
        && cell.lastCursorPosition().block() == block)
        return { cell.firstCursorPosition().block(),
            table->cellAt(1, cell.column()).firstCursorPosition().block() };
    return {};
}

// The first block of a KeptPair that the page parts from the block after: invalid for none.
QTextBlock KeptWithNext(QTextDocument& document, const QTextBlock& block, double pageHeight,
    const std::vector<double>& tops)
{
    const auto [first, after] = KeptPair(block);
    if (!first.isValid())
        return {};
    const std::vector<double> below = LineTops(document, after);
    if (below.empty() || PageOf(below.front(), pageHeight) <= PageOf(tops.back(), pageHeight))
        return {};
    return first;
}

// The table cells a block stands in, the outermost first: each table, row and column, and
// whether the cell's lines start at its top.
using Cells = std::vector<std::tuple<const QTextTable*, int, int, bool>>;
Cells CellsOf(const QTextBlock& block)
{
    Cells cells;
    for (QTextFrame* frame = QTextCursor(block).currentFrame(); frame && frame->parentFrame();
         frame = frame->parentFrame())
        if (const auto* table = qobject_cast<const QTextTable*>(frame)) {
            const QTextTableCell cell = table->cellAt(block.position());
            const auto align = cell.format().verticalAlignment();
            cells.insert(cells.begin(),
                { table, cell.row(), cell.column(),
                    align != QTextCharFormat::AlignMiddle
                        && align != QTextCharFormat::AlignBottom });
        }
    return cells;
}

// Whether a block below a moved one moves with it: unless the two stand side by side, in two
// cells of one row, the other's lines starting at the row's top whatever its neighbours hold.
bool MovesWith(const Cells& moved, const Cells& below)
{
    for (size_t i = 0; i < moved.size() && i < below.size(); ++i) {
        const auto& [table, row, column, top] = moved[i];
        const auto& [belowTable, belowRow, belowColumn, belowTop] = below[i];
        if (table != belowTable)
            return true;
        if (row != belowRow || column != belowColumn)
            return row != belowRow || !belowTop;
    }
    return true;
}

// Where the lines of a table's column go when blocks in it move to the next page, forecast from
// the layout they have, so that one pass makes the moves a column needs, and the document is
// laid out once more for them all, not once for each. A moved block lands where the layout lands
// the first line of a page; each line after it keeps its distance to the line before it (the
// distance it has where the two share a page, or that the same two kinds of block have where
// they share one), and goes to the next page when it no longer fits. The layout's own figures
// differ by fractions of a pixel from page to page: the forecast stops where a line's place
// could tell otherwise, and the next pass goes on from what the layout made of the moves.
class ColumnForecast
{
public:
    ColumnForecast(const QTextBlock& moved, double pageHeight)
        : m_pageHeight(pageHeight)
    {
        // The column: the cell of the innermost table of more than one column around the block
        // (the others keep their places), or of the outermost table.
        const Cells cells = CellsOf(moved);
        if (cells.empty())
            return;
        m_depth = 0;
        for (size_t i = 0; i < cells.size(); ++i)
            if (std::get<0>(cells[i])->columns() > 1)
                m_depth = i;
        m_column.assign(cells.begin(), cells.begin() + long(m_depth) + 1);
        const auto& [table, row, column, top] = cells[m_depth];
        const QTextTableCell cell = table->cellAt(row, column);
        const QTextBlock last = cell.lastCursorPosition().block();
        for (QTextBlock block = cell.firstCursorPosition().block(); block.isValid();
             block = block.next()) {
            if (!Read(block))
                break; // a table of columns side by side within: not forecast from here on
            if (block == last)
                break;
        }
        for (size_t i = 0; i < m_lines.size(); ++i)
            if (m_lines[i].block == moved && m_lines[i].index == 0)
                m_moved = i;
        Measure();
    }

    // A block that goes to the next page with what ends it and the block it must not part
    // from, and the room to add above it.
    struct Forecast
    {
        QTextBlock block;
        QTextBlock last;
        QTextBlock after;
        double room;
    };

    // The blocks after the moved one that go to the next page, as far as the forecast is sure.
    // From stands for the block's place when it stays where it is laid out without its move.
    std::vector<Forecast> Moves(
        const std::vector<QTextBlock>& movedOnce, std::optional<double> from = {})
    {
        std::vector<Forecast> moves;
        if (m_moved >= m_lines.size())
            return moves;
        // The moved block's first line starts the next page, or stays.
        std::vector<Place> places(m_lines.size());
        if (from)
            places[m_moved] = { *from, *from, PageOf(*from, m_pageHeight) };
        else
            Land(m_moved, PageOf(m_lines[m_moved].top, m_pageHeight) + 1, places);
        for (size_t i = m_moved + 1; i < m_lines.size(); ++i) {
            if (!Follow(i, places))
                break;
            // A label or a table's first row that ends a page, with its text on the next.
            const size_t first = KeptBack(i, places);
            if (first == kNone)
                continue;
            const QTextBlock block = m_lines[first].block;
            if (std::find(movedOnce.begin(), movedOnce.end(), block) != movedOnce.end())
                continue;
            const Place& at = places[first];
            const double fromTop = at.low - at.page * m_pageHeight;
            const double near = 2 * m_lines[first].height;
            if (fromTop < near && at.high - at.page * m_pageHeight >= near)
                break; // near the page's top or not: not sure
            if (fromTop < near)
                continue;
            moves.push_back({ block, m_lines[i - 1].block, m_lines[i].block,
                (at.page + 1) * m_pageHeight - (at.low + at.high) / 2 });
            Land(first, at.page + 1, places);
            i = first;
        }
        return moves;
    }

    // Whether a block moved on by a forecast stands where a move of its own would have put it:
    // laid out without the shift its move added to its place (at unmoved), the block whose lines
    // end with last would fit on its page and the block after would not.
    enum class Verdict { Moves, Stays, Unsure };
    Verdict Check(const QTextBlock& moved, double shift, const QTextBlock& last,
        const QTextBlock& after, double& unmoved) const
    {
        const auto find = [&](const QTextBlock& block, bool lastLine) -> const Line* {
            const Line* found = nullptr;
            for (const Line& line : m_lines)
                if (line.block == block && (lastLine || line.index == 0)) {
                    found = &line;
                    if (!lastLine)
                        break;
                }
            return found;
        };
        const Line* first = find(moved, false);
        const Line* end = find(last, true);
        const Line* next = find(after, false);
        if (!first || !end || !next || first->page != end->page || next->page != first->page
            || m_landings.find(first->nesting) == m_landings.end())
            return Verdict::Unsure;
        unmoved = moved.document()->documentLayout()->blockBoundingRect(moved).top() - shift;
        const int page = PageOf(unmoved, m_pageHeight);
        const double bottom = (page + 1) * m_pageHeight;
        const double endFoot = bottom - (unmoved + end->top - first->top + end->height);
        const double nextFoot = bottom - (unmoved + next->top - first->top + next->height);
        const Range margin = FootMargin(*first);
        if (margin.Empty())
            return Verdict::Unsure;
        // Where the block itself would not fit, the layout would take it, or its row, to the
        // next page its own way.
        if (endFoot < margin.high + kSlack)
            return Verdict::Unsure;
        if (nextFoot >= margin.high + kSlack)
            return Verdict::Stays;
        if (nextFoot >= margin.low - kSlack)
            return Verdict::Unsure;
        const double near = 2 * first->height;
        const double fromTop = unmoved - page * m_pageHeight;
        if (fromTop >= near + kSlack)
            return Verdict::Moves;
        return fromTop < near - kSlack ? Verdict::Stays : Verdict::Unsure;
    }

private:
    static constexpr size_t kNone = size_t(-1);
    // How far the layout's figures may differ from the forecast, in pixels.
    static constexpr double kSlack = 0.25;
    // How far a top margin added up from the tables' spacing may be from the layout's.
    static constexpr double kGuess = 2;

    struct Line
    {
        QTextBlock block;
        int index; // in its block
        double top;
        double height;
        int page;
        QString nesting; // the tables around it, by their spacing
        double margin; // the page's top margin for it, as its tables' spacing adds up
        size_t at; // its block in m_blocks
    };
    // A block of the column as Between tells it: its place in its tables, seen from itself
    // and from the block before it, and its spacing around its number of lines.
    struct Block
    {
        QString self;
        QString chained;
        QString spacing;
        QString spacingEnd;
        int lines;
    };
    // A line's forecast place: its top lies between low and high, on page.
    struct Place
    {
        double low = 0;
        double high = 0;
        int page = 0;
    };
    struct Range
    {
        double low = 1e300;
        double high = -1e300;
        void Add(double value)
        {
            low = std::min(low, value);
            high = std::max(high, value);
        }
        bool Empty() const { return low > high; }
    };

    // The block's lines, false for a block in a table of more than one column within the
    // column, or in no cell of it.
    bool Read(const QTextBlock& block)
    {
        const Cells cells = CellsOf(block);
        if (cells.size() < m_column.size()
            || !std::equal(m_column.begin(), m_column.end(), cells.begin()))
            return false;
        QString nesting;
        const QTextFrameFormat page = block.document()->rootFrame()->frameFormat();
        double margin = page.topMargin() + page.border() + page.padding();
        for (size_t i = 0; i < cells.size(); ++i) {
            const QTextTable* table = std::get<0>(cells[i]);
            if (i > m_depth && table->columns() > 1)
                return false;
            const QTextTableFormat format = table->format();
            nesting += QStringLiteral("%1,%2,%3,%4/")
                           .arg(format.border())
                           .arg(format.cellPadding())
                           .arg(format.cellSpacing())
                           .arg(format.topMargin());
            margin += format.topMargin() + 2 * format.border() + format.cellPadding()
                + format.cellSpacing();
        }
        Block told;
        const auto place = [&](const Cells& before) {
            QString text;
            for (size_t level = 0; level < cells.size(); ++level) {
                const auto& [table, row, column, top] = cells[level];
                const bool same = level < before.size() && std::get<0>(before[level]) == table;
                text += QStringLiteral("%1%2.%3.%4,")
                            .arg(same ? QLatin1Char('=') : QLatin1Char('+'))
                            .arg(row)
                            .arg(column)
                            .arg(table->rows());
            }
            return text;
        };
        told.self = place(cells);
        told.chained = place(m_lastCells);
        const QTextBlockFormat format = block.blockFormat();
        told.spacing = QStringLiteral("%1 %2 %3 ")
                           .arg(format.topMargin())
                           .arg(format.bottomMargin())
                           .arg(block.textList() ? 1 : 0);
        told.spacingEnd = QStringLiteral(" %1;").arg(format.lineHeightType());
        told.lines = block.lineCount();
        m_blocks.push_back(told);
        m_lastCells = cells;
        const QTextLayout* layout = block.layout();
        const double top = block.document()->documentLayout()->blockBoundingRect(block).top();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            m_lines.push_back({ block, i, top + line.y(), line.height(),
                PageOf(top + line.y(), m_pageHeight), nesting, margin, m_blocks.size() - 1 });
        }
        return true;
    }

    // What lies between two lines that follow each other: two lines of one block, or the
    // blocks from the one to the other, each with its place in its tables and its spacing.
    QString Between(size_t i) const
    {
        const Line& a = m_lines[i - 1];
        const Line& b = m_lines[i];
        QString kind = QStringLiteral("%1 %2 %3|").arg(a.height).arg(b.height).arg(b.nesting);
        if (a.block == b.block)
            return kind + QStringLiteral("line");
        for (size_t k = a.at; k <= b.at; ++k) {
            const Block& block = m_blocks[k];
            kind += (k == a.at ? block.self : block.chained) + block.spacing
                + QString::number(k == a.at || k == b.at ? -1 : block.lines) + block.spacingEnd;
        }
        return kind;
    }

    // Where the layout lands a page's first line, how near a page's foot a line fits, and the
    // distance between two lines of each kind where they share a page.
    void Measure()
    {
        for (size_t i = 0; i < m_lines.size(); ++i) {
            const Line& line = m_lines[i];
            m_fits[line.nesting].Add((line.page + 1) * m_pageHeight - line.top - line.height);
            if (i == 0)
                continue;
            if (m_lines[i - 1].page == line.page)
                m_distances[Between(i)].push_back(line.top - m_lines[i - 1].top);
            else
                m_landings[line.nesting].Add(line.top - line.page * m_pageHeight);
        }
    }

    // The distance most lines of a kind keep where they share a page: those within a pixel of
    // the middle one, when they are most of them.
    std::optional<Range> Usual(const QString& kind) const
    {
        const auto seen = m_distances.find(kind);
        if (seen == m_distances.end())
            return {};
        std::vector<double> distances = seen->second;
        std::nth_element(
            distances.begin(), distances.begin() + distances.size() / 2, distances.end());
        const double middle = distances[distances.size() / 2];
        Range usual;
        size_t count = 0;
        for (const double distance : distances)
            if (std::abs(distance - middle) <= 1) {
                usual.Add(distance);
                ++count;
            }
        if (2 * count <= distances.size())
            return {};
        return usual;
    }

    // Where the layout lands a line that starts a page, below the page's top: where lines of
    // its tables landed, else as their spacing adds up, give or take what the layout rounds.
    Range Margin(const Line& line) const
    {
        const auto landing = m_landings.find(line.nesting);
        if (landing != m_landings.end())
            return landing->second;
        Range margin;
        margin.Add(line.margin - kGuess);
        margin.Add(line.margin + kGuess);
        return margin;
    }

    // How far above a page's bottom a line's foot must stay for the line to fit: as far as
    // the page's top margin for it, give or take what the layout rounds, and no farther than
    // the nearest foot that fitted.
    Range FootMargin(const Line& line) const
    {
        Range margin = Margin(line);
        margin.low -= kSlack;
        margin.high += kSlack;
        const auto fits = m_fits.find(line.nesting);
        if (fits != m_fits.end())
            margin.high = std::min(margin.high, fits->second.low);
        return margin;
    }

    // Puts line i at the top of page.
    void Land(size_t i, int page, std::vector<Place>& places) const
    {
        const Range margin = Margin(m_lines[i]);
        places[i] = { page * m_pageHeight + margin.low, page * m_pageHeight + margin.high, page };
    }

    // Places line i after line i - 1; false where its page is not sure.
    bool Follow(size_t i, std::vector<Place>& places) const
    {
        const Line& line = m_lines[i];
        // Where the two shared a page, their distance, unless a page made it other than the
        // same two kinds of block have elsewhere (a table started or a row stretched near a
        // page's foot).
        const std::optional<Range> usual = Usual(Between(i));
        Range distance;
        if (m_lines[i - 1].page == line.page) {
            const double seen = line.top - m_lines[i - 1].top;
            if (usual && (seen < usual->low - kSlack || seen > usual->high + kSlack))
                distance = *usual;
            else
                distance.Add(seen);
        } else if (usual) {
            distance = *usual;
        } else {
            return false;
        }
        const Range margin = FootMargin(line);
        if (margin.Empty())
            return false;
        const double marginLow = margin.low;
        const double marginHigh = margin.high;
        const Place& before = places[i - 1];
        const Place here = { before.low + distance.low, before.high + distance.high, before.page };
        const double bottom = (here.page + 1) * m_pageHeight;
        if (bottom - here.high - line.height >= marginHigh + kSlack) {
            places[i] = here;
            return true;
        }
        if (bottom - here.low - line.height < marginLow - kSlack) {
            Land(i, here.page + 1, places);
            return true;
        }
        return false;
    }

    // Where line i starts a page and the line before it ends a label, or a table's first row,
    // that must go with it: the first line of what is to move, or kNone.
    size_t KeptBack(size_t i, const std::vector<Place>& places) const
    {
        const Line& line = m_lines[i];
        const Line& previous = m_lines[i - 1];
        if (line.index != 0 || places[i].page <= places[i - 1].page
            || previous.index != previous.block.lineCount() - 1)
            return kNone;
        const auto [first, after] = KeptPair(previous.block);
        if (!first.isValid() || after != line.block)
            return kNone;
        for (size_t k = i; k-- > 0;)
            if (m_lines[k].block == first && m_lines[k].index == 0)
                // All of it on the page that its last line ends.
                return places[k].page == places[i - 1].page ? k : kNone;
        return kNone;
    }

    double m_pageHeight;
    size_t m_depth = 0;
    Cells m_column;
    std::vector<Line> m_lines;
    std::vector<Block> m_blocks;
    Cells m_lastCells;
    size_t m_moved = kNone;
    std::map<QString, Range> m_landings;
    std::map<QString, Range> m_fits;
    std::map<QString, std::vector<double>> m_distances;
};

// With split, a block laid out over two pages becomes two blocks, one for each page: the layout
// draws a block's line above the clip too (QTextLayout::draw), so the line that ends a page would
// be drawn again, out of sight, on the next, where a reader of the PDF finds it twice (a DrawnPdf
// writes no such line and needs no split, which lays the document out once more). The second
// block keeps the first's look: no bullet of its own, no space between the two.
// And a label that ends in a colon stands on the page of what it introduces (keep with next),
// as does a table's first row with the row below: outside tables by a page break before it;
// in a table cell by the room left on its page above it, which moves its cell's lines alone (a
// page break there would move the whole row, the other column with it, and the layout takes it
// twice in a table within a table: a column went two pages on).
void BreakBlocksAtPages(QTextDocument& document, double pageHeight, bool split)
{
    // Each change to the document lays its whole table out again, which costs as much as the
    // first layout: the changes are made a few at a time. Splitting a block leaves every line
    // where it was, so the splits are all made at the end (the cursors keep their places
    // through the moves). A move shifts what follows it in its column and all below the table;
    // the moves of one pass are those of one layout: the first in each column, and those that
    // a forecast of the column finds after it. The next pass walks on from the first of them,
    // and first takes back each forecast move that the layout shows another pass would not
    // have made, with those after it in its column.
    std::vector<QTextCursor> splits;
    std::vector<QTextBlock> movedOnce; // a block the layout keeps in its place is left there
    struct Move // its cursors keep their places through the changes
    {
        QTextCursor at;
        double room;
        bool inTable;
        int column = -1; // the forecast that found it, -1 for none
        QTextCursor last = {}; // for a forecast: the blocks that end what moves and that follow
        QTextCursor after = {};
    };
    struct Tentative
    {
        QTextCursor at; // the block moved
        QTextBlockFormat format; // its format before
        bool inserted; // with an empty block put above it
        double shift; // how much further down the move put it
        QTextCursor last;
        QTextCursor after;
    };
    std::vector<std::vector<Tentative>> forecasts; // the last pass's, by column, in order
    for (int from = 0;;) {
        std::vector<Move> moves;
        std::vector<std::pair<int, Cells>> moved; // where, and in which cells
        std::vector<Tentative> undo;
        int columns = 0;
        for (const std::vector<Tentative>& column : forecasts) {
            const ColumnForecast check(column.front().at.block(), pageHeight);
            for (auto f = column.begin(); f != column.end(); ++f) {
                const QTextBlock block = f->at.block();
                double unmoved = 0;
                const auto verdict
                    = check.Check(block, f->shift, f->last.block(), f->after.block(), unmoved);
                if (verdict == ColumnForecast::Verdict::Moves)
                    continue;
                undo.insert(undo.end(), f, column.end());
                moved.emplace_back(block.position(), CellsOf(block));
                from = std::min(from, block.position());
                for (auto back = f; back != column.end(); ++back)
                    movedOnce.erase(
                        std::remove(movedOnce.begin(), movedOnce.end(), back->at.block()),
                        movedOnce.end());
                if (verdict == ColumnForecast::Verdict::Stays) {
                    // Forecast anew from where it stays.
                    std::vector<QTextBlock> stays = movedOnce;
                    stays.push_back(block);
                    for (const auto& later :
                        ColumnForecast(block, pageHeight).Moves(stays, unmoved))
                        moves.push_back({ QTextCursor(later.block), later.room, true, columns,
                            QTextCursor(later.last), QTextCursor(later.after) });
                    ++columns;
                }
                break;
            }
        }
        forecasts.clear();

        for (QTextBlock block = document.findBlock(from); block.isValid(); block = block.next()) {
            if (!moved.empty()) {
                const Cells cells = CellsOf(block);
                if (std::any_of(moved.begin(), moved.end(), [&](const auto& m) {
                        return block.position() >= m.first && MovesWith(m.second, cells);
                    }))
                    continue;
            }
            const std::vector<double> tops = LineTops(document, block);
            bool crosses = false;
            for (size_t line = 1; line < tops.size(); ++line)
                if (PageOf(tops[line - 1], pageHeight) != PageOf(tops[line], pageHeight)) {
                    crosses = true;
                    if (!split)
                        continue;
                    QTextCursor at(&document);
                    at.setPosition(
                        block.position() + block.layout()->lineAt(int(line)).textStart());
                    splits.push_back(at);
                }
            if (crosses || tops.empty())
                continue;
            if (QTextCursor(block).currentTable()) {
                const QTextBlock first = KeptWithNext(document, block, pageHeight, tops);
                if (!first.isValid())
                    continue;
                const double top = LineTops(document, first).front();
                // A cell that a page parts is no heading to move whole.
                if (NearPageTop(first, top, pageHeight)
                    || PageOf(top, pageHeight) != PageOf(tops.back(), pageHeight)
                    || std::find(movedOnce.begin(), movedOnce.end(), first) != movedOnce.end())
                    continue;
                moves.push_back(
                    { QTextCursor(first), (PageOf(top, pageHeight) + 1) * pageHeight - top, true });
                moved.emplace_back(first.position(), CellsOf(first));
                for (const auto& later : ColumnForecast(first, pageHeight).Moves(movedOnce))
                    moves.push_back({ QTextCursor(later.block), later.room, true, columns,
                        QTextCursor(later.last), QTextCursor(later.after) });
                ++columns;
                continue;
            }
            const QString text = block.text().trimmed();
            const QTextBlock next = block.next();
            if (!next.isValid() || block.textList() || !SameCell(block, next)
                || !(text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A)))
                || (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
                continue;
            if (NearPageTop(block, tops.front(), pageHeight))
                continue;
            const std::vector<double> after = LineTops(document, next);
            if (!after.empty()
                && PageOf(after.front(), pageHeight) > PageOf(tops.back(), pageHeight)) {
                moves.push_back({ QTextCursor(block), 0, false });
                moved.emplace_back(block.position(), CellsOf(block));
            }
        }
        if (moves.empty() && undo.empty())
            break;
        // From the last up, so that each change leaves the places of those above it.
        std::sort(moves.begin(), moves.end(),
            [](const Move& a, const Move& b) { return a.at.position() > b.at.position(); });
        moves.erase(
            std::unique(moves.begin(), moves.end(),
                [](const Move& a, const Move& b) { return a.at.position() == b.at.position(); }),
            moves.end());
        std::sort(undo.begin(), undo.end(), [](const Tentative& a, const Tentative& b) {
            return a.at.position() > b.at.position();
        });
        QTextCursor edit(&document);
        edit.beginEditBlock(); // laid out again once
        for (const Tentative& f : undo) {
            QTextCursor back(f.at.block());
            if (f.inserted) {
                back.setPosition(f.at.block().previous().position());
                back.setPosition(f.at.position(), QTextCursor::KeepAnchor);
                back.removeSelectedText();
            }
            back.setBlockFormat(f.format);
        }
        from = undo.empty() ? document.characterCount() : undo.back().at.position();
        for (const Move& move : moves) {
            const QTextBlock block = move.at.block();
            if (!move.inTable) {
                QTextBlockFormat format = block.blockFormat();
                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                QTextCursor(block).setBlockFormat(format);
                from = std::min(from, block.position());
                continue;
            }
            const QTextBlockFormat format = block.blockFormat();
            const QTextBlock previous = block.previous();
            const bool inserted = !previous.isValid() || !SameCell(previous, block);
            const QTextBlock moved = MoveDownInCell(block, move.room);
            movedOnce.push_back(moved);
            from = std::min(from, moved.position());
            if (move.column < 0)
                continue;
            if (forecasts.size() <= size_t(move.column))
                forecasts.resize(move.column + 1);
            forecasts[move.column].push_back({ QTextCursor(moved), format, inserted,
                move.room + (inserted ? format.topMargin() : 0), move.last, move.after });
        }
        edit.endEditBlock();
        // In each column, in the order of the document.
        for (std::vector<Tentative>& column : forecasts)
            std::sort(column.begin(), column.end(), [](const Tentative& a, const Tentative& b) {
                return a.at.position() < b.at.position();
            });
        forecasts.erase(std::remove_if(forecasts.begin(), forecasts.end(),
                            [](const auto& column) { return column.empty(); }),
            forecasts.end());
    }

    // The same place may have been found in two passes.
    std::vector<int> places;
    for (const QTextCursor& at : splits)
        places.push_back(at.position());
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    QTextCursor edit(&document);
    edit.beginEditBlock(); // laid out again once, at the end
    for (auto at = places.rbegin(); at != places.rend(); ++at) {
        const QTextBlock block = document.findBlock(*at);
        QTextBlockFormat first = block.blockFormat();
        QTextBlockFormat second = first;
        const int indent = block.textList() ? block.textList()->format().indent() : 0;
        first.setBottomMargin(0);
        second.setTopMargin(0);
        second.setTextIndent(0);
        second.setObjectIndex(-1); // no list item of its own
        second.setIndent(second.indent() + indent);
        edit.setPosition(*at);
        edit.insertBlock(second);
        edit.setPosition(block.position());
        edit.setBlockFormat(first);
    }
    edit.endEditBlock();
}

// Whether the device is a DrawnPdf: it keeps its text itself, and writes none outside the clip.
bool WritesOnlyClippedText(const QPaintDevice& device)
{
    return dynamic_cast<const DrawnPdf*>(&device);
}

// The width that a page's frames ask for: the paper's, or the widest fixed width of a frame
// of the page's own (a report page's table).
int AskedWidth(const QTextDocument& document)
{
    const QTextFrameFormat page = document.rootFrame()->frameFormat();
    const double around
        = page.leftMargin() + page.rightMargin() + 2 * (page.border() + page.padding());
    double width = 0;
    for (const QTextFrame* frame : document.rootFrame()->childFrames()) {
        const QTextFrameFormat format = frame->frameFormat();
        if (format.width().type() == QTextLength::FixedLength)
            width = std::max(
                width, format.width().rawValue() + format.leftMargin() + format.rightMargin());
    }
    return std::max(kPaperLayoutWidth, int(std::ceil(width + around)));
}

// The document's pages on paper, measured in the device's pixels.
class Paper
{
public:
    Paper(QTextDocument& document, const QPagedPaintDevice& device, const PaperBands& bands)
        : m_document(document)
        , m_bands(bands)
    {
        const int resolution = device.logicalDpiX();
        m_paper = QRectF(QPointF(0, 0), device.pageLayout().paintRectPixels(resolution).size());
        // 8.5 points on the device, whatever draws it.
        m_bandFont = bands.font;
        m_bandFont.setPixelSize(std::max(1, qRound(8.5 * resolution / 72.0)));
        const bool withBands = !bands.header.isEmpty() || !bands.footer.isEmpty();
        const double line = withBands ? QFontMetricsF(m_bandFont).height() : 0.0;
        m_header = QRectF(m_paper.left(), m_paper.top(), m_paper.width(), line);
        m_footer = QRectF(m_paper.left(), m_paper.bottom() - line, m_paper.width(), line);
        m_body = m_paper.adjusted(0, line * 1.8, 0, -line * 1.8);

        // Laid out as in the view, at most at its own size, shrunk to the paper when wider. The
        // page's width is known once it is laid out: laid out on its pages at the width that its
        // frames ask for, which the layout then confirms, it is laid out once, not measured first.
        LayOutPages(document, resolution, AskedWidth(document));
        if (std::max(kPaperLayoutWidth, int(std::ceil(document.idealWidth()))) != m_width)
            LayOutPages(document, resolution, PageLayoutWidth(document)); // wider than asked
        BreakBlocksAtPages(document, m_height, !WritesOnlyClippedText(device));

        m_info.title = document.metaInformation(QTextDocument::DocumentTitle);
        m_info.address = bands.address;
        m_info.pages = std::max(1, document.pageCount());
        m_info.when = QDateTime::currentDateTime();
    }

    int Pages() const { return m_info.pages; }
    const QRectF& Rect() const { return m_paper; }

    // Draws page (from 0) with its bands.
    void Draw(QPainter& painter, int page)
    {
        m_info.page = page + 1;
        if (m_header.height() > 0) {
            painter.setFont(m_bandFont);
            DrawBand(painter, m_header, ExpandPrintCodes(m_bands.header, m_info));
            DrawBand(painter, m_footer, ExpandPrintCodes(m_bands.footer, m_info));
        }

        painter.save();
        painter.translate(m_body.topLeft());
        painter.scale(m_scale, m_scale);
        painter.translate(0, -page * m_height);
        const QRectF clip(0, page * m_height, m_width, m_height);
        painter.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip;
        context.palette.setColor(QPalette::Text, Qt::black);
        m_document.documentLayout()->draw(&painter, context);
        painter.restore();
    }

private:
    void LayOutPages(QTextDocument& document, int resolution, int width)
    {
        m_width = width;
        m_scale = std::min(resolution / kCssDpi, m_body.width() / m_width);
        m_height = m_body.height() / m_scale;
        document.setPageSize(QSizeF(m_width, m_height));
    }

    void DrawBand(QPainter& painter, const QRectF& band, const PrintBand& text) const
    {
        const bool rtl = m_bands.rightToLeft;
        painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter, rtl ? text.right : text.left);
        painter.drawText(band, Qt::AlignHCenter | Qt::AlignVCenter, text.centre);
        painter.drawText(band, Qt::AlignRight | Qt::AlignVCenter, rtl ? text.left : text.right);
    }

    QTextDocument& m_document;
    const PaperBands& m_bands;
    QFont m_bandFont;
    QRectF m_paper;
    QRectF m_header;
    QRectF m_footer;
    QRectF m_body;
    double m_scale = 1;
    int m_width = 0;
    double m_height = 0;
    PrintPageInfo m_info;
};

// The page as a picture at kPagePictureDpi, white where nothing is drawn.
QImage PagePicture(Paper& paper, int page, int resolution)
{
    const double factor = double(kPagePictureDpi) / resolution;
    QImage picture((paper.Rect().size() * factor).toSize(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHints(
        QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(factor, factor);
    paper.Draw(painter, page);
    return picture;
}

} // namespace

int PageLayoutWidth(QTextDocument& document)
{
    if (document.textWidth() != kPaperLayoutWidth)
        document.setTextWidth(kPaperLayoutWidth);
    // Whole pixels, as the view takes its width.
    return std::max(kPaperLayoutWidth, int(std::ceil(document.idealWidth())));
}

bool PaintPages(QTextDocument& document, QPagedPaintDevice& device, const PaperBands& bands,
    PaperPages pages, DrawnText* drawn)
{
    QPainter painter(&device);
    if (!painter.isActive())
        return false;
    Paper paper(document, device, bands);
    for (int page = 0; page < paper.Pages(); ++page) {
        if (page > 0)
            device.newPage();
        if (pages == PaperPages::Pictures)
            painter.drawImage(paper.Rect(), PagePicture(paper, page, device.logicalDpiX()));
        else
            paper.Draw(painter, page);
    }
    if (drawn && pages == PaperPages::Drawn && !WritesOnlyClippedText(device)) {
        // Drawn again as on the device, in the same order: the writer numbers each font's glyphs
        // by their first use.
        DrawnTextDevice recorder(device);
        QPainter again(&recorder);
        for (int page = 0; page < paper.Pages(); ++page)
            paper.Draw(again, page);
        again.end();
        *drawn = recorder.Text();
    }
    return true;
}

bool WritePagePdf(const QString& pageFile, const QString& pdfPath, const QPageSize& paper, int dpi)
{
    QFile file(pageFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString html = RichTextPage(file.readAll());
    file.close();

    PageDocument document(html, QUrl::fromLocalFile(QFileInfo(pageFile).absoluteFilePath()));
    // Written in memory first: the file takes the PDF once, with its glyph maps mended.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    DrawnPdf writer(pdf);
    writer.SetResolution(dpi > 0 ? dpi : 1200);
    writer.setPageLayout(QPageLayout(
        paper, QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    writer.SetTitle(document.metaInformation(QTextDocument::DocumentTitle));
    PaperBands bands;
    bands.rightToLeft = PageIsRightToLeft(html);
    if (!PaintPages(document, writer, bands)) // the painter has written the whole PDF
        return false;
    const QByteArray mended = MendPdfTextMaps(pdf.data(), writer.Text());
    QFile out(pdfPath);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && out.write(mended) == mended.size() && out.flush();
}
