#pragma once
// The body of a skin report's page: one block per skin area in the fixed order forehead,
// canthus, face, nose, chin, body, with the area's picture, name, photo time, condition,
// treatment and comment; condition, treatment and comment also go to the text twin.
// rightToLeft: the page reads right to left, and its values are set apart (PageValues).
#include <QString>

class CIni;

void WriteSkinReportBody(
    const QString& pagePath, const CIni& language, const CIni& report, bool rightToLeft);
