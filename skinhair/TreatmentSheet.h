#pragma once
// The skin treatment sheets "ef1.ini" .. "ef16.ini" and their families: read-only pages of advice
// for one numbered treatment, with three heading texts and three tables of recommendations (care
// at home, in a beauty parlour, during convalescence), each row a recommendation with a notice
// and a level. Reading never creates a sheet.
#include <QList>
#include <QString>

struct TreatmentRow
{
    QString recommend;
    QString notice;
    QString level;
};

struct TreatmentTable
{
    QString title;
    QList<TreatmentRow> rows;
};

struct TreatmentSheet
{
    QString heading[3];
    // Home, BeautyParlor, Convalesce.
    TreatmentTable tables[3];
};

// The sections of the three tables, in their order on the sheet.
inline constexpr const char* kTreatmentTableSections[3] = { "Home", "BeautyParlor", "Convalesce" };

// The sheet at path; everything empty for an empty path or a missing file. A table's "total" is
// bounded by the keys of its section.
TreatmentSheet ReadTreatmentSheet(const QString& path);
