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

// The PDF's path for a chosen name: kept when it ends in ".pdf" (any letter case), else with
// ".pdf" appended.
QString PdfTargetPath(const QString& chosen);

void ExportPageToPdf(const QString& pagePath, const CIni& language, QWidget* statusLine);

// Says in the status line, as a failed export's save does, that a page printed to a PDF file
// could not be written whole.
void ShowPrintedPdfError(const CIni& language, QWidget* statusLine);
