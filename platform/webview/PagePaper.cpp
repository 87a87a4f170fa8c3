#include "platform/webview/PagePaper.h"

#include "platform/files/ReplaceFile.h"
#include "platform/notes/Notes.h"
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
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The documents are laid out in CSS pixels, 96 to the inch.
constexpr double kCssDpi = 96.0;

// How far apart two places in the layout may be and still count as one, in pixels: the layout
// keeps its places in 64ths of a pixel.
constexpr double kSame = 1.0 / 128;

// The page's content as the paper takes it, read from the document laid out as in the view (one
// long page): runs of pieces down a stretch of its width. A piece is a line, a bordered box (a
// cell of a table with borders), or a table row of cells side by side, each a run of its own. A
// page ends only between two pieces of a run, and not after a line or a box kept with the next:
// a label that ends in a colon is kept with the line after it, and a table's first row (its
// heading) with the row below.
struct Run;
struct Piece
{
    Piece(double top, double bottom)
        : top(top)
        , bottom(bottom)
    {
    }

    double top; // where its ink begins and ends in the layout
    double bottom;
    bool keptWithNext = false;
    std::vector<Run> cells; // the cells of a row side by side, left to right
};
struct Run
{
    double left = 0;
    double right = 0;
    std::vector<Piece> pieces;
};

// A stretch of the layout drawn on paper: from top to bottom, from left to right, moved down by
// shift. Where it reaches past a page's foot, the next page draws the rest.
struct Slice
{
    double left;
    double right;
    double top;
    double bottom;
    double shift;
};

// A label ends in a colon, half-width or full-width.
bool IsLabel(const QTextBlock& block)
{
    const QString text = block.text().trimmed();
    return !block.textList() && (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A)));
}

// Reads the runs of a document laid out on one long page.
class RunReader
{
public:
    RunReader(QTextDocument& document, double pageHeight)
        : m_layout(*document.documentLayout())
        , m_pageHeight(pageHeight)
    {
    }

    // The frame's content (a cell's or the document's), added to run. A page's markup makes no
    // frames but tables.
    void AddFlow(QTextFrame::iterator it, Run& run)
    {
        for (; !it.atEnd(); ++it) {
            if (auto* table = qobject_cast<QTextTable*>(it.currentFrame()))
                AddTable(*table, run);
            else if (!it.currentFrame())
                AddBlock(it.currentBlock(), run);
        }
    }

private:
    // Each line of a block a piece; a block without text draws nothing but a rule.
    void AddBlock(const QTextBlock& block, Run& run)
    {
        const bool rule
            = block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
        if (!block.isVisible() || (block.text().isEmpty() && !rule))
            return;
        const QRectF rect = m_layout.blockBoundingRect(block);
        const QTextLayout* layout = block.layout();
        const size_t before = run.pieces.size();
        if (rule)
            run.pieces.emplace_back(rect.top(), rect.bottom());
        for (int i = 0; !rule && i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            run.pieces.emplace_back(rect.top() + line.y(), rect.top() + line.y() + line.height());
        }
        if (run.pieces.size() > before && IsLabel(block))
            run.pieces.back().keptWithNext = true;
    }

    struct Cell
    {
        QTextTableCell cell;
        double left;
        double right;
    };

    void AddTable(QTextTable& table, Run& run)
    {
        const QTextTableFormat format = table.format();
        const double border = format.borderCollapse() ? 0 : format.border();
        // The table's own frame lies the cells' spacing and its border outside its first and
        // last rows.
        const double around = format.cellSpacing() + border + format.padding();
        for (int r = 0; r < table.rows(); ++r) {
            // The row's cells that begin in it, left to right, and where their ink reaches.
            std::vector<Cell> cells;
            double top = 1e300;
            double bottom = -1e300;
            for (int c = 0; c < table.columns(); ++c) {
                const QTextTableCell cell = table.cellAt(r, c);
                if (cell.row() != r || cell.column() != c)
                    continue;
                const QRectF content = ContentRect(cell);
                top = std::min(top, content.top() - Padding(table, cell, Side::Top) - border);
                bottom = std::max(
                    bottom, content.bottom() + Padding(table, cell, Side::Bottom) + border);
                cells.push_back({ cell, content.left(), content.right() });
            }
            if (cells.empty())
                continue;
            if (r == 0)
                top -= around;
            if (r + 1 == table.rows())
                bottom += around;
            std::sort(cells.begin(), cells.end(),
                [](const Cell& a, const Cell& b) { return a.left < b.left; });
            const bool heading = r == 0 && table.rows() > 1 && HasText(cells);
            const size_t before = run.pieces.size();
            if (cells.size() == 1) {
                AddCell(cells.front().cell, border > 0, top, bottom, run);
            } else {
                Piece row(top, bottom);
                for (size_t k = 0; k < cells.size(); ++k) {
                    Run cell;
                    cell.left = k == 0 ? run.left : (cells[k - 1].right + cells[k].left) / 2;
                    cell.right = k + 1 == cells.size() ? run.right
                                                       : (cells[k].right + cells[k + 1].left) / 2;
                    AddCell(cells[k].cell, border > 0, top, bottom, cell);
                    row.cells.push_back(std::move(cell));
                }
                run.pieces.push_back(std::move(row));
            }
            if (heading && run.pieces.size() > before)
                run.pieces.back().keptWithNext = true;
        }
    }

    // A bordered cell is a box, one piece; a box taller than a page, and a cell without borders,
    // go on line by line, the box's first and last piece taking its frame with them.
    void AddCell(const QTextTableCell& cell, bool box, double top, double bottom, Run& run)
    {
        if (box && bottom - top <= m_pageHeight) {
            run.pieces.emplace_back(top, bottom);
            return;
        }
        const size_t first = run.pieces.size();
        AddFlow(cell.begin(), run);
        if (!box || run.pieces.size() == first)
            return;
        run.pieces[first].top = std::min(run.pieces[first].top, top);
        run.pieces.back().bottom = std::max(run.pieces.back().bottom, bottom);
    }

    // Where a cell's content lies: its first block starts at the cell's top and left (a cell's
    // first block takes no margin above it) and spans its width, and its last block ends at its
    // foot (one after a table in the cell is set on the table's last line). The layout's
    // rectangle of a table itself is not used: Qt adds its first cell's place to it.
    QRectF ContentRect(const QTextTableCell& cell) const
    {
        const QRectF first = m_layout.blockBoundingRect(cell.firstCursorPosition().block());
        const QRectF last = m_layout.blockBoundingRect(cell.lastCursorPosition().block());
        return QRectF(
            first.topLeft(), QPointF(first.right(), std::max(first.bottom(), last.bottom())));
    }

    enum class Side { Top, Bottom };
    static double Padding(const QTextTable& table, const QTextTableCell& cell, Side side)
    {
        const auto property = side == Side::Top ? QTextFormat::TableCellTopPadding
                                                : QTextFormat::TableCellBottomPadding;
        const QTextCharFormat format = cell.format();
        return format.hasProperty(property) ? format.doubleProperty(property)
                                            : table.format().cellPadding();
    }

    static bool HasText(const std::vector<Cell>& cells)
    {
        return std::any_of(cells.begin(), cells.end(), [](const Cell& c) {
            for (QTextFrame::iterator it = c.cell.begin(); !it.atEnd(); ++it)
                if (!it.currentFrame() && !it.currentBlock().text().trimmed().isEmpty())
                    return true;
            return false;
        });
    }

    QAbstractTextDocumentLayout& m_layout;
    double m_pageHeight;
};

// Where the pieces of runs go on pages of a height: a line or a box that does not fit on what is
// left of its page goes to the next, with the lines and boxes it is kept with where they fit on
// one page (one taller than a page, a picture, is drawn over the pages it reaches); the cells of
// a row that does not fit run on side by side, each to its own pages.
class Pagination
{
public:
    explicit Pagination(double pageHeight)
        : m_height(pageHeight)
    {
    }

    // Lays the run out with its top at paper position at; returns where its last piece ends.
    double Lay(const Run& run, double top, double at)
    {
        const std::vector<Piece>& pieces = run.pieces;
        const size_t n = pieces.size();
        // Where a page may end: halfway between a piece's ink and the next one's.
        std::vector<double> cuts(n + 1, top);
        for (size_t i = 1; i < n; ++i)
            cuts[i] = (pieces[i - 1].bottom + pieces[i].top) / 2;
        if (n > 0)
            cuts[n] = std::max(top, pieces.back().bottom);
        double shift = at - top;
        double from = top;
        for (size_t i = 0; i < n; ++i) {
            const double start = cuts[i] + shift;
            const int page = PageOf(start);
            const double pageEnd = (page + 1) * m_height + kSame;
            if (!pieces[i].cells.empty()) {
                if (cuts[i + 1] + shift <= pageEnd)
                    continue;
                // Cells side by side that do not fit run on, each to its own pages, and what
                // follows them goes on below the longest.
                Add(run, from, cuts[i], shift);
                double end = start;
                for (const Run& cell : pieces[i].cells)
                    end = std::max(end, Lay(cell, cuts[i], start));
                from = cuts[i + 1];
                shift = end - cuts[i + 1];
                continue;
            }
            // A line or a box, with the lines and boxes it is kept with where they fit on a page.
            size_t last = i;
            while (pieces[last].keptWithNext && last + 1 < n && pieces[last + 1].cells.empty())
                ++last;
            if (cuts[last + 1] - cuts[i] > m_height + kSame)
                last = i;
            if (cuts[last + 1] + shift <= pageEnd)
                continue;
            // To the next page where it fits there; else it is drawn over the pages it reaches.
            if (cuts[last + 1] - cuts[i] <= m_height + kSame) {
                Add(run, from, cuts[i], shift);
                from = cuts[i];
                shift = (page + 1) * m_height - cuts[i];
            }
        }
        Add(run, from, cuts[n], shift);
        return cuts[n] + shift;
    }

    int PageOf(double at) const { return int(std::floor((at + kSame) / m_height)); }
    const std::vector<Slice>& Slices() const { return m_slices; }

private:
    void Add(const Run& run, double top, double bottom, double shift)
    {
        if (bottom > top)
            m_slices.push_back({ run.left, run.right, top, bottom, shift });
    }

    double m_height;
    std::vector<Slice> m_slices;
};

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

// The document's pages on paper, measured in the device's pixels: the paper's margins hold the
// header and the footer, its page layout's paint rectangle the page's content.
class Paper
{
public:
    Paper(QTextDocument& document, const QPagedPaintDevice& device, const PaperBands& bands)
        : m_document(document)
        , m_bands(bands)
    {
        const int resolution = device.logicalDpiX();
        const QPageLayout page = device.pageLayout();
        m_body = QRectF(QPointF(0, 0), page.paintRectPixels(resolution).size());
        m_paper = QRectF(page.fullRectPixels(resolution))
                      .translated(-page.paintRectPixels(resolution).topLeft());
        // 8.5 points on the device, whatever draws it.
        m_bandFont = bands.font;
        m_bandFont.setPixelSize(std::max(1, qRound(8.5 * resolution / 72.0)));
        const double line = QFontMetricsF(m_bandFont).height();
        // Each band in the middle of its margin.
        m_header = QRectF(m_body.left(), m_paper.top() + (m_body.top() - m_paper.top() - line) / 2,
            m_body.width(), line);
        m_footer = QRectF(m_body.left(),
            m_body.bottom() + (m_paper.bottom() - m_body.bottom() - line) / 2, m_body.width(),
            line);

        // Laid out as in the view, at its own width, shrunk to the paper when wider: laid out
        // at the width that its frames ask for, which the layout then confirms.
        int width = AskedWidth(document);
        document.setTextWidth(width);
        if (const int ideal = std::max(kPaperLayoutWidth, int(std::ceil(document.idealWidth())));
            ideal != width) {
            width = ideal; // wider than asked
            document.setTextWidth(width);
        }
        m_scale = std::min(resolution / kCssDpi, m_body.width() / width);
        const double height = m_body.height() / m_scale;

        Run content;
        content.left = 0;
        content.right = width;
        RunReader(document, height).AddFlow(document.rootFrame()->begin(), content);
        Pagination pages(height);
        const double end = pages.Lay(content, 0, 0);
        m_slices = pages.Slices();
        m_height = height;

        m_info.title = document.metaInformation(QTextDocument::DocumentTitle);
        m_info.address = bands.address;
        m_info.pages = std::max(1, pages.PageOf(end - 2 * kSame) + 1);
        m_info.when = QDateTime::currentDateTime();
    }

    int Pages() const { return m_info.pages; }
    // The page with its margins, in the device's pixels from the corner of its paint rectangle.
    const QRectF& PaperRect() const { return m_paper; }

    // Draws page (from 0) with its bands.
    void Draw(QPainter& painter, int page)
    {
        m_info.page = page + 1;
        if (!m_bands.header.isEmpty() || !m_bands.footer.isEmpty()) {
            painter.setFont(m_bandFont);
            DrawBand(painter, m_header, ExpandPrintCodes(m_bands.header, m_info));
            DrawBand(painter, m_footer, ExpandPrintCodes(m_bands.footer, m_info));
        }
        const double top = page * m_height;
        const double bottom = top + m_height;
        for (const Slice& slice : m_slices) {
            const double from = std::max(slice.top, top - slice.shift);
            const double to = std::min(slice.bottom, bottom - slice.shift);
            if (to <= from)
                continue;
            painter.save();
            painter.translate(m_body.topLeft());
            painter.scale(m_scale, m_scale);
            painter.translate(0, slice.shift - top);
            const QRectF clip(slice.left, from, slice.right - slice.left, to - from);
            painter.setClipRect(clip);
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = clip;
            context.palette.setColor(QPalette::Text, Qt::black);
            m_document.documentLayout()->draw(&painter, context);
            painter.restore();
        }
    }

private:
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
    QRectF m_body;
    QRectF m_header;
    QRectF m_footer;
    double m_scale = 1;
    double m_height = 0;
    std::vector<Slice> m_slices;
    PrintPageInfo m_info;
};

// The page with its margins as a picture at kPagePictureDpi, white where nothing is drawn.
QImage PagePicture(Paper& paper, int page, int resolution)
{
    const double factor = double(kPagePictureDpi) / resolution;
    const QRectF sheet = paper.PaperRect();
    QImage picture((sheet.size() * factor).toSize(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHints(
        QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(factor, factor);
    painter.translate(-sheet.topLeft());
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

bool PaintPages(
    QTextDocument& document, QPagedPaintDevice& device, const PaperBands& bands, PaperPages pages)
{
    QPainter painter(&device);
    if (!painter.isActive())
        return false;
    Paper paper(document, device, bands);
    for (int page = 0; page < paper.Pages(); ++page) {
        if (page > 0)
            device.newPage();
        if (pages == PaperPages::Pictures)
            painter.drawImage(paper.PaperRect(), PagePicture(paper, page, device.logicalDpiX()));
        else
            paper.Draw(painter, page);
    }
    return true;
}

QByteArray PagePdf(
    QTextDocument& document, const QPageLayout& layout, int dpi, const PaperBands& bands)
{
    return PagePdfOnQt(qVersion(), document, layout, dpi, bands);
}

QByteArray PagePdfOnQt(const char* qtVersion, QTextDocument& document, const QPageLayout& layout,
    int dpi, const PaperBands& bands)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    const QString title = document.metaInformation(QTextDocument::DocumentTitle);
    if (const QString why = WhyNotDrawnPdf(qtVersion); !why.isEmpty()) {
        Note(QStringLiteral("PDF written by QPdfWriter, its text maps not mended: ") + why);
        QPdfWriter writer(&pdf);
        writer.setResolution(dpi > 0 ? dpi : 1200);
        writer.setPageLayout(layout);
        writer.setTitle(title);
        if (!PaintPages(document, writer, bands))
            return {};
        return pdf.data();
    }
    DrawnPdf writer(pdf);
    writer.SetResolution(dpi > 0 ? dpi : 1200);
    writer.setPageLayout(layout);
    writer.SetTitle(title);
    if (!PaintPages(document, writer, bands)) // the painter has written the whole PDF
        return {};
    return MendPdfTextMaps(pdf.data(), writer.Text());
}

PagesPdf PdfOfPages(QTextDocument& document, const QPageLayout& layout, int dpi,
    const PaperBands& bands, const QString& path)
{
    const QByteArray pdf = PagePdf(document, layout, dpi, bands);
    if (!IsWholePdf(pdf))
        return PagesPdf::NotMade;
    const QByteArray target = QFile::encodeName(path);
    if (ReplaceFile(target, pdf, TemporaryKind::Pdf) != Replaced::Done)
        return PagesPdf::NotSaved;
    RemoveLeftTemporaryFiles(target, TemporaryKind::Pdf);
    return PagesPdf::Done;
}

bool WritePagePdf(const QString& pageFile, const QString& pdfPath, const QPageSize& paper, int dpi)
{
    QFile file(pageFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString html = RichTextPage(file.readAll());
    file.close();

    PageDocument document(html, QUrl::fromLocalFile(QFileInfo(pageFile).absoluteFilePath()));
    PaperBands bands;
    bands.rightToLeft = PageIsRightToLeft(html);
    const QByteArray pdf = PagePdf(document,
        QPageLayout(paper, QPageLayout::Portrait, kPaperMarginsMm, QPageLayout::Millimeter), dpi,
        bands);
    QFile out(pdfPath);
    return IsWholePdf(pdf) && out.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && out.write(pdf) == pdf.size() && out.flush();
}
