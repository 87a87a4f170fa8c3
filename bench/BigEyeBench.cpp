// The analysis dialog on a camera's big pictures: two eyes of 12 megapixels (4000 x 3000) and,
// for comparison, of 5 (2592 x 1944), on a 1920 x 1080 screen (offscreen) that the dialog fills.
// The pictures are camera close-ups of an eye (IrisPictures.h), saved as JPEG in a temporary
// folder.
// - OpenAnalysis: the dialog made, shown at 1920 x 1080 and painted once (both eyes loaded, the
//   right one drawn);
// - FirstRedrawOfAnEye: the other eye shown and drawn in negative, so its picture is scaled for
//   the frame again, as the first time it is shown;
// - FirstShowOfTheLeftEye: in a freshly opened dialog, the left eye shown for the first time;
// - PeakMemory: a process of its own that opens the dialog with the two eyes, shows both, and
//   closes it; peak_MB is its peak resident size (VmHWM), base_MB the same process's peak before
//   the dialog was made. Run with --benchmark_repetitions=5 for min and median.
#include "FullHdScreen.h"
#include "IrisPictures.h"
#include "core/SharedState.h"
#include "iris/CAnalysisDlg.h"
#include "resources/ProgramResources.h"
#include "resources/dialogs/AnalysisDialog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr QSize kScreen(1920, 1080);

// A program folder with a client, the installed language and data, and the two eyes.
struct Folder
{
    explicit Folder(QSize eyeSize)
    {
        const QString app = dir.path() + QLatin1Char('/');
        state.SetProgramFolder(app);
        state.m_strDataFolder = QStringLiteral(QELOVAN_PROGRAM_DIR "/Data");
        state.m_strLanguageFile = QStringLiteral(QELOVAN_PROGRAM_DIR "/Elanguage.ini");
        state.m_strClientFolder = app + QStringLiteral("001/001");
        state.m_strClientSex = QStringLiteral("Female");
        for (const char* sub : { "iris", "report" })
            QDir().mkpath(state.m_strClientFolder + QLatin1Char('/') + QLatin1String(sub));
        state.m_iniLanguage.SetFile(state.m_strLanguageFile);
        const QImage eye = DrawEye({ .closeUp = true }, eyeSize);
        for (int i = 0; i < 2; ++i) {
            state.m_strIrisImage[i]
                = state.m_strClientFolder + QStringLiteral("/iris/eye%1.jpg").arg(i);
            eye.save(state.m_strIrisImage[i], "JPEG", 90);
        }
    }

    QTemporaryDir dir;
    SharedState state;
};

QSize EyeSize(int megapixels)
{
    return megapixels == 12 ? QSize(4000, 3000) : QSize(2592, 1944);
}

// Made at first use and destroyed by main while the QApplication still exists.
std::map<int, std::unique_ptr<Folder>> g_folders;

Folder& TheFolder(int megapixels)
{
    std::unique_ptr<Folder>& folder = g_folders[megapixels];
    if (!folder)
        folder = std::make_unique<Folder>(EyeSize(megapixels));
    return *folder;
}

std::unique_ptr<CAnalysisDlg> OpenDialog(SharedState& state)
{
    auto dialog = std::make_unique<CAnalysisDlg>(state, true);
    dialog->Create();
    dialog->show();
    dialog->setFixedSize(kScreen);
    // The offscreen window takes its new size some events later; until then the frame, and an
    // eye shown in it, would keep the template's size.
    QElapsedTimer waited;
    waited.start();
    do
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    while (dialog->size() != kScreen && waited.elapsed() < 5000);
    QApplication::processEvents();
    return dialog;
}

void ShowEye(CAnalysisDlg& dialog, bool right)
{
    dialog.SendCommand(right ? AnalysisDialog::IDC_RIGHT : AnalysisDialog::IDC_LEFT);
    dialog.GetDlgItem(AnalysisDialog::IDC_PICTURE)->repaint();
}

void OpenAnalysis(benchmark::State& state)
{
    Folder& folder = TheFolder(int(state.range(0)));
    for (auto _ : state) {
        auto dialog = OpenDialog(folder.state);
        state.PauseTiming();
        state.counters["frame_width"] = dialog->GetDlgItem(AnalysisDialog::IDC_PICTURE)->width();
        dialog.reset();
        state.ResumeTiming();
    }
}

void FirstRedrawOfAnEye(benchmark::State& state)
{
    Folder& folder = TheFolder(int(state.range(0)));
    auto dialog = OpenDialog(folder.state);
    bool right = true;
    for (auto _ : state) {
        right = !right;
        dialog->SendCommand(AnalysisDialog::IDC_3D); // never the picture drawn last
        ShowEye(*dialog, right);
    }
}

void FirstShowOfTheLeftEye(benchmark::State& state)
{
    Folder& folder = TheFolder(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto dialog = OpenDialog(folder.state);
        state.ResumeTiming();
        ShowEye(*dialog, false);
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
}

// The process's peak resident size. Not getrusage's ru_maxrss: a child started by fork and exec
// inherits its parent's peak there.
double PeakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).simplified().split(' ').value(0).toDouble() / 1024.0; // kB
    return 0;
}

// The child's work: the folder's state rebuilt from its arguments, then the dialog.
int PeakChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    InitProgramResources();
    SharedState state;
    const QString appFolder = QString::fromLocal8Bit(argv[2]);
    state.SetProgramFolder(appFolder);
    state.m_strDataFolder = QStringLiteral(QELOVAN_PROGRAM_DIR "/Data");
    state.m_strLanguageFile = QStringLiteral(QELOVAN_PROGRAM_DIR "/Elanguage.ini");
    state.m_strClientFolder = appFolder + QStringLiteral("001/001");
    state.m_strClientSex = QStringLiteral("Female");
    state.m_iniLanguage.SetFile(state.m_strLanguageFile);
    for (int i = 0; i < 2; ++i)
        state.m_strIrisImage[i]
            = state.m_strClientFolder + QStringLiteral("/iris/eye%1.jpg").arg(i);
    const double base = PeakMegabytes();
    {
        auto dialog = OpenDialog(state);
        ShowEye(*dialog, false);
        ShowEye(*dialog, true);
    }
    std::printf("%.1f %.1f\n", base, PeakMegabytes());
    return 0;
}

void PeakMemory(benchmark::State& state)
{
    Folder& folder = TheFolder(int(state.range(0)));
    double base = 0, peak = 0;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--peak"), folder.dir.path() + QLatin1Char('/') });
        child.waitForFinished(-1);
        const QList<QByteArray> figures = child.readAllStandardOutput().simplified().split(' ');
        if (figures.size() != 2) {
            state.SkipWithError("the child gave no figures");
            break;
        }
        base = figures[0].toDouble();
        peak = figures[1].toDouble();
    }
    state.counters["base_MB"] = base;
    state.counters["peak_MB"] = peak;
}

double Min(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

} // namespace

BENCHMARK(OpenAnalysis)
    ->Arg(12)
    ->Arg(5)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Min);
BENCHMARK(FirstRedrawOfAnEye)
    ->Arg(12)
    ->Arg(5)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Min);
BENCHMARK(FirstShowOfTheLeftEye)
    ->Arg(12)
    ->Arg(5)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Min);
BENCHMARK(PeakMemory)
    ->Arg(12)
    ->Arg(5)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Min);

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--peak") == 0) {
        // The same screen as the parent's.
        return PeakChild(argc, argv);
    }
    QTemporaryDir config;
    UseFullHdScreen(config);
    QApplication app(argc, argv);
    InitProgramResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_folders.clear();
    return 0;
}
