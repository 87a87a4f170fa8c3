#pragma once
// The client list's rules apart from its widgets: a client's birthday text and the search over
// names and birthday texts.
#include "register/ClientRegister.h"

#include <QList>
#include <QString>
#include <QStringList>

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

// The result rows of a search, as positions in entries: every client whose name contains the
// text (wildcards keep their meaning), then, for a text that is not empty, once more when its
// birthday text contains it. An empty text lists every client once.
QList<qsizetype> SearchClients(
    const QList<ClientEntry>& entries, const QString& text, const BirthdayWords& words);
