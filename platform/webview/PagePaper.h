#pragma once
// Report pages on paper. The web page view's print and preview and every PDF share one layout,
// so that a page reads the same on the screen, on paper and in its PDF in every language: Qt's
// rich text, laid out at one width (PageLayoutWidth) and shrunk to fit the paper when wider;
// pages break between lines and table rows.
//
// Why PDFs are made here and not by a converter program: Debian's wkhtmltopdf laid pages out
// otherwise than the view. A word longer than its cell took the page's width and squeezed the
// other column to a letter a line, header labels wrapped that fit in the view, it broke no line
// of Arabic text and mirrored the page while the view did not. The document that Qt's rich text
// makes of a page (RichTextPage in PageMarkup.h) honours what the report pages use: tables with
// widths, padding, spacing and borders, cell alignment, <img> with its size, <ul>, <br/>, <hr/>,
// <font color>, dir on the page and on blocks, and <span dir="ltr|rtl"> and <bdi> inside a line
// (kept apart by Unicode isolates). It has no scripts, floats or CSS positioning.
#include "platform/webview/DrawnText.h"

#include <QFont>
#include <QMarginsF>
#include <QString>

class QPagedPaintDevice;
class QPageLayout;
class QPageSize;
class QTextDocument;

// What stands in the margins above and below every printed page, as header and footer codes
// (PrintCodes.h); with both empty the margins stay blank.
struct PaperBands
{
    QString header;
    QString footer;
    QString address; // the page's address, for "&u"
    QFont font; // the bands' font; its size is set here
    // A right-to-left page puts the codes' left part at the right and their right part at the
    // left, so the header's title stands at the start side of the page.
    bool rightToLeft = false;
};

// How the pages reach the device: drawn, or each as a picture of itself. A print preview takes
// pictures: it records what is drawn and, when it shows it, lays each piece of text out anew
// from left to right, which moves the punctuation of a right-to-left line to its other side.
enum class PaperPages { Drawn, Pictures };

// The resolution of the pictures of PaperPages::Pictures: sharp in a preview shown whole or
// zoomed in twice, at some 9 MB an A4 page.
inline constexpr int kPagePictureDpi = 150;

// The margins of a page's PDF, and of its print, in millimetres: they hold the header and the
// footer.
inline constexpr QMarginsF kPaperMarginsMm(10, 10, 10, 10);

// A4 paper within the PDF's margins (190 mm), in whole CSS pixels (96 to the inch).
inline constexpr int kPaperLayoutWidth = 718;

// The width a page is laid out at, in whole CSS pixels, in the view as on paper, so that every
// line breaks alike: kPaperLayoutWidth, or the page's own width when it is wider (a report
// page's 794-pixel table). The document takes kPaperLayoutWidth as its width to find out.
int PageLayoutWidth(QTextDocument& document);

// Lays the document out as the view lays it out and draws it on the device's pages, the
// page's content in the paint rectangle of the device's page layout and the header and footer
// in the middle of its margins; true when the device could be painted on. A page ends between
// two lines, boxes (the cells of a table with borders) or rows, never inside one unless it is
// taller than a page: what does not fit on what is left of a page goes to the next whole, a
// label that ends in a colon with the line after it, and a table's first row with the row
// below. The cells of a row too tall for its page run on side by side, each to its own pages.
bool PaintPages(QTextDocument& document, QPagedPaintDevice& device, const PaperBands& bands,
    PaperPages pages = PaperPages::Drawn);

// The document as a PDF on pages of the layout, at dpi dots to the inch (1200 when 0 or less),
// the fonts its text needs embedded, its text read as typed (PdfTextMap.h), its title as the
// PDF's; empty when it could not be drawn.
QByteArray PagePdf(
    QTextDocument& document, const QPageLayout& layout, int dpi, const PaperBands& bands);

// PagePdf where the Qt loaded is of that version: where a DrawnPdf cannot be made on it
// (WhyNotDrawnPdf), the PDF as QPdfWriter writes it, its text read as that writer names glyphs
// (PdfTextMap.h), which the run log is told of (platform/notes).
QByteArray PagePdfOnQt(const char* qtVersion, QTextDocument& document, const QPageLayout& layout,
    int dpi, const PaperBands& bands);

// What became of a PDF of pages: written, not made (the pages could not be drawn as a whole
// PDF), or made but not saved under its name.
enum class PagesPdf { Done, NotMade, NotSaved };

// Writes the document's PDF (PagePdf) over the file at path whole (platform/files/ReplaceFile.h):
// the file is the old one or the new one at every moment, whatever happens meanwhile. Removes
// the temporary files that an export or a print killed part-way left beside it.
PagesPdf PdfOfPages(QTextDocument& document, const QPageLayout& layout, int dpi,
    const PaperBands& bands, const QString& path);

// Writes the page file as a PDF, laid out as the view lays it out: paper of the given size with
// 10 mm margins (the converter program's), at dpi dots to the inch (1200 when 0 or less), the
// fonts that its text needs embedded, its text read as typed (PdfTextMap.h), the page's <title>
// as the PDF's title, into the file at pdfPath (a new file of its own: the export puts it in
// place). False when the page cannot be read or the PDF cannot be made or written.
bool WritePagePdf(const QString& pageFile, const QString& pdfPath, const QPageSize& paper, int dpi);
