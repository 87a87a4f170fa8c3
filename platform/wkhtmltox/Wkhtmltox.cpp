#include "platform/wkhtmltox/Wkhtmltox.h"

#include "platform/webview/PageMarkup.h"
#include "platform/webview/PagePaper.h"

#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

struct wkhtmltopdf_global_settings
{
    std::map<std::string, QString> values;
};

struct wkhtmltopdf_object_settings
{
    std::map<std::string, QString> values;
};

struct wkhtmltopdf_converter
{
    std::unique_ptr<wkhtmltopdf_global_settings> global;
    std::vector<std::unique_ptr<wkhtmltopdf_object_settings>> objects;
    int httpErrorCode = 0;
};

namespace {

std::mutex g_lock;
QString g_program; // set by SetProgram, empty for the default
QString g_foundProgram; // found by init
std::atomic<int> g_timeoutMs { 120000 };

QString Setting(const std::map<std::string, QString>& values, const char* name)
{
    const auto it = values.find(name);
    return it == values.end() ? QString() : it->second;
}

// A path as an argument that the program cannot take for an option.
QString PathArgument(const QString& path)
{
    return path.startsWith(QLatin1Char('-')) ? QStringLiteral("./") + path : path;
}

QString PageFile(const QString& page)
{
    const QUrl url(page);
    return url.isLocalFile() ? url.toLocalFile() : page;
}

// The program's arguments for one conversion, before the page and the output.
QStringList ConversionArguments(
    const QString& paperSize, const QString& dpi, const QStringList& allowedPaths)
{
    QStringList arguments { QStringLiteral("--log-level"), QStringLiteral("error"),
        QStringLiteral("--disable-javascript"), QStringLiteral("--disable-local-file-access") };
    for (const QString& path : allowedPaths)
        arguments << QStringLiteral("--allow") << PathArgument(path);
    if (!paperSize.isEmpty())
        arguments << QStringLiteral("--page-size") << paperSize;
    if (!dpi.isEmpty())
        arguments << QStringLiteral("--dpi") << dpi;
    return arguments;
}

// The page's text, empty when it cannot be read.
QString PageText(const QString& pageFile)
{
    QFile file(pageFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return DecodePageText(file.readAll());
}

// The local files that a page's <img src> attributes name, as paths.
QStringList PicturesNamedByPage(const QString& html)
{
    static const QRegularExpression source(
        QStringLiteral(R"re(<img\s[^>]*\bsrc\s*=\s*"([^"]*)")re"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList pictures;
    QRegularExpressionMatchIterator it = source.globalMatch(html);
    while (it.hasNext()) {
        QString address = it.next().captured(1);
        address.replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&#39;"), QLatin1String("'"))
            .replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        const QUrl url(address);
        if (!url.isLocalFile())
            continue;
        const QFileInfo picture(url.toLocalFile());
        // Only files: a folder named here would open everything below it.
        if (picture.isFile() && !pictures.contains(picture.absoluteFilePath()))
            pictures.append(picture.absoluteFilePath());
    }
    return pictures;
}

bool IsPdf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

// The paper that the program would take by that name ("A4", "Letter" ...); A4, its default,
// for none.
QPageSize Paper(const QString& name)
{
    for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
        const auto size = QPageSize::PageSizeId(id);
        if (QPageSize::key(size).compare(name, Qt::CaseInsensitive) == 0)
            return QPageSize(size);
    }
    return QPageSize(QPageSize::A4);
}

} // namespace

int wkhtmltopdf_init(int /*use_graphics*/)
{
    std::lock_guard guard(g_lock);
    g_foundProgram = QStandardPaths::findExecutable(QStringLiteral("wkhtmltopdf"));
    return g_program.isEmpty() && g_foundProgram.isEmpty() ? 0 : 1;
}

int wkhtmltopdf_deinit()
{
    std::lock_guard guard(g_lock);
    g_foundProgram.clear();
    return 1;
}

wkhtmltopdf_global_settings* wkhtmltopdf_create_global_settings()
{
    return new wkhtmltopdf_global_settings;
}

void wkhtmltopdf_destroy_global_settings(wkhtmltopdf_global_settings* settings)
{
    delete settings;
}

wkhtmltopdf_object_settings* wkhtmltopdf_create_object_settings()
{
    return new wkhtmltopdf_object_settings;
}

void wkhtmltopdf_destroy_object_settings(wkhtmltopdf_object_settings* settings)
{
    delete settings;
}

int wkhtmltopdf_set_global_setting(
    wkhtmltopdf_global_settings* settings, const char* name, const char* value)
{
    if (!settings || !name || !value)
        return 0;
    std::string key(name);
    if (key == "dpi ")
        key = "dpi";
    if (key != "out" && key != "size.paperSize" && key != "dpi")
        return 0;
    settings->values[key] = QString::fromUtf8(value);
    return 1;
}

int wkhtmltopdf_set_object_setting(
    wkhtmltopdf_object_settings* settings, const char* name, const char* value)
{
    if (!settings || !name || !value || std::string(name) != "page")
        return 0;
    settings->values[name] = QString::fromUtf8(value);
    return 1;
}

wkhtmltopdf_converter* wkhtmltopdf_create_converter(wkhtmltopdf_global_settings* settings)
{
    auto* converter = new wkhtmltopdf_converter;
    converter->global.reset(settings ? settings : new wkhtmltopdf_global_settings);
    return converter;
}

void wkhtmltopdf_destroy_converter(wkhtmltopdf_converter* converter)
{
    delete converter;
}

void wkhtmltopdf_add_object(
    wkhtmltopdf_converter* converter, wkhtmltopdf_object_settings* settings, const char* /*data*/)
{
    if (!converter || !settings)
        return;
    converter->objects.emplace_back(settings);
}

int wkhtmltopdf_convert(wkhtmltopdf_converter* converter)
{
    if (!converter)
        return 0;
    converter->httpErrorCode = 0;
    const QString out = Setting(converter->global->values, "out");
    if (out.isEmpty() || converter->objects.size() != 1)
        return 0;
    const QString page = PageFile(Setting(converter->objects.front()->values, "page"));
    if (page.isEmpty())
        return 0;
    const QString html = PageText(page);

    if (PageIsRightToLeft(html)) {
        // The program breaks no line of Arabic text: such a page is laid out as the view lays
        // it out (PagePaper.h).
        QFile::remove(out); // the old output must not pass for the new one
        const bool written
            = WritePagePdf(page, out, Paper(Setting(converter->global->values, "size.paperSize")),
                Setting(converter->global->values, "dpi").toInt());
        return written && IsPdf(out) ? 1 : 0;
    }

    const QString program = wkhtmltox::Program();
    if (program.isEmpty())
        return 0;
    QStringList allowed { QFileInfo(page).absolutePath() };
    allowed += PicturesNamedByPage(html);
    QStringList arguments
        = ConversionArguments(Setting(converter->global->values, "size.paperSize"),
            Setting(converter->global->values, "dpi"), allowed);
    arguments << QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath()).toString()
              << PathArgument(out);

    // The old output must not pass for the new one.
    QFile::remove(out);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted())
        return 0;
    if (!process.waitForFinished(g_timeoutMs.load())) {
        process.kill();
        process.waitForFinished();
        return 0;
    }
    const QString report = QString::fromLocal8Bit(process.readAllStandardError())
        + QString::fromLocal8Bit(process.readAllStandardOutput());
    converter->httpErrorCode = wkhtmltox::HttpErrorCodeFromReport(report);
    return process.exitStatus() == QProcess::NormalExit && IsPdf(out) ? 1 : 0;
}

int wkhtmltopdf_http_error_code(wkhtmltopdf_converter* converter)
{
    return converter ? converter->httpErrorCode : 0;
}

namespace wkhtmltox {

void SetProgram(const QString& path)
{
    std::lock_guard guard(g_lock);
    g_program = path;
}

QString Program()
{
    std::lock_guard guard(g_lock);
    return g_program.isEmpty() ? g_foundProgram : g_program;
}

void SetTimeoutMs(int milliseconds)
{
    g_timeoutMs = milliseconds;
}

int HttpErrorCodeFromReport(const QString& report)
{
    static const QRegularExpression patterns[] = {
        QRegularExpression(QStringLiteral(R"re(due to http error:\s*(\d+))re"),
            QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral(R"re(http status code\s*(\d+))re"),
            QRegularExpression::CaseInsensitiveOption),
    };
    for (const QRegularExpression& pattern : patterns) {
        QRegularExpressionMatchIterator it = pattern.globalMatch(report);
        while (it.hasNext()) {
            const int code = it.next().captured(1).toInt();
            if (code != 0)
                return code;
        }
    }
    return 0;
}

} // namespace wkhtmltox
