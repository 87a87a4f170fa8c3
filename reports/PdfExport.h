#pragma once
// PDF export of a shown report page, for the report dialog and the report browser: the user
// picks the file, the page is converted with the PDF library's calls, and the PDF is opened in
// the user's viewer (platform/shell/OpenWithDefaultProgram.h); where no program shows PDF
// files, a message says where the PDF was saved. A failed conversion or save shows its error
// line in the dialog's status line (and in a message box too when the status line cannot show
// all of it) and leaves an existing file at the chosen name as it was.
#include <QString>

class CIni;
class QWidget;
class WebPageView;

// The PDF's path for a chosen name: kept when it ends in ".pdf" (any letter case), else with
// ".pdf" appended.
QString PdfTargetPath(const QString& chosen);

void ExportPageToPdf(const QString& pagePath, const CIni& language, QWidget* statusLine);

// The report dialog's and the report browser's print and preview of the page shown in view:
// a PDF file printed to that could not be made or saved is said in the status line, as for an
// export.
void PrintShownPage(WebPageView& view, const QString& header, const QString& footer,
    const CIni& language, QWidget* statusLine);
void PreviewShownPage(WebPageView& view, const CIni& language, QWidget* statusLine);
