#pragma once
// Qt's printing lives in a module of its own: libqelovan_print.so, built beside the program and
// opened at the first print, preview or page setup. Linked, Qt Print Support would be loaded
// and relocated at every start, for a main window that never prints.
//
// The module makes the printers and shows Qt's print, preview and page-setup dialogs on them.
// A printer leaves the module only as its base class from Qt Gui (QPagedPaintDevice), through
// which the program sets its page and paints on it; only the module, which links Qt Print
// Support, ever treats it as the QPrinter it is.
#include <QString>
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QWidget;

// What a preview asks pages to be painted for: the pictures it shows, or the printer when its
// Print button is pressed.
enum class PreviewPaint { Pages, Printer };

class PrintModule
{
public:
    // A printer at high resolution, for the dialogs below.
    virtual std::unique_ptr<QPagedPaintDevice> NewPrinter() = 0;
    // Qt's print dialog on a printer of NewPrinter; true to print.
    virtual bool PrintDialog(QPagedPaintDevice& printer, QWidget* parent) = 0;
    // Qt's print preview on a printer of NewPrinter; paint draws the pages on the device it is
    // given, for what the preview says.
    virtual void PreviewDialog(QPagedPaintDevice& printer, QWidget* parent,
        const std::function<void(QPagedPaintDevice&, PreviewPaint)>& paint)
        = 0;
    // Qt's page-setup dialog on a printer of NewPrinter; true when the user confirmed.
    virtual bool PageSetupDialog(QPagedPaintDevice& printer, QWidget* parent) = 0;
    // The PDF file a printer of NewPrinter writes ("print to file"); empty when it prints on
    // paper.
    virtual QString PdfFile(QPagedPaintDevice& printer) = 0;

protected:
    ~PrintModule() = default;
};

// The module's one entry, by this name.
extern "C" PrintModule* QelovanPrintModule();
inline constexpr const char* kPrintModuleFile = "libqelovan_print.so";

// The module, opened at the first call from the program's folder (or, for programs elsewhere
// such as the tests, through the library search path); null when it cannot be opened, which is
// said once on stderr. Any thread may call it.
PrintModule* OpenPrintModule();
