// Settings-file costs on a client register of 10,000 clients with 14 keys each (about 8 MB):
// the first read, which parses the file; a read after it, which the cache serves; one write,
// which replaces the whole file on disk. Then 2,000 new keys of one section (a product list)
// written in one batch, against the same keys written one by one.
#include "core/CIni.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr int kClients = 10000;
const char* const kKeys[] = { "Creation Date", "Name", "Sex", "Age", "Address1", "Address2",
    "Phone", "Mobile", "Picture", "Reference", "email", "Year", "Month", "SortedID" };
constexpr int kKeyCount = int(std::size(kKeys));

QString ClientId(int n)
{
    return QStringLiteral("%1").arg(n + 1, 3, 10, QLatin1Char('0'));
}

class Register
{
public:
    Register()
    {
        QString text;
        text.reserve(4'200'000);
        for (int n = 0; n < kClients; ++n) {
            const QString id = ClientId(n);
            const QString n4 = QStringLiteral("%1").arg(n + 1, 4, 10, QLatin1Char('0'));
            const QString values[kKeyCount] = {
                QStringLiteral("%1/%2/20%3").arg(n % 28 + 1).arg(n % 12 + 1).arg(n % 24 + 10),
                QStringLiteral("Client %1 Example-Surname").arg(id),
                QStringLiteral("female"),
                QString::number(n % 90 + 10),
                QStringLiteral("%1 Long Example Street, Flat %2").arg(n % 500).arg(n % 40),
                QStringLiteral("Some Town, Some County, AB%1 2CD").arg(n % 100),
                QStringLiteral("+44 20 7946 ") + n4,
                QStringLiteral("+44 7700 900") + n4,
                QStringLiteral("/home/practitioner/Qelovan-512/001/%1/001%1.jpg").arg(id),
                QStringLiteral("Referred by a colleague, see notes|second line"),
                QStringLiteral("client.%1@example.com").arg(id),
                QString::number(n % 100),
                QString::number(n % 12),
                n4,
            };
            text += QLatin1Char('[') + id + QLatin1String("]\r\n");
            for (int k = 0; k < kKeyCount; ++k) {
                text += QLatin1String(kKeys[k]) + QLatin1Char('=') + values[k];
                text += QLatin1String("\r\n");
            }
        }
        m_path = m_dir.filePath(QStringLiteral("001.ini"));
        QFile file(m_path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(m_path));
        file.write("\xFF\xFE", 2);
        file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        m_bytes = file.size();
        m_ini.SetFile(m_path);

        std::mt19937 random(512);
        for (int i = 0; i < 4096; ++i) {
            m_sections.push_back(ClientId(int(random() % kClients)));
            m_keys.push_back(QString::fromLatin1(kKeys[random() % kKeyCount]));
        }
    }

    // Makes the next read see a changed file, as after another program's write.
    void Touch()
    {
        const long nanoseconds = long(++m_touches % 1'000'000'000);
        const timespec times[2] = { { 0, UTIME_OMIT }, { 1'600'000'000, nanoseconds } };
        ::utimensat(AT_FDCWD, QFile::encodeName(m_path).constData(), times, 0);
    }

    CIni& Ini() { return m_ini; }
    const QString& Section(size_t i) const { return m_sections[i % m_sections.size()]; }
    const QString& Key(size_t i) const { return m_keys[i % m_keys.size()]; }
    double Megabytes() const { return double(m_bytes) / 1e6; }
    // A value never written before, so every write really rewrites the file.
    QString NextValue() { return QStringLiteral("value %1").arg(++m_writes); }

private:
    QTemporaryDir m_dir;
    QString m_path;
    qint64 m_bytes = 0;
    CIni m_ini;
    std::vector<QString> m_sections;
    std::vector<QString> m_keys;
    quint64 m_touches = 0;
    quint64 m_writes = 0;
};

Register& TheRegister()
{
    static Register reg;
    return reg;
}

void BM_FirstRead(benchmark::State& state)
{
    Register& reg = TheRegister();
    size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        reg.Touch();
        state.ResumeTiming();
        benchmark::DoNotOptimize(reg.Ini().GetString(reg.Section(i), reg.Key(i)));
        ++i;
    }
    state.counters["file_MB"] = reg.Megabytes();
}
BENCHMARK(BM_FirstRead)->Unit(benchmark::kMillisecond);

void BM_GetStringAfterFirstRead(benchmark::State& state)
{
    Register& reg = TheRegister();
    reg.Ini().GetString(reg.Section(0), reg.Key(0));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(reg.Ini().GetString(reg.Section(i), reg.Key(i)));
        ++i;
    }
}
BENCHMARK(BM_GetStringAfterFirstRead)->Unit(benchmark::kMicrosecond);

void BM_WriteString(benchmark::State& state)
{
    Register& reg = TheRegister();
    reg.Ini().GetString(reg.Section(0), reg.Key(0));
    size_t i = 0;
    for (auto _ : state) {
        if (!reg.Ini().WriteString(reg.Section(i), reg.Key(i), reg.NextValue()))
            state.SkipWithError("write failed");
        ++i;
    }
}
BENCHMARK(BM_WriteString)->Unit(benchmark::kMillisecond);

// A product list's file as it starts: a few sections, the products to come in [Products].
QString FreshProductList(QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("EIrisProd.ini"));
    QFile::remove(path);
    CIni ini;
    ini.SetFile(path);
    ini.WriteString(QStringLiteral("Info"), QStringLiteral("Name"), QStringLiteral("Iris"));
    ini.WriteString(QStringLiteral("Products"), QStringLiteral("total"), QStringLiteral("0"));
    ini.WriteString(QStringLiteral("Extra"), QStringLiteral("Enable"), QStringLiteral("1"));
    return path;
}

void WriteProducts(CIni& ini, int count)
{
    const QString section = QStringLiteral("Products");
    for (int i = 1; i <= count; ++i) {
        ini.WriteString(section, QString::number(i),
            QStringLiteral("Product %1|Recommended for zone %2").arg(i).arg(i % 84));
    }
}

void BM_Batch2000Keys(benchmark::State& state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        CIni ini;
        ini.SetFile(FreshProductList(dir));
        state.ResumeTiming();
        CIni::Batch batch(ini);
        WriteProducts(ini, 2000);
        if (!batch.Commit())
            state.SkipWithError("commit failed");
    }
}
BENCHMARK(BM_Batch2000Keys)->Unit(benchmark::kMillisecond);

void BM_OneByOne2000Keys(benchmark::State& state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        CIni ini;
        ini.SetFile(FreshProductList(dir));
        state.ResumeTiming();
        WriteProducts(ini, 2000);
    }
}
BENCHMARK(BM_OneByOne2000Keys)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
