// The analysis dialog on a camera's big pictures: two eyes of 12 megapixels (4000 x 3000) and,
// for comparison, of 5 (2592 x 1944), on a 1920 x 1080 screen (offscreen) that the dialog fills.
// The pictures are drawn irises with fine fibres and rings, saved as JPEG in a temporary folder.
// - OpenAnalysis: the dialog made, shown at 1920 x 1080 and painted once (both eyes loaded, the
//   right one drawn);
// - FirstRedrawOfAnEye: the other eye shown and drawn in negative, so its picture is scaled for
//   the frame again, as the first time it is shown;
// - FirstShowOfTheLeftEye: in a freshly opened dialog, the left eye shown for the first time;
// - PeakMemory: a process of its own that opens the dialog with the two eyes, shows both, and
//   closes it; peak_MB is its peak resident size (VmHWM), base_MB the same process's peak before
//   the dialog was made. Run with --benchmark_repetitions=5 for min and median.
#include "FullHdScreen.h"
#include "core/SharedState.h"
#include "iris/CAnalysisDlg.h"
#include "resources/ProgramResources.h"
#include "resources/dialogs/AnalysisDialog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr QSize kScreen(1920, 1080);

QPointF Polar(const QPointF& centre, double radius, double degrees)
{
    const double a = degrees * M_PI / 180.0;
    return centre + QPointF(radius * std::cos(a), -radius * std::sin(a));
}

// An eye as a camera close-up shows it: skin, the white with vessels, an iris of a few thousand
// fibres and fine contraction rings, the pupil and the lamp's light, softened by a lens and with
// a little sensor noise. Drawn on a 640 x 480 plan scaled to size; widths in picture pixels.
QImage DrawEye(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size.width() / 640.0;
    p.scale(s, size.height() / 480.0);
    p.fillRect(QRectF(0, 0, 640, 480), QColor(205, 160, 135));
    QPainterPath almond;
    almond.moveTo(20, 240);
    almond.cubicTo(160, 40, 480, 40, 620, 240);
    almond.cubicTo(480, 440, 160, 440, 20, 240);
    QRadialGradient white(QPointF(320, 240), 320);
    white.setColorAt(0, QColor(246, 242, 238));
    white.setColorAt(1, QColor(216, 196, 190));
    p.fillPath(almond, white);
    p.setClipPath(almond);
    const QPointF c(320, 240);
    QRandomGenerator random(12345);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 30; ++i) {
        const double a = random.bounded(360.0);
        QPainterPath vessel;
        vessel.moveTo(Polar(c, 175, a));
        vessel.cubicTo(Polar(c, 200 + random.bounded(40.0), a + random.bounded(20.0) - 10),
            Polar(c, 230 + random.bounded(40.0), a + random.bounded(20.0) - 10),
            Polar(c, 260 + random.bounded(60.0), a + random.bounded(30.0) - 15));
        p.setPen(QPen(QColor(190, 60, 60, 120), (1.0 + random.bounded(2.0)) * 2 / s));
        p.drawPath(vessel);
    }
    const double rim = 170, pupil = 48;
    const QColor colour(96, 120, 140);
    QRadialGradient iris(c, rim);
    iris.setColorAt(0, colour.lighter(150));
    iris.setColorAt(0.6, colour);
    iris.setColorAt(1, colour.darker(170));
    p.setPen(Qt::NoPen);
    p.setBrush(iris);
    p.drawEllipse(c, rim, rim);
    for (int i = 0; i < 6000; ++i) {
        const double a = random.bounded(360.0);
        const double from = pupil + random.bounded(30.0), to = rim - random.bounded(60.0);
        const bool light = random.bounded(2) == 0;
        p.setPen(QPen(light ? QColor(255, 255, 255, 60) : QColor(0, 0, 0, 50),
            (1.0 + random.bounded(3.0)) * 2 / s));
        p.drawLine(Polar(c, from, a), Polar(c, to, a));
    }
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < 14; ++k) {
        p.setPen(QPen(colour.darker(150), (2.0 + k % 3) / s));
        p.drawEllipse(c, 100.0 + k * 5, 100.0 + k * 5);
    }
    p.setPen(QPen(colour.darker(130), 3));
    p.drawEllipse(c, 88.0, 92.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(14, 16, 20));
    p.drawEllipse(c, pupil, pupil);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawEllipse(c + QPointF(-60, -70), 16, 12);
    p.setClipping(false);
    p.setPen(QPen(QColor(120, 80, 64), 6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(almond);
    p.end();

    // The lens: a 3 x 3 mean; the sensor: +-1.5 levels.
    const QImage sharp = image.copy();
    for (int y = 1; y + 1 < size.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        const QRgb* rows[3] = { reinterpret_cast<const QRgb*>(sharp.constScanLine(y - 1)),
            reinterpret_cast<const QRgb*>(sharp.constScanLine(y)),
            reinterpret_cast<const QRgb*>(sharp.constScanLine(y + 1)) };
        for (int x = 1; x + 1 < size.width(); ++x) {
            int r = 0, g = 0, b = 0;
            for (const QRgb* row : rows)
                for (int d = -1; d <= 1; ++d) {
                    r += qRed(row[x + d]);
                    g += qGreen(row[x + d]);
                    b += qBlue(row[x + d]);
                }
            const int n = int(std::lround(random.generateDouble() * 3.0 - 1.5));
            out[x] = qRgb(std::clamp(r / 9 + n, 0, 255), std::clamp(g / 9 + n, 0, 255),
                std::clamp(b / 9 + n, 0, 255));
        }
    }
    return image;
}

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
        const QImage eye = DrawEye(eyeSize);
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
