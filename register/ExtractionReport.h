#pragma once
// How a restore or an import ends, in the user's language: the end text, and the entries that
// were not written with the reason for each.
#include "register/ArchiveExtraction.h"

#include <QString>

class CIni;

QString ExtractionEndText(const CIni& language, const ExtractionOutcome& outcome);
// One line per entry not written, after the end text; empty when every entry was written.
QString FailedEntriesText(const CIni& language, const ExtractionOutcome& outcome);
