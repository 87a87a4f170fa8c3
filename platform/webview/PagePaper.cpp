#include "platform/webview/PagePaper.h"

#include "platform/webview/PageDocument.h"
#include "platform/webview/PageMarkup.h"
#include "platform/webview/PrintCodes.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>
#include <cmath>

namespace {

// The documents are laid out in CSS pixels, 96 to the inch.
constexpr double kCssDpi = 96.0;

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

        // Laid out as in the view, at most at its own size, shrunk to the paper when wider.
        m_width = PageLayoutWidth(document);
        m_scale = std::min(resolution / kCssDpi, m_body.width() / m_width);
        m_height = m_body.height() / m_scale;
        document.setPageSize(QSizeF(m_width, m_height));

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
    double m_width = 0;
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
            painter.drawImage(paper.Rect(), PagePicture(paper, page, device.logicalDpiX()));
        else
            paper.Draw(painter, page);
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
    QPdfWriter writer(pdfPath);
    writer.setResolution(dpi > 0 ? dpi : 1200);
    writer.setPageLayout(QPageLayout(
        paper, QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
    PaperBands bands;
    bands.rightToLeft = PageIsRightToLeft(html);
    return PaintPages(document, writer, bands);
}
