#include "platform/webview/WebPageView.h"

#include "platform/ui/Prompts.h"
#include "platform/ui/WinStyles.h"
#include "platform/ui/Window.h"
#include "platform/webview/PageMarkup.h"
#include "platform/webview/PrintCodes.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocument>
#include <QUrl>

namespace {

WebViewDialogs* g_dialogs = nullptr;

const QString kBlank = QStringLiteral("about:blank");
const QString kBlankPage = QStringLiteral("<html><head></head><body></body></html>");

// Dialogs' default codes: the title left and the page number right on top, date and time at
// the bottom left.
const QString kDefaultHeader = QStringLiteral("&w&b&b&p");
const QString kDefaultFooter = QStringLiteral("&d &t");

// The documents are laid out in CSS pixels, 96 to the inch.
constexpr double kCssDpi = 96.0;

QString LocalFileOf(const QString& address)
{
    const QUrl url(address);
    if (url.isLocalFile())
        return url.toLocalFile();
    return address;
}

void DrawBand(QPainter& painter, const QRectF& band, const PrintBand& text)
{
    painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter, text.left);
    painter.drawText(band, Qt::AlignHCenter | Qt::AlignVCenter, text.centre);
    painter.drawText(band, Qt::AlignRight | Qt::AlignVCenter, text.right);
}

} // namespace

bool WebViewDialogs::Print(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void WebViewDialogs::Preview(
    QPrinter& printer, QWidget* parent, const std::function<void(QPrinter*)>& paint)
{
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
        [&paint](QPrinter* target) { paint(target); });
    dialog.exec();
}

bool WebViewDialogs::PageSetup(QPrinter& printer, QWidget* parent)
{
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void WebViewDialogs::Install(WebViewDialogs* dialogs)
{
    g_dialogs = dialogs;
}

WebViewDialogs& WebViewDialogs::Current()
{
    static WebViewDialogs qtDialogs;
    return g_dialogs ? *g_dialogs : qtDialogs;
}

WebPageView::WebPageView(QWidget* parent)
    : QTextBrowser(parent)
    , m_lastHeader(kDefaultHeader)
    , m_lastFooter(kDefaultFooter)
{
    // Report pages are documents, not places to go from.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    ApplyBrowserDefaults();
}

void WebPageView::ApplyBrowserDefaults()
{
    // A browser's defaults, so the page looks as its PDF does: 16-pixel serif text, 8-pixel
    // body margin.
    QFont standard(QStringLiteral("serif"));
    standard.setStyleHint(QFont::Serif);
    standard.setPixelSize(16);
    document()->setDefaultFont(standard);
    document()->setDocumentMargin(8);
}

void WebPageView::changeEvent(QEvent* event)
{
    QTextBrowser::changeEvent(event);
    // The text edit hands its own font to the page; a page keeps the browser's.
    if (event->type() == QEvent::FontChange)
        ApplyBrowserDefaults();
}

WebPageView::~WebPageView() = default;

bool WebPageView::Create(
    const QString& windowName, unsigned style, const QRect& rect, QWidget* parent, int id)
{
    if (!parent)
        return false;
    setParent(parent);
    setWindowTitle(windowName);
    setGeometry(rect);
    SetDlgCtrlID(this, id);
    SetWindowStyle(this, style);
    setVisible(style & WS_VISIBLE);
    return true;
}

void WebPageView::Navigate(const QString& address)
{
    m_address = address;
    m_file.clear();
    document()->clear();
    if (address.compare(kBlank, Qt::CaseInsensitive) == 0) {
        setHtml(QString());
        return;
    }
    m_file = LocalFileOf(address);
    QFile file(m_file);
    if (!file.open(QIODevice::ReadOnly)) {
        setHtml(QString());
        return;
    }
    document()->setBaseUrl(QUrl::fromLocalFile(QFileInfo(m_file).absoluteFilePath()));
    setHtml(MendCellContents(RewriteStyleSizes(DecodePageText(file.readAll()))));
}

QPrinter& WebPageView::Printer()
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setPageSize(QPageSize(QPageSize::A4));
        m_printer->setPageMargins(QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter);
    }
    return *m_printer;
}

void WebPageView::PrintWithHeaderFooter(const QString& header, const QString& footer)
{
    if (!HasDocument())
        return;
    m_lastHeader = header;
    m_lastFooter = footer;
    QPrinter& printer = Printer();
    if (WebViewDialogs::Current().Print(printer, this))
        PaintPages(&printer, header, footer);
}

void WebPageView::PrintPreview()
{
    if (!HasDocument())
        return;
    WebViewDialogs::Current().Preview(Printer(), this,
        [this](QPrinter* printer) { PaintPages(printer, m_lastHeader, m_lastFooter); });
}

void WebPageView::PageSetup()
{
    if (!HasDocument())
        return;
    WebViewDialogs::Current().PageSetup(Printer(), this);
}

void WebPageView::SaveAs()
{
    if (!HasDocument())
        return;
    QByteArray bytes;
    if (m_file.isEmpty()) {
        bytes = kBlankPage.toUtf8();
    } else {
        QFile file(m_file);
        if (!file.open(QIODevice::ReadOnly))
            return;
        bytes = file.readAll();
    }
    FileDialogRequest request;
    request.save = true;
    request.filter = QStringLiteral("Web Page (*.htm;*.html)|*.htm;*.html|All Files (*.*)|*.*||");
    request.defaultExtension = QStringLiteral("html");
    request.initialName = m_file.isEmpty() ? QString() : QFileInfo(m_file).fileName();
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER;
    QString target;
    if (!Prompts::FileDialog(this, request, target) || target.isEmpty())
        return;
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(m_file).absoluteFilePath())
        return;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return;
    }
    out.commit();
}

void WebPageView::PaintPages(QPrinter* printer, const QString& header, const QString& footer) const
{
    QPainter painter(printer);
    if (!painter.isActive())
        return;
    // A copy to lay out on the paper; images resolve through the shown document.
    std::unique_ptr<QTextDocument> pages(document()->clone(document()));

    QFont bandFont(font());
    bandFont.setPointSizeF(8.5);
    painter.setFont(bandFont);
    const double lineHeight = painter.fontMetrics().height();
    const QRectF paper(QPointF(0, 0), printer->pageRect(QPrinter::DevicePixel).size());
    const QRectF headerBand(paper.left(), paper.top(), paper.width(), lineHeight);
    const QRectF footerBand(paper.left(), paper.bottom() - lineHeight, paper.width(), lineHeight);
    const QRectF body = paper.adjusted(0, lineHeight * 1.8, 0, -lineHeight * 1.8);

    // Lay out at the paper's width in CSS pixels; a page made wider than that is shrunk to fit.
    double scale = printer->resolution() / kCssDpi;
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
    info.title = document()->metaInformation(QTextDocument::DocumentTitle);
    info.address = m_address;
    info.pages = pageCount;
    info.when = QDateTime::currentDateTime();
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0)
            printer->newPage();
        info.page = page + 1;
        DrawBand(painter, headerBand, ExpandPrintCodes(header, info));
        DrawBand(painter, footerBand, ExpandPrintCodes(footer, info));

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
}
