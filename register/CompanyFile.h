#pragma once
// Company.ini: the practitioner's address block for the report headers, section [Company].
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The profile's keys in the order they are written.
QStringList CompanyKeys();

// The seven profile values in key order; empty texts when the file is missing (never created).
QStringList ReadCompanyProfile(const QString& companyFile);
// Writes all seven values in key order, creating the file when missing; false when a write fails.
bool WriteCompanyProfile(const QString& companyFile, const QStringList& values);

// Every key of [Company] in file order with its value, for the users-file dialog's list.
QList<QPair<QString, QString>> CompanyEntries(const QString& companyFile);
// The language key that labels a profile key in that list; empty for other keys, which are
// listed under their own names.
QString CompanyLabelKey(const QString& key);
