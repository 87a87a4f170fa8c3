// What one new password record costs: the login and every password change pay it once.
#include "register/PasswordRecord.h"

#include <benchmark/benchmark.h>

static void BM_MakePasswordRecord(benchmark::State& state)
{
    const QString password = QStringLiteral("correct horse 42");
    for (auto _ : state)
        benchmark::DoNotOptimize(MakePasswordRecord(password));
}
BENCHMARK(BM_MakePasswordRecord)->Unit(benchmark::kMillisecond)->MinTime(3.0);

static void BM_VerifyPassword(benchmark::State& state)
{
    const QString password = QStringLiteral("correct horse 42");
    const QString record = MakePasswordRecord(password);
    for (auto _ : state)
        benchmark::DoNotOptimize(VerifyPassword(record, password, QString()));
}
BENCHMARK(BM_VerifyPassword)->Unit(benchmark::kMillisecond)->MinTime(3.0);

BENCHMARK_MAIN();
