// Start-up: from starting the program to its main window, beside a bare Qt dialog program started
// the same way. Both run offscreen as separate processes; the program counts as shown once its
// run log holds the last step of the main window's start ("all initial OK!"), the bare dialog (a
// line of text and an OK button) once it has been shown. The program runs from a copy of the
// build's program folder, so the build's own folder keeps no run log or lock.
//
// The counters give each start's median and minimum time, the median processor time it took
// (which a busy machine changes less), and the ratios of the program's to the bare dialog's. With
// QELOVAN_STARTUP_BASELINE naming the program folder of another build (an older commit's
// build/bin), that program starts in turn with the two, and its figures come alongside (base_*):
// old against new in one run.
//
//   build/bench/bench_StartupBench
//   QELOVAN_STARTUP_BASELINE=../old/build/bin build/bench/bench_StartupBench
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
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

QProcessEnvironment Offscreen(const QString& home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home);
    return environment;
}

// The processor time a process has had so far, its threads' together, in milliseconds: what its
// start cost, whatever else the machine was doing.
double CpuMs(qint64 pid)
{
    double ns = 0;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks + QLatin1Char('/') + task + QStringLiteral("/schedstat"));
        if (schedstat.open(QIODevice::ReadOnly))
            ns += schedstat.readAll().split(' ').value(0).toDouble();
    }
    return ns / 1e6;
}

// Starts program, waits until ready() says it is shown, then ends it; cpuMs is its processor
// time up to then. Returns false on timeout.
bool StartAndWait(const QString& program, const QStringList& arguments, const QString& home,
    const std::function<bool()>& ready, double& cpuMs)
{
    QProcess process;
    process.setProcessEnvironment(Offscreen(home));
    process.start(program, arguments);
    QDeadlineTimer deadline(30000);
    bool shown = false;
    while (!deadline.hasExpired() && !(shown = ready()))
        QThread::usleep(500);
    cpuMs = CpuMs(process.processId());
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
    explicit ProgramFolder(const QString& from)
    {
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
    bool StartMainWindow(double& cpuMs) const
    {
        const QString log = m_folder.filePath(QStringLiteral("prolog.txt"));
        QFile::remove(log);
        static const QByteArray done = Utf16le("all initial OK!");
        return StartAndWait(
            m_folder.filePath(QStringLiteral("Qelovan-512")), {}, m_folder.path(),
            [&] { return FileContains(log, done); }, cpuMs);
    }

    // Starts the bare dialog and waits for it; false on timeout.
    bool StartBareDialog(double& cpuMs) const
    {
        const QString marker = m_folder.filePath(QStringLiteral("shown"));
        QFile::remove(marker);
        return StartAndWait(
            QCoreApplication::applicationFilePath(), { QStringLiteral("--bare-dialog"), marker },
            m_folder.path(), [&] { return QFile::exists(marker); }, cpuMs);
    }

private:
    QTemporaryDir m_folder;
};

// The times of one kind of start: from its start to its window, and the processor time it took.
class Starts
{
public:
    void Time(const std::function<bool(double& cpuMs)>& start, bool& ok)
    {
        QElapsedTimer timer;
        timer.start();
        double cpu = 0;
        ok = start(cpu) && ok;
        m_ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        m_cpuMs.push_back(cpu);
    }

    void Report(benchmark::State& state, const std::string& name, const Starts& bare) const
    {
        state.counters[name + "_ms"] = Median(m_ms);
        state.counters[name + "_min_ms"] = Min(m_ms);
        state.counters[name + "_cpu_ms"] = Median(m_cpuMs);
        if (&bare == this)
            return;
        state.counters[name + "_ratio"] = Median(m_ms) / Median(bare.m_ms);
        state.counters[name + "_min_ratio"] = Min(m_ms) / Min(bare.m_ms);
        state.counters[name + "_cpu_ratio"] = Median(m_cpuMs) / Median(bare.m_cpuMs);
    }

private:
    static double Median(std::vector<double> values)
    {
        std::sort(values.begin(), values.end());
        const size_t n = values.size();
        return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }
    static double Min(const std::vector<double>& values)
    {
        return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
    }

    std::vector<double> m_ms;
    std::vector<double> m_cpuMs;
};

// The starts alternate, so a busy machine slows them alike.
void BM_StartMainWindowBesideBareDialog(benchmark::State& state)
{
    const ProgramFolder folder(QStringLiteral(QELOVAN_PROGRAM_DIR));
    const QString baselineFrom = qEnvironmentVariable("QELOVAN_STARTUP_BASELINE");
    std::unique_ptr<ProgramFolder> baseline;
    if (!baselineFrom.isEmpty())
        baseline = std::make_unique<ProgramFolder>(baselineFrom);
    Starts mainWindow;
    Starts old;
    Starts bare;
    bool ok = true;
    bool oldFirst = false;
    for (auto _ : state) {
        bare.Time([&](double& cpu) { return folder.StartBareDialog(cpu); }, ok);
        // Each build goes first as often as the other.
        if (baseline && oldFirst)
            old.Time([&](double& cpu) { return baseline->StartMainWindow(cpu); }, ok);
        mainWindow.Time([&](double& cpu) { return folder.StartMainWindow(cpu); }, ok);
        if (baseline && !oldFirst)
            old.Time([&](double& cpu) { return baseline->StartMainWindow(cpu); }, ok);
        oldFirst = !oldFirst;
    }
    if (!ok)
        state.SkipWithError("a program did not come up");
    bare.Report(state, "bare", bare);
    mainWindow.Report(state, "main", bare);
    if (baseline)
        old.Report(state, "base", bare);
}
BENCHMARK(BM_StartMainWindowBesideBareDialog)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(30);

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
