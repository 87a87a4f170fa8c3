#include "app/PdfLibrary.h"

#include "platform/wkhtmltox/Wkhtmltox.h"

void StartPdfLibrary()
{
    // Graphics off; a missing converter shows only when a PDF is asked for.
    wkhtmltopdf_init(0);
}

void StopPdfLibrary()
{
    wkhtmltopdf_deinit();
}
