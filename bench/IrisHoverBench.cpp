// The analysis dialog's hover and redraw at 1920 x 1080 on the English data: one hover tick
// (pointer to zone id, the zone's name, the tip's text) and one redraw of the picture frame after
// a mouse move, with the chart shown over a 5-megapixel eye picture. A tick runs ten times a
// second and must stay under 1 ms; a redraw must stay under 10 ms.
#include "core/SharedState.h"
#include "iris/CAnalysisDlg.h"
#include "iris/IrisLayout.h"
#include "iris/ZoneFile.h"
#include "resources/ProgramResources.h"
#include "resources/dialogs/AnalysisDialog.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// The dialog with its timer's work callable one tick at a time, and the mouse as a user moves it.
class BenchDialog : public CAnalysisDlg
{
public:
    using CAnalysisDlg::CAnalysisDlg;
    void Tick() { OnTimer(kHoverTimer); }
    void Mouse(QEvent::Type type, const QPoint& at)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), mapToGlobal(QPointF(at)), button,
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(this, &event);
    }
    void ClickAt(const QPoint& at)
    {
        for (const QEvent::Type type :
            { QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease })
            Mouse(type, at);
    }
};

struct Bench
{
    Bench()
    {
        const QString app = dir.path() + QLatin1Char('/');
        state.SetProgramFolder(app);
        state.m_strSettingsFile = app + QStringLiteral("Analysis.ini");
        state.m_strLanguageFile = app + QStringLiteral("Elanguage.ini");
        state.m_strClientFolder = app + QStringLiteral("001/001");
        state.m_strClientSex = QStringLiteral("Female");
        for (const char* sub : { "iris", "report" })
            QDir().mkpath(state.m_strClientFolder + QLatin1Char('/') + QLatin1String(sub));
        const QString installed = QStringLiteral(QELOVAN_PROGRAM_DIR);
        QDirIterator it(
            installed + QStringLiteral("/Data"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString target = state.m_strDataFolder + QLatin1Char('/')
                + QDir(installed + QStringLiteral("/Data")).relativeFilePath(path);
            QDir().mkpath(QFileInfo(target).path());
            QFile::copy(path, target);
        }
        QFile::copy(installed + QStringLiteral("/Elanguage.ini"), state.m_strLanguageFile);
        state.m_iniLanguage.SetFile(state.m_strLanguageFile);
        // A camera's 5-megapixel picture of each eye.
        const QImage eye = QImage(state.m_strDataFolder + QStringLiteral("/Eye.jpg"))
                               .scaled(2592, 1944, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        for (int i = 0; i < 2; ++i) {
            state.m_strIrisImage[i]
                = state.m_strClientFolder + QStringLiteral("/iris/eye%1.jpg").arg(i);
            eye.save(state.m_strIrisImage[i], "JPEG", 90);
        }

        dialog = std::make_unique<BenchDialog>(state, true);
        dialog->Create();
        dialog->show();
        dialog->setFixedSize(1920, 1080);
        QApplication::processEvents();
        // Both eyes set over the picture's iris by the four clicks of Set, the right eye shown
        // with the chart, a recording running.
        frame = dialog->GetDlgItem(AnalysisDialog::IDC_PICTURE);
        const QRect eyeRect = FitPicture(frame->width(), frame->height(), 2592, 1944);
        const double scale = eyeRect.width() / 640.0;
        centre = eyeRect.topLeft() + QPoint(int(320 * scale), int(240 * scale));
        irisRadius = int(148 * scale);
        dialog->SendCommand(AnalysisDialog::IDC_SET);
        for (int eye = 0; eye < 2; ++eye)
            for (int radius : { 0, int(46 * scale), int(78 * scale), irisRadius })
                dialog->ClickAt(centre + QPoint(radius, 0));
        dialog->SendCommand(AnalysisDialog::IDC_RIGHT);
        dialog->SendCommand(AnalysisDialog::IDC_SHOW_MAP);
        dialog->SendCommand(AnalysisDialog::IDC_ANALYSIS); // start recording
        dialog->Redraw();
        // Pointer positions all over the iris, a different one each time.
        for (int i = 0; i < 997; ++i) {
            const float angle = float(i * 37 % 360);
            const int radius = (i * 53) % (irisRadius + 20);
            points.push_back(PolarToPoint(centre.x(), centre.y(), angle, radius));
        }
    }

    QTemporaryDir dir;
    SharedState state;
    std::unique_ptr<BenchDialog> dialog;
    QWidget* frame = nullptr;
    QPoint centre;
    int irisRadius = 0;
    std::vector<QPoint> points;
};

// Made at first use and destroyed by main while the QApplication still exists, which the
// dialog in it needs to the end.
std::unique_ptr<Bench> g_bench;

Bench& TheBench()
{
    if (!g_bench)
        g_bench = std::make_unique<Bench>();
    return *g_bench;
}

void HoverTick(benchmark::State& state)
{
    Bench& bench = TheBench();
    size_t i = 0;
    for (auto _ : state) {
        bench.dialog->Mouse(QEvent::MouseMove, bench.points[i++ % bench.points.size()]);
        bench.dialog->Tick();
    }
    state.counters["frame_width"] = bench.frame->width();
}

void RedrawAfterMouseMove(benchmark::State& state)
{
    Bench& bench = TheBench();
    size_t i = 0;
    for (auto _ : state) {
        bench.dialog->Mouse(QEvent::MouseMove, bench.points[i++ % bench.points.size()]);
        bench.dialog->Redraw();
        bench.frame->repaint();
    }
    state.counters["frame_width"] = bench.frame->width();
}

// For comparison: what a tick would pay for the name without the names kept per file.
void ZoneNameReadFromItsFile(benchmark::State& state)
{
    Bench& bench = TheBench();
    const QString path = bench.state.m_strDataFolder + QStringLiteral("/ei3.dat");
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadZoneFileName(path));
}

// For comparison: the first redraw of an eye, which converts and scales its picture once.
void FirstRedrawOfAnEye(benchmark::State& state)
{
    Bench& bench = TheBench();
    bool right = true;
    for (auto _ : state) {
        right = !right;
        bench.dialog->SendCommand(right ? AnalysisDialog::IDC_RIGHT : AnalysisDialog::IDC_LEFT);
        bench.dialog->SendCommand(AnalysisDialog::IDC_3D); // never the cached picture
    }
}

} // namespace

BENCHMARK(HoverTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(RedrawAfterMouseMove)->Unit(benchmark::kMillisecond);
BENCHMARK(ZoneNameReadFromItsFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstRedrawOfAnEye)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitProgramResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_bench.reset();
    return 0;
}
