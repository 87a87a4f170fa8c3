// screenshot [--language N] <dialog> [file.png]: renders a dialog offscreen to a PNG.
//   <dialog> is a name from Registry.cpp or the id of any dialog template.
// screenshot [--language N] --fit <dialog>|all: instead of a picture, one line for each shown
//   control whose text does not fit it and each cut list-column header (FitCheck.h), and nothing
//   else: dialog, language file, control id, text, needed and available size, tab-separated.
// screenshot --list: the names and template ids it knows.
//   N is the language index as the settings file holds it (0..13, English by default).
#include "FitCheck.h"
#include "Registry.h"
#include "SampleLanguage.h"

#include "platform/ui/CDialog.h"
#include "resources/DialogTemplates.h"
#include "resources/ProgramResources.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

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
        std::printf("%d\t%s (template, plain controls)\n", dialog->id, qPrintable(dialog->caption));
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

// One line of the fit check, with the line breaks of a text shown as "|".
void PrintFinding(const QString& sample, const FitFinding& finding)
{
    QString text = finding.text;
    text.replace(QLatin1String("\r\n"), QLatin1String("|"));
    text.replace(QLatin1Char('\n'), QLatin1Char('|'));
    text.replace(QLatin1Char('\r'), QLatin1Char('|'));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    const auto size
        = [](const QSize& s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); };
    const QStringList fields { sample, SampleLanguageFile(), QString::number(finding.id), text,
        size(finding.needed), size(finding.available) };
    std::printf("%s\n", qPrintable(fields.join(QLatin1Char('\t'))));
}

// Shows each dialog named (a name, a template id, or "all" for every dialog of the program) and
// prints what does not fit in it.
int Fit(const QString& name)
{
    QStringList names;
    if (name == QLatin1String("all")) {
        for (const ScreenshotEntry& entry : ScreenshotRegistry())
            if (entry.program)
                names << entry.name;
    } else {
        names << name;
    }
    const KnownTexts known(
        QStringLiteral(QELOVAN_PROGRAM_DIR "/") + SampleLanguageFile(), AllDialogTemplates());
    for (const QString& sample : std::as_const(names)) {
        std::unique_ptr<CDialog> dialog = Make(sample);
        if (!dialog) {
            std::fprintf(
                stderr, "screenshot: no dialog named %s (see --list)\n", qPrintable(sample));
            return 2;
        }
        dialog->Create(nullptr);
        dialog->show();
        ProcessEvents();
        for (const FitFinding& finding : FindUnfittingTexts(*dialog, known))
            PrintFinding(sample, finding);
        for (const FitFinding& finding : FindCutHeaders(*dialog))
            PrintFinding(sample, finding);
        std::fflush(stdout);
        dialog.reset();
        ProcessEvents();
    }
    return 0;
}

// The language index of "--language N", taken out of the arguments; nullopt when it is not one.
std::optional<int> TakeLanguage(QStringList& args)
{
    const qsizetype at = args.indexOf(QLatin1String("--language"));
    if (at < 0)
        return 0;
    bool number = false;
    const int index = args.value(at + 1).toInt(&number);
    if (!number || index < 0 || index > 13)
        return std::nullopt;
    args.remove(at, 2);
    return index;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Offscreen, the main window's samples listen for a second start in a runtime folder of the
    // tool's own, removed at its end: they neither answer for a program running beside them nor
    // leave folders in the temporary folder where the system gives no runtime folder (Qt's
    // runtime-<user>, the program's Qelovan512-<uid>).
    std::optional<QTemporaryDir> runtime;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        runtime.emplace(QDir::tempPath() + QStringLiteral("/screenshot-runtime-XXXXXX"));
        if (runtime->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    }
    QApplication app(argc, argv);
    InitProgramResources();
    QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("--list"))
        return List();
    const std::optional<int> language = TakeLanguage(args);
    const bool fit = args.value(0) == QLatin1String("--fit");
    if (!language || args.isEmpty() || args.size() > 2 || (fit && args.size() != 2)) {
        std::fprintf(stderr,
            "usage: screenshot [--language 0..13] <dialog> [file.png]\n"
            "       screenshot [--language 0..13] --fit <dialog>|all\n"
            "       screenshot --list\n");
        return 2;
    }
    SetSampleLanguage(*language);
    if (fit)
        return Fit(args[1]);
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
