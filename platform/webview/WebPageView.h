#pragma once
// The embedded web page view: shows a page file (or "about:blank") and offers the browser
// control's page commands: print with a header and a footer, print preview, page setup, save as.
//
// Linux difference: Qt's rich-text browser stands in for the browser control. It reads the page
// by its byte-order mark, and the view moves the CSS sizes that rich text ignores into
// attributes (PageMarkup.h). Navigating again to the same address reads the file again.
// A page whose html element says dir="rtl" is shown as a browser shows it: its columns run
// from the right, and the view itself turns right to left, so the page opens at its right
// edge with the vertical scroll bar at the left.
// The page is laid out at the width it has on paper (PageLayoutWidth in PagePaper.h), whatever
// the view's width, so that its lines break as on the printed page and in the PDF.
// Printing lays the page shown out afresh on the printer's pages (PagePaper.h), as its PDF is
// laid out, with the header and footer codes of PrintCodes.h in the margins above and below; a
// page wider than the paper is shrunk to fit, as browsers print. The printer starts on the
// exported PDF's paper (A4, 10 mm margins), so a page prints on the pages of its PDF, and a
// print to a PDF file is written as an export writes its PDF. The print preview shows pictures
// of the printed pages. Nothing of the paper reaches the view's own document. The print, preview
// and page-setup dialogs go through WebViewDialogs, so tests replace them; save as asks for the
// name through the prompt layer and copies the file.
//
// Before the first Navigate the view has no document and every command does nothing;
// "about:blank" is an empty document that the commands act on.
#include "platform/webview/PageDocument.h"
#include "platform/webview/PagePaper.h"
#include "platform/webview/PrintModule.h"

#include <QString>
#include <QTextBrowser>
#include <functional>
#include <memory>

class QPagedPaintDevice;

// The dialogs on the view's printer (a printer of the print module).
class WebViewDialogs
{
public:
    virtual ~WebViewDialogs() = default;
    // The print dialog on the printer; true to print.
    virtual bool Print(QPagedPaintDevice& printer, QWidget* parent);
    // The preview of the pages that paint draws on the device it is given, for what the preview
    // says.
    virtual void Preview(QPagedPaintDevice& printer, QWidget* parent,
        const std::function<void(QPagedPaintDevice&, PreviewPaint)>& paint);
    // The page-setup dialog on the printer; true when the user confirmed.
    virtual bool PageSetup(QPagedPaintDevice& printer, QWidget* parent);

    // Installs other dialogs (tests); null restores Qt's. The caller keeps ownership.
    static void Install(WebViewDialogs* dialogs);
    static WebViewDialogs& Current();
};

class WebPageView : public QTextBrowser
{
    Q_OBJECT
public:
    explicit WebPageView(QWidget* parent = nullptr);
    ~WebPageView() override;

    // Places the view in parent at rect (pixels) with the control id, as the control's window
    // creation did for views made at run time; dialogs take theirs from their templates.
    bool Create(
        const QString& windowName, unsigned style, const QRect& rect, QWidget* parent, int id);

    // Shows a page file by its path or file URL, or the empty page "about:blank". A file that
    // cannot be read shows an empty page.
    void Navigate(const QString& address);
    // The address last navigated to; empty before the first Navigate.
    QString LocationURL() const { return m_address; }
    bool HasDocument() const { return !m_address.isEmpty(); }

    // Prints after the print dialog. Printed to a PDF file, the pages are written as an export
    // writes them (PdfOfPages): what became of that PDF, PagesPdf::Done also when nothing went
    // to a file.
    PagesPdf PrintWithHeaderFooter(const QString& header, const QString& footer);
    // Shows the print preview; what became of a PDF file its Print button printed to.
    PagesPdf PrintPreview();
    void PageSetup();
    void SaveAs();

    // The view's printer with the settings of its page setup, made on first use; null when the
    // print module (PrintModule.h) cannot be opened, and the print commands then do nothing.
    QPagedPaintDevice* Printer();

protected:
    // The page's pictures by the program's picture rule (PagePictures), nothing else.
    QVariant loadResource(int type, const QUrl& name) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ScrollToStart();
    // A page narrower than the view stands at its start side: a right-to-left one at the right.
    void PlacePage();
    // Draws the shown page on the device's pages with the header and footer codes, or, where
    // the device prints to a PDF file, writes that file.
    PagesPdf PaintPages(QPagedPaintDevice& device, const QString& header, const QString& footer,
        PreviewPaint preview = PreviewPaint::Printer) const;

    QString m_address;
    QString m_file; // the page file shown, empty for about:blank
    QString m_html; // its text as shown, for the paper
    PagePictures m_pictures; // its pictures
    QString m_lastHeader; // the codes of the last print, used by the preview
    QString m_lastFooter;
    bool m_rightToLeft = false;
    bool m_startOnShow = false; // a page navigated to while hidden opens at its start on show
    std::unique_ptr<QPagedPaintDevice> m_printer; // made by the print module
};
