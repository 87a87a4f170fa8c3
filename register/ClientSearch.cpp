/*
 * Counts the result rows one search text gives for each client: one for a name match and one for a
 * birthday-text match, the latter cached by year and month index so that each in-range birthday
 * text is built and matched only once per search.
 */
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

ClientSearch::ClientSearch(const QString& text, const BirthdayWords& words)
    : m_text(text)
    , m_pattern(QLatin1Char('*') + text + QLatin1Char('*'))
    , m_words(words)
    , m_birthdays(size_t(kYearCount * 12), -1)
{
}

int ClientSearch::Rows(const QString& name, int yearIndex, int monthIndex)
{
    int rows = WildcardMatch(m_pattern, name) ? 1 : 0;
    // An empty search text skips the birthday test, so only the name match counts.
    if (m_text.isEmpty())
        return rows;
    const auto birthday
        = [&] { return WildcardMatch(m_pattern, BirthdayText(m_words, yearIndex, monthIndex)); };
    // Indexes outside their range have no cache slot and are matched afresh on each call.
    if (yearIndex != ClampYearIndex(yearIndex) || monthIndex != ClampMonthIndex(monthIndex))
        return rows + (birthday() ? 1 : 0);
    // The slot is year index times 12 plus month index; for example, year 3 and month 4 give slot
    // 40.
    qint8& known = m_birthdays[size_t(yearIndex * 12 + monthIndex)];
    if (known < 0)
        known = birthday() ? 1 : 0;
    return rows + known;
}
