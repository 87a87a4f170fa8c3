#pragma once
// The report comparison's own short page for one iris report and one eye: the report's comment
// and its findings of that eye, without banner, client header, pictures or warning. Stored as
// UTF-16LE with the byte-order mark like the report pages; values are HTML-escaped.
#include <QString>

class CIni;

enum class ComparedEye { Right, Left };

// The right eye's page takes the findings whose eye is exactly "right", the left eye's page
// every other one; each page numbers its own findings from 1. languageIndex chooses the page's
// direction, as on the report pages.
void WriteComparisonPage(const QString& pagePath, const CIni& language, int languageIndex,
    const CIni& report, ComparedEye eye);
