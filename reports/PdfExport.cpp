#include "reports/PdfExport.h"

#include "core/CIni.h"
#include "core/FileHelpers.h"
#include "platform/files/ReplaceFile.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/Window.h"
#include "platform/webview/WebPageView.h"
#include "platform/wkhtmltox/Wkhtmltox.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

namespace {

// Runs one conversion of the page into out; answers the library's result and its HTTP code.
bool Convert(const QString& pagePath, const QString& out, int& httpCode)
{
    wkhtmltopdf_global_settings* global = wkhtmltopdf_create_global_settings();
    wkhtmltopdf_set_global_setting(global, "out", out.toUtf8().constData());
    wkhtmltopdf_set_global_setting(global, "size.paperSize", "A4");
    wkhtmltopdf_set_global_setting(global, "dpi ", "1200");
    wkhtmltopdf_object_settings* object = wkhtmltopdf_create_object_settings();
    wkhtmltopdf_set_object_setting(object, "page", pagePath.toUtf8().constData());
    wkhtmltopdf_converter* converter = wkhtmltopdf_create_converter(global);
    wkhtmltopdf_add_object(converter, object, nullptr);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool converted = wkhtmltopdf_convert(converter) == 1;
    QApplication::restoreOverrideCursor();
    httpCode = converted ? 0 : wkhtmltopdf_http_error_code(converter);
    wkhtmltopdf_destroy_converter(converter);
    return converted;
}

QString Text(const CIni& language, const char* key)
{
    return language.GetString(QStringLiteral("ReportViewDlg"), QLatin1String(key));
}

// Whether the status line shows the text whole, wrapped as it wraps its text.
bool ShowsWhole(const QWidget& statusLine, const QString& text)
{
    const QRect room = statusLine.contentsRect();
    const QRect needed = statusLine.fontMetrics().boundingRect(
        QRect(0, 0, room.width(), QWIDGETSIZE_MAX), Qt::TextWordWrap, text);
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// The error line goes to the status line; one longer than the status line shows (a narrow
// status line, or the long save error) is shown in a message box as well, so it is read whole.
void ShowErrorLine(QWidget* statusLine, const QString& line)
{
    SetWindowText(statusLine, line);
    const QString whole = line.trimmed();
    if (statusLine && !ShowsWhole(*statusLine, whole))
        Prompts::MessageBox(statusLine->window(), whole, QString(), MB_OK | MB_ICONWARNING);
}

// Says in the status line what went wrong with a PDF file that pages were printed to.
void ShowPrintedPdf(PagesPdf pdf, const CIni& language, QWidget* statusLine)
{
    if (pdf == PagesPdf::NotMade)
        ShowErrorLine(statusLine, Text(language, "pdferror"));
    else if (pdf == PagesPdf::NotSaved)
        ShowErrorLine(statusLine, Text(language, "pdfsaveerror"));
}

} // namespace

QString PdfTargetPath(const QString& chosen)
{
    if (chosen.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return chosen;
    return chosen + QStringLiteral(".pdf");
}

void ExportPageToPdf(const QString& pagePath, const CIni& language, QWidget* statusLine)
{
    FileDialogRequest request;
    request.save = true;
    request.filter = QStringLiteral("Pdf file (*.pdf)|*.pdf|All Files (*.*)|*.*||");
    request.defaultExtension = QStringLiteral("pdf");
    request.flags = OFN_CREATEPROMPT | OFN_EXPLORER;
    QString chosen;
    if (!Prompts::FileDialog(nullptr, request, chosen) || chosen.isEmpty())
        return;
    const QString target = PdfTargetPath(chosen);

    // The PDF is made beside the chosen file under a name of its own and put in its place whole,
    // so a failed conversion never touches the chosen file.
    const QByteArray native = QFile::encodeName(target);
    FileReplacement replacement(native, TemporaryKind::Pdf);
    int httpCode = 0;
    if (replacement.Made() == Replaced::Done
        && !Convert(pagePath, QFile::decodeName(replacement.Name()), httpCode)) {
        ShowErrorLine(statusLine,
            QString::asprintf(
                "%s Pdf Error Code: %d\n", qUtf8Printable(Text(language, "pdferror")), httpCode));
        return;
    }
    if (replacement.Commit() != Replaced::Done) {
        ShowErrorLine(statusLine, Text(language, "pdfsaveerror"));
        return;
    }
    RemoveLeftTemporaryFiles(native, TemporaryKind::Pdf);
    OpenOrSayWhere(
        statusLine ? statusLine->window() : nullptr, target, Text(language, "pdfnoviewer"));
}

void PrintShownPage(WebPageView& view, const QString& header, const QString& footer,
    const CIni& language, QWidget* statusLine)
{
    ShowPrintedPdf(view.PrintWithHeaderFooter(header, footer), language, statusLine);
}

void PreviewShownPage(WebPageView& view, const CIni& language, QWidget* statusLine)
{
    ShowPrintedPdf(view.PrintPreview(), language, statusLine);
}
