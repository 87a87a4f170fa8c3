// The print module (platform/webview/PrintModule.h): Qt Print Support behind the module's
// narrow interface. Built as libqelovan_print.so; nothing links it, the program opens it.
#include "platform/webview/PrintModule.h"

#include <QDialog>
#include <QPageSetupDialog>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

// The printers handed out are this module's QPrinters; anything else is refused.
QPrinter* AsPrinter(QPagedPaintDevice& device)
{
    return dynamic_cast<QPrinter*>(&device);
}

class QtPrintModule final : public PrintModule
{
public:
    std::unique_ptr<QPagedPaintDevice> NewPrinter() override
    {
        return std::make_unique<QPrinter>(QPrinter::HighResolution);
    }

    bool PrintDialog(QPagedPaintDevice& device, QWidget* parent) override
    {
        QPrinter* printer = AsPrinter(device);
        if (!printer)
            return false;
        QPrintDialog dialog(printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }

    void PreviewDialog(QPagedPaintDevice& device, QWidget* parent,
        const std::function<void(QPagedPaintDevice&, PreviewPaint)>& paint) override
    {
        QPrinter* printer = AsPrinter(device);
        if (!printer)
            return;
        QPrintPreviewDialog dialog(printer, parent);
        // The preview records its pages as pictures, whose paint engine is the printer's while
        // they are made; its Print button asks for the pages on the printer itself.
        QObject::connect(
            &dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&paint](QPrinter* target) {
                const bool pages = target->paintEngine()
                    && target->paintEngine()->type() == QPaintEngine::Picture;
                paint(*target, pages ? PreviewPaint::Pages : PreviewPaint::Printer);
            });
        dialog.exec();
    }

    bool PageSetupDialog(QPagedPaintDevice& device, QWidget* parent) override
    {
        QPrinter* printer = AsPrinter(device);
        if (!printer)
            return false;
        QPageSetupDialog dialog(printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }

    QString PdfFile(QPagedPaintDevice& device) override
    {
        const QPrinter* printer = AsPrinter(device);
        return printer && printer->outputFormat() == QPrinter::PdfFormat ? printer->outputFileName()
                                                                         : QString();
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) PrintModule* QelovanPrintModule()
{
    static QtPrintModule module;
    return &module;
}
