#pragma once
// The body of a skin report's page: one block per skin area in the fixed order forehead,
// canthus, face, nose, chin, body, with the area's picture, name, photo time, condition,
// treatment and comment; condition, treatment and comment also go to the text twin.
// On a right-to-left page its values are set apart from the labels around them (PageValues).
#include "reports/PageText.h"

#include <QString>

class CIni;

void WriteSkinReportBody(
    const QString& pagePath, const CIni& language, const CIni& report, PageDirection direction);
