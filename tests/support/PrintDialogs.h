#pragma once
// Print, preview and page-setup dialogs for the web page view that answer at once, installed
// while the object lives, counting what was asked. Given a PDF file, print and preview print
// the pages into it, as the print dialog's "Print to File" does, and page setup turns the page
// to landscape; given none, they print nothing and page setup is cancelled.
// The test programs that include this link Qt Print Support: the view's printer is a QPrinter of
// the print module.
#include "platform/webview/WebPageView.h"

#include <QPrinter>
#include <utility>

class PrintDialogs : public WebViewDialogs
{
public:
    explicit PrintDialogs(QString pdf = QString())
        : m_pdf(std::move(pdf))
    {
        Install(this);
    }
    ~PrintDialogs() override { Install(nullptr); }

    bool Print(QPagedPaintDevice& printer, QWidget*) override
    {
        ++prints;
        return ToPdf(printer);
    }
    // Paints what the preview asks for: its pages, or (previewPaint) the printer from its
    // Print button.
    void Preview(QPagedPaintDevice& printer, QWidget*,
        const std::function<void(QPagedPaintDevice&, PreviewPaint)>& paint) override
    {
        ++previews;
        if (ToPdf(printer))
            paint(printer, previewPaint);
    }
    bool PageSetup(QPagedPaintDevice& printer, QWidget*) override
    {
        ++setups;
        if (m_pdf.isEmpty())
            return false;
        printer.setPageOrientation(QPageLayout::Landscape);
        return true;
    }

    int prints = 0;
    int previews = 0;
    int setups = 0;
    PreviewPaint previewPaint = PreviewPaint::Pages;

private:
    bool ToPdf(QPagedPaintDevice& device) const
    {
        if (m_pdf.isEmpty())
            return false;
        auto& printer = static_cast<QPrinter&>(device);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_pdf);
        return true;
    }

    QString m_pdf;
};
