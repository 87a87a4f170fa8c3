#include "register/ClientSearch.h"

#include "register/WildcardMatch.h"

QString BirthdayText(const BirthdayWords& words, int yearIndex, int monthIndex)
{
    const QString year = QString::number(words.baseYear + yearIndex) + words.yearWord;
    const QString month = words.monthNames.value(ClampMonthIndex(monthIndex));
    if (words.language == 0)
        return month + QLatin1Char(' ') + year;
    if (words.language >= 1 && words.language <= 13)
        return year + month;
    return year;
}

QList<qsizetype> SearchClients(
    const QList<ClientEntry>& entries, const QString& text, const BirthdayWords& words)
{
    const QString pattern = QLatin1Char('*') + text + QLatin1Char('*');
    QList<qsizetype> rows;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const ClientEntry& entry = entries[i];
        if (WildcardMatch(pattern, entry.name))
            rows.append(i);
        if (!text.isEmpty()
            && WildcardMatch(pattern, BirthdayText(words, entry.record.year, entry.record.month)))
            rows.append(i);
    }
    return rows;
}
