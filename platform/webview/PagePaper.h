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
#include <QString>

class QPagedPaintDevice;
class QPageSize;
class QTextDocument;

// What stands above and below every printed page, as header and footer codes (PrintCodes.h);
// with both empty the page has no bands and the text takes the whole page.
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

// A4 paper within the PDF's 10 mm margins (190 mm), in whole CSS pixels (96 to the inch).
inline constexpr int kPaperLayoutWidth = 718;

// The width a page is laid out at, in whole CSS pixels, in the view as on paper, so that every
// line breaks alike: kPaperLayoutWidth, or the page's own width when it is wider (a report
// page's 794-pixel table). The document takes kPaperLayoutWidth as its width to find out.
int PageLayoutWidth(QTextDocument& document);

// Lays the document out on the device's pages (its page layout's paint rectangle: the document
// takes that page size) and draws them; true when the device could be painted on. Each line
// is written on one page only (on a device other than a DrawnPdf, a paragraph over two pages is
// split in two in the document); a label that ends in a colon, and a table's first row, go to
// the next page with what follows them (in a table cell only their own column moves). With
// drawn, on a device other than a DrawnPdf (which keeps its text itself), the pages drawn are
// drawn once more on a DrawnTextDevice and drawn holds the text they draw, for the glyph maps of
// the PDF the device writes (PdfTextMap.h).
bool PaintPages(QTextDocument& document, QPagedPaintDevice& device, const PaperBands& bands,
    PaperPages pages = PaperPages::Drawn, DrawnText* drawn = nullptr);

// Writes the page file as a PDF, laid out as the view lays it out: paper of the given size with
// 10 mm margins (the converter program's), at dpi dots to the inch (1200 when 0 or less), the
// fonts that its text needs embedded, its text read as typed (PdfTextMap.h), the page's <title>
// as the PDF's title. False when the page cannot be read or the PDF cannot be written; a PDF
// half written may then stay at pdfPath.
bool WritePagePdf(const QString& pageFile, const QString& pdfPath, const QPageSize& paper, int dpi);
