// The CSV dialog's list over a large export (about 160 MB, 295,000 client rows): the five header
// values of a ".cvs" file read as the list did before, by reading the whole file into lines, and
// as it does now, by reading the header lines alone. Each read's time, and its peak memory taken
// in a child process that does nothing else; the last line gives both as ratios (whole / header).
#include "register/CsvExport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kRows = 295000;

class Export
{
public:
    Export()
    {
        m_path = m_dir.path() + QStringLiteral("/20250301093000.cvs");
        QFile file(m_path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the export");
        QString text = QStringLiteral(
            "Date,01/03/2025\r\nUnit,Front desk\r\nOperator,Anna Berg\r\n"
            "Start Date, 1/ 1/2015\r\nEnd Date, 1/ 3/2025\r\n"
            "UserLoginName, UserName, UserID, UserKey, UserCreationDate, ClientID, "
            "ClientCreationDate, ClientName, ClientSex, ClientAge, ClientAddress1, "
            "ClientAddress2, ClientPhone, ClientMobile, ClientPicture, ClientReference, "
            "ClientEmail, ClientYear, ClientMonth\r\n");
        file.write("\xFF\xFE", 2);
        for (int n = 1; n <= kRows; ++n) {
            text += QStringLiteral(
                "anna,Anna Berg,001,pbkdf2-sha256$600000$c2FsdHNhbHRzYWx0$ZGlnZXN0ZGln,"
                "02/01/2015,%1,%2/%3/2019,Client %1 Holt,Female,%4,%5 Long Example "
                "Street,Some Town AB%6 2CD,0201 55 %1,0170 %1,/opt/qelovan/001/%1/"
                "001%1.jpg,R-%1,client%1@example.com,%7,%8\r\n")
                        .arg(n)
                        .arg(n % 28 + 1)
                        .arg(n % 12 + 1)
                        .arg(n % 90)
                        .arg(n % 500)
                        .arg(n % 100)
                        .arg(n % 100 + 10)
                        .arg(n % 12);
            if (text.size() > 1 << 20 || n == kRows) {
                file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
                text.clear();
            }
        }
        m_bytes = file.size();
    }

    const QString& Path() const { return m_path; }
    qint64 Bytes() const { return m_bytes; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    qint64 m_bytes = 0;
};

Export& TheExport()
{
    static Export file; // no Qt object that needs an application
    return file;
}

// The header values as the list takes them.
QStringList HeaderValues(const QStringList& lines)
{
    QStringList values;
    for (int i = 0; i < 5 && i < lines.size(); ++i)
        values << HeaderValue(lines[i]).value_or(QString());
    return values;
}

void ReadWhole(const QString& path)
{
    QStringList lines;
    ReadUnicodeLines(path, lines);
    benchmark::DoNotOptimize(HeaderValues(lines));
}

void ReadHeader(const QString& path)
{
    QStringList lines;
    ReadUnicodeHeaderLines(path, 5, lines);
    benchmark::DoNotOptimize(HeaderValues(lines));
}

// The largest resident size, in kB, of a child that runs `work` once and ends.
long PeakKilobytesOf(const std::function<void()>& work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (work)
            work();
        ::_exit(0);
    }
    int status = 0;
    rusage usage {};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child)
        return -1;
    return usage.ru_maxrss;
}

// What the list needs above a process that reads nothing, in kB.
long PeakAboveIdle(const std::function<void()>& work)
{
    return std::max(0L, PeakKilobytesOf(work) - PeakKilobytesOf({}));
}

struct Figures
{
    double seconds = 0; // per read
    long peakKilobytes = 0;
};
Figures g_whole;
Figures g_header;

void Measure(benchmark::State& state, void (*read)(const QString&), Figures& figures)
{
    const Export& file = TheExport();
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state)
        read(file.Path());
    figures.seconds = timer.nsecsElapsed() / 1e9 / double(state.iterations());
    figures.peakKilobytes = PeakAboveIdle([&] { read(file.Path()); });
    state.counters["file_MB"] = double(file.Bytes()) / 1e6;
    state.counters["peak_MB"] = double(figures.peakKilobytes) / 1024;
}

void WholeFileRead(benchmark::State& state)
{
    Measure(state, ReadWhole, g_whole);
}

void HeaderLinesOnly(benchmark::State& state)
{
    Measure(state, ReadHeader, g_header);
}

} // namespace

BENCHMARK(WholeFileRead)->Unit(benchmark::kMillisecond);
BENCHMARK(HeaderLinesOnly)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TheExport(); // made before any timing
    benchmark::RunSpecifiedBenchmarks();
    if (g_whole.seconds > 0 && g_header.seconds > 0) {
        // A read that needs no memory worth measuring counts as one page.
        const double peakRatio
            = double(g_whole.peakKilobytes) / double(std::max(4L, g_header.peakKilobytes));
        std::printf("time_ratio=%.0f peak_memory_ratio=%.0f (whole file %.1f MB: %.0f ms, "
                    "%.0f MB; header lines: %.3f ms, %.2f MB)\n",
            g_whole.seconds / g_header.seconds, peakRatio, double(TheExport().Bytes()) / 1e6,
            g_whole.seconds * 1e3, double(g_whole.peakKilobytes) / 1024, g_header.seconds * 1e3,
            double(g_header.peakKilobytes) / 1024);
    }
    return 0;
}
