// Report pages: generating the page and text twin of an iris report with 50 findings, loading
// it into the web page view (laid out, its first screen painted), and its PDF export beside a bare
// wkhtmltopdf run on the same page, in English, Korean (with a long word written without spaces)
// and Arabic. Pictures are drawn JPEGs of camera size in a temporary client folder; labels come
// from the language files that the build lays out.
#include "core/CIni.h"
#include "core/Language.h"
#include "platform/shell/OpenWithDefaultProgram.h"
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
#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>
#include <vector>

namespace {

constexpr int kFindings = 50;

// A finding's texts and the overall comment in the language of the page.
struct FindingTexts
{
    int language;
    const char* location;
    const char* colour;
    const char* shape;
    const char* symptom;
    const char* result;
    const char* advice;
    const char* products;
    const char* comment;
};

const FindingTexts kTexts[] = {
    { 0, "Zone", "White", "Hole", "Tired after meals\r\nand bloated in the evening",
        "Weak digestion", "Smaller meals, eaten slowly; a walk afterwards",
        "Herbal tea\r\nBitters before meals", "Drink more water.\r\nSleep before eleven." },
    { 5, "구역", "흰색", "구멍",
        "식후에피로감과복부팽만감이있으며저녁에더심해지고소화가느려지는증상이반복됩니다\r\n"
        "저녁에 더 심함",
        "소화 기능 약화", "식사를 조금씩 천천히 하고 식후에 가볍게 걸으세요",
        "허브차\r\n식전 쓴맛 보조제", "물을 더 많이 드세요.\r\n11시 전에 주무세요." },
    { 8, "منطقة", "أبيض", "ثقب", "تعب بعد الوجبات\r\nوانتفاخ في المساء", "هضم ضعيف",
        "وجبات أصغر تؤكل ببطء، ثم نزهة قصيرة بعد الأكل", "شاي أعشاب\r\nمواد مرة قبل الوجبات",
        "اشرب مزيدًا من الماء.\r\nنم قبل الحادية عشرة." },
};

// A report of kFindings findings and its page in each language measured.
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
        QImage(120, 90, QImage::Format_RGB32).save(root + QStringLiteral("/Data/femaleuser.jpg"));
        company.SetFile(root + QStringLiteral("/Company.ini"));
        company.WriteString(QStringLiteral("Company"), QStringLiteral("Name"),
            QStringLiteral("Northvale Iris Practice"));
        for (const FindingTexts& texts : kTexts)
            WriteLanguage(texts);
    }

    void WriteLanguage(const FindingTexts& texts)
    {
        const QString root = dir.path();
        const int language = texts.language;
        for (int kind = kReportIris; kind <= kReportHair; ++kind)
            QImage(360, 90, QImage::Format_RGB32)
                .save(TitlePicturePath(kind, language, root + QStringLiteral("/Data")));
        Language& l = languages[language];
        QFile::copy(QStringLiteral(QELOVAN_PROGRAM_DIR "/") + LanguageFor(language).fileName,
            root + QLatin1Char('/') + LanguageFor(language).fileName);
        l.ini.SetFile(root + QLatin1Char('/') + LanguageFor(language).fileName);

        const QString reportPath
            = root + QStringLiteral("/001/004/report/2024030509150%1.rpt").arg(language);
        CIni writer;
        writer.SetFile(reportPath);
        const QString type = QStringLiteral("ReportType");
        const auto text = [](const char* utf8) { return QString::fromUtf8(utf8); };
        writer.WriteString(type, QStringLiteral("Type"), QStringLiteral("Iris"));
        writer.WriteString(type, QStringLiteral("TypeInt"), QStringLiteral("0"));
        writer.WriteString(type, QStringLiteral("imagelocation1"), right);
        writer.WriteString(type, QStringLiteral("imagelocation2"), left);
        writer.WriteString(type, QStringLiteral("Clientname"), QStringLiteral("Mara Olsen"));
        writer.WriteString(
            QStringLiteral("Comment"), QStringLiteral("comment"), text(texts.comment));
        for (int k = 0; k < kFindings; ++k) {
            const QString section = QStringLiteral("report%1").arg(k);
            writer.WriteString(section, QStringLiteral("eye"),
                k % 2 ? QStringLiteral("left") : QStringLiteral("right"));
            writer.WriteString(section, QStringLiteral("location"),
                text(texts.location) + QStringLiteral(" %1").arg(k));
            writer.WriteString(section, QStringLiteral("color"), text(texts.colour));
            writer.WriteString(section, QStringLiteral("shape"), text(texts.shape));
            writer.WriteString(section, QStringLiteral("detail1"), text(texts.symptom));
            writer.WriteString(section, QStringLiteral("detail2"), text(texts.result));
            writer.WriteString(section, QStringLiteral("recommend"), text(texts.advice));
            writer.WriteString(section, QStringLiteral("recommend1"), text(texts.products));
        }
        writer.WriteString(type, QStringLiteral("count"), QString::number(kFindings));
        OpenReportForReading(l.report, reportPath);
        l.pagePath = ReportPagePath(reportPath);
        Generate(language);
    }

    void Generate(int language = 0)
    {
        Language& l = languages[language];
        ReportPageSources sources;
        sources.language = language;
        sources.dataFolder = dir.path() + QStringLiteral("/Data");
        sources.languageIni = &l.ini;
        sources.reportIni = &l.report;
        sources.companyIni = &company;
        sources.clientAge = QStringLiteral("42");
        sources.clientSex = QStringLiteral("Female");
        sources.clientPhoto = sources.dataFolder + QStringLiteral("/femaleuser.jpg");
        WriteReportPage(l.pagePath, kReportIris, sources);
    }

    const QString& PagePath(int language = 0) { return languages[language].pagePath; }

    struct Language
    {
        CIni ini;
        CIni report;
        QString pagePath;
    };

    QTemporaryDir dir;
    QString right;
    QString left;
    CIni company;
    std::map<int, Language> languages;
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
    // Shown, so that the view lays the page out at its width, as in the report dialog.
    view.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        folder.Generate();
        view.Navigate(folder.PagePath());
        // Laid out whole, and its first screen painted with its pictures.
        benchmark::DoNotOptimize(view.document()->documentLayout()->documentSize());
        benchmark::DoNotOptimize(view.grab());
    }
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Our export (file choice answered, viewer not opened) and a bare wkhtmltopdf run on the same
// page, taken in turns so that the machine's load weighs on both alike; the argument is the
// language index. The counters give the minimum and median of each in milliseconds and their
// ratios. The program lays every page out itself, so the ratios compare two engines.
void ExportPdfAgainstBareRun(benchmark::State& state)
{
    Folder& folder = TheFolder();
    const QString page = folder.PagePath(int(state.range(0)));
    wkhtmltopdf_init(0);
    SetOpenWithDefaultProgramHandler([](const QString&) { return true; });
    ScriptedPrompts prompts;
    CIni language;
    const QString ours = folder.dir.path() + QStringLiteral("/ours.pdf");
    const QString bare = folder.dir.path() + QStringLiteral("/bare.pdf");
    const QString program = QStandardPaths::findExecutable(QStringLiteral("wkhtmltopdf"));
    std::vector<double> oursMs;
    std::vector<double> bareMs;
    QElapsedTimer clock;
    for (auto _ : state) {
        QFile::remove(ours);
        clock.start();
        prompts.AnswerFile(ours);
        ExportPageToPdf(page, language, nullptr);
        oursMs.push_back(clock.nsecsElapsed() / 1e6);

        clock.start();
        QProcess process;
        process.start(program,
            { QStringLiteral("--quiet"), QStringLiteral("--enable-local-file-access"), page,
                bare });
        process.waitForFinished(120000);
        bareMs.push_back(clock.nsecsElapsed() / 1e6);
    }
    wkhtmltopdf_deinit();
    if (!QFile::exists(ours) || !QFile::exists(bare))
        state.SkipWithError("no PDF made");
    const double oursMin = *std::min_element(oursMs.begin(), oursMs.end());
    const double bareMin = *std::min_element(bareMs.begin(), bareMs.end());
    state.counters["ours_min_ms"] = oursMin;
    state.counters["ours_median_ms"] = Median(oursMs);
    state.counters["bare_min_ms"] = bareMin;
    state.counters["bare_median_ms"] = Median(bareMs);
    state.counters["ratio_min"] = oursMin / std::max(bareMin, 1e-9);
    state.counters["ratio_median"] = Median(oursMs) / std::max(Median(bareMs), 1e-9);
}

} // namespace

BENCHMARK(GeneratePage)->Unit(benchmark::kMillisecond);
BENCHMARK(GenerateAndShowPage)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportPdfAgainstBareRun)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->ArgName("language")
    ->Arg(0)
    ->Arg(5)
    ->Arg(8);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
