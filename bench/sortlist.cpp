// Sorting the client list: a header click on a column of names, dates or numbers.
#include "controls/CSortListCtrl.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <random>

namespace {

// Seeding the generator with 7 gives every run the same rows. The second column is eight letters
// with the first a capital, and the third is a zero-padded date text whose first field runs 1 to
// 20, second 1 to 10, and year 1940 to 2012 in steps of 8.
void FillClients(CSortListCtrl& list, int rows)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> digit(0, 9), letter(0, 25);
    list.DefineColumns("No,40;Name,120;Birthday,80");
    list.SetRedraw(false);
    for (int i = 0; i < rows; ++i) {
        QString name;
        for (int k = 0; k < 8; ++k)
            name += QChar(k ? 'a' + letter(random) : 'A' + letter(random));
        const QString date = QStringLiteral("%1/%2/%3")
                                 .arg(1 + digit(random) * 2 + digit(random) % 2, 2, 10, QChar('0'))
                                 .arg(1 + digit(random), 2, 10, QChar('0'))
                                 .arg(1940 + digit(random) * 8);
        list.AppendRow(QString::number(random() % 100000), name, date);
    }
    list.SetRedraw(true);
}

void SortColumn(benchmark::State& state)
{
    CSortListCtrl list;
    FillClients(list, int(state.range(0)));
    bool ascending = true;
    for (auto _ : state) {
        // Flipping the direction after each pass makes every sort reorder rows that the previous
        // pass left in the opposite order.
        list.Sort(int(state.range(1)), ascending);
        ascending = !ascending;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(SortColumn)
    ->ArgNames({ "rows", "column" })
    ->ArgsProduct({ { 1000, 10000 }, { 0, 1, 2 } })
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The offscreen platform lets the widgets be made without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
