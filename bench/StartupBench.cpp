// Start-up: from starting the program to its main window, beside a bare Qt dialog program started
// the same way. Both run offscreen as separate processes; the program counts as shown once its
// run log holds the last step of the main window's start ("all initial OK!"), the bare dialog (a
// line of text and an OK button) once it has been shown. The program runs from a copy of the
// build's program folder, so the build's own folder keeps no run log or lock.
//
//   build/bench/bench_StartupBench
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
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

// A copy of the build's program folder, without a run log or a lock of its own.
class ProgramFolder
{
public:
    ProgramFolder()
    {
        const QString from = QStringLiteral(QELOVAN_PROGRAM_DIR);
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString relative = QDir(from).relativeFilePath(file);
            if (relative == QLatin1String("prolog.txt")
                || relative.endsWith(QLatin1String(".lock")))
                continue;
            QDir().mkpath(QFileInfo(m_folder.filePath(relative)).path());
            QFile::copy(file, m_folder.filePath(relative));
        }
    }

    // Starts the program and waits for its main window; false on timeout.
    bool StartMainWindow() const
    {
        const QString log = m_folder.filePath(QStringLiteral("prolog.txt"));
        QFile::remove(log);
        static const QByteArray done = Utf16le("all initial OK!");
        return StartAndWait(m_folder.filePath(QStringLiteral("Qelovan-512")), {}, m_folder.path(),
            [&] { return FileContains(log, done); });
    }

    // Starts the bare dialog and waits for it; false on timeout.
    bool StartBareDialog() const
    {
        const QString marker = m_folder.filePath(QStringLiteral("shown"));
        QFile::remove(marker);
        return StartAndWait(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--bare-dialog"), marker }, m_folder.path(),
            [&] { return QFile::exists(marker); });
    }

private:
    QTemporaryDir m_folder;
};

double Milliseconds(const std::function<bool()>& start, bool& ok)
{
    QElapsedTimer timer;
    timer.start();
    ok = start() && ok;
    return timer.nsecsElapsed() / 1e6;
}

// The two starts alternate, so a busy machine slows both alike; the counters give each one's
// mean and their ratio.
void BM_StartMainWindowBesideBareDialog(benchmark::State& state)
{
    const ProgramFolder folder;
    double mainWindow = 0;
    double bare = 0;
    bool ok = true;
    for (auto _ : state) {
        bare += Milliseconds([&] { return folder.StartBareDialog(); }, ok);
        mainWindow += Milliseconds([&] { return folder.StartMainWindow(); }, ok);
    }
    if (!ok)
        state.SkipWithError("a program did not come up");
    const double n = double(state.iterations());
    state.counters["main_ms"] = mainWindow / n;
    state.counters["bare_ms"] = bare / n;
    state.counters["ratio"] = mainWindow / bare;
}
BENCHMARK(BM_StartMainWindowBesideBareDialog)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);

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
