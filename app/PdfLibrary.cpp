#include "app/PdfLibrary.h"

#include "platform/wkhtmltox/Wkhtmltox.h"

void StartPdfLibrary()
{
    // Graphics off, as the library is started; it converts from here until its stop.
    wkhtmltopdf_init(0);
}

void StopPdfLibrary()
{
    wkhtmltopdf_deinit();
}
