#pragma once
// The skin analysis's report file: section ReportType with the kind, the six pictures, who and
// when, and the six conditions and treatments; section Comment with the six comments. Keys are
// written in the order the report's readers know; a text's line breaks are stored as "|".
#include "skinhair/SkinAreas.h"

#include <QString>

struct SkinReport
{
    QString type; // the analysis's name in the language in use
    QString images[kSkinAreaCount];
    QString userName;
    QString clientPhoto;
    QString clientName;
    QString date; // "dd/MM/yyyy"
    QString conditions[kSkinAreaCount];
    QString treatments[kSkinAreaCount];
    QString comments[kSkinAreaCount];
};

// Writes the report as a new file at path. False when a write fails; no half-written report is
// then left behind.
bool WriteSkinReport(const QString& path, const SkinReport& report);
