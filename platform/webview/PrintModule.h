#pragma once
// Qt's printing lives in a module of its own: libqelovan_print.so, built beside the program and
// opened at the first print, preview or page setup. Linked, Qt Print Support would be loaded
// and relocated at every start, for a main window that never prints.
//
// The module makes the printers and shows Qt's print, preview and page-setup dialogs; everything
// else about a printer is done through its base class (QPagedPaintDevice) from Qt Gui.
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

class PrintModule
{
public:
    // A printer at high resolution (QPrinter::HighResolution).
    virtual std::unique_ptr<QPagedPaintDevice> NewPrinter() = 0;
    // Qt's print dialog on the printer; true to print.
    virtual bool PrintDialog(QPrinter& printer, QWidget* parent) = 0;
    // Qt's print preview of the pages that paint draws.
    virtual void PreviewDialog(
        QPrinter& printer, QWidget* parent, const std::function<void(QPrinter*)>& paint)
        = 0;
    // Qt's page-setup dialog on the printer; true when the user confirmed.
    virtual bool PageSetupDialog(QPrinter& printer, QWidget* parent) = 0;

protected:
    ~PrintModule() = default;
};

// The module's one entry, by this name.
extern "C" PrintModule* QelovanPrintModule();
using PrintModuleEntry = decltype(&QelovanPrintModule);
inline constexpr const char* kPrintModuleEntry = "QelovanPrintModule";
inline constexpr const char* kPrintModuleFile = "libqelovan_print.so";

// The module, opened at the first call from the program's folder (or, for programs elsewhere
// such as the tests, through the library search path); null when it cannot be opened, which is
// said once on stderr. Any thread may call it.
PrintModule* OpenPrintModule();
