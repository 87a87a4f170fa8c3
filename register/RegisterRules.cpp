/*
 * Pure helpers for ids, list numbers, record dates, storable names and ages; none of them reads a
 * file.
 */
#include "register/RegisterRules.h"

#include <algorithm>

QString IdText(int number)
{
    // Example: 7 gives "007", while 10000 stays "10000"; the width is a minimum.
    return QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}

int FirstFreeNumber(qint64 from, int highest, const QSet<int>& used)
{
    // Counting in qint64 lets from be one past the largest int; a from of 0 or below starts at 1.
    // Example: from 5 with used {5, 6} gives 7.
    for (qint64 n = std::max<qint64>(from, 1); n <= highest; ++n)
        if (!used.contains(int(n)))
            return int(n);
    return 0;
}

QString SortedIdText(int position)
{
    return QStringLiteral("%1").arg(position, 4, 10, QLatin1Char('0'));
}

QString RecordDateText(const QDate& date)
{
    return QString::asprintf("%02d/%02d/%04d", date.day(), date.month(), date.year());
}

QString PlainId(const QString& text)
{
    return IsPlainId(text) ? text : QString();
}

bool IsStorableName(const QString& name)
{
    // Outer blanks are trimmed from keys when the file is read, so the name would change.
    if (name.isEmpty() || name.startsWith(QLatin1Char('[')) || name.startsWith(QLatin1Char(';'))
        || name.trimmed() != name)
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('=') || c == QLatin1Char('|') || c == QLatin1Char('\r')
            || c == QLatin1Char('\n'))
            return false;
    }
    return true;
}

int ClampYearIndex(int index)
{
    return std::clamp(index, 0, kYearCount - 1);
}

int ClampMonthIndex(int index)
{
    return std::clamp(index, 0, 11);
}

int ClientAge(int yearIndex, int monthIndex, int currentYear, int currentMonth, int baseYear)
{
    // Example: yearIndex 50 is 1970; in month 3 of 2024 with monthIndex 5 (June) the age is 54
    // less 1, so 53.
    int age = std::max(0, currentYear - (baseYear + yearIndex));
    if (currentMonth < monthIndex + 1)
        age = std::max(0, age - 1);
    return age;
}
