#pragma once
// Rules of the users file and the client registers that need no file: id texts, list numbers,
// names that can be stored as keys, birth indexes and ages.
#include "core/FileHelpers.h"

#include <QDate>
#include <QSet>
#include <QString>

inline constexpr int kMaxUserNumber = 1000;
inline constexpr int kMaxClientNumber = 10000;
inline constexpr int kMinPasswordLength = 6;

// The first year of the birth-year list; a record's Year is an index from it.
inline constexpr int kBaseYear = 1920;
inline constexpr int kYearCount = 130;
inline constexpr int kDefaultYearIndex = 50;
inline constexpr int kDefaultMonthIndex = 0;
// The language keys of the month names, January to December, in the client dialogs' sections.
inline constexpr const char* kMonthKeys[12] = { "january", "february", "march", "april", "may",
    "june", "july", "august", "september", "october", "november", "december" };

// User and client ids: at least three digits with leading zeros ("001", "099", "100", "10000").
QString IdText(int number);
// The number of a new id: the first from `from` on that `used` does not hold, at most
// `highest`; 0 when every one is taken. A stray high number skips only itself.
int FirstFreeNumber(qint64 from, int highest, const QSet<int>& used);
// The list number users see: four digits with leading zeros ("0007").
QString SortedIdText(int position);

// Dates inside records: "%d/%m/%Y" with two-digit day and month.
QString RecordDateText(const QDate& date);

// The text when it is a plain id (IsPlainId), else an empty text (a stored id that is not one is
// missing).
QString PlainId(const QString& text);

// Login and client names become INI keys: a name with "=", "|" or a line break, one that
// begins with "[" or ";", or one with outer blanks would be read back as something else.
// Empty names are refused too.
bool IsStorableName(const QString& name);

int ClampYearIndex(int index);
int ClampMonthIndex(int index);

// Whole years from the birth indexes to the given year and month (1..12); a client born in the
// current month has reached the new age. Never below 0.
int ClientAge(
    int yearIndex, int monthIndex, int currentYear, int currentMonth, int baseYear = kBaseYear);
