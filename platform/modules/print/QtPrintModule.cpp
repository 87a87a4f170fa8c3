// The print module (platform/webview/PrintModule.h): Qt Print Support behind the module's
// narrow interface. Built as libqelovan_print.so; nothing links it, the program opens it.
#include "platform/webview/PrintModule.h"

#include <QDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

class QtPrintModule final : public PrintModule
{
public:
    std::unique_ptr<QPagedPaintDevice> NewPrinter() override
    {
        return std::make_unique<QPrinter>(QPrinter::HighResolution);
    }

    bool PrintDialog(QPrinter& printer, QWidget* parent) override
    {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }

    void PreviewDialog(
        QPrinter& printer, QWidget* parent, const std::function<void(QPrinter*)>& paint) override
    {
        QPrintPreviewDialog dialog(&printer, parent);
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
            [&paint](QPrinter* target) { paint(target); });
        dialog.exec();
    }

    bool PageSetupDialog(QPrinter& printer, QWidget* parent) override
    {
        QPageSetupDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) PrintModule* QelovanPrintModule()
{
    static QtPrintModule module;
    return &module;
}
