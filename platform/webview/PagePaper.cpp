#include "platform/webview/PagePaper.h"

#include "platform/webview/PageDocument.h"
#include "platform/webview/PageMarkup.h"
#include "platform/webview/PrintCodes.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>
#include <memory>

namespace {

// The documents are laid out in CSS pixels, 96 to the inch.
constexpr double kCssDpi = 96.0;

void DrawBand(QPainter& painter, const QRectF& band, const PrintBand& text, bool rightToLeft)
{
    painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter, rightToLeft ? text.right : text.left);
    painter.drawText(band, Qt::AlignHCenter | Qt::AlignVCenter, text.centre);
    painter.drawText(band, Qt::AlignRight | Qt::AlignVCenter, rightToLeft ? text.left : text.right);
}

} // namespace

bool PaintPages(QTextDocument& document, QPagedPaintDevice& device, const PaperBands& bands)
{
    QPainter painter(&device);
    if (!painter.isActive())
        return false;
    // A copy to lay out on the paper; images resolve through the document shown.
    std::unique_ptr<QTextDocument> pages(document.clone(&document));

    const bool withBands = !bands.header.isEmpty() || !bands.footer.isEmpty();
    QFont bandFont(bands.font);
    bandFont.setPointSizeF(8.5);
    painter.setFont(bandFont);
    const double lineHeight = withBands ? painter.fontMetrics().height() : 0.0;
    const int resolution = device.logicalDpiX();
    const QRectF paper(QPointF(0, 0), device.pageLayout().paintRectPixels(resolution).size());
    const QRectF headerBand(paper.left(), paper.top(), paper.width(), lineHeight);
    const QRectF footerBand(paper.left(), paper.bottom() - lineHeight, paper.width(), lineHeight);
    const QRectF body = paper.adjusted(0, lineHeight * 1.8, 0, -lineHeight * 1.8);

    // Laid out at the paper's width in CSS pixels; a page made wider than that is shrunk to fit.
    double scale = resolution / kCssDpi;
    double width = body.width() / scale;
    pages->setPageSize(QSizeF(width, 1e9));
    const double ideal = pages->idealWidth();
    if (ideal > width) {
        scale *= width / ideal;
        width = ideal;
    }
    const double height = body.height() / scale;
    pages->setPageSize(QSizeF(width, height));
    const int pageCount = std::max(1, pages->pageCount());

    PrintPageInfo info;
    info.title = document.metaInformation(QTextDocument::DocumentTitle);
    info.address = bands.address;
    info.pages = pageCount;
    info.when = QDateTime::currentDateTime();
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0)
            device.newPage();
        info.page = page + 1;
        if (withBands) {
            DrawBand(painter, headerBand, ExpandPrintCodes(bands.header, info), bands.rightToLeft);
            DrawBand(painter, footerBand, ExpandPrintCodes(bands.footer, info), bands.rightToLeft);
        }

        painter.save();
        painter.translate(body.topLeft());
        painter.scale(scale, scale);
        painter.translate(0, -page * height);
        const QRectF clip(0, page * height, width, height);
        painter.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip;
        context.palette.setColor(QPalette::Text, Qt::black);
        pages->documentLayout()->draw(&painter, context);
        painter.restore();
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
