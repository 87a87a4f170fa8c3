// The client list over registers of 10,000 and 50,000 clients: filling the list of all clients,
// and a search, both as the dialog runs them (reading the register and filling the list
// control). The register file stays as it is between runs, as while the dialog is open.
//
// bench_ClientListBench --peak=N opens the dialog on a register of N clients (which fills the
// list), fills and searches once more and prints the process's largest resident size.
#include "core/SharedState.h"
#include "register/CClientListDlg.h"
#include "register/RegisterRules.h"
#include "resources/dialogs/ClientListDialog.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include <sys/resource.h>

namespace {

const int kSizes[] = { 10000, 50000 };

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

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--peak=", 7) == 0)
            return PeakMemory(std::atoi(argv[i] + 7));
    }
    RegisterBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_register.reset();
    return 0;
}
