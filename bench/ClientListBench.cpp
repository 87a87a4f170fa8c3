// The client list over registers of 10,000, 50,000 and 100,000 clients: filling the list of all
// clients, and a search, both as the dialog runs them (reading the register and filling the list
// control). The register file stays as it is between runs, as while the dialog is open.
//
// BM_ClientListGrowth gives, in one run, the median time of the fill and of each search at each
// size, how much each grows from the smallest register to the next (the *_ratio counters; 5 is
// linear) and to the largest (*_ratio_100000; 10 is linear), and the largest resident size of a
// process that opens the list on each (peak_*_kB). Its rounds run in a child process that holds
// every register and times one round of every operation at each size when asked. With
// QELOVAN_CLIENTLIST_BASELINE naming another build's bench_ClientListBench (an older commit's
// build/bench), that build serves rounds too, in turn with this one, and its figures come alongside
// (base_*): old against new in one run.
//
//   build/bench/bench_ClientListBench --benchmark_filter=Growth
//   QELOVAN_CLIENTLIST_BASELINE=<older build>/bench/bench_ClientListBench
//       build/bench/bench_ClientListBench --benchmark_filter=Growth   (one command)
//
// bench_ClientListBench --peak=N opens the dialog on a register of N clients (which fills the
// list), fills and searches once more and prints the process's largest resident size;
// bench_ClientListBench --serve holds every register and answers each line "round" on its input
// with one line of times.
#include "core/SharedState.h"
#include "register/CClientListDlg.h"
#include "register/RegisterRules.h"
#include "resources/dialogs/ClientListDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>

namespace {

const int kSizes[] = { 10000, 50000, 100000 };

// A program folder whose user 001 has that many clients with every key filled, as a register
// grows in years of use (about 0.85 kB a client). The file is written as it is made, so making
// it adds nothing to the process's peak memory.
class Register
{
public:
    explicit Register(int clients)
        : m_clients(clients)
    {
        const QString app = m_dir.path() + QLatin1Char('/');
        QFile file(app + QStringLiteral("001.ini"));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the register");
        const auto write = [&file](const QString& text) {
            file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        };
        file.write("\xFF\xFE", 2);
        write(QStringLiteral("[CustomerID]\r\nlastID=%1\r\n[Name]\r\n").arg(IdText(clients)));
        for (int n = 1; n <= clients; ++n)
            write(Name(n) + QLatin1Char('=') + IdText(n) + QLatin1String("\r\n"));
        for (int n = 1; n <= clients; ++n) {
            write(QStringLiteral("[%1]\r\nCreation Date=%2/%3/20%4\r\nName=%5\r\n"
                                 "Sex=%6\r\nAge=%7\r\nAddress1=%8 Long Example Street\r\n"
                                 "Address2=Some Town, AB%9 2CD\r\n")
                      .arg(IdText(n))
                      .arg(n % 28 + 1, 2, 10, QLatin1Char('0'))
                      .arg(n % 12 + 1, 2, 10, QLatin1Char('0'))
                      .arg(n % 20 + 10)
                      .arg(Name(n), n % 2 ? QStringLiteral("Female") : QStringLiteral("Male"))
                      .arg(n % 90)
                      .arg(n % 500)
                      .arg(n % 100)
                + QStringLiteral("Phone=0201 55 %1\r\nMobile=0170 %1\r\nPicture=\r\n"
                                 "Reference=R-%1\r\nemail=client%1@example.com\r\n"
                                 "Year=%2\r\nMonth=%3\r\nSortedID=%4\r\n")
                      .arg(n)
                      .arg(n % 100 + 10)
                      .arg(n % 12)
                      .arg(SortedIdText(n)));
        }
        file.close();
        // A register written within the file system's clock tick is compared byte for byte at
        // every read, since another write in the same tick would look the same: the benchmark
        // times the usual case, a register that has stood a while (two seconds covers times kept
        // to the second too).
        std::this_thread::sleep_for(std::chrono::milliseconds(2100));

        m_state.SetProgramFolder(app);
        m_state.m_strLanguageFile = app + QStringLiteral("Elanguage.ini");
        m_state.m_strUserID = QStringLiteral("001");
        m_state.m_strUserFolder = app + QStringLiteral("001");
        m_dialog = std::make_unique<CClientListDlg>(m_state);
        m_dialog->Create(nullptr);
    }

    int Clients() const { return m_clients; }
    CClientListDlg& Dialog() { return *m_dialog; }

private:
    static QString Name(int n)
    {
        static const char* const first[] = { "Anna", "Ben", "Cleo", "Dana", "Elif", "Farid",
            "Grete", "Hiro", "Inès", "Jonas", "Katya", "Liam", "Mara", "Nils" };
        static const char* const last[] = { "Berg", "Okafor", "Marchetti", "Ek", "Yılmaz", "Haddad",
            "Holm", "Tanaka", "Laurent", "Weber", "Morozova", "Byrne" };
        return QStringLiteral("%1 %2 %3")
            .arg(QString::fromUtf8(first[n % std::size(first)]),
                QString::fromUtf8(last[(n / 7) % std::size(last)]))
            .arg(n);
    }

    int m_clients;
    QTemporaryDir m_dir;
    SharedState m_state;
    std::unique_ptr<CClientListDlg> m_dialog;
};

// One register at a time, made before the timing of the first benchmark of its size and
// destroyed by main while the QApplication still exists, which the dialog in it needs to the end.
std::unique_ptr<Register> g_register;

Register& TheRegister(int clients)
{
    if (!g_register || g_register->Clients() != clients) {
        g_register.reset();
        g_register = std::make_unique<Register>(clients);
    }
    return *g_register;
}

void FillClientList(benchmark::State& state, int clients)
{
    CClientListDlg& dialog = TheRegister(clients).Dialog();
    for (auto _ : state)
        dialog.FillClientList();
    state.SetItemsProcessed(state.iterations() * clients);
}

// Texts: an empty one lists every client; "an" finds many names; "1975" birthdays.
const char* const kSearchTexts[] = { "", "an", "1975", "Hiro*Berg" };

void StartSearch(benchmark::State& state, int clients, const char* text)
{
    CClientListDlg& dialog = TheRegister(clients).Dialog();
    dialog.SetDlgItemText(ClientListDialog::IDC_SEARCH_TEXT, QString::fromUtf8(text));
    for (auto _ : state)
        dialog.StartSearch();
    state.SetLabel(text);
    state.SetItemsProcessed(state.iterations() * clients);
}

// The sizes one after the other, so only one register is ever held.
void RegisterBenchmarks()
{
    for (const int clients : kSizes) {
        benchmark::RegisterBenchmark(
            ("BM_FillClientList/" + std::to_string(clients)).c_str(), FillClientList, clients)
            ->Unit(benchmark::kMillisecond);
        for (int i = 0; i < int(std::size(kSearchTexts)); ++i)
            benchmark::RegisterBenchmark(
                ("BM_StartSearch/" + std::to_string(i) + "/" + std::to_string(clients)).c_str(),
                StartSearch, clients, kSearchTexts[i])
                ->Unit(benchmark::kMillisecond);
    }
}

// The largest resident size of a process that opens the list on N clients, fills it once more
// and searches once.
int PeakMemory(int clients)
{
    Register& reg = TheRegister(clients);
    reg.Dialog().FillClientList();
    reg.Dialog().SetDlgItemText(ClientListDialog::IDC_SEARCH_TEXT, QString());
    reg.Dialog().StartSearch();
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("clients=%d max_rss_kB=%ld\n", clients, usage.ru_maxrss);
    g_register.reset();
    return 0;
}

double Ms(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Holds a register of each size and answers every line "round" with one line of times, each
// "<operation>/<clients>=<ms>": the fill and each search once at each size, the sizes in
// ascending and descending order by turns, so that none always runs on the caches another left.
int Serve()
{
    std::vector<std::unique_ptr<Register>> registers;
    for (const int clients : kSizes)
        registers.push_back(std::make_unique<Register>(clients));
    std::cout << "ready" << std::endl;
    bool smallFirst = true;
    for (std::string line; std::getline(std::cin, line) && line == "round";) {
        std::ostringstream times;
        for (int k = 0; k < int(registers.size()); ++k) {
            Register& reg = *registers[smallFirst ? k : registers.size() - 1 - k];
            CClientListDlg& dialog = reg.Dialog();
            const std::string size = "/" + std::to_string(reg.Clients());
            times << " fill" << size << '=' << Ms([&] { dialog.FillClientList(); });
            for (int i = 0; i < int(std::size(kSearchTexts)); ++i) {
                dialog.SetDlgItemText(
                    ClientListDialog::IDC_SEARCH_TEXT, QString::fromUtf8(kSearchTexts[i]));
                times << " search" << i << size << '=' << Ms([&] { dialog.StartSearch(); });
            }
        }
        smallFirst = !smallFirst;
        std::cout << times.str() << std::endl;
    }
    return 0;
}

// One build's bench serving rounds (Serve), and its peak memory.
class Build
{
public:
    explicit Build(const QString& bench)
        : m_bench(bench)
    {
        m_server.start(bench, { QStringLiteral("--serve") });
        m_ok = m_server.waitForStarted(30000) && ReadLine() == "ready";
    }
    ~Build()
    {
        m_server.closeWriteChannel();
        if (!m_server.waitForFinished(30000))
            m_server.kill();
    }

    bool Ok() const { return m_ok; }

    // A round whose times are not kept: the first finds colder caches than the others.
    void Warm()
    {
        Round();
        m_ms.clear();
    }

    void Round()
    {
        m_server.write("round\n");
        m_server.waitForBytesWritten(30000);
        const std::string times = ReadLine();
        m_ok = m_ok && !times.empty();
        std::istringstream line(times);
        for (std::string item; line >> item;) {
            const size_t eq = item.find('=');
            if (eq != std::string::npos)
                m_ms[item.substr(0, eq)].push_back(std::stod(item.substr(eq + 1)));
        }
    }

    // The largest resident size of a process of this build that opens the list on N clients.
    long PeakKb(int clients) const
    {
        QProcess peak;
        peak.start(m_bench, { QStringLiteral("--peak=%1").arg(clients) });
        peak.waitForFinished(600000);
        const QByteArray out = peak.readAllStandardOutput();
        const qsizetype at = out.indexOf("max_rss_kB=");
        return at < 0 ? 0 : out.mid(at + 11).trimmed().toLong();
    }

    void Report(benchmark::State& state, const std::string& prefix) const
    {
        const std::string small = "/" + std::to_string(kSizes[0]);
        for (const auto& [name, ms] : m_ms) {
            if (name.size() < small.size()
                || name.compare(name.size() - small.size(), small.size(), small) != 0)
                continue;
            const std::string operation = name.substr(0, name.size() - small.size());
            const double smallMs = Median(ms);
            state.counters[prefix + operation + "_" + std::to_string(kSizes[0]) + "_ms"] = smallMs;
            for (size_t k = 1; k < std::size(kSizes); ++k) {
                const auto larger = m_ms.find(operation + "/" + std::to_string(kSizes[k]));
                if (larger == m_ms.end())
                    continue;
                const double largeMs = Median(larger->second);
                const std::string size = std::to_string(kSizes[k]);
                state.counters[prefix + operation + "_" + size + "_ms"] = largeMs;
                state.counters[prefix + operation + (k == 1 ? "_ratio" : "_ratio_" + size)]
                    = largeMs / smallMs;
            }
        }
        for (const int clients : kSizes)
            state.counters[prefix + "peak_" + std::to_string(clients) + "_kB"]
                = double(PeakKb(clients));
    }

private:
    std::string ReadLine()
    {
        while (!m_server.canReadLine() && m_server.state() == QProcess::Running)
            m_server.waitForReadyRead(600000);
        return m_server.readLine().trimmed().toStdString();
    }

    static double Median(std::vector<double> values)
    {
        std::sort(values.begin(), values.end());
        const size_t n = values.size();
        return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }

    QString m_bench;
    QProcess m_server;
    bool m_ok = false;
    std::map<std::string, std::vector<double>> m_ms; // "<operation>/<clients>": the rounds' times
};

// The rounds of the builds alternate, so a busy machine slows them alike; each build's first
// round only warms it up.
void BM_ClientListGrowth(benchmark::State& state)
{
    Build build(QCoreApplication::applicationFilePath());
    const QString baselineBench = qEnvironmentVariable("QELOVAN_CLIENTLIST_BASELINE");
    std::unique_ptr<Build> baseline;
    if (!baselineBench.isEmpty())
        baseline = std::make_unique<Build>(baselineBench);
    if (!build.Ok() || (baseline && !baseline->Ok())) {
        state.SkipWithError("a bench did not come up to serve rounds");
        return;
    }
    for (Build* each : { &build, baseline.get() }) {
        if (each)
            each->Warm();
    }
    bool baselineFirst = false;
    for (auto _ : state) {
        // Each build goes first as often as the other.
        if (baseline && baselineFirst)
            baseline->Round();
        build.Round();
        if (baseline && !baselineFirst)
            baseline->Round();
        baselineFirst = !baselineFirst;
    }
    if (!build.Ok() || (baseline && !baseline->Ok())) {
        state.SkipWithError("a bench stopped serving rounds");
        return;
    }
    build.Report(state, "");
    if (baseline)
        baseline->Report(state, "base_");
}
BENCHMARK(BM_ClientListGrowth)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(15);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--peak=", 7) == 0)
            return PeakMemory(std::atoi(argv[i] + 7));
        if (std::strcmp(argv[i], "--serve") == 0)
            return Serve();
    }
    RegisterBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_register.reset();
    return 0;
}
