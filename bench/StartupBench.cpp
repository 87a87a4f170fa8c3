// Start-up: from starting the program to the first paint of its main window, beside a bare Qt
// dialog program started the same way. Both run as separate processes on an X server and window
// manager of the benchmark's own (tools/desktop), and both clocks stop at the same event, seen
// from outside the processes: the X server's first report (Damage extension) of drawing into a
// window of the started process. The program runs from a copy of the build's program folder, so
// the build's own folder keeps no run log or lock.
//
// The counters give each start's median and minimum time, the median processor time it took up
// to its first paint (which a busy machine changes less), and the ratios of the program's to the
// bare dialog's. With QELOVAN_STARTUP_BASELINE naming the program folder of another build (an
// older commit's build/bin), that program starts in turn with the two, and its figures come
// alongside (base_*): old against new in one run.
//
//   build/bench/bench_StartupBench
//   QELOVAN_STARTUP_BASELINE=../old/build/bin build/bench/bench_StartupBench
#include "DesktopSession.h"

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
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <poll.h>
#include <string>
#include <vector>
#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace {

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

// Watches the desktop's X server for the first drawing into a window of a given process. Every
// window made on the root (the top-level windows of every client, before the window manager
// frames them) gets a damage object as it is made, so its first drawing is reported; the window's
// _NET_WM_PID, which Qt sets as it makes the window, tells whose it is. Qt makes its windows
// without a background, so the server paints nothing into them itself: the first drawing is the
// process's own first paint.
class FirstPaintWatch
{
public:
    FirstPaintWatch() = default;
    FirstPaintWatch(const FirstPaintWatch&) = delete;
    FirstPaintWatch& operator=(const FirstPaintWatch&) = delete;
    ~FirstPaintWatch()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
    }

    bool Open(const std::string& display, std::string& why)
    {
        m_connection = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(m_connection)) {
            why = "no connection to the X server on " + display;
            return false;
        }
        const xcb_query_extension_reply_t* damage
            = xcb_get_extension_data(m_connection, &xcb_damage_id);
        xcb_damage_query_version_reply_t* version = damage && damage->present
            ? xcb_damage_query_version_reply(m_connection,
                xcb_damage_query_version(
                    m_connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
                nullptr)
            : nullptr;
        if (!version) {
            why = "the X server has no Damage extension";
            return false;
        }
        free(version);
        m_damageNotify = damage->first_event + XCB_DAMAGE_NOTIFY;
        const char name[] = "_NET_WM_PID";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, sizeof name - 1, name), nullptr);
        if (!atom) {
            why = "no atom _NET_WM_PID";
            return false;
        }
        m_pidAtom = atom->atom;
        free(atom);
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &events);
        xcb_flush(m_connection);
        return true;
    }

    // Waits until a window of process pid is first drawn into; false when the deadline passes
    // first or the process ends.
    bool WaitForFirstPaint(qint64 pid, const QProcess& process, const QDeadlineTimer& deadline)
    {
        while (!deadline.hasExpired() && process.state() != QProcess::NotRunning) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                const bool painted = Handle(event, pid);
                free(event);
                if (painted)
                    return true;
            }
            if (xcb_connection_has_error(m_connection))
                return false;
            pollfd wait { xcb_get_file_descriptor(m_connection), POLLIN, 0 };
            poll(&wait, 1, int(std::clamp<qint64>(deadline.remainingTime(), 0, 100)));
        }
        return false;
    }

    // Handles what the server has said meanwhile (windows made and gone), so that the next wait
    // starts on a quiet queue.
    void Drain()
    {
        xcb_flush(m_connection);
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            Handle(event, -1);
            free(event);
        }
    }

private:
    // True when the event is the first paint of a window of process pid.
    bool Handle(const xcb_generic_event_t* event, qint64 pid)
    {
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<const xcb_create_notify_event_t*>(event);
            if (created->parent == m_root) {
                const xcb_damage_damage_t damage = xcb_generate_id(m_connection);
                xcb_damage_create(
                    m_connection, damage, created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(m_connection);
                m_owners[created->window] = 0;
            }
        } else if (type == XCB_DESTROY_NOTIFY) {
            // The server frees a window's damage object with the window.
            m_owners.erase(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window);
        } else if (type == m_damageNotify) {
            const auto* damaged = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
            const auto owner = m_owners.find(damaged->drawable);
            if (owner != m_owners.end() && pid > 0) {
                if (owner->second == 0)
                    owner->second = WindowPid(damaged->drawable);
                return owner->second == pid;
            }
        }
        return false;
    }

    qint64 WindowPid(xcb_window_t window) const
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection,
            xcb_get_property(m_connection, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        uint32_t pid = 0;
        if (reply && xcb_get_property_value_length(reply) == 4)
            std::memcpy(&pid, xcb_get_property_value(reply), 4);
        free(reply);
        return pid;
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pidAtom = 0;
    uint8_t m_damageNotify = 0;
    std::map<xcb_window_t, qint64> m_owners; // top-level windows, with their process once known
};

// The benchmark's desktop and what it watches there.
struct Desktop
{
    DesktopSession session;
    FirstPaintWatch watch;

    bool Start(std::string& why)
    {
        return session.Start(why) && watch.Open(session.Display(), why);
    }

    QProcessEnvironment Environment(const QString& home) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(session.Display()));
        // No session bus of the desktop's own, and the user's is none of the starts' business.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
        environment.insert(QStringLiteral("HOME"), home);
        return environment;
    }

    // Starts program and waits for its first paint, then ends it; ms is the time from the start
    // to the paint, cpuMs the process's processor time up to it. Returns false on timeout.
    bool StartAndWait(const QString& program, const QStringList& arguments, const QString& home,
        double& ms, double& cpuMs)
    {
        watch.Drain();
        QProcess process;
        process.setProcessEnvironment(Environment(home));
        QElapsedTimer timer;
        timer.start();
        process.start(program, arguments);
        const bool painted = process.waitForStarted(30000)
            && watch.WaitForFirstPaint(process.processId(), process, QDeadlineTimer(30000));
        ms = double(timer.nsecsElapsed()) / 1e6;
        cpuMs = CpuMs(process.processId());
        process.kill();
        process.waitForFinished(10000);
        return painted;
    }
};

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

    // Starts the program and waits for the first paint of its main window; false on timeout.
    bool StartMainWindow(Desktop& desktop, double& ms, double& cpuMs) const
    {
        return desktop.StartAndWait(
            m_folder.filePath(QStringLiteral("Qelovan-512")), {}, m_folder.path(), ms, cpuMs);
    }

    // Starts the bare dialog and waits for its first paint; false on timeout.
    bool StartBareDialog(Desktop& desktop, double& ms, double& cpuMs) const
    {
        return desktop.StartAndWait(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--bare-dialog") }, m_folder.path(), ms, cpuMs);
    }

private:
    QTemporaryDir m_folder;
};

// The times of one kind of start: from its start to its first paint, and the processor time it
// took.
class Starts
{
public:
    void Time(const std::function<bool(double& ms, double& cpuMs)>& start, bool& ok)
    {
        double ms = 0;
        double cpu = 0;
        ok = start(ms, cpu) && ok;
        m_ms.push_back(ms);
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
    Desktop desktop;
    std::string why;
    if (!desktop.Start(why)) {
        state.SkipWithError(("no desktop to start on: " + why).c_str());
        return;
    }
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
        bare.Time(
            [&](double& ms, double& cpu) { return folder.StartBareDialog(desktop, ms, cpu); }, ok);
        // Each build goes first as often as the other.
        if (baseline && oldFirst)
            old.Time([&](double& ms,
                         double& cpu) { return baseline->StartMainWindow(desktop, ms, cpu); },
                ok);
        mainWindow.Time(
            [&](double& ms, double& cpu) { return folder.StartMainWindow(desktop, ms, cpu); }, ok);
        if (baseline && !oldFirst)
            old.Time([&](double& ms,
                         double& cpu) { return baseline->StartMainWindow(desktop, ms, cpu); },
                ok);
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

// The bare program: a QApplication showing a dialog with a line of text and an OK button.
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
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--bare-dialog") == 0)
        return RunBareDialog(argc, argv);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
