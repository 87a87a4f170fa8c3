// Report pages: generating the page and text twin of an iris report with 50 findings, loading
// it into the web page view (laid out), and its PDF export beside a bare wkhtmltopdf run on the
// same page. Pictures are drawn JPEGs of camera size in a temporary client folder.
#include "core/CIni.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/webview/WebPageView.h"
#include "platform/wkhtmltox/Wkhtmltox.h"
#include "reports/PdfExport.h"
#include "reports/ReportFile.h"
#include "reports/ReportPage.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>

namespace {

constexpr int kFindings = 50;

struct Folder
{
    Folder()
    {
        const QString root = dir.path();
        QDir().mkpath(root + QStringLiteral("/Data"));
        QDir().mkpath(root + QStringLiteral("/001/004/report"));
        QDir().mkpath(root + QStringLiteral("/001/004/iris"));
        QImage picture(1280, 960, QImage::Format_RGB32);
        picture.fill(QColor(70, 120, 150));
        right = root + QStringLiteral("/001/004/iris/right20240305090712.jpg");
        left = root + QStringLiteral("/001/004/iris/left20240305090848.jpg");
        picture.save(right);
        picture.save(left);
        QImage(360, 90, QImage::Format_RGB32).save(root + QStringLiteral("/Data/IrisE.jpg"));
        QImage(120, 90, QImage::Format_RGB32).save(root + QStringLiteral("/Data/femaleuser.jpg"));

        language.SetFile(root + QStringLiteral("/Elanguage.ini"));
        const char* labels[][2]
            = { { "string_item", "Finding" }, { "string_righteyeanalysis", "Right eye" },
                  { "string_lefteyeanalysis", "Left eye" }, { "string_symptom", "Symptoms" },
                  { "string_result", "Result" }, { "string_recommend", "Recommendation" },
                  { "string_recommend1", "Products" }, { "string_warning", "Not a diagnosis." } };
        for (const auto& [key, text] : labels)
            language.WriteString(
                QStringLiteral("ReportViewDlg"), QLatin1String(key), QLatin1String(text));
        company.SetFile(root + QStringLiteral("/Company.ini"));
        company.WriteString(QStringLiteral("Company"), QStringLiteral("Name"),
            QStringLiteral("Northvale Iris Practice"));

        reportPath = root + QStringLiteral("/001/004/report/20240305091500.rpt");
        CIni writer;
        writer.SetFile(reportPath);
        const QString type = QStringLiteral("ReportType");
        writer.WriteString(type, QStringLiteral("Type"), QStringLiteral("Iris"));
        writer.WriteString(type, QStringLiteral("TypeInt"), QStringLiteral("0"));
        writer.WriteString(type, QStringLiteral("imagelocation1"), right);
        writer.WriteString(type, QStringLiteral("imagelocation2"), left);
        writer.WriteString(type, QStringLiteral("Clientname"), QStringLiteral("Mara Olsen"));
        writer.WriteString(QStringLiteral("Comment"), QStringLiteral("comment"),
            QStringLiteral("Drink more water.\r\nSleep before eleven."));
        for (int k = 0; k < kFindings; ++k) {
            const QString section = QStringLiteral("report%1").arg(k);
            writer.WriteString(section, QStringLiteral("eye"),
                k % 2 ? QStringLiteral("left") : QStringLiteral("right"));
            writer.WriteString(
                section, QStringLiteral("location"), QStringLiteral("Zone %1").arg(k));
            writer.WriteString(section, QStringLiteral("color"), QStringLiteral("White"));
            writer.WriteString(section, QStringLiteral("shape"), QStringLiteral("Hole"));
            writer.WriteString(section, QStringLiteral("detail1"),
                QStringLiteral("Tired after meals\r\nand bloated in the evening"));
            writer.WriteString(
                section, QStringLiteral("detail2"), QStringLiteral("Weak digestion"));
            writer.WriteString(section, QStringLiteral("recommend"),
                QStringLiteral("Smaller meals, eaten slowly; a walk afterwards"));
            writer.WriteString(section, QStringLiteral("recommend1"),
                QStringLiteral("Herbal tea\r\nBitters before meals"));
        }
        writer.WriteString(type, QStringLiteral("count"), QString::number(kFindings));
        OpenReportForReading(report, reportPath);
        pagePath = ReportPagePath(reportPath);
        Generate();
    }

    void Generate()
    {
        ReportPageSources sources;
        sources.dataFolder = dir.path() + QStringLiteral("/Data");
        sources.languageIni = &language;
        sources.reportIni = &report;
        sources.companyIni = &company;
        sources.clientAge = QStringLiteral("42");
        sources.clientSex = QStringLiteral("Female");
        sources.clientPhoto = sources.dataFolder + QStringLiteral("/femaleuser.jpg");
        WriteReportPage(pagePath, kReportIris, sources);
    }

    QTemporaryDir dir;
    QString right;
    QString left;
    QString reportPath;
    QString pagePath;
    CIni language;
    CIni company;
    CIni report;
};

Folder& TheFolder()
{
    static Folder folder;
    return folder;
}

void GeneratePage(benchmark::State& state)
{
    Folder& folder = TheFolder();
    for (auto _ : state)
        folder.Generate();
}

void GenerateAndShowPage(benchmark::State& state)
{
    Folder& folder = TheFolder();
    WebPageView view;
    view.resize(930, 630);
    for (auto _ : state) {
        folder.Generate();
        view.Navigate(folder.pagePath);
        // Laid out as the view needs it to paint.
        benchmark::DoNotOptimize(view.document()->documentLayout()->documentSize());
    }
}

// Our export (file choice answered, viewer not opened) and a bare wkhtmltopdf run on the same
// page, taken in turns so that the machine's load weighs on both alike; the counters give the
// mean of each and their ratio.
void ExportPdfAgainstBareRun(benchmark::State& state)
{
    Folder& folder = TheFolder();
    wkhtmltopdf_init(0);
    SetPdfOpener([](const QString&) {});
    ScriptedPrompts prompts;
    CIni language;
    const QString ours = folder.dir.path() + QStringLiteral("/ours.pdf");
    const QString bare = folder.dir.path() + QStringLiteral("/bare.pdf");
    const QString program = QStandardPaths::findExecutable(QStringLiteral("wkhtmltopdf"));
    qint64 oursNs = 0;
    qint64 bareNs = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        prompts.AnswerFile(ours);
        ExportPageToPdf(folder.pagePath, language, nullptr);
        oursNs += clock.nsecsElapsed();

        clock.start();
        QProcess process;
        process.start(program,
            { QStringLiteral("--quiet"), QStringLiteral("--enable-local-file-access"),
                folder.pagePath, bare });
        process.waitForFinished(120000);
        bareNs += clock.nsecsElapsed();
    }
    if (!QFile::exists(ours) || !QFile::exists(bare))
        state.SkipWithError("no PDF made");
    const double n = double(state.iterations());
    state.counters["ours_ms"] = oursNs / n / 1e6;
    state.counters["bare_ms"] = bareNs / n / 1e6;
    state.counters["ratio"] = double(oursNs) / double(std::max<qint64>(bareNs, 1));
}

} // namespace

BENCHMARK(GeneratePage)->Unit(benchmark::kMillisecond);
BENCHMARK(GenerateAndShowPage)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportPdfAgainstBareRun)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
