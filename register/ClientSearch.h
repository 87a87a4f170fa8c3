#pragma once
// The client list's rules apart from its widgets: a client's birthday text and the search over
// names and birthday texts.
#include "register/RegisterRules.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// The words of the birthday texts, from the language file's client list section.
struct BirthdayWords
{
    int language = 0; // the language index: it orders month and year
    int baseYear = kBaseYear;
    QString yearWord; // follows the year's number
    QStringList monthNames; // January .. December
};

// The year ("1975" and the year word), with language 0 after the month name and a blank, with
// languages 1..13 before the month name, with any other index alone.
QString BirthdayText(const BirthdayWords& words, int yearIndex, int monthIndex);

// One search text over many clients.
class ClientSearch
{
public:
    ClientSearch(const QString& text, const BirthdayWords& words);
    // How many result rows the client gives: one when its name contains the text (wildcards
    // keep their meaning), one more when the text is not empty and its birthday text contains it.
    int Rows(const QString& name, int yearIndex, int monthIndex);

private:
    QString m_text;
    QString m_pattern;
    BirthdayWords m_words;
    // Whether a birthday text matches, by clamped year and month index (-1: not tried yet):
    // thousands of clients share a few hundred birthdays, each made and tried once.
    std::vector<qint8> m_birthdays;
};
