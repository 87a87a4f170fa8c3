// screenshot <dialog> [file.png]: renders a dialog offscreen to a PNG.
//   <dialog> is a name from Registry.cpp or the id of any dialog template.
// screenshot --list: the names and template ids it knows.
#include "Registry.h"

#include "platform/ui/CDialog.h"
#include "resources/DialogTemplates.h"
#include "resources/ProgramResources.h"

#include <QApplication>
#include <QPixmap>
#include <cstdio>

namespace {

void ProcessEvents()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

int List()
{
    for (const ScreenshotEntry& entry : ScreenshotRegistry())
        std::printf("%s\t%s\n", qPrintable(entry.name), qPrintable(entry.description));
    for (const DialogTemplate* dialog : AllDialogTemplates())
        std::printf("%d\t%s (template, plain controls)\n", dialog->id,
                    qPrintable(dialog->caption));
    return 0;
}

std::unique_ptr<CDialog> Make(const QString& name)
{
    for (const ScreenshotEntry& entry : ScreenshotRegistry())
        if (entry.name == name)
            return entry.make();
    bool number = false;
    const int id = name.toInt(&number);
    if (const DialogTemplate* dialog = number ? FindDialogTemplate(id) : nullptr)
        return std::make_unique<CDialog>(*dialog);
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitProgramResources();
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("--list"))
        return List();
    if (args.isEmpty() || args.size() > 2) {
        std::fprintf(stderr, "usage: screenshot <dialog> [file.png] | --list\n");
        return 2;
    }
    std::unique_ptr<CDialog> dialog = Make(args[0]);
    if (!dialog) {
        std::fprintf(stderr, "screenshot: no dialog named %s (see --list)\n", qPrintable(args[0]));
        return 2;
    }
    dialog->Create(nullptr);
    dialog->show();
    ProcessEvents();
    const QString file = args.value(1, args[0] + QLatin1String(".png"));
    if (!dialog->grab().save(file, "PNG")) {
        std::fprintf(stderr, "screenshot: cannot write %s\n", qPrintable(file));
        return 1;
    }
    std::printf("%s\n", qPrintable(file));
    return 0;
}
