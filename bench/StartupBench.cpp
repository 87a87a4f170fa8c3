// Start-up: from starting the program to its main window, beside a bare Qt dialog program started
// the same way. Both run offscreen as separate processes; the program counts as shown once its
// run log holds the last step of the main window's start ("all initial OK!"), the bare dialog (a
// line of text and an OK button) once it has been shown. The program runs from a copy of the build's program folder, so the
// build's own folder keeps no run log or lock.
//
//   build/bench/bench_StartupBench
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstring>

namespace {

QProcessEnvironment Offscreen(const QString& home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home);
    return environment;
}

// Starts program, waits until ready() says it is shown, then ends it. Returns false on timeout.
bool StartAndWait(const QString& program, const QStringList& arguments, const QString& home,
                  const std::function<bool()>& ready)
{
    QProcess process;
    process.setProcessEnvironment(Offscreen(home));
    process.start(program, arguments);
    QDeadlineTimer deadline(30000);
    bool shown = false;
    while (!deadline.hasExpired() && !(shown = ready()))
        QThread::usleep(500);
    process.kill();
    process.waitForFinished(10000);
    return shown;
}

bool FileContains(const QString& path, const QByteArray& needle)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(needle);
}

QByteArray Utf16le(const char* text)
{
    QByteArray bytes;
    for (const char* c = text; *c; ++c)
        bytes.append(*c).append('\0');
    return bytes;
}

void BM_StartMainWindow(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString from = QStringLiteral(QELOVAN_PROGRAM_DIR);
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = QDir(from).relativeFilePath(file);
        if (relative == QLatin1String("prolog.txt") || relative.endsWith(QLatin1String(".lock")))
            continue;
        QDir().mkpath(QFileInfo(folder.filePath(relative)).path());
        QFile::copy(file, folder.filePath(relative));
    }
    const QString program = folder.filePath(QStringLiteral("Qelovan-512"));
    const QString log = folder.filePath(QStringLiteral("prolog.txt"));
    const QByteArray done = Utf16le("all initial OK!");
    for (auto _ : state) {
        QFile::remove(log);
        if (!StartAndWait(program, {}, folder.path(), [&] { return FileContains(log, done); }))
            state.SkipWithError("the main window did not come up");
    }
}
BENCHMARK(BM_StartMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_StartBareDialog(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString marker = folder.filePath(QStringLiteral("shown"));
    const QString self = QCoreApplication::applicationFilePath();
    for (auto _ : state) {
        QFile::remove(marker);
        if (!StartAndWait(self, {QStringLiteral("--bare-dialog"), marker}, folder.path(),
                          [&] { return QFile::exists(marker); }))
            state.SkipWithError("the bare dialog did not come up");
    }
}
BENCHMARK(BM_StartBareDialog)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// The bare program: a QApplication showing a dialog with a line of text and an OK button, which
// says so once it is shown.
int RunBareDialog(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("A bare dialog"), &dialog));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    layout->addWidget(buttons);
    dialog.resize(400, 300);
    dialog.show();
    const QString marker = QString::fromLocal8Bit(argv[2]);
    QTimer::singleShot(0, [marker] {
        QFile file(marker);
        file.open(QIODevice::WriteOnly);
    });
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--bare-dialog") == 0)
        return RunBareDialog(argc, argv);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
