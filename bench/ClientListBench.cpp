// The client list over a register of 10,000 clients: filling the list of all clients, and a
// search, both as the dialog runs them (reading the register and filling the list control).
#include "core/SharedState.h"
#include "register/CClientListDlg.h"
#include "register/RegisterRules.h"
#include "resources/dialogs/ClientListDialog.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kClients = 10000;

// A program folder whose user 001 has 10,000 clients with every key filled, as a register grows
// in years of use (about 9 MB).
class Register
{
public:
    Register()
    {
        const char* const first[] = { "Anna", "Ben", "Cleo", "Dana", "Elif", "Farid", "Grete",
            "Hiro", "Inès", "Jonas", "Katya", "Liam", "Mara", "Nils" };
        const char* const last[] = { "Berg", "Okafor", "Marchetti", "Ek", "Yılmaz", "Haddad",
            "Holm", "Tanaka", "Laurent", "Weber", "Morozova", "Byrne" };
        QString names;
        QString records;
        for (int n = 1; n <= kClients; ++n) {
            const QString id = IdText(n);
            const QString name = QStringLiteral("%1 %2 %3")
                                     .arg(QString::fromUtf8(first[n % std::size(first)]),
                                         QString::fromUtf8(last[(n / 7) % std::size(last)]))
                                     .arg(n);
            names += name + QLatin1Char('=') + id + QLatin1String("\r\n");
            records += QStringLiteral("[%1]\r\nCreation Date=%2/%3/20%4\r\nName=%5\r\n"
                                      "Sex=%6\r\nAge=%7\r\nAddress1=%8 Long Example Street\r\n"
                                      "Address2=Some Town, AB%9 2CD\r\n")
                           .arg(id)
                           .arg(n % 28 + 1, 2, 10, QLatin1Char('0'))
                           .arg(n % 12 + 1, 2, 10, QLatin1Char('0'))
                           .arg(n % 20 + 10)
                           .arg(name, n % 2 ? QStringLiteral("Female") : QStringLiteral("Male"))
                           .arg(n % 90)
                           .arg(n % 500)
                           .arg(n % 100)
                + QStringLiteral("Phone=0201 55 %1\r\nMobile=0170 %1\r\nPicture=\r\n"
                                 "Reference=R-%1\r\nemail=client%1@example.com\r\n"
                                 "Year=%2\r\nMonth=%3\r\nSortedID=%4\r\n")
                      .arg(n)
                      .arg(n % 100 + 10)
                      .arg(n % 12)
                      .arg(SortedIdText(n));
        }
        const QString text
            = QStringLiteral("[CustomerID]\r\nlastID=%1\r\n[Name]\r\n").arg(IdText(kClients))
            + names + records;
        const QString app = m_dir.path() + QLatin1Char('/');
        QFile file(app + QStringLiteral("001.ini"));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the register");
        file.write("\xFF\xFE", 2);
        file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        file.close();

        m_state.SetProgramFolder(app);
        m_state.m_strLanguageFile = app + QStringLiteral("Elanguage.ini");
        m_state.m_strUserID = QStringLiteral("001");
        m_state.m_strUserFolder = app + QStringLiteral("001");
        m_dialog = std::make_unique<CClientListDlg>(m_state);
        m_dialog->Create(nullptr);
    }

    CClientListDlg& Dialog() { return *m_dialog; }

private:
    QTemporaryDir m_dir;
    SharedState m_state;
    std::unique_ptr<CClientListDlg> m_dialog;
};

// Made at first use and destroyed by main while the QApplication still exists, which the
// dialog in it needs to the end.
std::unique_ptr<Register> g_register;

Register& TheRegister()
{
    if (!g_register)
        g_register = std::make_unique<Register>();
    return *g_register;
}

void BM_FillClientList(benchmark::State& state)
{
    CClientListDlg& dialog = TheRegister().Dialog();
    for (auto _ : state)
        dialog.FillClientList();
    state.SetItemsProcessed(state.iterations() * kClients);
}
BENCHMARK(BM_FillClientList)->Unit(benchmark::kMillisecond);

// Texts: an empty one lists every client; "an" finds many names; "1975" birthdays.
void BM_StartSearch(benchmark::State& state)
{
    static const char* const texts[] = { "", "an", "1975", "Hiro*Berg" };
    CClientListDlg& dialog = TheRegister().Dialog();
    dialog.SetDlgItemText(
        ClientListDialog::IDC_SEARCH_TEXT, QString::fromUtf8(texts[state.range(0)]));
    for (auto _ : state)
        dialog.StartSearch();
    state.SetLabel(texts[state.range(0)]);
    state.SetItemsProcessed(state.iterations() * kClients);
}
BENCHMARK(BM_StartSearch)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TheRegister(); // made before any timing
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_register.reset();
    return 0;
}
