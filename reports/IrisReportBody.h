#pragma once
// The body of an iris report's page: the two eye pictures with their names and photo times,
// then the practitioner's comments and every finding, the right eye's in the left-hand column
// and all others in the right-hand one. The comments and findings also go to the text twin.
// On a right-to-left page its values are set apart from the labels around them (PageValues).
#include "reports/PageText.h"

#include <QString>

class CIni;

void WriteIrisImages(
    const QString& pagePath, const CIni& language, const CIni& report, PageDirection direction);
void WriteIrisFindings(
    const QString& pagePath, const CIni& language, const CIni& report, PageDirection direction);
