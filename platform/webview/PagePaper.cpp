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
// finding's heading) with the row below. The first block to move, or an invalid block.
QTextBlock KeptWithNext(QTextDocument& document, const QTextBlock& block, double pageHeight,
    const std::vector<double>& tops)
{
    const QTextCursor at(block);
    QTextTable* table = at.currentTable();
    if (!table || block.textList())
        return {};
    const QTextTableCell cell = table->cellAt(at);
    const QTextBlock next = block.next();
    const QString text = block.text().trimmed();
    QTextBlock first;
    QTextBlock after;
    if (next.isValid() && SameCell(block, next)
        && (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A)))) {
        first = block;
        after = next;
    } else if (cell.row() == 0 && table->rows() > 1 && !text.isEmpty()
        && cell.lastCursorPosition().block() == block) {
        first = cell.firstCursorPosition().block();
        after = table->cellAt(1, cell.column()).firstCursorPosition().block();
    } else {
        return {};
    }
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
    // the moves of one pass are those of one layout, at most one in each column, and the next
    // pass walks on from the first of them.
    std::vector<QTextCursor> splits;
    std::vector<QTextBlock> movedOnce; // a block the layout keeps in its place is left there
    struct Move
    {
        int position;
        double room;
        bool inTable;
    };
    for (int from = 0;;) {
        std::vector<Move> moves;
        std::vector<std::pair<int, Cells>> moved; // where, and in which cells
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
                    { first.position(), (PageOf(top, pageHeight) + 1) * pageHeight - top, true });
                moved.emplace_back(first.position(), CellsOf(first));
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
                moves.push_back({ block.position(), 0, false });
                moved.emplace_back(block.position(), CellsOf(block));
            }
        }
        if (moves.empty())
            break;
        // From the last up, so that each move leaves the places of those above it.
        std::sort(moves.begin(), moves.end(),
            [](const Move& a, const Move& b) { return a.position > b.position; });
        moves.erase(std::unique(moves.begin(), moves.end(),
                        [](const Move& a, const Move& b) { return a.position == b.position; }),
            moves.end());
        QTextCursor edit(&document);
        edit.beginEditBlock(); // laid out again once
        for (const Move& move : moves) {
            const QTextBlock block = document.findBlock(move.position);
            if (move.inTable) {
                movedOnce.push_back(MoveDownInCell(block, move.room));
            } else {
                QTextBlockFormat format = block.blockFormat();
                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                QTextCursor(block).setBlockFormat(format);
            }
        }
        edit.endEditBlock();
        from = moves.back().position;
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
