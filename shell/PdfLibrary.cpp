#include "shell/PdfLibrary.h"

// The reports bring the PDF layer; until then there is nothing to start or stop.
void StartPdfLibrary()
{
    // wkhtmltopdf_init(0): graphics off; its result is not used.
}

void StopPdfLibrary()
{
    // wkhtmltopdf_deinit()
}
