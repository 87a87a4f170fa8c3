#pragma once
// The header and footer codes of the browser control's printing, expanded for one page:
//   &w  the page title           &u  the page address
//   &d  the short date           &D  the long date
//   &t  the time                 &T  the time in 24-hour form
//   &p  the page number          &P  the number of pages
//   &b  text after the first &b is centred, after a second &b right-aligned
//   &&  one "&"
// An "&" before any other character, or at the end, stands for itself. Dates and times are in
// the locale of the program's language (LayerLanguage::Locale), not the system's.
#include <QDateTime>
#include <QString>

struct PrintPageInfo
{
    QString title;
    QString address;
    int page = 1;
    int pages = 1;
    QDateTime when;
};

struct PrintBand
{
    QString left;
    QString centre;
    QString right;
    bool operator==(const PrintBand&) const = default;
};

PrintBand ExpandPrintCodes(const QString& codes, const PrintPageInfo& info);
