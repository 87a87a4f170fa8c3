#include "platform/webview/WebPageView.h"

#include "platform/ui/Prompts.h"
#include "platform/ui/WinStyles.h"
#include "platform/ui/Window.h"
#include "platform/webview/PageMarkup.h"
#include "platform/webview/PrintModule.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QSaveFile>
#include <QScrollBar>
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

QString LocalFileOf(const QString& address)
{
    const QUrl url(address);
    if (url.isLocalFile())
        return url.toLocalFile();
    return address;
}

} // namespace

bool WebViewDialogs::Print(QPagedPaintDevice& printer, QWidget* parent)
{
    PrintModule* module = OpenPrintModule();
    return module && module->PrintDialog(printer, parent);
}

void WebViewDialogs::Preview(QPagedPaintDevice& printer, QWidget* parent,
    const std::function<void(QPagedPaintDevice&, PreviewPaint)>& paint)
{
    if (PrintModule* module = OpenPrintModule())
        module->PreviewDialog(printer, parent, paint);
}

bool WebViewDialogs::PageSetup(QPagedPaintDevice& printer, QWidget* parent)
{
    PrintModule* module = OpenPrintModule();
    return module && module->PageSetupDialog(printer, parent);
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
    // A browser's defaults, so the page looks as its PDF does.
    ApplyBrowserDefaults(*document());
    // Pages are laid out at their width on paper (Navigate); what shows beside a page narrower
    // than the view is paper too.
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &WebPageView::PlacePage);
}

QVariant WebPageView::loadResource(int type, const QUrl& name)
{
    return m_pictures.Resource(type, name);
}

void WebPageView::changeEvent(QEvent* event)
{
    QTextBrowser::changeEvent(event);
    // The text edit hands its own font to the page; a page keeps the browser's.
    if (event->type() == QEvent::FontChange)
        ApplyBrowserDefaults(*document());
}

void WebPageView::showEvent(QShowEvent* event)
{
    // The text edit scrolls its (hidden) cursor into sight when first shown, which in a page
    // wider than the view may leave the page's start out of sight.
    QTextBrowser::showEvent(event);
    if (m_startOnShow) {
        m_startOnShow = false;
        ScrollToStart();
    }
}

void WebPageView::resizeEvent(QResizeEvent* event)
{
    QTextBrowser::resizeEvent(event);
    PlacePage();
}

void WebPageView::PlacePage()
{
    // The text edit draws a page narrower than its viewport at the viewport's left; the room
    // beside a right-to-left page goes to a margin at its left instead.
    int room = 0;
    if (m_rightToLeft) {
        // The largest viewport leaves out the margins it has now.
        room = maximumViewportSize().width() + viewportMargins().left() - lineWrapColumnOrWidth();
        if (verticalScrollBar()->maximum() > 0)
            room -= verticalScrollBar()->sizeHint().width();
    }
    if (viewportMargins().left() != std::max(0, room))
        setViewportMargins(std::max(0, room), 0, 0, 0);
}

void WebPageView::ScrollToStart()
{
    // In a right-to-left view the scroll bar's start is the page's right edge.
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    if (!isVisible())
        m_startOnShow = true;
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
    m_html.clear();
    document()->clear();
    QString html;
    if (address.compare(kBlank, Qt::CaseInsensitive) != 0) {
        m_file = LocalFileOf(address);
        QFile file(m_file);
        if (file.open(QIODevice::ReadOnly)) {
            document()->setBaseUrl(QUrl::fromLocalFile(QFileInfo(m_file).absoluteFilePath()));
            html = RichTextPage(file.readAll());
        }
    }
    m_rightToLeft = PageIsRightToLeft(html);
    setLayoutDirection(m_rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    m_pictures = PagePictures(html, document()->baseUrl());
    // Laid out at the paper's width first, which is all most pages take.
    setLineWrapColumnOrWidth(kPaperLayoutWidth);
    setHtml(html);
    SetCjkFace(*document(), PageLanguage(html));
    m_html = html;
    const int width = PageLayoutWidth(*document());
    if (width != kPaperLayoutWidth)
        setLineWrapColumnOrWidth(width);
    PlacePage();
    ScrollToStart();
}

QPagedPaintDevice* WebPageView::Printer()
{
    if (!m_printer) {
        PrintModule* module = OpenPrintModule();
        if (!module)
            return nullptr;
        m_printer = module->NewPrinter();
        // The exported PDF's paper, so that a page printed and exported breaks alike; the header
        // and footer stand in the margins.
        m_printer->setPageSize(QPageSize(QPageSize::A4));
        m_printer->setPageMargins(kPaperMarginsMm, QPageLayout::Millimeter);
    }
    return m_printer.get();
}

PagesPdf WebPageView::PrintWithHeaderFooter(const QString& header, const QString& footer)
{
    if (!HasDocument())
        return PagesPdf::Done;
    m_lastHeader = header;
    m_lastFooter = footer;
    QPagedPaintDevice* printer = Printer();
    if (printer && WebViewDialogs::Current().Print(*printer, this))
        return PaintPages(*printer, header, footer);
    return PagesPdf::Done;
}

PagesPdf WebPageView::PrintPreview()
{
    if (!HasDocument())
        return PagesPdf::Done;
    PagesPdf printed = PagesPdf::Done;
    if (QPagedPaintDevice* printer = Printer())
        WebViewDialogs::Current().Preview(
            *printer, this, [this, &printed](QPagedPaintDevice& target, PreviewPaint paint) {
                const PagesPdf outcome = PaintPages(target, m_lastHeader, m_lastFooter, paint);
                if (paint == PreviewPaint::Printer)
                    printed = outcome;
            });
    return printed;
}

void WebPageView::PageSetup()
{
    if (!HasDocument())
        return;
    if (QPagedPaintDevice* printer = Printer())
        WebViewDialogs::Current().PageSetup(*printer, this);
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

PagesPdf WebPageView::PaintPages(QPagedPaintDevice& device, const QString& header,
    const QString& footer, PreviewPaint preview) const
{
    // Laid out afresh from the page's text, as its PDF is, in a document of its own: nothing of
    // the paper's layout reaches the view's document.
    PageDocument paper(m_html, document()->baseUrl());
    PaperBands bands;
    bands.header = header;
    bands.footer = footer;
    bands.address = m_address;
    bands.font = font();
    bands.rightToLeft = m_rightToLeft;
    if (preview == PreviewPaint::Pages) {
        ::PaintPages(paper, device, bands, PaperPages::Pictures);
        return PagesPdf::Done;
    }
    PrintModule* module = OpenPrintModule();
    const QString pdf = module ? module->PdfFile(device) : QString();
    if (pdf.isEmpty()) {
        ::PaintPages(paper, device, bands); // a printer's queue tells of its own failures
        return PagesPdf::Done;
    }
    // A PDF file is written as an export writes one, on the printer's paper.
    return PdfOfPages(paper, device.pageLayout(), device.logicalDpiX(), bands, pdf);
}
