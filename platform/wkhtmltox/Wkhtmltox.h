#pragma once
// The wkhtmltopdf library calls that the program makes (one HTML file in, one PDF file out), with
// the library's names and setting names.
//
// Linux difference: no converter program or library is used. A page is laid out as the web page
// view lays it out and written by Qt's PDF writer (PagePaper.h): the view, the printed page and
// the PDF read alike in every language, a long word broken inside its cell as the view breaks
// it, the fonts that the text needs embedded. Its pictures are read by the program's picture
// rule, so a page never makes the conversion read anything else. The library is part of the
// program and so always there; it is started and stopped as the real one is, and converts only
// while started, when a Qt application (which lays text out) is running.
// A conversion succeeds when a PDF was written at the "out" path; it fails when the library is
// not started, the page cannot be read or the PDF cannot be written. A local page has no HTTP
// status, so the HTTP error code is always 0.
//
// Settings the calls understand (any other name is refused with 0, as the library refuses
// names it does not know):
//   global "out"             the PDF file to write
//   global "size.paperSize"  "A4", "Letter" ... (A4 when not set or not known)
//   global "dpi" or "dpi "   the resolution (1200 when not set)
//   object "page"            the HTML file (a path or a file URL)
#include <QString>

struct wkhtmltopdf_global_settings;
struct wkhtmltopdf_object_settings;
struct wkhtmltopdf_converter;

// Starts the library; 1 when it can convert (a Qt application runs), else 0. use_graphics is the
// library's flag and changes nothing here. Each start is ended by one deinit; converters are
// made between the two.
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

// Runs the conversion on the calling thread; 1 on success, 0 on failure.
int wkhtmltopdf_convert(wkhtmltopdf_converter* converter);
int wkhtmltopdf_http_error_code(wkhtmltopdf_converter* converter);
