// Settings-file costs on a client register of 10,000 clients with 14 keys each (about 8 MB):
// the first read, which parses the file; a read after it, which the cache serves; one write,
// which replaces the whole file on disk; a read right after a write. Then 2,000 new keys of one
// section (a product list) written in one batch, against the same keys written one by one. Last,
// the table that finds a register's sections by name (NameIndex) against a standard container
// doing the same.
#include "core/CIni.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
// Built against older trees too, for comparison, which lack the name index.
#if __has_include("platform/profile/NameIndex.h")
#include "platform/profile/NameIndex.h"
#include "platform/profile/Names.h"
#define HAVE_NAME_INDEX 1
#endif

#include <algorithm>
#include <random>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kClients = 10000;
const char* const kKeys[] = { "Creation Date", "Name", "Sex", "Age", "Address1", "Address2",
    "Phone", "Mobile", "Picture", "Reference", "email", "Year", "Month", "SortedID" };
constexpr int kKeyCount = int(std::size(kKeys));

QString ClientId(int n)
{
    return QStringLiteral("%1").arg(n + 1, 3, 10, QLatin1Char('0'));
}

constexpr int kListed = 1000;

QString Listed(int n)
{
    return QStringLiteral("Client %1").arg(n);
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
        // A thousand of the clients named in a list, as a register's [Name] section names them.
        text += QLatin1String("[List]\r\n");
        for (int n = 0; n < kListed; ++n)
            text += Listed(n) + QLatin1Char('=') + ClientId(n * 7 % kClients)
                + QLatin1String("\r\n");
        m_path = m_dir.filePath(QStringLiteral("001.ini"));
        m_text = text;
        Rewrite();
        m_ini.SetFile(m_path);

        std::mt19937 random(512);
        for (int i = 0; i < 4096; ++i) {
            m_sections.push_back(ClientId(int(random() % kClients)));
            m_keys.push_back(QString::fromLatin1(kKeys[random() % kKeyCount]));
        }
    }

    // Writes the register as another program would, its first line changed each time, so the
    // next read parses the file afresh.
    void Rewrite()
    {
        QFile file(m_path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(m_path));
        const QString head = QStringLiteral("[Head]\r\nrewrite=%1\r\n").arg(++m_rewrites, 8);
        file.write("\xFF\xFE", 2);
        file.write(reinterpret_cast<const char*>(head.utf16()), head.size() * 2);
        file.write(reinterpret_cast<const char*>(m_text.utf16()), m_text.size() * 2);
        m_bytes = file.size();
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
    QString m_text;
    quint64 m_rewrites = 0;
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
        reg.Rewrite();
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

void BM_ReadAfterWrite(benchmark::State& state)
{
    Register& reg = TheRegister();
    reg.Ini().GetString(reg.Section(0), reg.Key(0));
    size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!reg.Ini().WriteString(reg.Section(i), reg.Key(i), reg.NextValue()))
            state.SkipWithError("write failed");
        state.ResumeTiming();
        benchmark::DoNotOptimize(reg.Ini().GetString(reg.Section(i + 1), reg.Key(i + 1)));
        ++i;
    }
}
// A fixed count: the untimed write costs thousands of times the read, which alone is timed.
BENCHMARK(BM_ReadAfterWrite)->Unit(benchmark::kMicrosecond)->Iterations(200);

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

// The keys of a thousand client records read at once, found through the list that names them,
// as the client list reads them: each section's lines set against every key asked for, and every
// value made into a string.
void BM_ChosenKeysOfSections(benchmark::State& state)
{
    Register& reg = TheRegister();
    QStringList listed;
    for (int n = 0; n < kListed; ++n)
        listed.append(Listed(n));
    QStringList keys;
    for (const char* key : kKeys)
        keys.append(QString::fromLatin1(key));
    for (auto _ : state) {
        reg.Ini().ForEachListedSection(QStringLiteral("List"), listed, keys,
            [&](qsizetype, QStringView, const CIniValues& values) {
                for (qsizetype j = 0; j < keys.size(); ++j)
                    benchmark::DoNotOptimize(values.GetString(j));
            });
    }
}
BENCHMARK(BM_ChosenKeysOfSections)->Unit(benchmark::kMicrosecond);

// A section of that many keys, as a client record (14) or a language file's section holds them,
// with its key names in a random order of look-up.
struct KeyedSection
{
    explicit KeyedSection(int count)
    {
        QString text = QStringLiteral("[Other]\r\nName=x\r\n[Sec]\r\n");
        for (int i = 0; i < count; ++i) {
            keys.append(count == kKeyCount ? QString::fromLatin1(kKeys[i])
                                           : QStringLiteral("string_%1").arg(i * 7919 % 10007));
            text += keys.last() + QStringLiteral("=text %1\r\n").arg(i);
        }
        QFile file(dir.filePath(QStringLiteral("Sec.ini")));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the section");
        file.write("\xFF\xFE", 2);
        file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        file.close();
        ini.SetFile(file.fileName());
        std::mt19937 random(512);
        for (int i = 0; i < 4096; ++i)
            order.push_back(keys[qsizetype(random() % size_t(count))].toUpper());
    }
    QTemporaryDir dir;
    CIni ini;
    QStringList keys;
    std::vector<QString> order;
};

// Keys looked up in a section read whole (CIni::GetSection), as a record's reader does.
void BM_SectionReadWholeLookup(benchmark::State& state)
{
    const KeyedSection s(int(state.range(0)));
    const CIniSection section = s.ini.GetSection(QStringLiteral("sec"));
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(section.GetString(s.order[i++ % s.order.size()]));
}
BENCHMARK(BM_SectionReadWholeLookup)->Arg(14)->Arg(40)->Arg(2000)->Unit(benchmark::kNanosecond);

// A section read whole and each of its keys looked up once: what the reader pays in all.
void BM_SectionReadWholeEveryKey(benchmark::State& state)
{
    const KeyedSection s(int(state.range(0)));
    s.ini.GetString(QStringLiteral("Sec"), s.keys.first());
    for (auto _ : state) {
        const CIniSection section = s.ini.GetSection(QStringLiteral("sec"));
        for (const QString& key : s.keys)
            benchmark::DoNotOptimize(section.GetString(key));
    }
}
BENCHMARK(BM_SectionReadWholeEveryKey)->Arg(14)->Arg(40)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Keys looked up in the file, one read each, as the cache holds it.
void BM_SectionKeyInFile(benchmark::State& state)
{
    const KeyedSection s(int(state.range(0)));
    const QString section = QStringLiteral("sec");
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.ini.GetString(section, s.order[i++ % s.order.size()]));
}
BENCHMARK(BM_SectionKeyInFile)->Arg(14)->Arg(40)->Arg(2000)->Unit(benchmark::kNanosecond);

#ifdef HAVE_NAME_INDEX
// A register's section names as the settings file finds them: each name's hash with its place,
// the name confirmed where it lies (here, in a list of the names). Each run fills the table and
// looks every name up once, in random order.
struct SectionNames
{
    explicit SectionNames(int count)
    {
        for (int n = 0; n < count; ++n) {
            names.push_back(ClientId(n));
            hashes.push_back(profile::FoldedName(names.back()).Hash());
            order.push_back(n);
        }
        std::shuffle(order.begin(), order.end(), std::mt19937(512));
    }
    std::vector<QString> names;
    std::vector<quint32> hashes;
    std::vector<qsizetype> order;
};

void BM_FindSectionsNameIndex(benchmark::State& state)
{
    const SectionNames s(int(state.range(0)));
    for (auto _ : state) {
        profile::NameIndex index;
        for (qsizetype i = 0; i < qsizetype(s.names.size()); ++i)
            index.Put(s.hashes[size_t(i)], i);
        qsizetype found = 0;
        for (const qsizetype i : s.order) {
            found += index.Find(s.hashes[size_t(i)],
                [&](qsizetype place) { return s.names[size_t(place)] == s.names[size_t(i)]; });
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FindSectionsNameIndex)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

void BM_FindSectionsStdMultimap(benchmark::State& state)
{
    const SectionNames s(int(state.range(0)));
    for (auto _ : state) {
        std::unordered_multimap<quint32, qsizetype> index;
        for (qsizetype i = 0; i < qsizetype(s.names.size()); ++i)
            index.emplace(s.hashes[size_t(i)], i);
        qsizetype found = 0;
        for (const qsizetype i : s.order) {
            const auto [from, to] = index.equal_range(s.hashes[size_t(i)]);
            const auto hit = std::find_if(from, to, [&](const auto& slot) {
                return s.names[size_t(slot.second)] == s.names[size_t(i)];
            });
            found += hit == to ? -1 : hit->second;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FindSectionsStdMultimap)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
#endif

} // namespace

BENCHMARK_MAIN();
