#pragma once
// The wkhtmltopdf library calls that the program makes (one HTML file in, one PDF file out), with
// the library's names and setting names.
//
// Linux difference: Debian ships the converter as the program `wkhtmltopdf`, not as a library
// to link. A conversion runs that program: started without a shell with its arguments as a
// list, with a time limit, headless (Qt's offscreen platform), JavaScript off, and local file
// access limited to the page's own folder and the pictures that the page names. It succeeds
// when the program ended and left a PDF at the "out" path; the HTTP error code is the one the
// program reports, or 0.
// A page that reads right to left (its html element says dir="rtl") is not given to the
// program, which breaks no line of Arabic text: it is laid out as the web page view lays it out
// and written by Qt's PDF writer (PagePaper.h), on the same paper, with the program's 10 mm
// margins, its fonts embedded. It succeeds when a PDF was written; its HTTP error code is 0.
//
// Settings the calls understand (any other name is refused with 0, as the library refuses
// names it does not know):
//   global "out"             the PDF file to write
//   global "size.paperSize"  "A4", "Letter" ...
//   global "dpi" or "dpi "   the resolution (the program's own default when not set)
//   object "page"            the HTML file (a path or a file URL)
#include <QString>

struct wkhtmltopdf_global_settings;
struct wkhtmltopdf_object_settings;
struct wkhtmltopdf_converter;

// Finds the program; 1 when it is there. use_graphics is the library's flag and changes
// nothing here. Converters are made between init and deinit.
int wkhtmltopdf_init(int use_graphics);
int wkhtmltopdf_deinit();

wkhtmltopdf_global_settings* wkhtmltopdf_create_global_settings();
void wkhtmltopdf_destroy_global_settings(wkhtmltopdf_global_settings* settings);
wkhtmltopdf_object_settings* wkhtmltopdf_create_object_settings();
void wkhtmltopdf_destroy_object_settings(wkhtmltopdf_object_settings* settings);

// 1 when the name is one of the settings above, 0 otherwise (nothing is set).
int wkhtmltopdf_set_global_setting(
    wkhtmltopdf_global_settings* settings, const char* name, const char* value);
int wkhtmltopdf_set_object_setting(
    wkhtmltopdf_object_settings* settings, const char* name, const char* value);

// The converter owns the global settings from here on, and each object's settings once added.
wkhtmltopdf_converter* wkhtmltopdf_create_converter(wkhtmltopdf_global_settings* settings);
void wkhtmltopdf_destroy_converter(wkhtmltopdf_converter* converter);
// data (the library's in-memory page) is not offered: the object's "page" names the file.
void wkhtmltopdf_add_object(
    wkhtmltopdf_converter* converter, wkhtmltopdf_object_settings* settings, const char* data);

// Runs the conversion and waits for it; 1 on success, 0 on failure.
int wkhtmltopdf_convert(wkhtmltopdf_converter* converter);
int wkhtmltopdf_http_error_code(wkhtmltopdf_converter* converter);

namespace wkhtmltox {

// The program that conversions run: the one found on the path by default; tests name a
// stand-in. An empty path restores the default.
void SetProgram(const QString& path);
QString Program();

// The time a conversion may take before the program is stopped and the conversion fails.
void SetTimeoutMs(int milliseconds);

// The HTTP error code in the program's report, 0 when it names none.
int HttpErrorCodeFromReport(const QString& report);

} // namespace wkhtmltox
