/*
 * Offers a small part of wkhtmltopdf's C interface on top of WritePagePdf: settings objects keep
 * string values by name, a converter owns its global settings and the objects added to it, and
 * convert writes the one page file to the path in "out". Only "out", "size.paperSize" and "dpi"
 * are taken as global settings and "page" as an object setting. Callers init first, then build
 * settings, make a converter, add one object and convert; destroying the converter deletes every
 * settings object it took.
 */
#include "platform/wkhtmltox/Wkhtmltox.h"

#include "platform/webview/PagePaper.h"

#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QUrl>
#include <atomic>
#include <map>
#include <memory>
#include <string>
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
    // Owned here: callers must not destroy settings handed to the converter.
    std::unique_ptr<wkhtmltopdf_global_settings> global;
    std::vector<std::unique_ptr<wkhtmltopdf_object_settings>> objects;
};

namespace {

// Inits not yet matched by a deinit; convert refuses while this is zero.
std::atomic<int> g_starts { 0 };

QString Setting(const std::map<std::string, QString>& values, const char* name)
{
    const auto it = values.find(name);
    return it == values.end() ? QString() : it->second;
}

QString PageFile(const QString& page)
{
    const QUrl url(page);
    return url.isLocalFile() ? url.toLocalFile() : page;
}

// The paper that the library takes by that name ("A4", "Letter" ...); A4, its default, for none.
QPageSize Paper(const QString& name)
{
    // Every page size id is tried against its Qt key regardless of case, so "letter" finds Letter;
    // an empty or unknown name gives A4.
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
    // Counts nothing and returns 0 unless the running application is a QGuiApplication.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 0;
    ++g_starts;
    return 1;
}

int wkhtmltopdf_deinit()
{
    int starts = g_starts.load();
    // Takes one off but never below zero: a failed exchange reloads starts and the loop tries
    // again, so a deinit without an init leaves zero and still returns 1.
    while (starts > 0 && !g_starts.compare_exchange_weak(starts, starts - 1)) { }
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
    // A "dpi" name with a trailing blank is stored under "dpi".
    if (key == "dpi ")
        key = "dpi";
    // Any other name returns 0 and leaves the settings unchanged; a repeated name replaces the
    // earlier value.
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
    // With no settings the converter gets an empty set, and convert then fails for want of "out".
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
    if (!converter || g_starts.load() <= 0)
        return 0;
    const QString out = Setting(converter->global->values, "out");
    // Exactly one object is converted; none or several return 0.
    if (out.isEmpty() || converter->objects.size() != 1)
        return 0;
    const QString page = PageFile(Setting(converter->objects.front()->values, "page"));
    if (page.isEmpty())
        return 0;
    // Written into the file at out, truncated, so that a file made there to receive it (the
    // export's, beside the file it is to replace) is the one that holds it; a stale PDF there
    // never passes for this one's.
    if (!WritePagePdf(page, out, Paper(Setting(converter->global->values, "size.paperSize")),
            Setting(converter->global->values, "dpi").toInt())) {
        // A failed conversion leaves no file at out.
        QFile::remove(out);
        return 0;
    }
    return 1;
}

int wkhtmltopdf_http_error_code(wkhtmltopdf_converter* /*converter*/)
{
    return 0;
}
