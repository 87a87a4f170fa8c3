#pragma once
// The body of a hair report's page: the four hair views with name and photo time, then the
// hair condition, treatment and products, which also go to the text twin with their labels.
// On a right-to-left page its values are set apart from the labels around them (PageValues).
#include "reports/PageText.h"

#include <QString>

class CIni;

void WriteHairReportBody(
    const QString& pagePath, const CIni& language, const CIni& report, PageDirection direction);
