#pragma once
// The body of a hair report's page: the four hair views with name and photo time, then the
// hair condition, treatment and products, which also go to the text twin with their labels.
#include "reports/PageText.h"

#include <QString>

class CIni;

void WriteHairReportBody(
    const QString& pagePath, const CIni& language, const CIni& report, PageDirection direction);
